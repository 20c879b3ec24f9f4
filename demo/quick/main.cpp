// The sample business form in Qt Quick. With a display it opens the form; without one (or with
// --screenshot [file]) it fills the form with sample values, renders it offscreen to a PNG file,
// and prints where it is.
#include <cstdio>
#include <cstring>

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

#include "OrderLinesModel.h"

Q_IMPORT_QML_PLUGIN(TamlorPlugin)

namespace {

bool hasDisplay() { return !qEnvironmentVariableIsEmpty("DISPLAY") || !qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY"); }

QString defaultDatabase() {
    const QString folder = QStandardPaths::writableLocation(QStandardPaths::AppDataLocation);
    QDir().mkpath(folder);
    return QDir(folder).filePath(QStringLiteral("orders.sqlite"));
}

}  // namespace

int main(int argc, char** argv) {
    bool screenshot = false;
    QString path = QStringLiteral("tamlor-quick-form.png");
    QString database;
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--screenshot") == 0) {
            screenshot = true;
            if (i + 1 < argc && argv[i + 1][0] != '-') path = QString::fromLocal8Bit(argv[++i]);
        } else if (std::strcmp(argv[i], "--database") == 0 && i + 1 < argc) {
            database = QString::fromLocal8Bit(argv[++i]);
        }
    }
    const bool platformChosen = !qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM");
    if (!hasDisplay() && !platformChosen) {
        std::printf("No display: rendering the form offscreen instead.\n");
        screenshot = true;
    }
    if (screenshot && !platformChosen) qputenv("QT_QPA_PLATFORM", "offscreen");
    if (screenshot && qEnvironmentVariableIsEmpty("QT_QUICK_BACKEND")) qputenv("QT_QUICK_BACKEND", "software");

    QGuiApplication application(argc, argv);
    QGuiApplication::setApplicationName(QStringLiteral("Tamlor"));
    QGuiApplication::setApplicationDisplayName(QStringLiteral("Tamlor"));
    // The form is Korean, whatever the system's language: so are Qt's own strings in it.
    QTranslator korean;
    if (korean.load(QLocale(QLocale::Korean, QLocale::SouthKorea), QStringLiteral("qt"), QStringLiteral("_"),
                    QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
        QCoreApplication::installTranslator(&korean);
    }
    if (!tamlor::demo::OrderLinesModel::openFile(database.isEmpty() ? defaultDatabase() : database)) return 1;

    QQmlApplicationEngine engine;
    engine.load(QUrl(QStringLiteral("qrc:/qt/qml/TamlorForm/Main.qml")));
    if (engine.rootObjects().isEmpty()) return 1;
    auto* window = qobject_cast<QQuickWindow*>(engine.rootObjects().first());
    if (!screenshot) return QGuiApplication::exec();

    QMetaObject::invokeMethod(window, "fillSample");
    QTimer::singleShot(200, window, [&] {
        const bool saved = window->grabWindow().save(path);
        std::printf(saved ? "The form is in %s\n" : "Could not write %s\n", qPrintable(QDir(path).absolutePath()));
        QGuiApplication::exit(saved ? 0 : 1);
    });
    return QGuiApplication::exec();
}
