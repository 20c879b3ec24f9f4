// The console walk-through: a control in the headless runtime, typed into as a person would.
#include <cstdio>
#include <filesystem>
#include <string>

#include "tamlor/control/ctlTolvek.h"
#include "tamlor/runtime/headless/HeadlessHost.h"
#include "tamlor/runtime/headless/HeadlessSurface.h"
#include "tamlor/savedform/SavedForm.h"
#include "tamlor/value/Utf8.h"
#include "tamlor/value/Variant.h"

namespace {
// Declared ahead of main, which calls it; the definition stands in the second half of the unnamed
// namespace below.
void saveAndLoadIntoASecondControl(tamlor::ctlTolvek& control, tamlor::headless::HeadlessSurface& surface);
}

namespace {

using namespace tamlor;

// The box's text with "|" at the caret.
std::string withCaret(headless::HeadlessTextBox& box) {
    std::u16string text = box.Text();
    // SelStart counts UTF-16 units, so the bar goes in before the conversion to UTF-8, where the
    // same index could fall inside a character.
    text.insert(size_t(box.SelStart()), u"|");
    return toUtf8(text);
}

}  // namespace

int main() {
    // Each object is built on the one before it, so they must be declared in this order: the
    // control is then destroyed first, while its surface and host still exist.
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
    // The caret stands behind the 2, as in "1,2|34.00".
    box.setSelStart(3);

    // Play the host: show what it sees at each event of the key.
    for (const ctlTolvekEvent event : {evKeyDown, evChange, evKeyPress, evKeyUp}) {
        // The handler runs later, inside box.type, when the loop variable is gone; it therefore
        // copies event and refers only to box, which lives as long as main.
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
    // The 7 goes in at the caret, giving "1,2734.00", which is regrouped to "12,734.00". The text
    // grows from 8 to 9 characters, so the caret moves from 3 to 4 and still has "34.00" behind
    // it.
    box.type(u'7');
    std::printf("The box shows %s: the caret kept its distance from the end (9 - 8 + 3 = 4).\n",
                withCaret(box).c_str());

    saveAndLoadIntoASecondControl(control, surface);
    return 0;
}

namespace {

using namespace tamlor;

// The string doubles as the basis for comparing two controls, so a property left out here can
// differ after loading without being noticed.
std::string describeControl(ctlTolvek& control, headless::HeadlessSurface& surface) {
    std::string text = "\"" + toUtf8(surface.box().Text()) + "\", style " + std::to_string(control.EditStyle()) +
                       ", separator \"" + toUtf8(control.Separator()) + "\", money \"" + toUtf8(control.Money()) +
                       "\", mask \"" + toUtf8(control.Mask()) + "\", max length " +
                       std::to_string(control.MaxLength()) + ", decimals " + std::to_string(control.DecPlace()) +
                       ", align " + std::to_string(control.Align()) + (control.Enabled() ? ", enabled" : ", disabled");
    return text;
}

// The host saves its form to a file and a second form loads it: the second control shows what the
// first one did.
void saveAndLoadIntoASecondControl(ctlTolvek& control, headless::HeadlessSurface& surface) {
    SavedForm form;
    control.WriteProperties(form.add(u"ctlTolvek1"));
    const std::filesystem::path file = std::filesystem::temp_directory_path() / "tamlor-walkthrough.json";
    // The file has to be written before the load below, which reads it back from disk and not from
    // the form in memory.
    form.save(file);
    std::printf("\nSaved the form to %s\n", file.string().c_str());

    headless::HeadlessHost secondHost;
    headless::HeadlessSurface secondSurface(secondHost);
    ctlTolvek second(secondSurface);
    // The name must be the one the control was added under, since it selects that control's
    // properties in the form.
    MemoryPropertyBag bag = SavedForm::load(file).bag(u"ctlTolvek1");
    second.ReadProperties(bag);
    // The second surface takes its size from the first one, not from the bag; the size is not part
    // of the comparison.
    secondSurface.setSize(surface.ScaleWidth(), surface.ScaleHeight());

    const std::string first = describeControl(control, surface);
    const std::string loaded = describeControl(second, secondSurface);
    std::printf("  saved control:  %s\n  loaded control: %s\n  %s\n", first.c_str(), loaded.c_str(),
                first == loaded ? "Both show the same." : "They differ!");
}

}  // namespace
