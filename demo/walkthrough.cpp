// The console walk-through: a control in the headless runtime, typed into as a person would.
#include <cstdio>

#include "control/ctlTolvek.h"
#include "runtime/headless/HeadlessHost.h"
#include "runtime/headless/HeadlessSurface.h"

int main() {
    using namespace tamlor;
    headless::HeadlessHost host;
    headless::HeadlessSurface surface(host);
    ctlTolvek control(surface);
    surface.setSize(1995, 645);
    std::printf("A new control: box %gx%g twips at (%g, %g)\n", surface.box().width(),
                surface.box().height(), surface.box().left(), surface.box().top());
    return 0;
}
