// The keystroke filter, key by key through the headless user's real input path: key down, the
// character, the box's own insertion, key up. Each row gives the box before the key, the key, the
// box after it and everything the host received, in order.
#include <gtest/gtest.h>

#include <functional>
#include <ostream>

#include "tamlor/platform/Error.h"
#include "support/ControlFixture.h"

using namespace tamlor;
using namespace tamlor::testing;

namespace {

using Events = std::vector<std::string>;

struct KeyRow {
    const char* name;
    Setup setup;
    const char* before;
    char16_t key;
    const char* after;
    Events events;
};

void PrintTo(const KeyRow& row, std::ostream* out) {
    *out << row.name << ": " << row.before << " + key " << int(row.key) << " -> " << row.after;
}


class KeystrokeTable : public ::testing::TestWithParam<KeyRow> {};

TEST_P(KeystrokeTable, TypedKeyGivesTextCaretAndHostEvents) {
    const KeyRow& row = GetParam();
    Form form;
    configure(form, row.setup);
    form.show(row.before);

    form.box().type(row.key);

    EXPECT_EQ(form.state(), row.after);
    EXPECT_EQ(form.events(), row.events);
}

// --- Text styles ----------------------------------------------------------------------------------

const KeyRow kTextRows[] = {
    {"SingleLineEnterKeptOut", Setup::SingleLine, "ab|", u'\r', "ab|",
     {"KeyDown(13,0)", "KeyPress(13)", "KeyUp(13,0)"}},
    {"SingleLineLetterInsertedByBox", Setup::SingleLine, "ab|", u'x', "abx|",
     {"KeyDown(88,0)", "KeyPress(120)", "Change", "KeyUp(88,0)"}},
    {"SingleLineSelectionReplacedByBox", Setup::SingleLine, "[ab]c", u'x', "x|c",
     {"KeyDown(88,0)", "KeyPress(120)", "Change", "KeyUp(88,0)"}},
    {"SingleLineBackspaceByBox", Setup::SingleLine, "abc|", u'\b', "ab|",
     {"KeyDown(8,0)", "KeyPress(8)", "Change", "KeyUp(8,0)"}},
    {"MultiLineEnterBreaksLine", Setup::MultiLine, "ab|", u'\r', "ab\r\n|",
     {"KeyDown(13,0)", "KeyPress(13)", "Change", "KeyUp(13,0)"}},
    {"MultiLineDigitInsertedByBox", Setup::MultiLine, "a|b", u'7', "a7|b",
     {"KeyDown(55,0)", "KeyPress(55)", "Change", "KeyUp(55,0)"}},
};
INSTANTIATE_TEST_SUITE_P(Text, KeystrokeTable, ::testing::ValuesIn(kTextRows), rowName<KeyRow>);

// --- Numeric style --------------------------------------------------------------------------------

const Events kBackspaceOneChange = {"KeyDown(8,0)", "Change", "KeyPress(8)", "KeyUp(8,0)"};
const Events kBackspaceNoChange = {"KeyDown(8,0)", "KeyPress(8)", "KeyUp(8,0)"};

const Setup kParenthesised{esNumeric, "(###)"};
const Setup kDoubleByteTail{esNumeric, "##가"};
const Setup kDoubleByteInside{esNumeric, "#가#"};

const KeyRow kNumericRows[] = {
    {"BackspaceStepsOverLiteral", Setup::NumericMask, "123-|4567", u'\b', "123|-4567",
     kBackspaceOneChange},
    {"BackspaceBlanksDigitPlace", Setup::NumericMask, "123-45|67", u'\b', "123-4|␣67",
     kBackspaceOneChange},
    {"BackspaceWorksBeforeSelection", Setup::NumericMask, "1[23]-4567", u'\b', "|␣23-4567",
     kBackspaceOneChange},
    {"BackspaceAtStartSwallowed", Setup::NumericMask, "|123-4567", u'\b', "|123-4567",
     kBackspaceNoChange},
    {"DigitOvertypesPlace", Setup::NumericMask, "|123-4567", u'9', "9|23-4567",
     {"KeyDown(57,0)", "Change", "KeyPress(57)", "KeyUp(57,0)"}},
    {"DigitStepsOverLiteral", Setup::NumericMask, "123|-4567", u'9', "123-9|567",
     {"KeyDown(57,0)", "Change", "Change", "KeyPress(57)", "KeyUp(57,0)"}},
    {"DigitFillsBlankPlace", Setup::NumericMask, "12|␣-␣␣␣␣", u'3', "123|-␣␣␣␣",
     {"KeyDown(51,0)", "Change", "KeyPress(51)", "KeyUp(51,0)"}},
    {"NextDigitStepsOverLiteral", Setup::NumericMask, "123|-␣␣␣␣", u'4', "123-4|␣␣␣",
     {"KeyDown(52,0)", "Change", "Change", "KeyPress(52)", "KeyUp(52,0)"}},
    {"DigitAtEndOfMaskTypesNothing", Setup::NumericMask, "123-4567|", u'9', "123-4567|",
     {"KeyDown(57,0)", "KeyPress(57)", "KeyUp(57,0)"}},
    {"DigitBehindEndOfMaskMovesCaretBack", Setup::NumericMask, "123-45678|", u'1', "123-4567|8",
     {"KeyDown(49,0)", "KeyPress(49)", "KeyUp(49,0)"}},
    {"DigitGrowsShortText", Setup::NumericMask, "123-45|", u'6', "123-456|",
     {"KeyDown(54,0)", "Change", "KeyPress(54)", "KeyUp(54,0)"}},
    {"DigitOverSelectionTypesAtItsStart", Setup::NumericMask, "[12]3-4567", u'9', "9|23-4567",
     {"KeyDown(57,0)", "Change", "KeyPress(57)", "KeyUp(57,0)"}},
    {"MinusSwallowedButReported", Setup::NumericMask, "123|-4567", u'-', "123|-4567",
     {"KeyDown(189,0)", "KeyPress(45)", "KeyUp(189,0)"}},
    {"LetterSwallowedButReported", Setup::NumericMask, "123|-4567", u'a', "123|-4567",
     {"KeyDown(65,0)", "KeyPress(97)", "KeyUp(65,0)"}},
    {"ControlCodeSwallowedButReported", Setup::NumericMask, "123|-4567", char16_t(2), "123|-4567",
     {"KeyDown(66,2)", "KeyPress(2)", "KeyUp(66,2)"}},
    {"NoMaskDigitReplacesTwoCharacters", Setup::NumericNoMask, "12|345", u'9', "129|5",
     {"KeyDown(57,0)", "Change", "Change", "KeyPress(57)", "KeyUp(57,0)"}},
    {"NoMaskDigitAtEndAppends", Setup::NumericNoMask, "123|", u'4', "1234|",
     {"KeyDown(52,0)", "Change", "Change", "KeyPress(52)", "KeyUp(52,0)"}},
    {"NoMaskBackspaceRemoves", Setup::NumericNoMask, "123|45", u'\b', "1|245",
     kBackspaceOneChange},
    // The caret cannot go one place further left than the removed first character: it stays at 0.
    {"NoMaskBackspaceAtOneLeavesCaretAtStart", Setup::NumericNoMask, "1|2345", u'\b', "|2345",
     kBackspaceOneChange},
    // Where no digit place is left at or behind the caret, a digit is reported and swallowed, so
    // the text never grows past its mask: not behind a closing literal, nor behind a double-byte
    // one, whose byte length runs past the mask's characters.
    {"DigitBeforeAClosingLiteralIsSwallowed", kParenthesised, "(123|)", u'4', "(123|)",
     {"KeyDown(52,0)", "KeyPress(52)", "KeyUp(52,0)"}},
    {"DigitBeforeADoubleByteLiteralIsSwallowed", kDoubleByteTail, "12|가", u'3', "12|가",
     {"KeyDown(51,0)", "KeyPress(51)", "KeyUp(51,0)"}},
    {"DigitBehindADoubleByteLiteralIsSwallowed", kDoubleByteTail, "12가|", u'3', "12가|",
     {"KeyDown(51,0)", "KeyPress(51)", "KeyUp(51,0)"}},
    {"DigitBeforeALiteralWithAPlaceBehindIt", kDoubleByteInside, "1|가#", u'3', "1가3|",
     {"KeyDown(51,0)", "Change", "Change", "KeyPress(51)", "KeyUp(51,0)"}},
    // Literals side by side are written again as one run; the digit takes the place behind it.
    {"DigitStepsOverParenthesisAndBlank", kPhoneMask, "(123|)␣␣␣-␣␣␣␣␣", u'4', "(123)␣4|␣-␣␣␣␣␣",
     {"KeyDown(52,0)", "Change", "Change", "KeyPress(52)", "KeyUp(52,0)"}},
    {"DigitStepsOverHyphenAndSlash", kSlashedMask, "123|-/4567", u'9', "123-/9|567",
     {"KeyDown(57,0)", "Change", "Change", "KeyPress(57)", "KeyUp(57,0)"}},
    {"DigitOnTheOpeningLiteral", kPhoneMask, "|(␣␣␣)␣␣␣-␣␣␣␣␣", u'1', "(1|␣␣)␣␣␣-␣␣␣␣␣",
     {"KeyDown(49,0)", "Change", "Change", "KeyPress(49)", "KeyUp(49,0)"}},
};
INSTANTIATE_TEST_SUITE_P(Numeric, KeystrokeTable, ::testing::ValuesIn(kNumericRows), rowName<KeyRow>);

// --- Money style ----------------------------------------------------------------------------------

const Events kBackspaceTwoChanges = {"KeyDown(8,0)", "Change", "Change", "KeyPress(8)",
                                     "KeyUp(8,0)"};

const KeyRow kMoneyRows[] = {
    {"BackspaceZeroesLastDecimal", Setup::Money2, "1,234.56|", u'\b', "1,234.5|0",
     kBackspaceTwoChanges},
    {"BackspaceStepsOverPoint", Setup::Money2, "1,234.|56", u'\b', "1,234|.56",
     kBackspaceNoChange},
    {"BackspaceRemovesDigitAndRegroups", Setup::Money2, "1,234|.56", u'\b', "123|.56",
     kBackspaceTwoChanges},
    {"DigitInsertedAndRegrouped", Setup::Money2, "1,2|34.00", u'7', "12,7|34.00",
     {"KeyDown(55,0)", "Change", "Change", "KeyPress(55)", "KeyUp(55,0)"}},
    {"PointJumpsBehindPoint", Setup::Money2, "1,2|34.56", u'.', "1,234.|56",
     {"KeyDown(190,0)", "KeyPress(46)", "KeyUp(190,0)"}},
    {"DigitOvertypesDecimal", Setup::Money2, "1,234.|00", u'5', "1,234.5|0",
     {"KeyDown(53,0)", "Change", "KeyPress(53)", "KeyUp(53,0)"}},
    {"DigitAtEndOfDecimalsDropped", Setup::Money2, "1,234.00|", u'5', "1,234.00|",
     {"KeyDown(53,0)", "KeyPress(53)", "KeyUp(53,0)"}},
    {"MinusAtStart", Setup::Money2, "|1,234.00", u'-', "-|1,234.00",
     {"KeyDown(189,0)", "Change", "Change", "KeyPress(45)", "KeyUp(189,0)"}},
    {"MinusInIntegerPartGoesToFront", Setup::Money2, "1,2|34.00", u'-', "-1,2|34.00",
     {"KeyDown(189,0)", "Change", "Change", "KeyPress(45)", "KeyUp(189,0)"}},
    {"SecondMinusChangesNothing", Setup::Money2, "-1,2|34.00", u'-', "-1,2|34.00",
     {"KeyDown(189,0)", "Change", "Change", "KeyPress(45)", "KeyUp(189,0)"}},
    {"BackspaceRemovesMinus", Setup::Money2, "-|1,234.00", u'\b', "|1,234.00",
     kBackspaceTwoChanges},
    {"DigitReplacesWholeSelection", Setup::Money2, "[1,234.00]", u'5', "5|.00",
     {"KeyDown(53,0)", "Change", "Change", "KeyPress(53)", "KeyUp(53,0)"}},
    // The caret keeps the old text's distance from the end, which the selection no longer had.
    {"DigitReplacesPartOfSelection", Setup::Money2, "1,[23]4.00", u'5', "1|54.00",
     {"KeyDown(53,0)", "Change", "Change", "KeyPress(53)", "KeyUp(53,0)"}},
    // A minus among the decimals would leave no amount: it is reported and swallowed.
    {"MinusInDecimalsSwallowed", Setup::Money2, "1,234.|50", u'-', "1,234.|50",
     {"KeyDown(189,0)", "KeyPress(45)", "KeyUp(189,0)"}},
    {"MinusBehindTheLastDecimalSwallowed", Setup::Money2, "1,234,567.5|0", u'-', "1,234,567.5|0",
     {"KeyDown(189,0)", "KeyPress(45)", "KeyUp(189,0)"}},
    // Over a selection it is no decimal place: the amount turns negative as in the integer part.
    {"MinusOverSelectedDecimalsMakesNegative", Setup::Money2, "1,234.[50]", u'-', "-1,234.0|0",
     {"KeyDown(189,0)", "Change", "Change", "KeyPress(45)", "KeyUp(189,0)"}},
    {"BackspaceWorksBeforeIntegerSelection", Setup::Money2, "1,2[34].00", u'\b', "1|34.00",
     kBackspaceTwoChanges},
    {"BackspaceWorksBeforeDecimalSelection", Setup::Money2, "1,234.5[6]", u'\b', "1,234.|06",
     kBackspaceTwoChanges},
    {"BackspaceAtStartSwallowed", Setup::Money2, "|1,234.00", u'\b', "|1,234.00",
     kBackspaceNoChange},
    {"LetterSwallowedButReported", Setup::Money2, "1,2|34.00", u'a', "1,2|34.00",
     {"KeyDown(65,0)", "KeyPress(97)", "KeyUp(65,0)"}},
    {"BlankSwallowedButReported", Setup::Money2, "1,234.00|", u' ', "1,234.00|",
     {"KeyDown(32,0)", "KeyPress(32)", "KeyUp(32,0)"}},
    {"NoDecimalsBackspaceRemovesLastDigit", Setup::Money0, "1,234|", u'\b', "123|",
     kBackspaceTwoChanges},
    {"NoDecimalsBackspaceStepsOverComma", Setup::Money0, "1,|234", u'\b', "1|,234",
     kBackspaceOneChange},
    {"NoDecimalsBackspaceEmptiesText", Setup::Money0, "5|", u'\b', "|", kBackspaceOneChange},
    {"NoDecimalsPointDoesNothing", Setup::Money0, "1,2|34", u'.', "1,2|34",
     {"KeyDown(190,0)", "KeyPress(46)", "KeyUp(190,0)"}},
    {"NoDecimalsDigitAtEnd", Setup::Money0, "1,234|", u'5', "12,345|",
     {"KeyDown(53,0)", "Change", "Change", "KeyPress(53)", "KeyUp(53,0)"}},
    {"NoDecimalsDigitIntoEmptyText", Setup::Money0, "|", u'5', "5|",
     {"KeyDown(53,0)", "Change", "Change", "KeyPress(53)", "KeyUp(53,0)"}},
};
INSTANTIATE_TEST_SUITE_P(Money, KeystrokeTable, ::testing::ValuesIn(kMoneyRows), rowName<KeyRow>);

// --- Date style -----------------------------------------------------------------------------------

Events refused(int digit) {
    const std::string code = std::to_string(digit);
    return {"KeyDown(" + code + ",0)", "KeyPress(0)", "KeyUp(" + code + ",0)"};
}
Events digitChanges(int digit, int changes) {
    const std::string code = std::to_string(digit);
    Events events = {"KeyDown(" + code + ",0)"};
    events.insert(events.end(), size_t(changes), "Change");
    events.push_back("KeyPress(" + code + ")");
    events.push_back("KeyUp(" + code + ",0)");
    return events;
}

const KeyRow kDateRows[] = {
    {"YearFirstDigitRefused", Setup::DateSlash, "|2016/04/10", u'3', "|2016/04/10", refused('3')},
    {"YearFirstDigitTaken", Setup::DateSlash, "|2016/04/10", u'1', "1|016/04/10",
     digitChanges('1', 1)},
    {"YearLastDigitWritesSeparator", Setup::DateSlash, "201|6/04/10", u'5', "2015/|04/10",
     digitChanges('5', 1)},
    {"DigitOnSeparatorGoesToMonthSecond", Setup::DateSlash, "2016|/04/10", u'1', "2016/01/|10",
     digitChanges('1', 2)},
    {"MonthFirstHighDigitPadded", Setup::DateSlash, "2016/|04/10", u'7', "2016/07/|10",
     digitChanges('7', 1)},
    {"MonthFirstDigitTaken", Setup::DateSlash, "2016/|04/10", u'1', "2016/1|4/10",
     digitChanges('1', 1)},
    {"MonthThirteenToNineteenRefused", Setup::DateSlash, "2016/1|4/10", u'5', "2016/1|4/10",
     refused('5')},
    {"MonthSecondDigitWritesSeparator", Setup::DateSlash, "2016/1|4/10", u'2', "2016/12/|10",
     digitChanges('2', 1)},
    {"MonthZeroZeroLetThrough", Setup::DateSlash, "2016/0|4/10", u'0', "2016/00/|10",
     digitChanges('0', 1)},
    {"DayFirstHighDigitPadded", Setup::DateSlash, "2016/04/|10", u'5', "2016/04/05|",
     digitChanges('5', 1)},
    {"DayFirstDigitTaken", Setup::DateSlash, "2016/04/|10", u'3', "2016/04/3|0",
     digitChanges('3', 1)},
    {"DayThirtyTwoRefused", Setup::DateSlash, "2016/04/3|0", u'2', "2016/04/3|0", refused('2')},
    {"DayThirtyOneTaken", Setup::DateSlash, "2016/04/3|0", u'1', "2016/04/31|",
     digitChanges('1', 1)},
    {"DigitOnSecondSeparatorGoesToDaySecond", Setup::DateSlash, "2016/04|/10", u'5',
     "2016/04/15|", digitChanges('5', 2)},
    {"DigitBehindDateSwallowed", Setup::DateSlash, "2016/04/10|", u'1', "2016/04/10|",
     digitChanges('1', 0)},
    {"DigitOverSelectionOvertypesItsFirst", Setup::DateSlash, "2016/[04]/10", u'1', "2016/1|4/10",
     digitChanges('1', 1)},
    {"BackspaceRewritesSeparator", Setup::DateSlash, "2016/|04/10", u'\b', "2016|/04/10",
     kBackspaceOneChange},
    {"BackspaceBlanksDigit", Setup::DateSlash, "2016/04|/10", u'\b', "2016/0|␣/10",
     kBackspaceOneChange},
    {"BackspaceWorksBeforeSelection", Setup::DateSlash, "2016/[04]/10", u'\b', "2016|/04/10",
     kBackspaceOneChange},
    {"BackspaceAtStartSwallowed", Setup::DateSlash, "|2016/04/10", u'\b', "|2016/04/10",
     kBackspaceNoChange},
    {"LetterSwallowedButReported", Setup::DateSlash, "2016/|04/10", u'x', "2016/|04/10",
     {"KeyDown(88,0)", "KeyPress(120)", "KeyUp(88,0)"}},
    {"SeparatorKeySwallowedButReported", Setup::DateSlash, "2016|/04/10", u'/', "2016|/04/10",
     {"KeyDown(191,0)", "KeyPress(47)", "KeyUp(191,0)"}},

    // The eight-digit layout of an empty separator: month at 4 and 5, day at 6 and 7.
    {"NoSeparatorYearFirstDigitRefused", Setup::DateNoSeparator, "|20160410", u'3', "|20160410",
     refused('3')},
    {"NoSeparatorYearLastDigit", Setup::DateNoSeparator, "201|60410", u'5', "2015|0410",
     digitChanges('5', 1)},
    {"NoSeparatorMonthFirstHighDigitPadded", Setup::DateNoSeparator, "2016|0410", u'7',
     "201607|10", digitChanges('7', 1)},
    {"NoSeparatorMonthFirstDigitTaken", Setup::DateNoSeparator, "2016|0410", u'1', "20161|410",
     digitChanges('1', 1)},
    {"NoSeparatorMonthThirteenToNineteenRefused", Setup::DateNoSeparator, "20161|410", u'5',
     "20161|410", refused('5')},
    {"NoSeparatorMonthSecondDigit", Setup::DateNoSeparator, "20161|410", u'2', "201612|10",
     digitChanges('2', 1)},
    {"NoSeparatorDayFirstHighDigitPadded", Setup::DateNoSeparator, "201604|10", u'5',
     "20160405|", digitChanges('5', 1)},
    {"NoSeparatorDayFirstDigitTaken", Setup::DateNoSeparator, "201604|10", u'3', "2016043|0",
     digitChanges('3', 1)},
    {"NoSeparatorDayThirtyTwoRefused", Setup::DateNoSeparator, "2016043|0", u'2', "2016043|0",
     refused('2')},
    {"NoSeparatorDaySecondDigit", Setup::DateNoSeparator, "2016043|0", u'1', "20160431|",
     digitChanges('1', 1)},
    {"NoSeparatorDigitBehindDateSwallowed", Setup::DateNoSeparator, "20160410|", u'1',
     "20160410|", digitChanges('1', 0)},
    {"NoSeparatorBackspaceBlanksMonthDigit", Setup::DateNoSeparator, "20160|410", u'\b',
     "2016|␣410", kBackspaceOneChange},
    {"NoSeparatorBackspaceBlanksDayDigit", Setup::DateNoSeparator, "2016041|0", u'\b',
     "201604|␣0", kBackspaceOneChange},
};
INSTANTIATE_TEST_SUITE_P(Date, KeystrokeTable, ::testing::ValuesIn(kDateRows), rowName<KeyRow>);

// --- Whole dates typed into the blank layout ------------------------------------------------------

struct TypingRow {
    const char* name;
    Setup setup;
    const char* before;
    const char* typed;
    const char* after;
};

void PrintTo(const TypingRow& row, std::ostream* out) { *out << row.name; }

class DateTyping : public ::testing::TestWithParam<TypingRow> {};

TEST_P(DateTyping, DigitsFillTheLayoutWithoutShiftingIt) {
    const TypingRow& row = GetParam();
    Form form;
    configure(form, row.setup);
    form.show(row.before);
    form.box().typeText(u16(row.typed));
    EXPECT_EQ(form.state(), row.after);
}

const TypingRow kDateTypingRows[] = {
    {"Slash", Setup::DateSlash, "|␣␣␣␣/␣␣/␣␣", "20231225", "2023/12/25|"},
    {"SlashPaddedMonthAndDay", Setup::DateSlash, "|␣␣␣␣/␣␣/␣␣", "199975", "1999/07/05|"},
    {"NoSeparator", Setup::DateNoSeparator, "|␣␣␣␣␣␣␣␣", "20231225", "20231225|"},
    {"NoSeparatorPaddedMonthAndDay", Setup::DateNoSeparator, "|␣␣␣␣␣␣␣␣", "199975", "19990705|"},
    {"NoSeparatorBackspacesKeepLayout", Setup::DateNoSeparator, "20231225|", "\b\b\b\b\b",
     "202|␣␣␣␣␣"},
};
INSTANTIATE_TEST_SUITE_P(Date, DateTyping, ::testing::ValuesIn(kDateTypingRows),
                         [](const auto& info) { return std::string(info.param.name); });

// --- The host's KeyAscii --------------------------------------------------------------------------

struct HostCodeRow {
    const char* name;
    Setup setup;
    const char* before;
    char16_t key;
    int hostCode;  // what the host writes into KeyAscii
    const char* after;
    Events events;  // as the host left the arguments
};

void PrintTo(const HostCodeRow& row, std::ostream* out) { *out << row.name; }

class HostKeyAscii : public ::testing::TestWithParam<HostCodeRow> {};

TEST_P(HostKeyAscii, TakesEffectOnlyWhereTheBoxInserts) {
    const HostCodeRow& row = GetParam();
    Form form;
    configure(form, row.setup);
    form.show(row.before);
    form.surface.onEvent(evKeyPress, [&](std::span<Variant> args) {
        args[0] = Variant::integer(int16_t(row.hostCode));
    });

    form.box().type(row.key);

    EXPECT_EQ(form.state(), row.after);
    EXPECT_EQ(form.events(), row.events);
}

const HostCodeRow kHostCodeRows[] = {
    {"SingleLineCancelled", Setup::SingleLine, "ab|", u'x', 0, "ab|",
     {"KeyDown(88,0)", "KeyPress(0)", "KeyUp(88,0)"}},
    {"SingleLineReplaced", Setup::SingleLine, "ab|", u'x', 'Y', "abY|",
     {"KeyDown(88,0)", "KeyPress(89)", "Change", "KeyUp(88,0)"}},
    {"SingleLineEnterStaysOut", Setup::SingleLine, "ab|", u'\r', 'Z', "ab|",
     {"KeyDown(13,0)", "KeyPress(90)", "KeyUp(13,0)"}},
    {"MultiLineEnterCancelled", Setup::MultiLine, "ab|", u'\r', 0, "ab|",
     {"KeyDown(13,0)", "KeyPress(0)", "KeyUp(13,0)"}},
    {"MultiLineReplaced", Setup::MultiLine, "ab|", u'x', '7', "ab7|",
     {"KeyDown(88,0)", "KeyPress(55)", "Change", "KeyUp(88,0)"}},
    {"NumericIgnoresHost", Setup::NumericMask, "|123-4567", u'9', 'A', "9|23-4567",
     {"KeyDown(57,0)", "Change", "KeyPress(65)", "KeyUp(57,0)"}},
    {"MoneyIgnoresHost", Setup::Money2, "1,2|34.00", u'7', 0, "12,7|34.00",
     {"KeyDown(55,0)", "Change", "Change", "KeyPress(0)", "KeyUp(55,0)"}},
    {"MoneySwallowIgnoresHost", Setup::Money2, "1,2|34.00", u'a', 'b', "1,2|34.00",
     {"KeyDown(65,0)", "KeyPress(98)", "KeyUp(65,0)"}},
    {"DateIgnoresHost", Setup::DateSlash, "|2016/04/10", u'1', '9', "1|016/04/10",
     {"KeyDown(49,0)", "Change", "KeyPress(57)", "KeyUp(49,0)"}},
    {"DateRefusalIgnoresHost", Setup::DateSlash, "|2016/04/10", u'3', '1', "|2016/04/10",
     {"KeyDown(51,0)", "KeyPress(49)", "KeyUp(51,0)"}},
};
INSTANTIATE_TEST_SUITE_P(Styles, HostKeyAscii, ::testing::ValuesIn(kHostCodeRows),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(KeystrokeFilter, RefusedDigitReachesTheHostAsZero) {
    Form form;
    configure(form, Setup::DateSlash);
    form.show("|2016/04/10");
    int heard = -1;
    form.surface.onEvent(evKeyPress, [&](std::span<Variant> args) { heard = args[0].toInteger(); });
    form.box().type(u'3');
    EXPECT_EQ(heard, 0);
}

// --- The lock, set anew at every key --------------------------------------------------------------

TEST(KeystrokeFilter, TextStyleUnlocksTheBoxAndTheBoxInserts) {
    Form form;
    configure(form, Setup::SingleLine);
    form.show("ab|");
    form.box().setLocked(true);
    form.box().type(u'x');
    EXPECT_FALSE(form.box().Locked());
    EXPECT_EQ(form.state(), "abx|");
}

TEST(KeystrokeFilter, LockedStyleRelocksTheBoxSoItInsertsNothing) {
    Form form;
    configure(form, Setup::Money2);
    form.show("1,2|34.00");
    form.box().setLocked(false);
    form.box().type(u'7');
    EXPECT_TRUE(form.box().Locked());
    EXPECT_EQ(form.state(), "12,7|34.00");
}

TEST(KeystrokeFilter, UnknownStyleReportsAndLeavesTheLock) {
    for (const bool locked : {false, true}) {
        SCOPED_TRACE(locked ? "locked" : "unlocked");
        Form form;
        form.control.setEditStyle(locked ? esNumeric : esSingleLineText);
        form.control.setEditStyle(7);
        form.show("ab|");
        form.box().type(u'x');
        EXPECT_EQ(form.box().Locked(), locked);
        EXPECT_EQ(form.state(), locked ? "ab|" : "abx|");
        const Events expected = locked
            ? Events{"KeyDown(88,0)", "KeyPress(120)", "KeyUp(88,0)"}
            : Events{"KeyDown(88,0)", "KeyPress(120)", "Change", "KeyUp(88,0)"};
        EXPECT_EQ(form.events(), expected);
    }
}

TEST(KeystrokeFilter, FirstDigitAfterFocusReplacesTheWholeAmount) {
    Form form;
    configure(form, Setup::Money2);
    form.show("1,234.00|");
    form.box().gainFocus();
    ASSERT_EQ(form.state(), "[1,234.00]");
    form.clearLog();

    form.box().typeText(u"56");

    EXPECT_EQ(form.state(), "56|.00");
    EXPECT_EQ(form.events(), (Events{"KeyDown(53,0)", "Change", "Change", "KeyPress(53)",
                                     "KeyUp(53,0)", "KeyDown(54,0)", "Change", "Change",
                                     "KeyPress(54)", "KeyUp(54,0)"}));
}

// --- The money style's 16-bit range ---------------------------------------------------------------

TEST(KeystrokeFilter, MoneyTextPast32767CharactersFailsWithOverflow) {
    for (const char16_t key : {u'7', u'\b', u'.', u'a'}) {
        SCOPED_TRACE(int(key));
        Form form;
        configure(form, Setup::Money2);
        const std::u16string text(32765, u'1');
        form.box().setText(text + u".00");
        form.box().setSelStart(3);
        form.clearLog();

        EXPECT_EQ(errorKindOf([&] { form.box().type(key); }), ErrorKind::Overflow);
        EXPECT_TRUE(form.box().Text() == text + u".00");
        EXPECT_EQ(form.box().SelStart(), 3);
        EXPECT_EQ(form.events(), Events{"KeyDown(" + std::to_string(
                                     headless::HeadlessTextBox::virtualKeyOf(key)) + ",0)"});
    }
}

TEST(KeystrokeFilter, MoneyTextOf32767CharactersIsInRange) {
    Form form;
    configure(form, Setup::Money2);
    // A minus, 24,573 digits in 8,191 groups and two decimals: 32,767 characters, formatted.
    form.box().setText(u"-" + std::u16string(24573, u'1'));
    form.control.setDecPlace(2);
    const std::u16string amount = form.box().Text();
    ASSERT_EQ(amount.size(), 32767u);
    const int32_t firstDecimal = 32765;
    form.box().setSelStart(firstDecimal);
    form.clearLog();

    form.box().type(u'5');
    EXPECT_TRUE(form.box().Text() == amount.substr(0, 32765) + u"50");
    EXPECT_EQ(form.box().SelStart(), firstDecimal + 1);
    form.box().type(u'\b');
    EXPECT_TRUE(form.box().Text() == amount);
    EXPECT_EQ(form.box().SelStart(), firstDecimal);
    EXPECT_EQ(form.events(), (Events{"KeyDown(53,0)", "Change", "KeyPress(53)", "KeyUp(53,0)",
                                     "KeyDown(8,0)", "Change", "Change", "KeyPress(8)",
                                     "KeyUp(8,0)"}));
}

// Typing stops at the 32,767 characters the text routines take, in the styles whose digits grow
// the text: the key is reported and swallowed, and the field's reads still work.
TEST(KeystrokeFilter, ADigitThatWouldPassTheLimitIsSwallowed) {
    struct Case {
        const char* name;
        tamlor::testing::Setup setup;
        std::u16string text;
        int32_t caret;
    };
    const Case cases[] = {
        {"NumericWithoutMask", Setup::NumericNoMask, std::u16string(32767, u'1'), 32767},
        // 24,576 digits in 8,192 groups: 32,767 characters; one digit more needs a comma too.
        {"MoneyWithoutDecimals", Setup::Money0, {}, 5},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Form form;
        configure(form, c.setup);
        if (c.text.empty()) {
            form.control.setText(std::u16string(24576, u'2'));
        } else {
            form.box().setText(c.text);
        }
        const std::u16string before = form.box().Text();
        ASSERT_EQ(before.size(), 32767u);
        form.box().setSelStart(c.caret);
        form.clearLog();

        EXPECT_NO_THROW(form.box().type(u'7'));
        EXPECT_TRUE(form.box().Text() == before);
        EXPECT_EQ(form.events(), (Events{"KeyDown(55,0)", "KeyPress(55)", "KeyUp(55,0)"}));
        EXPECT_NO_THROW(form.control.Text());
    }
}

// --- A typed key, end to end ----------------------------------------------------------------------

TEST(KeystrokeFilter, SevenTypedIntoAnAmountStepByStep) {
    Form form;
    configure(form, Setup::Money2);
    form.show("1,2|34.00");

    // What the host sees at each of its events.
    std::vector<std::string> seen;
    auto look = [&](const char* event) {
        seen.push_back(std::string(event) + " " + form.state() +
                       (form.box().Locked() ? " locked" : " unlocked"));
    };
    form.surface.onEvent(evKeyDown, [&](std::span<Variant>) { look("KeyDown"); });
    form.surface.onEvent(evChange, [&](std::span<Variant>) { look("Change"); });
    form.surface.onEvent(evKeyPress, [&](std::span<Variant>) { look("KeyPress"); });
    form.surface.onEvent(evKeyUp, [&](std::span<Variant>) { look("KeyUp"); });
    form.box().setLocked(false);

    form.box().type(u'7');

    EXPECT_EQ(seen, (std::vector<std::string>{
                        "KeyDown 1,2|34.00 unlocked",
                        "Change |1,2734.00 locked",   // 1: the digit inserted at the caret
                        "Change |12,734.00 locked",   // 2: regrouped by FormatMoney
                        "KeyPress 12,7|34.00 locked", // 3, 4: caret at 9 - 8 + 3, then the host
                        "KeyUp 12,7|34.00 locked",    // 5: relocked, KeyUp
                    }));
    EXPECT_EQ(form.events(),
              (Events{"KeyDown(55,0)", "Change", "Change", "KeyPress(55)", "KeyUp(55,0)"}));
    EXPECT_EQ(form.state(), "12,7|34.00");
}

}  // namespace
