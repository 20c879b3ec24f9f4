// The Qt Quick tests run in real windows; without a display they use Qt's offscreen platform
// and the scene graph's software renderer.
#include <gtest/gtest.h>

#include <QGuiApplication>
#include <QtQml/qqmlextensionplugin.h>

#include "QuickFormFixture.h"
#include "support/QtOffscreen.h"

// The module Tamlor is linked in statically: its plugin registers the types.
Q_IMPORT_QML_PLUGIN(TamlorPlugin)

int main(int argc, char** argv) {
    tamlor::testing::useOffscreenPlatform();
    if (qEnvironmentVariableIsEmpty("QT_QUICK_BACKEND")) qputenv("QT_QUICK_BACKEND", "software");
    if (qEnvironmentVariableIsEmpty("QT_QUICK_CONTROLS_STYLE")) qputenv("QT_QUICK_CONTROLS_STYLE", "Basic");
    QGuiApplication application(argc, argv);
    QGuiApplication::setApplicationDisplayName(QStringLiteral("Tamlor"));
    ::testing::InitGoogleTest(&argc, argv);
    const int result = RUN_ALL_TESTS();
    tamlor::testing::dropTestEngine();
    return result;
}
