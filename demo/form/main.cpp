// The sample business form. With a display it opens the form; without one (or with
// --screenshot [file]) it fills the form with sample values, renders it offscreen to a PNG file,
// and a second one with the calendar popup open, and prints where they are.
#include <cstdio>

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QTranslator>

#include "DemoForm.h"
#include "DemoOptions.h"
#include "OrderLines.h"

namespace {

// The offscreen platform says which window features it lacks; none matters for a picture.
QtMessageHandler defaultHandler = nullptr;

void quietOffscreen(QtMsgType type, const QMessageLogContext& context, const QString& message) {
    if (message.contains(QLatin1String("This plugin does not support"))) return;
    defaultHandler(type, context, message);
}

QString withSuffix(const QString& path, const QString& suffix) {
    const QFileInfo info(path);
    return info.dir().filePath(info.completeBaseName() + suffix + QStringLiteral(".") + info.suffix());
}

}  // namespace

int main(int argc, char** argv) {
    const tamlor::demo::DemoOptions options = tamlor::demo::readDemoOptions(argc, argv, QStringLiteral("tamlor-form.png"));
    QString database = options.database;  // the order lines' file; the user's data folder unless given
    const QString& path = options.picture;
    if (options.screenshot) defaultHandler = qInstallMessageHandler(quietOffscreen);

    QApplication application(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Tamlor"));
    QApplication::setApplicationDisplayName(QStringLiteral("Tamlor"));
    // The form is Korean, whatever the system's language: so are Qt's own strings in it.
    const std::unique_ptr<QTranslator> korean = tamlor::demo::koreanQtStrings();
    if (korean) {
        QCoreApplication::installTranslator(korean.get());
    } else {
        std::fprintf(stderr, "Qt's Korean translations are not installed (qt6-translations-l10n): Qt's own "
                             "strings stay in English.\n");
    }

    tamlor::demo::DemoForm form;
    if (database.isEmpty()) database = tamlor::demo::OrderLines::defaultPath();
    form.openOrders(database);
    if (!options.screenshot) {
        form.show();
        return application.exec();
    }

    form.show();
    form.activateWindow();
    for (int i = 0; i < 100 && !form.isActiveWindow(); ++i) QApplication::processEvents(QEventLoop::AllEvents, 10);
    form.fillSample();
    QApplication::processEvents();
    const QString calendarPath = withSuffix(path, QStringLiteral("-calendar"));
    if (!form.picture(false).save(path) || !form.picture(true).save(calendarPath)) {
        std::fprintf(stderr, "cannot write %s\n", qPrintable(path));
        return 1;
    }
    std::printf("The order lines: %s\n", qPrintable(QFileInfo(database).absoluteFilePath()));
    std::printf("The form: %s\nWith the calendar open: %s\n", qPrintable(QFileInfo(path).absoluteFilePath()),
                qPrintable(QFileInfo(calendarPath).absoluteFilePath()));
    return 0;
}
