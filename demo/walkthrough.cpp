// The console walk-through: a control in the headless runtime, typed into as a person would.
#include <cstdio>
#include <string>

#include "control/ctlTolvek.h"
#include "platform/Variant.h"
#include "runtime/headless/HeadlessHost.h"
#include "runtime/headless/HeadlessSurface.h"

namespace {

using namespace tamlor;

// The box's text with "|" at the caret.
std::string withCaret(headless::HeadlessTextBox& box) {
    std::u16string text = box.Text();
    text.insert(size_t(box.SelStart()), u"|");
    return toUtf8(text);
}

}  // namespace

int main() {
    headless::HeadlessHost host;
    headless::HeadlessSurface surface(host);
    ctlTolvek control(surface);
    surface.setSize(1995, 645);
    std::printf("A new control: box %gx%g twips at (%g, %g)\n", surface.box().width(),
                surface.box().height(), surface.box().left(), surface.box().top());

    control.setEditStyle(esMoney);
    control.setDecPlace(2);
    headless::HeadlessTextBox& box = surface.box();
    box.setText(u"1,234.00");
    box.setSelStart(3);

    // Play the host: show what it sees at each event of the key.
    for (const ctlTolvekEvent event : {evKeyDown, evChange, evKeyPress, evKeyUp}) {
        surface.onEvent(event, [&, event](std::span<Variant> args) {
            const std::string name =
                headless::describe({event, std::vector<Variant>(args.begin(), args.end())});
            std::printf("  %-14s %-12s text %-10s caret %d\n", name.c_str(),
                        box.Locked() ? "box locked" : "box unlocked", toUtf8(box.Text()).c_str(),
                        box.SelStart());
        });
    }

    std::printf("\nMoney style, 2 decimals, showing %s; the user types 7. The host receives:\n",
                withCaret(box).c_str());
    box.type(u'7');
    std::printf("The box shows %s: the caret kept its distance from the end (9 - 8 + 3 = 4).\n",
                withCaret(box).c_str());
    return 0;
}
