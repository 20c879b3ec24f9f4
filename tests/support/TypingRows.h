// The typing table: the keystroke filter and the box's own keys, row by row. The headless user
// plays it (tests/test_keystroke.cpp), and so do real key events on the Qt widget and the Qt Quick
// window (support/TablePlayers.h) and in the browser (web/tests), each against the headless
// runtime playing the same row.
#pragma once

#include <ostream>
#include <string>
#include <vector>

#include "support/ControlFixture.h"

namespace tamlor::testing {

using Events = std::vector<std::string>;

// Rows fill this struct by position, so a new field belongs behind events, or the existing rows
// would no longer line up with it. playTypingRow plays a row twice, on the headless form and on a
// real window, and compares the two. A row that leaves events out still has its two logs compared
// with each other, but not with a fixed list. An empty list therefore cannot state that the host
// hears nothing.
struct TypingRow {
    // Distinct within its table only: BackspaceAtStartSwallowed stands in the numeric, the money
    // and the date rows, each time with other texts.
    const char* name;
    // Applied to the headless control and to the window's control before the text is shown, with
    // the same fixed day set on both hosts, so that neither run depends on the real date.
    Setup setup;
    // Caret notation: "|" is the caret, "[...]" a selection and "␣" a blank, and the marks are not
    // part of the text. "1,[23]4.00" is the text 1,234.00 with the selection starting at 2 and 2
    // characters long. The notation does not tell at which end of a selection the caret is.
    const char* before;
    // Both runtimes get the same script. A "{" begins a key name, so it cannot be typed as a
    // character, and an unclosed one fails the test. "␣" presses the space bar just as {Space}
    // does. The Qt player goes through the script one UTF-16 unit at a time, so a Hangul syllable
    // such as 홍 arrives as one key event.
    const char* keys;  // a key script (playKeys)
    // In the notation of before. It is checked three times: against the headless state, against
    // what the window's control holds and against what the window shows. When the headless check
    // fails too, the row itself is wrong for the control, and not just the Qt side.
    const char* after;
    // Everything the host receives, in order, where the row says; every runtime hears what the
    // headless host hears.
    Events events = {};
};

// What the host hears of a backspace that writes the text once, twice or not at all.
inline const Events kBackspaceOneChange = {"KeyDown(8,0)", "Change", "KeyPress(8)", "KeyUp(8,0)"};
// Change counts writes, not visible differences. Backspace in "1,234.56|" alters a single decimal
// to give "1,234.5|0", and the host still hears two. Merging the two writes would break the money
// rows even though the text came out the same.
inline const Events kBackspaceTwoChanges = {"KeyDown(8,0)", "Change", "Change", "KeyPress(8)", "KeyUp(8,0)"};
// KeyPress still carries 8, because the key is reported although it changed nothing. This covers a
// caret at the very start, and also the step over the decimal point, where "1,234.|56" becomes
// "1,234|.56" by moving the caret alone. Stepping back over a mask's literal or a date's separator
// is different: that one is written again and gives one Change.
inline const Events kBackspaceNoChange = {"KeyDown(8,0)", "KeyPress(8)", "KeyUp(8,0)"};

// A digit key refused before the host is told: it hears 0.
inline Events refused(int digit) {
    // The argument is the character and not its value: refused('3') gives "51", while refused(3)
    // would give "3" and match no event of a digit key.
    const std::string code = std::to_string(digit);
    // The 0 in KeyPress is what tells a refused digit from a swallowed one. refused('3') is
    // KeyDown(51,0), KeyPress(0), KeyUp(51,0); a digit typed behind a complete date is swallowed
    // with its own code, which is digitChanges with 0 changes. KeyDown and KeyUp keep the key's
    // code in both cases.
    return {"KeyDown(" + code + ",0)", "KeyPress(0)", "KeyUp(" + code + ",0)"};
}
// A digit key that writes the text `changes` times before its KeyPress.
inline Events digitChanges(int digit, int changes) {
    // One string can serve the three key events because a digit's key code equals its character
    // code. Letters could not use this helper: x goes down as 88 and is reported by KeyPress as
    // 120.
    const std::string code = std::to_string(digit);
    // The second number is the shift state, 0 because the digit is pressed without a modifier;
    // with Ctrl held it is 2, as in KeyDown(66,2).
    Events events = {"KeyDown(" + code + ",0)"};
    // The count must not be negative: the cast would turn -1 into a huge size and the insert would
    // throw. With 0 nothing is inserted. The date rows use 1 where a digit is written in its
    // place, and 2 where it is typed on a separator, as in "2016|/04/10" with 1, which gives
    // "2016/01/|10".
    events.insert(events.end(), size_t(changes), "Change");
    // KeyPress must come after the changes, since the lists are compared in order and the locked
    // styles write the text before they tell the host. In the text styles the box inserts the
    // character after KeyPress, so their rows have the two the other way round.
    events.push_back("KeyPress(" + code + ")");
    events.push_back("KeyUp(" + code + ",0)");
    // digitChanges('1', 2) returns KeyDown(49,0), Change, Change, KeyPress(49), KeyUp(49,0).
    return events;
}

// Masks whose literals leave no digit place behind the caret.
inline const Setup kParenthesised{esNumeric, "(###)"};
// In a Korean double-byte code page the text "12가" has 3 characters but 4 bytes. A limit that
// compared the byte length with the mask's 3 characters would go wrong here, so the rows try a
// digit both before and behind the literal and expect an unchanged text.
inline const Setup kDoubleByteTail{esNumeric, "##가"};
// The counterpart of the two masks above: here a place follows the literal, so the digit must not
// be swallowed. Typing 3 into "1|가#" steps over the literal and gives "1가3|" with two changes. The
// "#" in that starting text is simply the character standing in the last place, which the digit
// overtypes.
inline const Setup kDoubleByteInside{esNumeric, "#가#"};

// GoogleTest finds this through argument-dependent lookup, so it has to stay in the namespace of
// TypingRow; elsewhere a failing row would be printed as raw bytes. A row reads "DigitRegroups:
// 1,2|34.00 + 7 -> 12,7|34.00". The expected events are not printed. The navigation rows are of
// the same type and print through it too.
inline void PrintTo(const TypingRow& row, std::ostream* out) {
    *out << row.name << ": " << row.before << " + " << row.keys << " -> " << row.after;
}

// In these styles the box does the editing itself, so Change follows KeyPress, and replacing a
// selection is one Change: "[ab]c" with x gives "x|c". Enter shows the difference between the two
// styles. The single-line box reports 13 and leaves the text alone, while the multi-line box
// inserts CR and LF. Those two characters count as one step for the arrows, Backspace and Delete,
// so "ab\r\n|c" with {BS} becomes "ab|c" and no lone CR is left behind.
inline const TypingRow kTextRows[] = {
    {"SingleLineLetters", Setup::SingleLine, "|", "abc", "abc|"},
    {"SingleLineUpperCaseWithShift", Setup::SingleLine, "|", "Ab", "Ab|"},
    {"SingleLinePunctuation", Setup::SingleLine, "|", "a.b-c,d/e", "a.b-c,d/e|"},
    {"SingleLineReplacesSelection", Setup::SingleLine, "[ab]c", "x", "x|c",
     {"KeyDown(88,0)", "KeyPress(120)", "Change", "KeyUp(88,0)"}},
    {"SingleLineEnterKeptOut", Setup::SingleLine, "ab|", "{Enter}", "ab|",
     {"KeyDown(13,0)", "KeyPress(13)", "KeyUp(13,0)"}},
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
    {"SingleLineLetterInsertedByBox", Setup::SingleLine, "ab|", "x", "abx|",
     {"KeyDown(88,0)", "KeyPress(120)", "Change", "KeyUp(88,0)"}},
    {"SingleLineBackspaceByBox", Setup::SingleLine, "abc|", "{BS}", "ab|",
     {"KeyDown(8,0)", "KeyPress(8)", "Change", "KeyUp(8,0)"}},
    {"MultiLineEnterBreaksLine", Setup::MultiLine, "ab|", "{Enter}", "ab\r\n|",
     {"KeyDown(13,0)", "KeyPress(13)", "Change", "KeyUp(13,0)"}},
    {"MultiLineDigitInsertedByBox", Setup::MultiLine, "a|b", "7", "a7|b",
     {"KeyDown(55,0)", "KeyPress(55)", "Change", "KeyUp(55,0)"}},
};

// With a mask the places stay where they are: a digit overtypes, and Backspace, Delete and the
// space bar leave a blank instead of closing the gap. Without a mask Backspace does remove the
// character, and the caret lands one place further left than usual: "123|45" becomes "1|245". The
// number of Changes shows the path taken. "|123-4567" with 9 writes only the digit, one Change;
// "123|-4567" with 9 writes the literal first and then the digit behind it, two. With a selection,
// digits and Backspace work from its start and the rest of it stays.
inline const TypingRow kNumericRows[] = {
    {"DigitsFillFromTheLeft", Setup::NumericMask, "|␣␣␣-␣␣␣␣", "1234567", "123-4567|"},
    {"DigitOvertypesPlace", Setup::NumericMask, "|123-4567", "9", "9|23-4567",
     {"KeyDown(57,0)", "Change", "KeyPress(57)", "KeyUp(57,0)"}},
    {"DigitStepsOverLiteral", Setup::NumericMask, "123|-4567", "9", "123-9|567",
     {"KeyDown(57,0)", "Change", "Change", "KeyPress(57)", "KeyUp(57,0)"}},
    {"DigitAtEndOfMaskTypesNothing", Setup::NumericMask, "123-4567|", "9", "123-4567|",
     {"KeyDown(57,0)", "KeyPress(57)", "KeyUp(57,0)"}},
    {"LettersAndMinusSwallowed", Setup::NumericMask, "12|3-4567", "a-.␣", "12␣|-4567"},
    {"BackspaceBlanksDigitPlace", Setup::NumericMask, "123-45|67", "{BS}", "123-4|␣67",
     kBackspaceOneChange},
    {"BackspaceStepsOverLiteral", Setup::NumericMask, "123-|4567", "{BS}", "123|-4567",
     kBackspaceOneChange},
    {"BackspaceBeforeSelection", Setup::NumericMask, "1[23]-4567", "{BS}", "|␣23-4567",
     kBackspaceOneChange},
    {"DeleteBlanksDigitPlace", Setup::NumericMask, "12|3-4567", "{Del}", "12␣|-4567"},
    {"DeleteStepsOverLiteral", Setup::NumericMask, "123|-4567", "{Del}", "123-␣|567"},
    {"DeleteAtEndChangesNothing", Setup::NumericMask, "123-4567|", "{Del}", "123-4567|"},
    {"ArrowsMoveTheCaretOfTheLockedBox", Setup::NumericMask, "123-4567|", "{Left}{Left}{Home}", "|123-4567"},
    {"NoMaskDigitOvertypes", Setup::NumericNoMask, "12|345", "9", "129|5",
     {"KeyDown(57,0)", "Change", "Change", "KeyPress(57)", "KeyUp(57,0)"}},
    {"NoMaskBackspace", Setup::NumericNoMask, "123|45", "{BS}", "1|245",
     kBackspaceOneChange},
    {"DigitsStepOverSideBySideLiterals", kPhoneMask, "|(␣␣␣)␣␣␣-␣␣␣␣␣", "12345678", "(123)␣45-678|␣␣"},
    {"DigitStepsOverTwoLiterals", kSlashedMask, "123|-/␣␣␣␣", "4", "123-/4|␣␣␣"},
    {"DeleteStepsOverTwoLiterals", kSlashedMask, "123|-/4567", "{Del}", "123-/␣|567"},
    {"DeleteStepsOverParenthesisAndBlank", kPhoneMask, "(123|)␣45-67890", "{Del}", "(123)␣␣|5-67890"},
    {"SpaceBarStepsOverTwoLiterals", kSlashedMask, "123|-/4567", "␣", "123-/␣|567"},
    {"BackspaceAtStartSwallowed", Setup::NumericMask, "|123-4567", "{BS}", "|123-4567",
     kBackspaceNoChange},
    {"DigitFillsBlankPlace", Setup::NumericMask, "12|␣-␣␣␣␣", "3", "123|-␣␣␣␣",
     {"KeyDown(51,0)", "Change", "KeyPress(51)", "KeyUp(51,0)"}},
    {"NextDigitStepsOverLiteral", Setup::NumericMask, "123|-␣␣␣␣", "4", "123-4|␣␣␣",
     {"KeyDown(52,0)", "Change", "Change", "KeyPress(52)", "KeyUp(52,0)"}},
    {"DigitBehindEndOfMaskMovesCaretBack", Setup::NumericMask, "123-45678|", "1", "123-4567|8",
     {"KeyDown(49,0)", "KeyPress(49)", "KeyUp(49,0)"}},
    {"DigitGrowsShortText", Setup::NumericMask, "123-45|", "6", "123-456|",
     {"KeyDown(54,0)", "Change", "KeyPress(54)", "KeyUp(54,0)"}},
    {"DigitOverSelectionTypesAtItsStart", Setup::NumericMask, "[12]3-4567", "9", "9|23-4567",
     {"KeyDown(57,0)", "Change", "KeyPress(57)", "KeyUp(57,0)"}},
    {"MinusSwallowedButReported", Setup::NumericMask, "123|-4567", "-", "123|-4567",
     {"KeyDown(189,0)", "KeyPress(45)", "KeyUp(189,0)"}},
    {"LetterSwallowedButReported", Setup::NumericMask, "123|-4567", "a", "123|-4567",
     {"KeyDown(65,0)", "KeyPress(97)", "KeyUp(65,0)"}},
    {"ControlCodeSwallowedButReported", Setup::NumericMask, "123|-4567", "{C-B}", "123|-4567",
     {"KeyDown(66,2)", "KeyPress(2)", "KeyUp(66,2)"}},
    {"NoMaskDigitAtEndAppends", Setup::NumericNoMask, "123|", "4", "1234|",
     {"KeyDown(52,0)", "Change", "Change", "KeyPress(52)", "KeyUp(52,0)"}},
    // The caret cannot go one place further left than the removed first character: it stays at 0.
    {"NoMaskBackspaceAtOneLeavesCaretAtStart", Setup::NumericNoMask, "1|2345", "{BS}", "|2345",
     kBackspaceOneChange},
    // Where no digit place is left at or behind the caret, a digit is reported and swallowed, so
    // the text never grows past its mask: not behind a closing literal, nor behind a double-byte
    // one, whose byte length runs past the mask's characters.
    {"DigitBeforeAClosingLiteralIsSwallowed", kParenthesised, "(123|)", "4", "(123|)",
     {"KeyDown(52,0)", "KeyPress(52)", "KeyUp(52,0)"}},
    {"DigitBeforeADoubleByteLiteralIsSwallowed", kDoubleByteTail, "12|가", "3", "12|가",
     {"KeyDown(51,0)", "KeyPress(51)", "KeyUp(51,0)"}},
    {"DigitBehindADoubleByteLiteralIsSwallowed", kDoubleByteTail, "12가|", "3", "12가|",
     {"KeyDown(51,0)", "KeyPress(51)", "KeyUp(51,0)"}},
    {"DigitBeforeALiteralWithAPlaceBehindIt", kDoubleByteInside, "1|가#", "3", "1가3|",
     {"KeyDown(51,0)", "Change", "Change", "KeyPress(51)", "KeyUp(51,0)"}},
    // Literals side by side are written again as one run; the digit takes the place behind it.
    {"DigitStepsOverParenthesisAndBlank", kPhoneMask, "(123|)␣␣␣-␣␣␣␣␣", "4", "(123)␣4|␣-␣␣␣␣␣",
     {"KeyDown(52,0)", "Change", "Change", "KeyPress(52)", "KeyUp(52,0)"}},
    {"DigitStepsOverHyphenAndSlash", kSlashedMask, "123|-/4567", "9", "123-/9|567",
     {"KeyDown(57,0)", "Change", "Change", "KeyPress(57)", "KeyUp(57,0)"}},
    {"DigitOnTheOpeningLiteral", kPhoneMask, "|(␣␣␣)␣␣␣-␣␣␣␣␣", "1", "(1|␣␣)␣␣␣-␣␣␣␣␣",
     {"KeyDown(49,0)", "Change", "Change", "KeyPress(49)", "KeyUp(49,0)"}},
};

// The integer part is regrouped after an edit, so the caret is kept by its distance from the end
// of the text. "1,2|34.00" with 7 has 5 characters behind the caret; the new text "12,734.00" has
// 9, so the caret goes to 9 - 5 = 4, giving "12,7|34.00". The decimals have fixed places instead:
// a digit overtypes one, and Backspace or Delete sets it to 0. A second minus leaves the text as
// it was and still counts two Changes, because the amount is written again.
inline const TypingRow kMoneyRows[] = {
    {"DigitRegroups", Setup::Money2, "1,2|34.00", "7", "12,7|34.00",
     {"KeyDown(55,0)", "Change", "Change", "KeyPress(55)", "KeyUp(55,0)"}},
    {"AmountTypedFromEmpty", Setup::Money2, "|.00", "1234567", "1,234,567|.00"},
    {"PeriodJumpsBehindThePoint", Setup::Money2, "1,2|34.56", ".", "1,234.|56",
     {"KeyDown(190,0)", "KeyPress(46)", "KeyUp(190,0)"}},
    {"DecimalOvertyped", Setup::Money2, "1,234.|00", "5", "1,234.5|0",
     {"KeyDown(53,0)", "Change", "KeyPress(53)", "KeyUp(53,0)"}},
    {"DigitAtEndDropped", Setup::Money2, "1,234.00|", "5", "1,234.00|",
     {"KeyDown(53,0)", "KeyPress(53)", "KeyUp(53,0)"}},
    {"MinusAtStart", Setup::Money2, "|1,234.00", "-", "-|1,234.00",
     {"KeyDown(189,0)", "Change", "Change", "KeyPress(45)", "KeyUp(189,0)"}},
    {"MinusInsideGoesToTheFront", Setup::Money2, "1,2|34.00", "-", "-1,2|34.00",
     {"KeyDown(189,0)", "Change", "Change", "KeyPress(45)", "KeyUp(189,0)"}},
    {"MinusInTheDecimalsSwallowed", Setup::Money2, "1,234,567.50|", "{Left}-", "1,234,567.5|0"},
    {"SelectionReplaced", Setup::Money2, "[1,234.00]", "5", "5|.00",
     {"KeyDown(53,0)", "Change", "Change", "KeyPress(53)", "KeyUp(53,0)"}},
    {"BackspaceZeroesDecimal", Setup::Money2, "1,234.56|", "{BS}", "1,234.5|0",
     kBackspaceTwoChanges},
    {"BackspaceStepsOverThePoint", Setup::Money2, "1,234.|56", "{BS}", "1,234|.56",
     kBackspaceNoChange},
    {"BackspaceRemovesDigitAndRegroups", Setup::Money2, "1,234|.56", "{BS}", "123|.56",
     kBackspaceTwoChanges},
    {"BackspaceRemovesMinus", Setup::Money2, "-|1,234.00", "{BS}", "|1,234.00",
     kBackspaceTwoChanges},
    {"DeleteRemovesDigit", Setup::Money2, "1,2|34.00", "{Del}", "12|4.00"},
    {"DeleteZeroesDecimal", Setup::Money2, "1,234.|56", "{Del}", "1,234.0|6"},
    {"DeleteStepsOverComma", Setup::Money2, "12|,345.00", "{Del}", "1,|245.00"},
    {"SpaceBarRemovesDigit", Setup::Money2, "1,2|34.00", "{Space}", "12|4.00"},
    {"LettersSwallowed", Setup::Money2, "1,2|34.00", "ab", "1,2|34.00"},
    {"NoDecimalsBackspace", Setup::Money0, "1,234|", "{BS}", "123|",
     kBackspaceTwoChanges},
    {"NoDecimalsLastDigitRemoved", Setup::Money0, "5|", "{BS}", "|",
     kBackspaceOneChange},
    {"SecondMinusChangesNothing", Setup::Money2, "-1,2|34.00", "-", "-1,2|34.00",
     {"KeyDown(189,0)", "Change", "Change", "KeyPress(45)", "KeyUp(189,0)"}},
    // The caret keeps the old text's distance from the end, which the selection no longer had.
    {"DigitReplacesPartOfSelection", Setup::Money2, "1,[23]4.00", "5", "1|54.00",
     {"KeyDown(53,0)", "Change", "Change", "KeyPress(53)", "KeyUp(53,0)"}},
    // A minus among the decimals would leave no amount: it is reported and swallowed.
    {"MinusInDecimalsSwallowed", Setup::Money2, "1,234.|50", "-", "1,234.|50",
     {"KeyDown(189,0)", "KeyPress(45)", "KeyUp(189,0)"}},
    {"MinusBehindTheLastDecimalSwallowed", Setup::Money2, "1,234,567.5|0", "-", "1,234,567.5|0",
     {"KeyDown(189,0)", "KeyPress(45)", "KeyUp(189,0)"}},
    // Over a selection it is no decimal place: the amount turns negative as in the integer part.
    {"MinusOverSelectedDecimalsMakesNegative", Setup::Money2, "1,234.[50]", "-", "-1,234.0|0",
     {"KeyDown(189,0)", "Change", "Change", "KeyPress(45)", "KeyUp(189,0)"}},
    {"BackspaceWorksBeforeIntegerSelection", Setup::Money2, "1,2[34].00", "{BS}", "1|34.00",
     kBackspaceTwoChanges},
    {"BackspaceWorksBeforeDecimalSelection", Setup::Money2, "1,234.5[6]", "{BS}", "1,234.|06",
     kBackspaceTwoChanges},
    {"BackspaceAtStartSwallowed", Setup::Money2, "|1,234.00", "{BS}", "|1,234.00",
     kBackspaceNoChange},
    {"LetterSwallowedButReported", Setup::Money2, "1,2|34.00", "a", "1,2|34.00",
     {"KeyDown(65,0)", "KeyPress(97)", "KeyUp(65,0)"}},
    {"BlankSwallowedButReported", Setup::Money2, "1,234.00|", "{Space}", "1,234.00|",
     {"KeyDown(32,0)", "KeyPress(32)", "KeyUp(32,0)"}},
    {"NoDecimalsBackspaceStepsOverComma", Setup::Money0, "1,|234", "{BS}", "1|,234",
     kBackspaceOneChange},
    {"NoDecimalsPointDoesNothing", Setup::Money0, "1,2|34", ".", "1,2|34",
     {"KeyDown(190,0)", "KeyPress(46)", "KeyUp(190,0)"}},
    {"NoDecimalsDigitAtEnd", Setup::Money0, "1,234|", "5", "12,345|",
     {"KeyDown(53,0)", "Change", "Change", "KeyPress(53)", "KeyUp(53,0)"}},
    {"NoDecimalsDigitIntoEmptyText", Setup::Money0, "|", "5", "5|",
     {"KeyDown(53,0)", "Change", "Change", "KeyPress(53)", "KeyUp(53,0)"}},
};

// Digits are judged by their place, one at a time. A refused digit leaves text and caret alone, so
// the next key meets the same place: at "2016/04/|10" the keys 321 give "3|0", then 2 is refused
// since no day is 32, then 1 gives "31|". A first digit too high for its part gets a leading zero,
// so 7 as the month becomes 07. Completing the year or the month puts the caret behind the
// separator. The parts are not checked against each other: 2016/04/31 can be typed.
inline const TypingRow kDateRows[] = {
    {"YearMustBeginWithOneOrTwo", Setup::DateSlash, "|2016/04/10", "3", "|2016/04/10",
     refused('3')},
    {"YearFirstDigit", Setup::DateSlash, "|2016/04/10", "1", "1|016/04/10",
     digitChanges('1', 1)},
    {"LastYearDigitJumpsToTheMonth", Setup::DateSlash, "201|6/04/10", "5", "2015/|04/10",
     digitChanges('5', 1)},
    {"DigitOnTheSeparator", Setup::DateSlash, "2016|/04/10", "1", "2016/01/|10",
     digitChanges('1', 2)},
    {"HighMonthDigitGetsALeadingZero", Setup::DateSlash, "2016/|04/10", "7", "2016/07/|10",
     digitChanges('7', 1)},
    {"MonthThirteenRefused", Setup::DateSlash, "2016/|04/10", "13", "2016/1|4/10"},
    {"MonthTwelve", Setup::DateSlash, "2016/|04/10", "12", "2016/12/|10"},
    {"DayDigits", Setup::DateSlash, "2016/04/|10", "321", "2016/04/31|"},
    {"HighDayDigitGetsALeadingZero", Setup::DateSlash, "2016/04/|10", "5", "2016/04/05|",
     digitChanges('5', 1)},
    {"WholeDateTyped", Setup::DateSlash, "|␣␣␣␣/␣␣/␣␣", "20160410", "2016/04/10|"},
    {"BackspaceRewritesSeparator", Setup::DateSlash, "2016/|04/10", "{BS}", "2016|/04/10",
     kBackspaceOneChange},
    {"BackspaceBlanksDigit", Setup::DateSlash, "2016/0|4/10", "{BS}", "2016/|␣4/10"},
    {"LettersSwallowed", Setup::DateSlash, "2016/|04/10", "a/", "2016/|04/10"},
    {"NoSeparatorLayout", Setup::DateNoSeparator, "|20020410", "1999", "1999|0410"},
    {"MonthFirstDigitTaken", Setup::DateSlash, "2016/|04/10", "1", "2016/1|4/10",
     digitChanges('1', 1)},
    {"MonthThirteenToNineteenRefused", Setup::DateSlash, "2016/1|4/10", "5", "2016/1|4/10",
     refused('5')},
    {"MonthSecondDigitWritesSeparator", Setup::DateSlash, "2016/1|4/10", "2", "2016/12/|10",
     digitChanges('2', 1)},
    {"MonthZeroZeroLetThrough", Setup::DateSlash, "2016/0|4/10", "0", "2016/00/|10",
     digitChanges('0', 1)},
    {"DayFirstDigitTaken", Setup::DateSlash, "2016/04/|10", "3", "2016/04/3|0",
     digitChanges('3', 1)},
    {"DayThirtyTwoRefused", Setup::DateSlash, "2016/04/3|0", "2", "2016/04/3|0",
     refused('2')},
    {"DayThirtyOneTaken", Setup::DateSlash, "2016/04/3|0", "1", "2016/04/31|",
     digitChanges('1', 1)},
    {"DigitOnSecondSeparatorGoesToDaySecond", Setup::DateSlash, "2016/04|/10", "5", "2016/04/15|",
     digitChanges('5', 2)},
    {"DigitBehindDateSwallowed", Setup::DateSlash, "2016/04/10|", "1", "2016/04/10|",
     digitChanges('1', 0)},
    {"DigitOverSelectionOvertypesItsFirst", Setup::DateSlash, "2016/[04]/10", "1", "2016/1|4/10",
     digitChanges('1', 1)},
    {"BackspaceBlanksTheDigitBeforeTheSeparator", Setup::DateSlash, "2016/04|/10", "{BS}", "2016/0|␣/10",
     kBackspaceOneChange},
    {"BackspaceWorksBeforeSelection", Setup::DateSlash, "2016/[04]/10", "{BS}", "2016|/04/10",
     kBackspaceOneChange},
    {"BackspaceAtStartSwallowed", Setup::DateSlash, "|2016/04/10", "{BS}", "|2016/04/10",
     kBackspaceNoChange},
    {"LetterSwallowedButReported", Setup::DateSlash, "2016/|04/10", "x", "2016/|04/10",
     {"KeyDown(88,0)", "KeyPress(120)", "KeyUp(88,0)"}},
    {"SeparatorKeySwallowedButReported", Setup::DateSlash, "2016|/04/10", "/", "2016|/04/10",
     {"KeyDown(191,0)", "KeyPress(47)", "KeyUp(191,0)"}},
    // The eight-digit layout of an empty separator: month at 4 and 5, day at 6 and 7.
    {"NoSeparatorYearFirstDigitRefused", Setup::DateNoSeparator, "|20160410", "3", "|20160410",
     refused('3')},
    {"NoSeparatorYearLastDigit", Setup::DateNoSeparator, "201|60410", "5", "2015|0410",
     digitChanges('5', 1)},
    {"NoSeparatorMonthFirstHighDigitPadded", Setup::DateNoSeparator, "2016|0410", "7", "201607|10",
     digitChanges('7', 1)},
    {"NoSeparatorMonthFirstDigitTaken", Setup::DateNoSeparator, "2016|0410", "1", "20161|410",
     digitChanges('1', 1)},
    {"NoSeparatorMonthThirteenToNineteenRefused", Setup::DateNoSeparator, "20161|410", "5", "20161|410",
     refused('5')},
    {"NoSeparatorMonthSecondDigit", Setup::DateNoSeparator, "20161|410", "2", "201612|10",
     digitChanges('2', 1)},
    {"NoSeparatorDayFirstHighDigitPadded", Setup::DateNoSeparator, "201604|10", "5", "20160405|",
     digitChanges('5', 1)},
    {"NoSeparatorDayFirstDigitTaken", Setup::DateNoSeparator, "201604|10", "3", "2016043|0",
     digitChanges('3', 1)},
    {"NoSeparatorDayThirtyTwoRefused", Setup::DateNoSeparator, "2016043|0", "2", "2016043|0",
     refused('2')},
    {"NoSeparatorDaySecondDigit", Setup::DateNoSeparator, "2016043|0", "1", "20160431|",
     digitChanges('1', 1)},
    {"NoSeparatorDigitBehindDateSwallowed", Setup::DateNoSeparator, "20160410|", "1", "20160410|",
     digitChanges('1', 0)},
    {"NoSeparatorBackspaceBlanksMonthDigit", Setup::DateNoSeparator, "20160|410", "{BS}", "2016|␣410",
     kBackspaceOneChange},
    {"NoSeparatorBackspaceBlanksDayDigit", Setup::DateNoSeparator, "2016041|0", "{BS}", "201604|␣0",
     kBackspaceOneChange},
};

}  // namespace tamlor::testing
