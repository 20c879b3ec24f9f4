// Writes the behaviour tables of the C++ suites (typing, paste, clipboard, undo, byte budget, full-width characters) as JSON for the browser's tests, with what the
// headless runtime hears for each typing row, so that the browser plays the very rows the
// headless and Qt suites play.
//     tamlor_export_tables OUTPUT.json
#include <cmath>
#include <cstring>
#include <fstream>
#include <iostream>
#include <limits>
#include <random>
#include <nlohmann/json.hpp>

#include "support/ByteBudgetRows.h"
#include "support/ClipboardTables.h"
#include "support/ControlFixture.h"
#include "support/EditTables.h"
#include "support/FullWidthRows.h"
#include "support/TypingRows.h"
#include "tamlor/value/Utf8.h"
#include "tamlor/value/Variant.h"

using namespace tamlor;
using namespace tamlor::testing;
using nlohmann::json;

namespace {

// The same four keys go into each table that carries a setup, so the reader needs one way to apply
// them.
json setupOf(const Setup& setup) {
    return {{"style", setup.style}, {"mask", setup.mask}, {"decPlace", setup.decPlace}, {"separator", setup.separator}};
}

template <size_t N>
json typingRows(const TypingRow (&rows)[N]) {
    // Unlike the paste and clipboard tables, these rows are played here. "after" is what the row
    // itself expects, while "headlessAfter" and "events" are what the form gave once the keys were
    // played.
    json out = json::array();
    for (const TypingRow& row : rows) {
        // A new form for each row keeps text, setup and recorded events from reaching the next
        // one.
        Form form;
        // A fixed day, set before the setup and the keys, keeps results that depend on today the
        // same on each run.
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
    // Copies the rows without playing them, so "after" and "keyPresses" are the expectations
    // written in the row.
    json out = json::array();
    for (const PasteRow& row : rows)
        out.push_back({{"name", row.name}, {"setup", setupOf(row.setup)}, {"before", row.before},
                       {"pasted", row.pasted}, {"after", row.after}, {"keyPresses", row.keyPresses}});
    return out;
}

template <size_t N>
json clipboardRows(const ClipboardRow (&rows)[N]) {
    // Also copied without being played; "clipboard" and "hostCancels" are taken from the row as
    // they stand.
    json out = json::array();
    for (const ClipboardRow& row : rows)
        out.push_back({{"name", row.name}, {"setup", setupOf(row.setup)}, {"before", row.before}, {"keys", row.keys},
                       {"after", row.after}, {"clipboard", row.clipboard}, {"keyPresses", row.keyPresses},
                       {"hostCancels", row.hostCancels}});
    return out;
}

// Doubles as the native build writes them (Variant's text of a Double), for the browser's own
// digits: halves at the last digit kept, the ends of the range, and a fixed sample of bit
// patterns and decimal fractions. A whole number of 32 bits is left out: the page sends it as a
// Long.
json numberTexts() {
    // Some literals are not exact doubles, and the table holds the double they round to:
    // -9007199254740993.0 becomes -9007199254740992. double(0.1f) keeps the float's error and so
    // differs from the 0.1 before it.
    std::vector<double> values = {0.5, -2.5, 0.125, 1.5e20, 1e-7, -0.000123, 0.1, double(0.1f), 1.0 / 3,
                                  100000000000000.5, 100000000000001.5, 999999999999999.5, 1e15, 1e21,
                                  123456789012345678.0, 4294967296.0, -9007199254740993.0, 99999.99999999999,
                                  std::numeric_limits<double>::max(), std::numeric_limits<double>::min(),
                                  std::numeric_limits<double>::denorm_min()};
    // The seed is fixed and the C++ standard defines this engine's sequence, so the same bits are
    // drawn on each run. Adding or removing a draw changes the values after it.
    std::mt19937_64 random(29);
    for (int i = 0; i < 200; ++i) {
        const std::uint64_t bits = random();
        double value;
        std::memcpy(&value, &bits, sizeof value);
        // Random bits can form an infinity or a NaN, which JSON has no number for.
        if (std::isfinite(value)) values.push_back(value);
        // A whole number below 2e15, scaled by a power of ten from -20 to 19.
        values.push_back(double(random() % 2000000000000000) * std::pow(10.0, int(random() % 40) - 20));
        // Gives values ending in .0 or .5. They stay below 2e15, where a double still holds each
        // half exactly.
        values.push_back(double(random() % 4000000000000000) / 2);
    }
    json out = json::array();
    for (double value : values) {
        // 0 and 2147483647 are skipped, while 4294967296 and 0.5 stay. The test uses the absolute
        // value, so -2147483648 would stay as well.
        if (value == std::trunc(value) && std::fabs(value) <= 2147483647) continue;
        out.push_back({{"value", value}, {"text", toUtf8(Variant::doubleValue(value).toString())}});
    }
    return out;
}

}  // namespace

int main(int argc, char** argv) {
    // Exit code 2 means a wrong call, 1 a failed stream and 0 success.
    if (argc != 2) {
        std::cerr << "usage: tamlor_export_tables OUTPUT.json\n";
        return 2;
    }
    json tables;
    // The reference stays valid while later keys are added, because a json object keeps its
    // members in a std::map. The null value behind a new key becomes an array at the first
    // push_back.
    json& typing = tables["typing"];
    // Each part is a copy of a list element, so its rows can be moved out. The order of the calls
    // is the order of the rows in the output.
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
    // Here the key is made by the first row pushed, so an empty row table would leave "undo" out
    // of the file altogether.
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
    // The entry kind is reduced to a flag: true for Pasted, false for any other kind.
    for (const FullWidthRow& row : kFullWidthRows)
        tables["fullWidth"].push_back({{"name", row.name}, {"setup", setupOf(row.setup)}, {"before", row.before},
                                       {"pasted", row.entry == Entry::Pasted}, {"text", row.text},
                                       {"after", row.after}, {"heard", row.heard}});
    tables["numberTexts"] = numberTexts();
    // Binary mode keeps line feeds as they are on Windows too, and an existing file is replaced.
    std::ofstream file(argv[1], std::ios::binary | std::ios::trunc);
    // Indents by one space. With its default settings dump throws on a string that is not valid
    // UTF-8, so row texts must be valid.
    file << tables.dump(1) << "\n";
    return file ? 0 : 1;
}
