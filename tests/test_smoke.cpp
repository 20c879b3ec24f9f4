/*
 * Checks that resizing the surface resizes the control's box to match, and that caret notation
 * survives show and state unchanged, non-ASCII text included.
 */
#include <gtest/gtest.h>

#include "support/ControlFixture.h"

using namespace tamlor;
using namespace tamlor::testing;

TEST(Smoke, AControlFillsItsSurface) {
    Form form;
    form.surface.setSize(3000, 300);
    EXPECT_EQ(form.box().width(), 3000);
    EXPECT_EQ(form.box().height(), 300);
    form.show("12,7|34.00");
    EXPECT_EQ(form.state(), "12,7|34.00");
    form.show("1[23]-␣567");
    EXPECT_EQ(form.state(), "1[23]-␣567");
}
