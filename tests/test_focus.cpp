// Entering and leaving the field: the tint, the selection, and the final form of the text.
#include <gtest/gtest.h>

#include <utility>

#include "tamlor/control/MoneyNumber.h"
#include "tamlor/runtime/headless/HeadlessTextBox.h"
#include "tamlor/value/Error.h"
#include "support/ControlFixture.h"

using namespace tamlor;
using namespace tamlor::testing;

namespace {

// A row prints as its name in failure messages and test listings.
template <typename Row>
    requires requires(const Row& row) { row.name; }
// GoogleTest finds this overload through the argument's namespace, so it has to stay in the same
// one as the row structs; the constraint keeps it away from types that have no name member.
void PrintTo(const Row& row, std::ostream* out) {
    *out << row.name;
}

// --- Focus gained -------------------------------------------------------------------------------

struct GainRow {
    const char* name;
    Setup setup;
    // A bar marks the caret and brackets enclose the selection: "ab|c" has the caret before the c,
    // "[abc]" is the same text fully selected. The sign ␣ stands for a blank.
    const char* before;
    const char* after;
};

const GainRow kGains[] = {
    {"EmptyBoxSelectsNothing", Setup::SingleLine, "", "|"},
    {"TextSelectsAll", Setup::SingleLine, "ab|c", "[abc]"},
    {"MultiLineSelectsAll", Setup::MultiLine, "a\r\n|b", "[a\r\nb]"},
    {"NumericSelectsAll", Setup::NumericMask, "12|␣-␣␣␣␣", "[12␣-␣␣␣␣]"},
    {"MoneySelectsAll", Setup::Money2, "1,2|34.00", "[1,234.00]"},
    {"DateSelectsAll", Setup::DateSlash, "2002/0|4/10", "[2002/04/10]"},
};

class FocusGained : public ::testing::TestWithParam<GainRow> {};

// In the rows with text the caret starts in the middle, so a full selection can only come from
// gainFocus. The log is not cleared first, so the last check also relies on configure and show
// leaving it empty.
TEST_P(FocusGained, SelectsTheWholeTextAndTints) {
    Form form;
    configure(form, GetParam().setup);
    form.show(GetParam().before);
    form.box().gainFocus();
    EXPECT_EQ(form.state(), GetParam().after);
    EXPECT_EQ(form.box().BackColor(), kFocusColor);
    EXPECT_TRUE(form.events().empty());
}

INSTANTIATE_TEST_SUITE_P(Styles, FocusGained, ::testing::ValuesIn(kGains), rowName<GainRow>);

// --- Focus lost ---------------------------------------------------------------------------------

struct LossRow {
    const char* name;
    Setup setup;
    const char* before;
    const char* after;
    std::vector<std::string> events;
};

const std::vector<std::string> kNone;
const std::vector<std::string> kOneChange{"Change"};
// A blank money field is written twice on leaving, first as "0" and then in its final form. With
// no decimals the final form is "0" as well, and there are still two events.
const std::vector<std::string> kTwoChanges{"Change", "Change"};

// Money rounds on the decimal digits, half away from zero: "99,999.995" drops a 5, carries through
// the nines and gains a group, giving "100,000.00". A result of zero loses its minus, so "-0.001"
// becomes "0.00". 9007199254740993 is 2^53 + 1, which a double cannot hold, so that row fails if
// the amount ever passes through one. A text that is no amount stays as typed, yet it is still
// written, as is one already in final form; hence the one Change.
const LossRow kLosses[] = {
    // Money with two decimals.
    {"Money2Groups", Setup::Money2, "1,234", "1,234.00", kOneChange},
    {"Money2LeadingZeros", Setup::Money2, "0012", "12.00", kOneChange},
    {"Money2BarePointFraction", Setup::Money2, ".5", "0.50", kOneChange},
    {"Money2Rounds", Setup::Money2, "1,234.567", "1,234.57", kOneChange},
    {"Money2RoundsUp1999", Setup::Money2, "1.999", "2.00", kOneChange},
    {"Money2CarriesIntoInteger", Setup::Money2, "9.996", "10.00", kOneChange},
    {"Money2CarriesIntoNewGroup", Setup::Money2, "99,999.995", "100,000.00", kOneChange},
    {"Money2Negative", Setup::Money2, "-1234.5", "-1,234.50", kOneChange},
    {"Money2NegativeHalfAwayFromZero", Setup::Money2, "-0.005", "-0.01", kOneChange},
    {"Money2NegativeRoundsToZero", Setup::Money2, "-0.001", "0.00", kOneChange},
    {"Money2NegativeZero", Setup::Money2, "-.00", "0.00", kOneChange},
    {"Money2TrailingPoint", Setup::Money2, "12.", "12.00", kOneChange},
    {"Money2Empty", Setup::Money2, "", "0.00", kTwoChanges},
    {"Money2BlanksOnly", Setup::Money2, "␣␣␣", "0.00", kTwoChanges},
    {"Money2BlanksAround", Setup::Money2, "␣1,234.5␣", "1,234.50", kOneChange},
    {"Money2AlreadyFinal", Setup::Money2, "1,234.50", "1,234.50", kOneChange},
    {"Money2BeyondDoublePrecision", Setup::Money2, "123456789012345678901234.995",
     "123,456,789,012,345,678,901,235.00", kOneChange},
    {"Money2KeepsEveryDigit", Setup::Money2, "9007199254740993.01", "9,007,199,254,740,993.01", kOneChange},
    {"Money2NoNumberUnchanged", Setup::Money2, "abc", "abc", kOneChange},
    {"Money2LoneMinusUnchanged", Setup::Money2, "-", "-", kOneChange},
    {"Money2LonePointUnchanged", Setup::Money2, ".", ".", kOneChange},
    {"Money2DoubledCommaUnchanged", Setup::Money2, "1,,234", "1,,234", kOneChange},
    {"Money2LeadingCommaUnchanged", Setup::Money2, ",123", ",123", kOneChange},
    {"Money2SecondPointUnchanged", Setup::Money2, "1.2.3", "1.2.3", kOneChange},
    {"Money2TrailingMinusUnchanged", Setup::Money2, "12-", "12-", kOneChange},
    // Money without decimals.
    {"Money0RoundsHalfUp", Setup::Money0, "1234.5", "1,235", kOneChange},
    {"Money0RoundsDown", Setup::Money0, "1234.4", "1,234", kOneChange},
    {"Money0TrailingPoint", Setup::Money0, "12.", "12", kOneChange},
    {"Money0Empty", Setup::Money0, "", "0", kTwoChanges},
    {"Money0BlanksOnly", Setup::Money0, "␣␣", "0", kTwoChanges},
    {"Money0RoundsUp1999", Setup::Money0, "1.999", "2", kOneChange},
    {"Money0NegativeHalf", Setup::Money0, "-0.5", "-1", kOneChange},
    {"Money0NegativeRoundsToZero", Setup::Money0, "-0.4", "0", kOneChange},
    // Numeric.
    {"NumericMaskedUnchanged", Setup::NumericMask, "12␣-␣␣␣␣", "12␣-␣␣␣␣", kOneChange},
    {"NumericRefitsTheDigits", Setup::NumericMask, "1234567", "123-4567", kOneChange},
    {"NumericWithoutMaskCutsTrailingBlanks", Setup::NumericNoMask, "123␣␣", "123", kOneChange},
    {"NumericWithoutMaskKeepsLeadingBlanks", Setup::NumericNoMask, "␣12␣", "␣12", kOneChange},
    // Text and date styles: only the colour changes.
    {"SingleLineUnchanged", Setup::SingleLine, "␣ab␣", "␣ab␣", kNone},
    {"MultiLineUnchanged", Setup::MultiLine, "a\r\nb␣", "a\r\nb␣", kNone},
    {"DateUnchanged", Setup::DateSlash, "2002/4␣/␣␣", "2002/4␣/␣␣", kNone},
};

class FocusLost : public ::testing::TestWithParam<LossRow> {};

TEST_P(FocusLost, BringsTheTextIntoFinalFormAndRestoresWhite) {
    const LossRow& row = GetParam();
    Form form;
    configure(form, row.setup);
    form.show(row.before);
    form.box().gainFocus();
    // Drops what was logged on the way in, so that the comparison below counts only the events of
    // leaving.
    form.clearLog();
    form.box().loseFocus();
    EXPECT_EQ(shown(form.box().Text()), row.after);
    EXPECT_EQ(form.box().BackColor(), kRestColor);
    EXPECT_EQ(form.events(), row.events);
}

INSTANTIATE_TEST_SUITE_P(Styles, FocusLost, ::testing::ValuesIn(kLosses), rowName<LossRow>);

// A DecPlace of -1 acts like 0 here: the 5 is the first dropped digit and rounds 12 up to 13. The
// DecPlace write differs: with zero or negative decimals it cuts the fraction off, so "9.99"
// becomes "9" there.
TEST(FocusLost, MoneyWithNegativeDecimalsRoundsToWholeUnits) {
    Form form;
    configure(form, {esMoney, "", -1});
    form.show("12.5");
    form.box().gainFocus();
    form.box().loseFocus();
    EXPECT_EQ(u8(form.box().Text()), "13");
}

TEST(FocusLost, TheHostSeesTheFinalTextInItsChangeHandler) {
    Form form;
    configure(form, Setup::Money2);
    form.show("␣");
    std::vector<std::u16string> seen;
    form.surface.onEvent(evChange, [&](std::span<Variant>) { seen.push_back(form.box().Text()); });
    form.box().gainFocus();
    form.box().loseFocus();
    EXPECT_EQ(seen, (std::vector<std::u16string>{u"0", u"0.00"}));
}

TEST(FocusLost, MovingFocusBetweenTwoFieldsTintsOnlyTheFocusedOne) {
    // Both surfaces share one host, which is how gaining the focus in one box can take it from the
    // other.
    headless::HeadlessHost host;
    headless::HeadlessSurface firstSurface{host}, secondSurface{host};
    ctlTolvek first{firstSurface}, second{secondSurface};
    first.setEditStyle(esMoney);
    first.setDecPlace(2);
    // The text comes after DecPlace because the DecPlace write would already turn "5" into "5.00"
    // and leave the focus loss nothing to show.
    firstSurface.box().setText(u"5");
    firstSurface.box().gainFocus();
    // No loseFocus is called: entering the second box has to make the first one leave, with its
    // full final formatting.
    secondSurface.box().gainFocus();
    EXPECT_EQ(firstSurface.box().BackColor(), kRestColor);
    EXPECT_EQ(firstSurface.box().Text(), u"5.00");
    EXPECT_EQ(secondSurface.box().BackColor(), kFocusColor);
}

// The host takes the focus back into the field it is leaving, from the Change of the final form:
// the field keeps the focus; the field the user was going to never had it, so it stays white
// and unselected. The Qt runtime does the same.
TEST(FocusLost, AFieldThatTakesTheFocusBackLeavesTheNextFieldUntinted) {
    headless::HeadlessHost host;
    headless::HeadlessSurface firstSurface{host}, secondSurface{host};
    ctlTolvek first{firstSurface}, second{secondSurface};
    first.setEditStyle(esMoney);
    first.setDecPlace(2);
    // The second field needs a text: in an empty box SelLength would be 0 even if entering it had
    // selected everything.
    second.setText(u"Tamlor");
    firstSurface.box().setText(u"1,234");
    firstSurface.box().gainFocus();
    bool takeBack = true;
    firstSurface.onEvent(evChange, [&](std::span<Variant>) {
        // The flag is cleared before gainFocus runs, so a Change raised during that call or on a
        // later leave does not ask for the focus again.
        if (std::exchange(takeBack, false)) firstSurface.box().gainFocus();
    });
    // The order inside this call is what counts: the first box leaves and writes "1,234.00", its
    // Change handler takes the focus back, and the entry into the second box must then not take
    // place.
    secondSurface.box().gainFocus();
    EXPECT_TRUE(firstSurface.box().hasFocus());
    EXPECT_EQ(renderCaretText(firstSurface.box().Text(), first.SelStart(), first.SelLength()), "[1,234.00]");
    EXPECT_EQ(secondSurface.box().BackColor(), kRestColor);
    EXPECT_EQ(second.SelLength(), 0);
}

// --- The numeric style's 16-bit limit --------------------------------------------------------------

// An unmasked numeric field grows at its end up to 32,767 characters. A longer text, which only
// code can write, is one that the mask routine, which counts in 16 bits, cannot take when the
// field is left: the focus loss fails with the overflow error before the tint is removed.
struct NumericLimitRow {
    const char* name;
    size_t length;  // after the typed digit
    bool overflows;
};

// 32,767 is the largest signed 16-bit value, so the two rows sit on either side of the limit.
const NumericLimitRow kNumericLimits[] = {
    {"TextOf32767CharactersIsKept", 32767, false},
    {"TextPast32767CharactersOverflows", 32768, true},
};

class NumericLossAtLimit : public ::testing::TestWithParam<NumericLimitRow> {};

TEST_P(NumericLossAtLimit, FitsTheTextOrFailsWithOverflow) {
    const NumericLimitRow& row = GetParam();
    Form form;
    configure(form, Setup::NumericNoMask);
    const std::u16string typed = std::u16string(row.length - 1, u'1') + u'2';
    if (row.overflows) {
        form.box().setText(typed);  // past what the mask routine takes, so not through the control
    } else {
        form.control.setText(std::u16string(row.length - 1, u'1'));
    }
    form.box().gainFocus();
    // Entering the field selects its whole text, so without End the typed 2 would replace all of
    // it.
    form.box().press(headless::vk::End);
    if (!row.overflows) form.box().type(u'2');
    // Comparing inside ASSERT_TRUE keeps a failure from printing two texts of some 32,000
    // characters; the later checks mean nothing if this one fails, so the test stops here.
    ASSERT_TRUE(form.box().Text() == typed);
    form.clearLog();

    bool overflowed = false;
    try {
        form.box().loseFocus();
    } catch (const Error& error) {
        EXPECT_EQ(error.kind(), ErrorKind::Overflow);
        // A focus loss that throws nothing skips this block, and only the flag lets the check
        // below notice that.
        overflowed = true;
    }

    EXPECT_EQ(overflowed, row.overflows);
    EXPECT_TRUE(form.box().Text() == typed);
    EXPECT_EQ(form.box().BackColor(), row.overflows ? kFocusColor : kRestColor);
    // The text that fits ends in a digit and has no trailing blanks to cut, but it is written all
    // the same and raises one Change.
    EXPECT_EQ(form.events(), row.overflows ? kNone : kOneChange);
}

INSTANTIATE_TEST_SUITE_P(Numeric, NumericLossAtLimit, ::testing::ValuesIn(kNumericLimits),
                         rowName<NumericLimitRow>);

// --- The number format on its own -----------------------------------------------------------------

struct NumberFormatRow {
    const char* name;
    const char* text;
    int decimals;
    const char* formatted;
};

// Only the first dropped digit decides: "1.2349" to two decimals drops "49", sees the 4 and gives
// "1.23"; to three it drops the 9 and gives "1.235". Commas may stand between any digits and are
// regrouped, so "12,34" becomes "1,234". A comma beside the point, a blank inside or a plus makes
// the text no amount, and it comes back unchanged.
const NumberFormatRow kNumberFormats[] = {
    {"Zero", "0", 2, "0.00"},
    {"ManyLeadingZeros", "000000", 0, "0"},
    {"IntegerOnlyCarry", "999.5", 0, "1,000"},
    {"AllNinesCarry", "999,999.999", 2, "1,000,000.00"},
    {"PadsDecimals", "3.07", 3, "3.070"},
    {"RoundsOnFirstDroppedDigit", "1.2349", 3, "1.235"},
    {"HalfBelowRoundsDown", "1.2349", 2, "1.23"},
    {"FractionOnlyCarry", ".995", 2, "1.00"},
    {"NegativeFractionOnly", "-.5", 0, "-1"},
    {"CommasBetweenDigitsAnywhere", "12,34", 0, "1,234"},
    {"CommaBeforePointUnchanged", "12,.5", 0, "12,.5"},
    {"BlankInsideUnchanged", "1␣234", 0, "1␣234"},
    {"PlusUnchanged", "+12", 0, "+12"},
    {"MinusAfterBlanks", "␣-12␣", 2, "-12.00"},
    {"BlankAfterMinusUnchanged", "-␣12", 2, "-␣12"},
    {"ManyDecimals", "1.5", 20, "1.50000000000000000000"},
};

class MoneyNumberFormat : public ::testing::TestWithParam<NumberFormatRow> {};

TEST_P(MoneyNumberFormat, ExactDecimalRounding) {
    const NumberFormatRow& row = GetParam();
    EXPECT_EQ(shown(formatMoneyNumber(u16(row.text), row.decimals)), row.formatted);
}

INSTANTIATE_TEST_SUITE_P(Texts, MoneyNumberFormat, ::testing::ValuesIn(kNumberFormats),
                         rowName<NumberFormatRow>);

TEST(MoneyNumberFormat, AnAmountOfAnyLengthKeepsEveryDigit) {
    std::u16string amount(40000, u'9');
    amount += u".5";
    const std::u16string formatted = formatMoneyNumber(amount, 0);
    // 40,001 digits: a one and 40,000 zeros, grouped.
    ASSERT_EQ(formatted.size(), 40001u + 40000u / 3u);
    EXPECT_EQ(formatted.substr(0, 6), u"10,000");
    // Behind the leading one only zeros and commas may follow; a nine left by an incomplete carry
    // would be found here.
    EXPECT_EQ(formatted.find_first_not_of(u"0,", 1), std::u16string::npos);
}

// --- The plain amount: a money field's value form -------------------------------------------------

struct PlainAmountRow {
    const char* name;
    const char* text;
    int decimals;
    const char* plain;
    bool readsAsAmount;
};

const PlainAmountRow kPlainAmounts[] = {
    {"GroupedAmount", "2,500,000.00", 2, "2500000.00", true},
    {"PadsTheDecimals", "-12.5", 2, "-12.50", true},
    {"RoundsToTheDecimals", "1,234.565", 2, "1234.57", true},
    {"MinusThatRoundsToZeroGoes", "-0.001", 2, "0.00", true},
    {"NoDecimals", "1,234", 0, "1234", true},
    {"BlankIsZero", "␣␣", 2, "0.00", false},
    {"EmptyIsZero", "", 0, "0", false},
    {"NoAmountUnchanged", "1,2,,3", 2, "1,2,,3", false},
};

class PlainMoneyAmount : public ::testing::TestWithParam<PlainAmountRow> {};

// The two functions answer different questions about the same text. Blanks give the plain amount
// "0.00" but do not read as an amount, so a zero alone does not prove that one was entered.
TEST_P(PlainMoneyAmount, IsTheAmountWithoutGroupSeparators) {
    const PlainAmountRow& row = GetParam();
    EXPECT_EQ(shown(plainMoneyAmount(u16(row.text), row.decimals)), row.plain);
    EXPECT_EQ(readsAsMoneyAmount(u16(row.text)), row.readsAsAmount);
}

INSTANTIATE_TEST_SUITE_P(Texts, PlainMoneyAmount, ::testing::ValuesIn(kPlainAmounts), rowName<PlainAmountRow>);

}  // namespace
