// The console walk-through: a control in the headless runtime, typed into as a person would.
#include <cstdio>
#include <filesystem>
#include <string>

#include "control/ctlTolvek.h"
#include "runtime/headless/HeadlessHost.h"
#include "runtime/headless/HeadlessSurface.h"
#include "runtime/headless/SavedForm.h"

namespace {
void saveAndLoadIntoASecondControl(tamlor::ctlTolvek& control, tamlor::headless::HeadlessSurface& surface);
}

int main() {
    using namespace tamlor;
    headless::HeadlessHost host;
    headless::HeadlessSurface surface(host);
    ctlTolvek control(surface);
    surface.setSize(1995, 645);
    std::printf("A new control: box %gx%g twips at (%g, %g)\n", surface.box().width(),
                surface.box().height(), surface.box().left(), surface.box().top());
    saveAndLoadIntoASecondControl(control, surface);
    return 0;
}

namespace {

using namespace tamlor;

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
    headless::SavedForm form;
    control.WriteProperties(form.add(u"ctlTolvek1"));
    const std::filesystem::path file = std::filesystem::temp_directory_path() / "tamlor-walkthrough.json";
    form.save(file);
    std::printf("\nSaved the form to %s\n", file.string().c_str());

    headless::HeadlessHost secondHost;
    headless::HeadlessSurface secondSurface(secondHost);
    ctlTolvek second(secondSurface);
    headless::HeadlessPropertyBag bag = headless::SavedForm::load(file).bag(u"ctlTolvek1");
    second.ReadProperties(bag);
    secondSurface.setSize(surface.ScaleWidth(), surface.ScaleHeight());

    const std::string first = describeControl(control, surface);
    const std::string loaded = describeControl(second, secondSurface);
    std::printf("  saved control:  %s\n  loaded control: %s\n  %s\n", first.c_str(), loaded.c_str(),
                first == loaded ? "Both show the same." : "They differ!");
}

}  // namespace
