// The paste and undo tables, played on the headless runtime (tests/test_paste.cpp,
// tests/test_undo.cpp) and by real key events on the Qt widget and the Qt Quick window
// (support/TablePlayers.h).
// Each row starts with the box focused, then shown as `before` in caret notation.
#pragma once

#include <ostream>
#include <vector>

#include "support/ControlFixture.h"

namespace tamlor::testing {

inline const Setup kRegistration{esNumeric, "###-##-#####"};
inline const Setup kPhone{esNumeric, "###-####-####"};
inline const Setup kDateDash{esDate, "", 0, "-"};

// A paste by Ctrl+V of `pasted` (UTF-8; "\n" and "\r" as written, "␣" a blank).
struct PasteRow {
    const char* name;
    Setup setup;
    const char* before;
    const char* pasted;
    const char* after;
    std::vector<int> keyPresses;  // the codes the host heard, the paste key's 22 first
};

inline void PrintTo(const PasteRow& row, std::ostream* out) {
    *out << row.name << ": " << row.before << " + paste \"" << row.pasted << "\" -> " << row.after;
}

// The codes of the characters of text, as typing them reports them.
inline std::vector<int> pasteKeyThen(std::string_view text) {
    std::vector<int> codes{22};
    for (char16_t c : u16(text)) codes.push_back(int(int16_t(c)));
    return codes;
}

inline const PasteRow kNumericPasteRows[] = {
    {"GroupedDigitsFillThePlaces", kRegistration, "|␣␣␣-␣␣-␣␣␣␣␣", "123-45-67890", "123-45-67890|",
     pasteKeyThen("123-45-67890")},
    {"PlainDigitsFillThePlaces", kRegistration, "|␣␣␣-␣␣-␣␣␣␣␣", "1234567890", "123-45-67890|",
     pasteKeyThen("1234567890")},
    {"LettersAndHyphensAreSkipped", kPhone, "|␣␣␣-␣␣␣␣-␣␣␣␣", "12a34-5", "123-45|␣␣-␣␣␣␣",
     pasteKeyThen("12a34-5")},
    // A typed blank is the space bar, which blanks a place on release; a pasted one has no key.
    {"BlanksAreSkipped", kPhone, "|␣␣␣-␣␣␣␣-␣␣␣␣", "010 1234 5678", "010-1234-5678|",
     pasteKeyThen("010 1234 5678")},
    {"TypedFromTheCaret", kPhone, "010-|␣␣␣␣-␣␣␣␣", "1234", "010-1234|-␣␣␣␣", pasteKeyThen("1234")},
    {"OvertypesWhatIsThere", kPhone, "010-|9999-8888", "12", "010-12|99-8888", pasteKeyThen("12")},
    {"SelectionIsTypedFromItsStart", Setup::NumericMask, "1[23]-4567", "99", "199|-4567", pasteKeyThen("99")},
    {"DigitsBeyondTheMaskAreDropped", Setup::NumericMask, "|␣␣␣-␣␣␣␣", "123456789", "123-4567|",
     pasteKeyThen("123456789")},
    // A line break is one Enter, code 13.
    {"LineBreakIsOneEnter", Setup::NumericMask, "|␣␣␣-␣␣␣␣", "12\r\n34", "123-4|␣␣␣", {22, 49, 50, 13, 51, 52}},
    {"EmptyClipboardTypesNothing", kPhone, "010-|␣␣␣␣-␣␣␣␣", "", "010-|␣␣␣␣-␣␣␣␣", {22}},
    {"NoMaskDigitsReplaceTwoCharactersEach", Setup::NumericNoMask, "1|2345", "9", "19|45", pasteKeyThen("9")},
};

inline const PasteRow kMoneyPasteRows[] = {
    {"GroupedAmountWithDecimal", Setup::Money2, "[0.00]", "1,234,567.5", "1,234,567.5|0",
     pasteKeyThen("1,234,567.5")},
    {"NegativeAmount", Setup::Money2, "[0.00]", "-1234", "-1,234|.00", pasteKeyThen("-1234")},
    {"CurrencySignAndBlanksSkipped", Setup::Money2, "[0.00]", "₩ 12,000", "12,000|.00",
     pasteKeyThen("₩ 12,000")},
    // The decimals overtype their places; one more has no place and is dropped, as typed.
    {"ExtraDecimalsDropped", Setup::Money2, "[0.00]", "12.345", "12.34|", pasteKeyThen("12.345")},
    {"IntoTheMiddleOfAnAmount", Setup::Money2, "1,2|34.00", "56", "125,6|34.00", pasteKeyThen("56")},
    {"ASecondPointJumpsBehindThePointAgain", Setup::Money2, "[0.00]", "1.2.3", "1.3|0", pasteKeyThen("1.2.3")},
    // No decimal places: the point finds no point to jump behind, and its decimals join the digits.
    {"NoDecimalsPointIsSkipped", Setup::Money0, "[0]", "1234.5", "12,345|", pasteKeyThen("1234.5")},
    {"EmptyClipboardKeepsTheSelection", Setup::Money2, "[0.00]", "", "[0.00]", {22}},
};

inline const PasteRow kDatePasteRows[] = {
    {"DashedDate", kDateDash, "|␣␣␣␣-␣␣-␣␣", "2024-02-29", "2024-02-29|", pasteKeyThen("2024-02-29")},
    {"DigitsOnly", kDateDash, "|␣␣␣␣-␣␣-␣␣", "20240229", "2024-02-29|", pasteKeyThen("20240229")},
    {"OtherSeparatorsSkipped", kDateDash, "|␣␣␣␣-␣␣-␣␣", "2024/02/29", "2024-02-29|", pasteKeyThen("2024/02/29")},
    // The 3 and the 0 are refused at the year's first place: the host hears 0 for each.
    {"YearBeginningWithThreeRefused", kDateDash, "|␣␣␣␣-␣␣-␣␣", "3024-01-01", "2401-01-|␣␣",
     {22, 0, 0, 50, 52, 45, 48, 49, 45, 48, 49}},
    {"MonthThirteenRefused", kDateDash, "|␣␣␣␣-␣␣-␣␣", "2024-13-01", "2024-10-1|␣",
     {22, 50, 48, 50, 52, 45, 49, 0, 45, 48, 49}},
    {"OverAnotherDate", Setup::DateSlash, "|2016/04/10", "1999", "1999/|04/10", pasteKeyThen("1999")},
    {"FromTheMonth", Setup::DateSlash, "2016/|04/10", "1225", "2016/12/25|", pasteKeyThen("1225")},
    {"EightDigitLayout", Setup::DateNoSeparator, "|20020410", "2024-02-29", "20240229|", pasteKeyThen("2024-02-29")},
};

// The text styles insert the text over the selection, with one Change; the host hears 22 only.
inline const PasteRow kTextPasteRows[] = {
    {"SingleLineInsertsAtTheCaret", Setup::SingleLine, "a|b", "xyz", "axyz|b", {22}},
    {"SingleLineReplacesTheSelection", Setup::SingleLine, "a[bc]d", "홍길동", "a홍길동|d", {22}},
    // A single line has no line breaks: each pasted one is one blank.
    {"SingleLineCrLfIsOneBlank", Setup::SingleLine, "a|b", "x\r\ny", "ax␣y|b", {22}},
    {"SingleLineLoneLfAndCrAreOneBlankEach", Setup::SingleLine, "|", "x\ny\rz\n", "x␣y␣z␣|", {22}},
    {"SingleLineEmptyLinesKeepTheirBlanks", Setup::SingleLine, "|", "x\r\n\r\ny", "x␣␣y|", {22}},
    {"MultiLineKeepsCrLf", Setup::MultiLine, "a|b", "x\r\ny", "ax\r\ny|b", {22}},
    {"MultiLineLoneLfBecomesCrLf", Setup::MultiLine, "a|b", "x\ny\n", "ax\r\ny\r\n|b", {22}},
    {"MultiLineLoneCrBecomesCrLf", Setup::MultiLine, "|", "x\ry", "x\r\ny|", {22}},
    {"EmptyClipboardKeepsTheSelection", Setup::SingleLine, "a[bc]d", "", "a[bc]d", {22}},
};

// A key script (the notation of playKeys) and the box it leaves.
struct UndoRow {
    const char* name;
    Setup setup;
    const char* before;
    const char* clipboard;
    const char* keys;
    const char* after;
};

inline void PrintTo(const UndoRow& row, std::ostream* out) {
    *out << row.name << ": " << row.before << " + " << row.keys << " -> " << row.after;
}

inline const UndoRow kUndoRows[] = {
    {"UndoTakesBackOneKey", Setup::SingleLine, "|", "", "abc{C-Z}", "ab|"},
    {"EachKeyIsOneStep", Setup::SingleLine, "|", "", "abc{C-Z}{C-Z}{C-Z}", "|"},
    {"UndoRestoresTheSelection", Setup::SingleLine, "[ab]c", "", "x{C-Z}", "[ab]c"},
    {"NothingToUndo", Setup::SingleLine, "a|b", "", "{C-Z}{C-Y}", "a|b"},
    {"RedoGivesTheEditBack", Setup::SingleLine, "ab|", "", "cd{C-Z}{C-Z}{C-Y}", "abc|"},
    {"CtrlShiftZRedoes", Setup::SingleLine, "ab|", "", "c{C-Z}{C-S-Z}", "abc|"},
    {"ANewEditDropsTheRedoSteps", Setup::SingleLine, "ab|", "", "c{C-Z}d{C-Y}", "abd|"},
    {"CaretMovesAreNoSteps", Setup::SingleLine, "ab|", "", "c{Home}{End}{C-Z}", "ab|"},
    {"DeleteIsOneStep", Setup::SingleLine, "a|bc", "", "{Del}{C-Z}", "a|bc"},
    {"CutIsOneStep", Setup::SingleLine, "a[bc]", "", "{C-X}{C-Z}", "a[bc]"},
    {"PasteIsOneStep", Setup::MultiLine, "a|", "xy\nz", "{C-V}{C-Z}", "a|"},
    {"PasteRedone", Setup::MultiLine, "a|", "xy\nz", "{C-V}{C-Z}{C-Y}", "axy\r\nz|"},
    {"LineJoinUndone", Setup::MultiLine, "ab\r\n|c", "", "{BS}{C-Z}", "ab\r\n|c"},
    {"TextFocusRoundTripAddsNoStep", Setup::SingleLine, "ab|", "", "c{Out}{In}{C-Z}", "ab|"},
    {"NumericDigitUndone", Setup::NumericMask, "12|␣-␣␣␣␣", "", "3{C-Z}", "12|␣-␣␣␣␣"},
    // Two writes of the box, one key: one step.
    {"NumericDigitOverALiteralIsOneStep", Setup::NumericMask, "123|-␣␣␣␣", "", "4{C-Z}", "123|-␣␣␣␣"},
    {"NumericDeleteUndone", Setup::NumericMask, "12|3-4567", "", "{Del}{C-Z}", "12|3-4567"},
    {"NumericSwallowedKeyIsNoStep", Setup::NumericMask, "12|␣-␣␣␣␣", "", "3a{C-Z}", "12|␣-␣␣␣␣"},
    {"NumericPasteUndoneAtOnce", Setup::NumericMask, "|␣␣␣-␣␣␣␣", "1234567", "{C-V}{C-Z}", "|␣␣␣-␣␣␣␣"},
    {"NumericPasteRedoneAtOnce", Setup::NumericMask, "|␣␣␣-␣␣␣␣", "1234567", "{C-V}{C-Z}{C-Y}", "123-4567|"},
    {"MoneyDigitOverTheSelectionUndone", Setup::Money2, "[0.00]", "", "5{C-Z}", "[0.00]"},
    {"MoneyBackspaceUndoneAndRedone", Setup::Money2, "1,234|.56", "", "{BS}{C-Z}{C-Y}", "123|.56"},
    {"MoneyDeleteUndone", Setup::Money2, "1,2|34.00", "", "{Del}{C-Z}", "1,2|34.00"},
    {"MoneyShiftInsertPasteUndone", Setup::Money2, "[0.00]", "1,234", "{S-Ins}{C-Z}", "[0.00]"},
    // Leaving gives the final form as a step of its own: undo after coming back gives back what
    // was typed, and a second undo the key before it.
    {"MoneyFinalFormUndoneAfterReturning", Setup::Money0, "5|", "", "{BS}{Out}{In}{C-Z}", "|"},
    {"MoneyKeyBeforeTheFinalFormUndone", Setup::Money0, "5|", "", "{BS}{Out}{In}{C-Z}{C-Z}", "5|"},
    {"MoneyFinalFormRedone", Setup::Money2, "1|.00", "", "{BS}{Out}{In}{C-Z}{C-Y}", "|0.00"},
    {"DateDigitUndone", Setup::DateSlash, "2016/|04/10", "", "7{C-Z}", "2016/|04/10"},
    {"DateRefusedDigitIsNoStep", Setup::DateSlash, "2016/|04/10", "", "15{C-Z}", "2016/|04/10"},
    {"DatePasteUndone", kDateDash, "|␣␣␣␣-␣␣-␣␣", "2024-02-29", "{C-V}{C-Z}", "|␣␣␣␣-␣␣-␣␣"},
};

}  // namespace tamlor::testing
