// What the control looks like: the inner box's design, and keeping it fitted to the surface.
#include "tamlor/control/ctlTolvek.h"

namespace tamlor {

TextBoxDesign ctlTolvek::Design() {
    TextBoxDesign design;
    design.left = 195;
    design.top = 120;
    design.width = 1410;
    design.height = 390;
    design.backColor = kRestColor;
    design.font.face = u"굴림체";
    design.font.points = 9.75;
    design.font.weight = 400;
    design.font.charset = 129;  // Hangul
    return design;
}

// The box covers the whole client area, so the surface itself is never seen.
void ctlTolvek::Resize() {
    const float width = UserControl.ScaleWidth();
    const float height = UserControl.ScaleHeight();
    objEdit.Move(0, 0, width, height);
    Paint();
}

// The control draws nothing of its own: all that shows is the inner box.
void ctlTolvek::Paint() {}

}  // namespace tamlor
