// Writes the behaviour tables of the C++ suites (typing, paste, clipboard, undo, byte budget, full-width characters) as JSON for the browser's tests, with what the
// headless runtime hears for each typing row, so that the browser plays the very rows the
// headless and Qt suites play.
//     tamlor_export_tables OUTPUT.json
#include <fstream>
#include <iostream>
#include <nlohmann/json.hpp>

#include "support/ByteBudgetRows.h"
#include "support/ClipboardTables.h"
#include "support/ControlFixture.h"
#include "support/EditTables.h"
#include "support/FullWidthRows.h"
#include "support/TypingRows.h"

using namespace tamlor;
using namespace tamlor::testing;
using nlohmann::json;

namespace {

json setupOf(const Setup& setup) {
    return {{"style", setup.style}, {"mask", setup.mask}, {"decPlace", setup.decPlace}, {"separator", setup.separator}};
}

template <size_t N>
json typingRows(const TypingRow (&rows)[N]) {
    json out = json::array();
    for (const TypingRow& row : rows) {
        Form form;
        form.host.setToday(2002, 4, 10);
        applySetup(form.control, row.setup);
        form.show(row.before);
        playKeys(form.box(), row.keys);
        out.push_back({{"name", row.name}, {"setup", setupOf(row.setup)}, {"before", row.before}, {"keys", row.keys},
                       {"after", row.after}, {"headlessAfter", form.state()}, {"events", form.events()}});
    }
    return out;
}

template <size_t N>
json pasteRows(const PasteRow (&rows)[N]) {
    json out = json::array();
    for (const PasteRow& row : rows)
        out.push_back({{"name", row.name}, {"setup", setupOf(row.setup)}, {"before", row.before},
                       {"pasted", row.pasted}, {"after", row.after}, {"keyPresses", row.keyPresses}});
    return out;
}

template <size_t N>
json clipboardRows(const ClipboardRow (&rows)[N]) {
    json out = json::array();
    for (const ClipboardRow& row : rows)
        out.push_back({{"name", row.name}, {"setup", setupOf(row.setup)}, {"before", row.before}, {"keys", row.keys},
                       {"after", row.after}, {"clipboard", row.clipboard}, {"keyPresses", row.keyPresses},
                       {"hostCancels", row.hostCancels}});
    return out;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::cerr << "usage: tamlor_export_tables OUTPUT.json\n";
        return 2;
    }
    json tables;
    json& typing = tables["typing"];
    for (json part : {typingRows(kTextRows), typingRows(kNumericRows), typingRows(kMoneyRows), typingRows(kDateRows)})
        for (json& row : part) typing.push_back(std::move(row));
    json& paste = tables["paste"];
    for (json part : {pasteRows(kNumericPasteRows), pasteRows(kMoneyPasteRows), pasteRows(kDatePasteRows),
                      pasteRows(kTextPasteRows)})
        for (json& row : part) paste.push_back(std::move(row));
    json& clipboard = tables["clipboard"];
    for (json part : {clipboardRows(kTextClipboardRows), clipboardRows(kNumericClipboardRows),
                      clipboardRows(kMoneyClipboardRows), clipboardRows(kDateClipboardRows)})
        for (json& row : part) clipboard.push_back(std::move(row));
    for (const UndoRow& row : kUndoRows)
        tables["undo"].push_back({{"name", row.name}, {"setup", setupOf(row.setup)}, {"before", row.before},
                                  {"clipboard", row.clipboard}, {"keys", row.keys}, {"after", row.after}});
    for (const BudgetRow& row : kBudgetRows)
        tables["budget"].push_back({{"name", row.name}, {"style", row.style}, {"maxBytes", row.maxBytes},
                                    {"before", row.before}, {"keys", row.keys}, {"after", row.after},
                                    {"heard", row.heard}, {"codePage", row.codePage}, {"mask", row.mask},
                                    {"typedEarlier", row.typedEarlier}});
    for (const BudgetPasteRow& row : kBudgetPasteRows)
        tables["budgetPaste"].push_back({{"name", row.name}, {"style", row.style}, {"maxBytes", row.maxBytes},
                                         {"before", row.before}, {"pasted", row.pasted}, {"after", row.after},
                                         {"codePage", row.codePage}});
    for (const FullWidthRow& row : kFullWidthRows)
        tables["fullWidth"].push_back({{"name", row.name}, {"setup", setupOf(row.setup)}, {"before", row.before},
                                       {"pasted", row.entry == Entry::Pasted}, {"text", row.text},
                                       {"after", row.after}, {"heard", row.heard}});
    std::ofstream file(argv[1], std::ios::binary | std::ios::trunc);
    file << tables.dump(1) << "\n";
    return file ? 0 : 1;
}
