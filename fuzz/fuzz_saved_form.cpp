// The saved-form fuzzer. The first byte chooses the document: the rest of the input as raw bytes,
// or a real saved form made from controls of every style (set up, typed into and saved) whose
// JSON text the rest of the input then mutates, member by member and byte by byte. Every document
// that loads is put into controls, typed into, saved (now and then through a file) and loaded
// again, and must round-trip: the reloaded form writes the same document, and its controls,
// loaded and saved once more, write it too, but for the selection (a load puts the saved
// selection back over itself and leaves the caret behind it). A document that does not load fails with an error
// of the saved-form file; a control that refuses a loaded value fails with a value's error.
#include <cstdint>
#include <filesystem>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include <unistd.h>

#include "fuzz/FuzzInput.h"
#include "fuzz/SitedControl.h"
#include "tamlor/control/ctlTolvek.h"
#include "tamlor/runtime/headless/HeadlessHost.h"
#include "tamlor/runtime/headless/HeadlessSurface.h"
#include "tamlor/runtime/headless/HeadlessTextBox.h"
#include "tamlor/savedform/SavedForm.h"
#include "tamlor/value/Error.h"

namespace {

using namespace tamlor;
using tamlor::fuzz::FuzzInput;
namespace vk = headless::vk;

constexpr size_t kMaxControls = 6;

using Site = fuzz::SitedControl;

// Pieces a mutation puts into a real document: the members, kinds and values of a saved form and
// the JSON that breaks it.
constexpr std::string_view kDocumentPieces[] = {
    R"("controls": [], )", R"("name": "txtA", )", R"("properties": [], )", R"({"key": "Text", "kind": "String", "value": "1"}, )",
    R"("kind": "Date")", R"("kind": "Single")", R"("kind": "Long")", R"("kind": "Empty")", R"("kind": "Boolean")",
    R"("value": 1e309)", R"("value": -0.0)", R"("value": 99999999999999999999)", R"("value": null)",
    R"("value": "\ud800")", R"("value": "\u0000")", R"("version": 1, )", "{", "}", "[", "]", ",", ":", "\"", "\\",
    "true", "false", "null", "-", "0", "1.5e-320", R"("EditStyle")", R"("Mask")", R"("DecPlace")", R"("SelStart")",
};

void applyMutations(std::string& document, FuzzInput& in) {
    for (size_t edits = in.byte() % 6; edits > 0 && !document.empty(); --edits) {
        const size_t at = in.below(document.size());
        switch (in.byte() % 4) {
        case 0: document[at] = char(in.byte()); break;
        case 1: document.insert(at, kDocumentPieces[in.byte() % std::size(kDocumentPieces)]); break;
        case 2: document.erase(at, 1 + in.byte() % 16); break;
        default: {
            // A member of the document, copied to another place.
            const size_t from = in.below(document.size());
            document.insert(at, document.substr(from, 1 + in.byte() % 48));
            break;
        }
        }
    }
}

void typeInto(Site& site, FuzzInput& in) {
    headless::HeadlessTextBox& box = site.surface.box();
    box.gainFocus();
    for (size_t keys = in.byte() % 6; keys > 0; --keys) {
        const uint8_t key = in.byte();
        if (key < 200) {
            box.type(u"0123456789-.,/ a가\b"[key % 18]);
        } else {
            constexpr int16_t keys[] = {vk::Back, vk::Delete, vk::Home, vk::End, vk::Left, vk::Right};
            box.press(keys[key % std::size(keys)], int16_t(in.byte() % 2));
        }
    }
    box.loseFocus();
}

// Controls of every style, set up through their own members and typed into.
SavedForm formFromControls(FuzzInput& in) {
    SavedForm form;
    const size_t count = 1 + in.byte() % kMaxControls;
    for (size_t i = 0; i < count; ++i) {
        Site site;
        try {
            site.control.setEditStyle(in.byte() % 5);
            if (in.oneIn(2)) site.control.setDecPlace(int16_t(in.byte() % 6));
            if (in.oneIn(2)) site.control.setSeparator(std::u16string(1, u"/-.년"[in.byte() % 4]));
            if (in.oneIn(3)) site.control.setMask(in.oneIn(2) ? u"###-####" : u"(###)");
            if (in.oneIn(3)) site.control.setMaxLength(int16_t(in.byte() % 12));
            if (in.oneIn(3)) site.control.setAlign(in.byte() % 3);
            if (in.oneIn(2)) site.control.setText(in.text(4, 40));
            typeInto(site, in);
            if (in.oneIn(4)) site.control.setEnabled(false);
        } catch (const Error&) {
            // A setting the control refuses leaves it as it was; the form is saved all the same.
        }
        site.control.WriteProperties(form.add(u"ctl" + std::u16string(1, char16_t(u'A' + i))));
    }
    return form;
}

std::string withoutSelection(const SavedForm& form) {
    SavedForm kept;
    for (const SavedForm::Control& control : form.controls()) {
        MemoryPropertyBag& bag = kept.add(control.name);
        for (const auto& [key, value] : control.bag.values()) {
            if (key != u"SelStart" && key != u"SelLength" && key != u"SelText") bag.set(key, value);
        }
    }
    return kept.toJson();
}

class Session {
public:
    explicit Session(std::span<const uint8_t> data) : data_(data), in_(data) {}

    void run() {
        const uint8_t mode = in_.byte();
        std::string document;
        if (mode % 2 == 0) {
            const auto raw = in_.rest();
            document.assign(raw.begin(), raw.end());
        } else {
            document = formFromControls(in_).toJson();
            applyMutations(document, in_);
        }
        SavedForm loaded;
        try {
            loaded = SavedForm::fromJson(document);
        } catch (const Error& error) {
            if (error.kind() != ErrorKind::FileError && error.kind() != ErrorKind::TypeMismatch &&
                error.kind() != ErrorKind::Overflow) {
                fuzz::reportFinding("saved form", std::string("a document failed with ") + error.what(), data_);
            }
            return;
        }
        roundTrip(loaded, mode % 16 == 1);
    }

private:
    // Puts every control of the form into a control, types into it and saves it again; a control
    // that refuses what was loaded is left out.
    SavedForm throughControls(const SavedForm& form, bool typing) {
        SavedForm saved;
        for (const SavedForm::Control& control : form.controls()) {
            Site site;
            MemoryPropertyBag bag = control.bag;
            try {
                site.control.ReadProperties(bag);
                if (typing) typeInto(site, in_);
            } catch (const Error& error) {
                if (error.kind() == ErrorKind::FileError) {
                    fuzz::reportFinding("saved form", std::string("loading a control: ") + error.what(), data_);
                }
                if (!typing) fuzz::reportFinding("saved form", std::string("a control refused its own save: ") + error.what(), data_);
                continue;
            }
            site.control.WriteProperties(saved.add(control.name));
        }
        return saved;
    }

    SavedForm reloaded(const SavedForm& form, bool throughAFile) {
        try {
            if (!throughAFile) return SavedForm::fromJson(form.toJson());
            static const std::filesystem::path folder =
                std::filesystem::temp_directory_path() / ("tamlor-fuzz-saved-form-" + std::to_string(::getpid()));
            std::filesystem::create_directories(folder);
            const std::filesystem::path file = folder / "form.json";
            form.save(file);
            return SavedForm::load(file);
        } catch (const Error& error) {
            fuzz::reportFinding("saved form", std::string("what the controls saved does not load: ") + error.what(), data_);
        }
    }

    void roundTrip(const SavedForm& loaded, bool throughAFile) {
        const SavedForm first = throughControls(loaded, true);
        const std::string written = first.toJson();
        const SavedForm again = reloaded(first, throughAFile);
        if (again.toJson() != written) {
            fuzz::reportFinding("saved form", "a reloaded form writes another document:\n" + written + "\n" + again.toJson(), data_);
        }
        const std::string resaved = withoutSelection(throughControls(again, false));
        if (resaved != withoutSelection(again)) {
            fuzz::reportFinding("saved form", "controls loaded from a saved form save another document:\n" + written + "\n" + resaved, data_);
        }
    }

    std::span<const uint8_t> data_;
    FuzzInput in_;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    Session session({data, size});
    session.run();
    return 0;
}
