// The copy, cut and select-all table, played on the headless runtime (tests/test_clipboard.cpp)
// and by real key events on the Qt widget and the Qt Quick window (support/TablePlayers.h). Each
// row starts with the box focused, shown as `before`, and the clipboard holding "old".
#pragma once

#include <ostream>
#include <vector>

#include "support/ControlFixture.h"
#include "support/EditTables.h"

namespace tamlor::testing {

inline constexpr const char* kOldClipboard = "old";

struct ClipboardRow {
    const char* name;
    Setup setup;
    const char* before;
    const char* keys;       // the notation of playKeys
    const char* after;
    const char* clipboard;  // what the clipboard holds afterwards (line breaks as CR LF)
    std::vector<int> keyPresses;
    bool hostCancels = false;  // the host leaves 0 in KeyPress for every code
};

inline void PrintTo(const ClipboardRow& row, std::ostream* out) {
    *out << row.name << ": " << row.before << " + " << row.keys << " -> " << row.after;
}

inline const Setup kMoneyNoDecimals = Setup::Money0;

inline const ClipboardRow kTextClipboardRows[] = {
    {"CtrlCCopies", Setup::SingleLine, "a[bc]d", "{C-C}", "a[bc]d", "bc", {3}},
    {"CtrlInsertCopies", Setup::SingleLine, "a[bc]d", "{C-Ins}", "a[bc]d", "bc", {3}},
    {"NothingSelectedCopiesNothing", Setup::SingleLine, "a|bc", "{C-C}", "a|bc", kOldClipboard, {3}},
    {"CtrlXCuts", Setup::SingleLine, "a[bc]d", "{C-X}", "a|d", "bc", {24}},
    {"ShiftDeleteCuts", Setup::SingleLine, "a[bc]d", "{S-Del}", "a|d", "bc", {24}},
    {"ShiftDeleteWithNothingSelectedDeletes", Setup::SingleLine, "a|bc", "{S-Del}", "a|c", kOldClipboard, {}},
    {"CutUndoneInOneStep", Setup::SingleLine, "a[bc]d", "{C-X}{C-Z}", "a[bc]d", "bc", {24, 26}},
    {"CtrlASelectsAll", Setup::SingleLine, "a|bc", "{C-A}", "[abc]", kOldClipboard, {1}},
    {"MultiLineCopiesTheLineBreak", Setup::MultiLine, "a[b\r\nc]", "{C-C}", "a[b\r\nc]", "b\r\nc", {3}},
    {"MultiLineCutsTheLineBreak", Setup::MultiLine, "a[b\r\nc]", "{C-X}", "a|", "b\r\nc", {24}},
    {"HostCancelsCopy", Setup::SingleLine, "a[bc]d", "{C-C}", "a[bc]d", kOldClipboard, {3}, true},
    {"HostCancelsCut", Setup::SingleLine, "a[bc]d", "{C-X}{S-Del}", "a[bc]d", kOldClipboard, {24, 24}, true},
    {"HostCancelsSelectAll", Setup::SingleLine, "a|bc", "{C-A}", "a|bc", kOldClipboard, {1}, true},
};

inline const ClipboardRow kNumericClipboardRows[] = {
    {"CopyKeepsTheLiterals", Setup::NumericMask, "1[23-45]67", "{C-C}", "1[23-45]67", "23-45", {3}},
    {"CutBlanksThePlacesAndKeepsTheLiteral", Setup::NumericMask, "1[23-45]67", "{C-X}", "1|␣␣-␣␣67", "23-45",
     {24}},
    {"ShiftDeleteCuts", kPhone, "010-[1234]-5678", "{S-Del}", "010-|␣␣␣␣-5678", "1234", {24}},
    // With nothing selected Shift+Delete is the Delete key, which blanks the place on release.
    {"ShiftDeleteWithNothingSelectedBlanksAPlace", Setup::NumericMask, "12|3-4567", "{S-Del}", "12␣|-4567",
     kOldClipboard, {}},
    {"CutOfTheWholeFieldLeavesTheBlankMask", Setup::NumericMask, "[123-4567]", "{C-X}", "|␣␣␣-␣␣␣␣", "123-4567",
     {24}},
    {"CutUndoneInOneStep", Setup::NumericMask, "1[23-45]67", "{C-X}{C-Z}", "1[23-45]67", "23-45", {24, 26}},
    {"CutThenRetype", Setup::NumericMask, "[123]-4567", "{C-X}98", "98|␣-4567", "123", {24, 57, 56}},
    // Without a mask there are no places to blank: the characters go, as backspace removes them.
    {"NoMaskCutRemoves", Setup::NumericNoMask, "1[23]45", "{C-X}", "1|45", "23", {24}},
    {"CtrlASelectsAll", Setup::NumericMask, "12|3-4567", "{C-A}", "[123-4567]", kOldClipboard, {1}},
    {"SelectAllThenCopy", kRegistration, "|123-45-67890", "{C-A}{C-C}", "[123-45-67890]", "123-45-67890",
     {1, 3}},
    {"HostCancelsCut", Setup::NumericMask, "[123-4567]", "{C-X}", "[123-4567]", kOldClipboard, {24}, true},
    {"HostCancelsCopy", Setup::NumericMask, "[123-4567]", "{C-Ins}", "[123-4567]", kOldClipboard, {3}, true},
};

inline const ClipboardRow kMoneyClipboardRows[] = {
    {"CopyKeepsGroupsAndDecimals", Setup::Money2, "[1,234,567.50]", "{C-C}", "[1,234,567.50]", "1,234,567.50",
     {3}},
    {"CutOfIntegerDigitsRegroups", Setup::Money2, "1,[23]4.50", "{C-X}", "1|4.50", "23", {24}},
    {"CutOfAGroupRegroups", Setup::Money2, "1,234,[567].00", "{C-X}", "1,234|.00", "567", {24}},
    // The decimals keep their places as zeros, and the point stays.
    {"CutOfDecimalsZeroesThem", Setup::Money2, "1,234.[56]", "{C-X}", "1,234.|00", "56", {24}},
    {"CutAcrossThePoint", Setup::Money2, "1,23[4.5]6", "{C-X}", "123|.06", "4.5", {24}},
    {"CutOfTheMinus", Setup::Money2, "[-]1,234.00", "{C-X}", "|1,234.00", "-", {24}},
    // What backspace over every digit leaves: the point and zeroed decimals, or nothing.
    {"CutOfTheWholeAmount", Setup::Money2, "[1,234.50]", "{C-X}", "|.00", "1,234.50", {24}},
    {"CutOfTheWholeAmountWithoutDecimals", kMoneyNoDecimals, "[1,234]", "{C-X}", "|", "1,234", {24}},
    {"CutUndoneInOneStep", Setup::Money2, "1,[23]4.50", "{C-X}{C-Z}", "1,[23]4.50", "23", {24, 26}},
    {"CtrlASelectsAll", Setup::Money2, "1,2|34.00", "{C-A}", "[1,234.00]", kOldClipboard, {1}},
    {"SelectAllThenTypeReplaces", Setup::Money2, "1,2|34.00", "{C-A}7", "7|.00", kOldClipboard, {1, 55}},
    {"HostCancelsCut", Setup::Money2, "[1,234.50]", "{C-X}", "[1,234.50]", kOldClipboard, {24}, true},
};

inline const ClipboardRow kDateClipboardRows[] = {
    {"CopyOfTheDate", Setup::DateSlash, "[2016/04/10]", "{C-C}", "[2016/04/10]", "2016/04/10", {3}},
    {"CutOfTheMonthBlanksIt", Setup::DateSlash, "2016/[04]/10", "{C-X}", "2016/|␣␣/10", "04", {24}},
    {"CutAcrossASeparatorKeepsIt", Setup::DateSlash, "201[6/0]4/10", "{C-X}", "201|␣/␣4/10", "6/0", {24}},
    {"CutOfTheWholeDateLeavesTheBlankDate", kDateDash, "[2016-04-10]", "{C-X}", "|␣␣␣␣-␣␣-␣␣", "2016-04-10",
     {24}},
    {"EightDigitLayout", Setup::DateNoSeparator, "2016[0410]", "{S-Del}", "2016|␣␣␣␣", "0410", {24}},
    {"CutThenRetypeTheMonth", Setup::DateSlash, "2016/[04]/10", "{C-X}12", "2016/12/|10", "04", {24, 49, 50}},
    {"CutUndoneInOneStep", Setup::DateSlash, "[2016/04/10]", "{C-X}{C-Z}", "[2016/04/10]", "2016/04/10",
     {24, 26}},
    {"CtrlASelectsAll", Setup::DateSlash, "2016/|04/10", "{C-A}", "[2016/04/10]", kOldClipboard, {1}},
    {"HostCancelsCut", Setup::DateSlash, "[2016/04/10]", "{C-X}", "[2016/04/10]", kOldClipboard, {24}, true},
    {"HostCancelsSelectAll", Setup::DateSlash, "2016/|04/10", "{C-A}", "2016/|04/10", kOldClipboard, {1}, true},
};

}  // namespace tamlor::testing
