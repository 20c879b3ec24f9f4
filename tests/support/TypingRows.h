// The typing table, played by real key events on the Qt widget (tests/qt/test_qt_typing.cpp) and
// in the browser (web/tests), each against the headless runtime playing the same row.
#pragma once

#include <ostream>

#include "support/ControlFixture.h"

namespace tamlor::testing {

struct TypingRow {
    const char* name;
    Setup setup;
    const char* before;
    const char* keys;  // a key script (playKeys)
    const char* after;
};

inline void PrintTo(const TypingRow& row, std::ostream* out) {
    *out << row.name << ": " << row.before << " + " << row.keys << " -> " << row.after;
}

inline const TypingRow kTextRows[] = {
    {"SingleLineLetters", Setup::SingleLine, "|", "abc", "abc|"},
    {"SingleLineUpperCaseWithShift", Setup::SingleLine, "|", "Ab", "Ab|"},
    {"SingleLinePunctuation", Setup::SingleLine, "|", "a.b-c,d/e", "a.b-c,d/e|"},
    {"SingleLineReplacesSelection", Setup::SingleLine, "[ab]c", "x", "x|c"},
    {"SingleLineEnterKeptOut", Setup::SingleLine, "ab|", "{Enter}", "ab|"},
    {"SingleLineBackspace", Setup::SingleLine, "abc|", "{BS}{BS}", "a|"},
    {"SingleLineDeleteByBox", Setup::SingleLine, "a|bc", "{Del}", "a|c"},
    {"SingleLineHangulCharacters", Setup::SingleLine, "|", "홍길동", "홍길동|"},
    {"SingleLineArrowsAndShift", Setup::SingleLine, "abc|", "{Left}{S-Left}", "a[b]c"},
    {"SingleLineHomeEnd", Setup::SingleLine, "a|bc", "{Home}x{End}y", "xabcy|"},
    {"MultiLineEnterBreaksTheLine", Setup::MultiLine, "ab|", "{Enter}c", "ab\r\nc|"},
    {"MultiLineBackspaceJoinsLines", Setup::MultiLine, "ab\r\n|c", "{BS}", "ab|c"},
    {"MultiLineDeleteJoinsLines", Setup::MultiLine, "ab|\r\nc", "{Del}", "ab|c"},
    {"MultiLineArrowsCrossTheBreak", Setup::MultiLine, "ab\r\n|c", "{Left}x", "abx|\r\nc"},
    {"MultiLineHomeAndEndStayOnTheLine", Setup::MultiLine, "ab\r\nc|d\r\nef", "{Home}x{End}y", "ab\r\nxcdy|\r\nef"},
    {"MultiLineShiftHomeSelectsToTheLineStart", Setup::MultiLine, "ab\r\ncd|", "{S-Home}", "ab\r\n[cd]"},
    // Control characters other than backspace, Tab and Enter type nothing into a text box.
    {"SingleLineEscTypesNothing", Setup::SingleLine, "ab|", "{Esc}", "ab|"},
    {"MultiLineEscTypesNothing", Setup::MultiLine, "ab|", "{Esc}", "ab|"},
    {"SingleLineCtrlLetterTypesNothing", Setup::SingleLine, "ab|", "{C-B}{C-Q}", "ab|"},
    {"SingleLineCtrlASelectsAll", Setup::SingleLine, "a|bc", "{C-A}", "[abc]"},
};

inline const TypingRow kNumericRows[] = {
    {"DigitsFillFromTheLeft", Setup::NumericMask, "|␣␣␣-␣␣␣␣", "1234567", "123-4567|"},
    {"DigitOvertypesPlace", Setup::NumericMask, "|123-4567", "9", "9|23-4567"},
    {"DigitStepsOverLiteral", Setup::NumericMask, "123|-4567", "9", "123-9|567"},
    {"DigitAtEndOfMaskTypesNothing", Setup::NumericMask, "123-4567|", "9", "123-4567|"},
    {"LettersAndMinusSwallowed", Setup::NumericMask, "12|3-4567", "a-.␣", "12␣|-4567"},
    {"BackspaceBlanksDigitPlace", Setup::NumericMask, "123-45|67", "{BS}", "123-4|␣67"},
    {"BackspaceStepsOverLiteral", Setup::NumericMask, "123-|4567", "{BS}", "123|-4567"},
    {"BackspaceBeforeSelection", Setup::NumericMask, "1[23]-4567", "{BS}", "|␣23-4567"},
    {"DeleteBlanksDigitPlace", Setup::NumericMask, "12|3-4567", "{Del}", "12␣|-4567"},
    {"DeleteStepsOverLiteral", Setup::NumericMask, "123|-4567", "{Del}", "123-␣|567"},
    {"DeleteAtEndChangesNothing", Setup::NumericMask, "123-4567|", "{Del}", "123-4567|"},
    {"ArrowsMoveTheCaretOfTheLockedBox", Setup::NumericMask, "123-4567|", "{Left}{Left}{Home}", "|123-4567"},
    {"NoMaskDigitOvertypes", Setup::NumericNoMask, "12|345", "9", "129|5"},
    {"NoMaskBackspace", Setup::NumericNoMask, "123|45", "{BS}", "1|245"},
    {"DigitsStepOverSideBySideLiterals", kPhoneMask, "|(␣␣␣)␣␣␣-␣␣␣␣␣", "12345678", "(123)␣45-678|␣␣"},
    {"DigitStepsOverTwoLiterals", kSlashedMask, "123|-/␣␣␣␣", "4", "123-/4|␣␣␣"},
    {"DeleteStepsOverTwoLiterals", kSlashedMask, "123|-/4567", "{Del}", "123-/␣|567"},
    {"DeleteStepsOverParenthesisAndBlank", kPhoneMask, "(123|)␣45-67890", "{Del}", "(123)␣␣|5-67890"},
    {"SpaceBarStepsOverTwoLiterals", kSlashedMask, "123|-/4567", "␣", "123-/␣|567"},
};

inline const TypingRow kMoneyRows[] = {
    {"DigitRegroups", Setup::Money2, "1,2|34.00", "7", "12,7|34.00"},
    {"AmountTypedFromEmpty", Setup::Money2, "|.00", "1234567", "1,234,567|.00"},
    {"PeriodJumpsBehindThePoint", Setup::Money2, "1,2|34.56", ".", "1,234.|56"},
    {"DecimalOvertyped", Setup::Money2, "1,234.|00", "5", "1,234.5|0"},
    {"DigitAtEndDropped", Setup::Money2, "1,234.00|", "5", "1,234.00|"},
    {"MinusAtStart", Setup::Money2, "|1,234.00", "-", "-|1,234.00"},
    {"MinusInsideGoesToTheFront", Setup::Money2, "1,2|34.00", "-", "-1,2|34.00"},
    {"MinusInTheDecimalsSwallowed", Setup::Money2, "1,234,567.50|", "{Left}-", "1,234,567.5|0"},
    {"SelectionReplaced", Setup::Money2, "[1,234.00]", "5", "5|.00"},
    {"BackspaceZeroesDecimal", Setup::Money2, "1,234.56|", "{BS}", "1,234.5|0"},
    {"BackspaceStepsOverThePoint", Setup::Money2, "1,234.|56", "{BS}", "1,234|.56"},
    {"BackspaceRemovesDigitAndRegroups", Setup::Money2, "1,234|.56", "{BS}", "123|.56"},
    {"BackspaceRemovesMinus", Setup::Money2, "-|1,234.00", "{BS}", "|1,234.00"},
    {"DeleteRemovesDigit", Setup::Money2, "1,2|34.00", "{Del}", "12|4.00"},
    {"DeleteZeroesDecimal", Setup::Money2, "1,234.|56", "{Del}", "1,234.0|6"},
    {"DeleteStepsOverComma", Setup::Money2, "12|,345.00", "{Del}", "1,|245.00"},
    {"SpaceBarRemovesDigit", Setup::Money2, "1,2|34.00", "{Space}", "12|4.00"},
    {"LettersSwallowed", Setup::Money2, "1,2|34.00", "ab", "1,2|34.00"},
    {"NoDecimalsBackspace", Setup::Money0, "1,234|", "{BS}", "123|"},
    {"NoDecimalsLastDigitRemoved", Setup::Money0, "5|", "{BS}", "|"},
};

inline const TypingRow kDateRows[] = {
    {"YearMustBeginWithOneOrTwo", Setup::DateSlash, "|2016/04/10", "3", "|2016/04/10"},
    {"YearFirstDigit", Setup::DateSlash, "|2016/04/10", "1", "1|016/04/10"},
    {"LastYearDigitJumpsToTheMonth", Setup::DateSlash, "201|6/04/10", "5", "2015/|04/10"},
    {"DigitOnTheSeparator", Setup::DateSlash, "2016|/04/10", "1", "2016/01/|10"},
    {"HighMonthDigitGetsALeadingZero", Setup::DateSlash, "2016/|04/10", "7", "2016/07/|10"},
    {"MonthThirteenRefused", Setup::DateSlash, "2016/|04/10", "13", "2016/1|4/10"},
    {"MonthTwelve", Setup::DateSlash, "2016/|04/10", "12", "2016/12/|10"},
    {"DayDigits", Setup::DateSlash, "2016/04/|10", "321", "2016/04/31|"},
    {"HighDayDigitGetsALeadingZero", Setup::DateSlash, "2016/04/|10", "5", "2016/04/05|"},
    {"WholeDateTyped", Setup::DateSlash, "|␣␣␣␣/␣␣/␣␣", "20160410", "2016/04/10|"},
    {"BackspaceRewritesSeparator", Setup::DateSlash, "2016/|04/10", "{BS}", "2016|/04/10"},
    {"BackspaceBlanksDigit", Setup::DateSlash, "2016/0|4/10", "{BS}", "2016/|␣4/10"},
    {"LettersSwallowed", Setup::DateSlash, "2016/|04/10", "a/", "2016/|04/10"},
    {"NoSeparatorLayout", Setup::DateNoSeparator, "|20020410", "1999", "1999|0410"},
};

}  // namespace tamlor::testing
