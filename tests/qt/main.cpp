// The Qt tests run on real widgets; without a display they use Qt's offscreen platform.
#include <gtest/gtest.h>

#include <QApplication>

#include "support/QtOffscreen.h"

int main(int argc, char** argv) {
    tamlor::testing::useOffscreenPlatform();
    QApplication application(argc, argv);
    QApplication::setApplicationDisplayName(QStringLiteral("Tamlor"));
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
