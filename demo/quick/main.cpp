// The sample business form in Qt Quick. With a display it opens the form; without one (or with
// --screenshot [file]) it fills the form with sample values, renders it offscreen to a PNG file,
// and prints where it is.
#include <cstdio>

#include <QDir>
#include <QGuiApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QQmlApplicationEngine>
#include <QQuickWindow>
#include <QStandardPaths>
#include <QTimer>
#include <QTranslator>
#include <QtQml/qqmlextensionplugin.h>

#include "DemoOptions.h"
#include "OrderLinesModel.h"

Q_IMPORT_QML_PLUGIN(TamlorPlugin)

namespace {

QString defaultDatabase() {
    const QString folder = QStandardPaths::writableLocation(QStandardPaths::AppDataLocation);
    QDir().mkpath(folder);
    return QDir(folder).filePath(QStringLiteral("orders.sqlite"));
}

}  // namespace

int main(int argc, char** argv) {
    const tamlor::demo::DemoOptions options = tamlor::demo::readDemoOptions(argc, argv, QStringLiteral("tamlor-quick-form.png"));
    if (options.screenshot && qEnvironmentVariableIsEmpty("QT_QUICK_BACKEND")) qputenv("QT_QUICK_BACKEND", "software");

    QGuiApplication application(argc, argv);
    QGuiApplication::setApplicationName(QStringLiteral("Tamlor"));
    QGuiApplication::setApplicationDisplayName(QStringLiteral("Tamlor"));
    // The form is Korean, whatever the system's language: so are Qt's own strings in it.
    QTranslator korean;
    if (korean.load(QLocale(QLocale::Korean, QLocale::SouthKorea), QStringLiteral("qt"), QStringLiteral("_"),
                    QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
        QCoreApplication::installTranslator(&korean);
    }
    if (!tamlor::demo::OrderLinesModel::openFile(options.database.isEmpty() ? defaultDatabase() : options.database)) return 1;

    QQmlApplicationEngine engine;
    engine.load(QUrl(QStringLiteral("qrc:/qt/qml/TamlorForm/Main.qml")));
    if (engine.rootObjects().isEmpty()) return 1;
    auto* window = qobject_cast<QQuickWindow*>(engine.rootObjects().first());
    if (!options.screenshot) return QGuiApplication::exec();

    QMetaObject::invokeMethod(window, "fillSample");
    QTimer::singleShot(200, window, [&] {
        const bool saved = window->grabWindow().save(options.picture);
        std::printf(saved ? "The form is in %s\n" : "Could not write %s\n", qPrintable(QDir(options.picture).absolutePath()));
        QGuiApplication::exit(saved ? 0 : 1);
    });
    return QGuiApplication::exec();
}
