// The edits a read-only field refuses, played on the headless runtime (tests/test_readonly.cpp)
// and by real key events on the Qt widget and the Qt Quick window (support/TablePlayers.h). Each
// row starts with the field focused and read-only, the clipboard holding "77", and the box shown
// as `before`; after the script the text is still that of `before`.
#pragma once

#include <ostream>
#include <vector>

#include "support/ControlFixture.h"
#include "support/EditTables.h"

namespace tamlor::testing {

struct ReadOnlyRow {
    const char* name;
    Setup setup;
    const char* before;
    const char* script;
    std::vector<int> keyPresses;  // what the host heard: 0 for each key that would have edited
};

inline void PrintTo(const ReadOnlyRow& row, std::ostream* out) {
    *out << row.name << ": " << row.before << " + " << row.script;
}

inline const char* const kReadOnlyClipboard = "77";

inline const ReadOnlyRow kReadOnlyRows[] = {
    {"TextTyping", Setup::SingleLine, "ab|c", "xy", {0, 0}},
    {"TextSpace", Setup::SingleLine, "ab|c", "{Space}", {0}},
    {"TextBackspace", Setup::SingleLine, "ab|c", "{BS}", {0}},
    {"TextDelete", Setup::SingleLine, "a|bc", "{Del}", {}},
    {"TextTypingOverASelection", Setup::SingleLine, "a[bc]", "x{BS}", {0, 0}},
    {"TextPaste", Setup::SingleLine, "ab|c", "{C-V}", {0}},
    {"TextShiftInsert", Setup::SingleLine, "ab|c", "{S-Ins}", {0}},
    {"TextCut", Setup::SingleLine, "a[bc]", "{C-X}", {0}},
    {"TextShiftDeleteCut", Setup::SingleLine, "a[bc]", "{S-Del}", {0}},
    // Select-all edits nothing: the host hears it as it is (copy: ReadOnly.SelectsAndCopies).
    {"TextSelectAll", Setup::SingleLine, "ab|c", "{C-A}", {1}},
    {"TextUndoAndRedo", Setup::SingleLine, "ab|c", "{C-Z}{C-Y}{C-S-Z}", {0, 0, 0}},
    // Enter edits nothing in the single-line style: the host hears it as it is.
    {"SingleLineEnter", Setup::SingleLine, "ab|c", "{Enter}", {13}},
    {"MultiLineEnter", Setup::MultiLine, "ab|c", "{Enter}", {0}},
    {"MultiLineTyping", Setup::MultiLine, "ab|c", "x{BS}{Del}", {0, 0}},
    {"NumericDigits", Setup::NumericMask, "12|3-4567", "98", {0, 0}},
    {"NumericFullWidthDigits", Setup::NumericMask, "12|3-4567", "１２", {0, 0}},
    // A full-width sign is heard as its ASCII code, as an editable field reports it.
    {"NumericFullWidthSigns", Setup::NumericMask, "12|3-4567", "，．－", {44, 46, 45}},
    {"NumericBackspace", Setup::NumericMask, "123-|4567", "{BS}", {0}},
    {"NumericDeleteAndSpace", Setup::NumericMask, "12|3-4567", "{Del}{Space}", {0}},
    {"NumericPaste", Setup::NumericMask, "|␣␣␣-␣␣␣␣", "{C-V}", {0}},
    {"NumericCut", Setup::NumericMask, "[123]-4567", "{C-X}", {0}},
    // A letter edits nothing in the numeric style: the host hears it, the style swallows it.
    {"NumericLetter", Setup::NumericMask, "12|3-4567", "a", {97}},
    {"MoneyDigitsAndMinus", Setup::Money2, "1,2|34.00", "5-", {0, 0}},
    {"MoneyFullWidthMinus", Setup::Money2, "1,2|34.00", "－", {0}},
    {"MoneyFullWidthSigns", Setup::Money2, "1,2|34.00", "，．", {44, 46}},
    {"MoneyDecimals", Setup::Money2, "1,234.|00", "9", {0}},
    {"MoneyBackspace", Setup::Money2, "1,23|4.00", "{BS}", {0}},
    {"MoneyDeleteAndSpace", Setup::Money2, "1,2|34.00", "{Del}{Space}", {0}},
    {"MoneyPaste", Setup::Money2, "[1,234.00]", "{C-V}", {0}},
    {"MoneyCut", Setup::Money2, "[1,234.00]", "{C-X}", {0}},
    {"MoneyUndo", Setup::Money2, "1,234.00|", "{C-Z}", {0}},
    {"DateDigits", kDateDash, "2024-0|5-17", "91", {0, 0}},
    {"DateBackspace", kDateDash, "2024-05-1|7", "{BS}", {0}},
    {"DateFullWidthSigns", kDateDash, "2024-0|5-17", "，．－", {44, 46, 45}},
    {"DateDeleteAndSpace", kDateDash, "2024-|05-17", "{Del}{Space}", {32}},
    {"DatePaste", kDateDash, "[2024-05-17]", "{C-V}", {0}},
    {"DateCut", kDateDash, "[2024-05-17]", "{C-X}", {0}},
};

}  // namespace tamlor::testing
