// The Qt test binaries run on Qt's offscreen platform without a display; it warns about window
// features it lacks, which nothing a test looks at depends on.
#pragma once

#include <QByteArray>
#include <QString>
#include <QtGlobal>

namespace tamlor::testing {

namespace offscreen {
inline QtMessageHandler defaultHandler = nullptr;

inline void quiet(QtMsgType type, const QMessageLogContext& context, const QString& message) {
    if (message.contains(QLatin1String("does not support propagateSizeHints"))) return;
    defaultHandler(type, context, message);
}
}  // namespace offscreen

// Before the application is made: the offscreen platform unless another is named, without its
// warnings about what it lacks.
inline void useOffscreenPlatform() {
    offscreen::defaultHandler = qInstallMessageHandler(offscreen::quiet);
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
}

}  // namespace tamlor::testing
