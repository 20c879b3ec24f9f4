// The sample forms' command line: [--screenshot [FILE]] [--database FILE].
#pragma once

#include <QString>

namespace tamlor::demo {

struct DemoOptions {
    bool screenshot = false;  // render the form offscreen to `picture` instead of opening it
    QString picture;
    QString database;  // empty: the form's own default file
};

// Reads the options before the application exists. Without a display, and unless the caller chose
// a platform, the form is rendered offscreen instead (said on standard output); a screenshot
// takes the offscreen platform unless one was chosen.
DemoOptions readDemoOptions(int argc, char** argv, const QString& picture);

}  // namespace tamlor::demo
