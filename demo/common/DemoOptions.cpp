/*
 * Turns the arguments and the display environment into options; it may set QT_QPA_PLATFORM, which
 * Qt reads when the application object is made, so it must run before that.
 */
#include "DemoOptions.h"

#include <cstdio>
#include <cstring>

namespace tamlor::demo {

namespace {

bool hasDisplay() { return !qEnvironmentVariableIsEmpty("DISPLAY") || !qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY"); }

}  // namespace

DemoOptions readDemoOptions(int argc, char** argv, const QString& picture) {
    DemoOptions options;
    options.picture = picture;
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--screenshot") == 0) {
            options.screenshot = true;
            // The file name is optional: in "--screenshot --database a.db" the leading '-' marks
            // the next option, so the default picture stays.
            if (i + 1 < argc && argv[i + 1][0] != '-') options.picture = QString::fromLocal8Bit(argv[++i]);
        } else if (std::strcmp(argv[i], "--database") == 0 && i + 1 < argc) {
            options.database = QString::fromLocal8Bit(argv[++i]);
        }
    }
    const bool platformChosen = !qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM");
    if (!hasDisplay() && !platformChosen) {
        std::printf("No display: rendering the form offscreen instead.\n");
        options.screenshot = true;
    }
    if (options.screenshot && !platformChosen) qputenv("QT_QPA_PLATFORM", "offscreen");
    return options;
}

}  // namespace tamlor::demo
