// The numeric, date and money display forms, as the writes that produce them show them: the
// numeric Mask and Align writes fit digits into a mask, the money DecPlace and Mask writes and the
// switch to the money style render amounts.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "tamlor/value/Error.h"
#include "support/ControlFixture.h"

using namespace tamlor;
using namespace tamlor::testing;

namespace {

const std::vector<std::string> kOneChange = {"Change"};
const std::vector<std::string> kNoEvents = {};

// Runs a write and returns the kind of the error it raised, if any.
template <typename Write>
std::optional<ErrorKind> errorOf(Write&& write) {
    // Only Error is caught; another exception passes through and fails the test. An empty result
    // therefore means that the write returned normally.
    try {
        write();
    } catch (const Error& error) {
        return error.kind();
    }
    return std::nullopt;
}

// Reads the box's Alignment as it stands and stays away from the control's Align, because that
// read itself aligns the box. The tests call this before they read Align for the same reason.
void expectBox(Form& form, int32_t imeMode, int32_t alignment, int32_t maxLength, bool locked) {
    EXPECT_EQ(form.box().IMEMode(), imeMode);
    EXPECT_EQ(form.box().Alignment(), alignment);
    EXPECT_EQ(form.box().MaxLength(), maxLength);
    EXPECT_EQ(form.box().Locked(), locked);
}

// --- Digits fitted into a mask ---------------------------------------------------------------

struct MaskRow {
    const char* name;
    const char* text;  // the box's text before the write
    const char* mask;
    int32_t align;
    const char* expected;
};

// The digits are picked out of the text and put into the # places. Left fills from the first place
// and keeps the first digits, right fills from the last and keeps the last: "123456789" in the
// seven places of "###-####" gives "123-4567" or "345-6789". A text that is a single zero, blanks
// aside, leaves the places blank, while "00" is kept. An empty mask leaves the text alone; a mask
// without # replaces it with its literals.
const MaskRow kMaskRows[] = {
    {"ShortLeft", "12", "###-####", eaLeft, "12␣-␣␣␣␣"},
    {"ShortRight", "12", "###-####", eaRight, "␣␣␣-␣␣12"},
    {"ExactLeft", "1234567", "###-####", eaLeft, "123-4567"},
    {"ExactRight", "1234567", "###-####", eaRight, "123-4567"},
    {"EarlierLiteralsDropped", "12-345", "###-####", eaLeft, "123-45␣␣"},
    {"TooManyLeftKeepsFirst", "123456789", "###-####", eaLeft, "123-4567"},
    {"TooManyRightKeepsLast", "123456789", "###-####", eaRight, "345-6789"},
    {"EmptyLeft", "", "###-####", eaLeft, "␣␣␣-␣␣␣␣"},
    {"EmptyRight", "", "###-####", eaRight, "␣␣␣-␣␣␣␣"},
    {"ZeroLeft", "0", "###-####", eaLeft, "␣␣␣-␣␣␣␣"},
    {"ZeroRight", "0", "###-####", eaRight, "␣␣␣-␣␣␣␣"},
    {"NoDigitsLeft", "abc", "###-####", eaLeft, "␣␣␣-␣␣␣␣"},
    {"NoDigitsRight", "abc", "###-####", eaRight, "␣␣␣-␣␣␣␣"},
    {"DoubleZeroStaysLeft", "00", "###-####", eaLeft, "00␣-␣␣␣␣"},
    {"DoubleZeroStaysRight", "00", "###-####", eaRight, "␣␣␣-␣␣00"},
    {"ZeroAmongBlanksIsZero", "␣0␣", "###", eaLeft, "␣␣␣"},
    {"DateLeft", "2002-04-10", "####/##/##", eaLeft, "2002/04/10"},
    {"DateRight", "2002-04-10", "####/##/##", eaRight, "2002/04/10"},
    {"NoMaskKeepsTextLeft", "␣␣x1␣", "", eaLeft, "␣␣x1␣"},
    {"NoMaskKeepsTextRight", "␣␣x1␣", "", eaRight, "␣␣x1␣"},
    {"MaskWithoutPlaces", "12345", "ab-c", eaLeft, "ab-c"},
    {"MaskWithoutPlacesEmptyText", "", "ab-c", eaRight, "ab-c"},
    {"LiteralsAroundLeft", "12", "(###)", eaLeft, "(12␣)"},
    {"LiteralsAroundRight", "12", "(###)", eaRight, "(␣12)"},
    {"LiteralsAroundFullRight", "98765", "(###)", eaRight, "(765)"},
    {"DigitsAmongLetters", "a1b2c3", "##-##", eaLeft, "12-3␣"},
    {"SignsAndPointsDropped", "-1.5", "####", eaRight, "␣␣15"},
    {"HashInTextIsNoDigit", "#1#", "##", eaLeft, "1␣"},
    {"PhoneNumberShort", "0212345678", "(###)####-####", eaLeft, "(021)2345-678␣"},
    {"KoreanLiteralMask", "5", "#번", eaLeft, "5번"},
};

void PrintTo(const MaskRow& row, std::ostream* out) { *out << row.name; }

class MaskFilling : public ::testing::TestWithParam<MaskRow> {
protected:
    void SetUp() override { form.host.setToday(2002, 4, 10); }
    Form form;
};

// The numeric Mask write stores the mask and fits the box's digits into it at once.
TEST_P(MaskFilling, ThroughTheNumericMaskWrite) {
    const MaskRow& row = GetParam();
    form.control.setEditStyle(esNumeric);
    // Align is set before show because an Align write rewrites the box's text and would add a
    // Change of its own. Rows with eaLeft skip the write, so they also show that a numeric field
    // starts out left-aligned.
    if (row.align != eaLeft) form.control.setAlign(row.align);
    form.show(row.text);

    form.control.setMask(u16(row.mask));

    EXPECT_EQ(shown(form.box().Text()), row.expected);
    EXPECT_EQ(form.events(), kOneChange);
    EXPECT_TRUE(form.host.messages().empty());
    // The box is still at eaLeft in the rows that align right: the write fills from the right but
    // does not move the box.
    expectBox(form, 8, eaLeft, 0, true);
    EXPECT_EQ(form.control.Mask(), u16(row.mask));
    EXPECT_EQ(form.control.EditStyle(), esNumeric);
    EXPECT_EQ(form.control.Align(), row.align);
}

// The Align write refits the box's digits into the mask that is already there.
TEST_P(MaskFilling, ThroughTheNumericAlignWrite) {
    const MaskRow& row = GetParam();
    form.control.setEditStyle(esNumeric);
    // The mask has to be there before show puts the raw text over it. Set afterwards, it would fit
    // the text at once from the left: "123456789" would shrink to "123-4567", and aligning right
    // could no longer give "345-6789".
    form.control.setMask(u16(row.mask));
    form.show(row.text);

    // In the eaLeft rows this stores the value that is already there, and the digits are refitted
    // and one Change raised all the same.
    form.control.setAlign(row.align);

    EXPECT_EQ(shown(form.box().Text()), row.expected);
    EXPECT_EQ(form.events(), kOneChange);
    EXPECT_TRUE(form.host.messages().empty());
    expectBox(form, 8, eaLeft, 0, true);
    EXPECT_EQ(form.control.Mask(), u16(row.mask));
    EXPECT_EQ(form.control.Align(), row.align);
    EXPECT_EQ(form.box().Alignment(), row.align);  // the read aligns the box
}

// The table serves both routes, so the expected text of a row must hold for the Mask write and the
// Align write alike.
INSTANTIATE_TEST_SUITE_P(Rows, MaskFilling, ::testing::ValuesIn(kMaskRows), rowName<MaskRow>);

// --- Alignments other than left and right -----------------------------------------------------

struct OtherAlignRow {
    const char* name;
    int32_t style;
    const char* mask;  // for the numeric style; the date style builds its own
    const char* text;
    int32_t align;
    const char* expected;
};

// A centred (or any other) alignment fills from the left, so that a date box keeps its date.
const OtherAlignRow kOtherAlignRows[] = {
    {"DateCentredKeepsDate", esDate, "", "2002/04/10", esMiddle, "2002/04/10"},
    {"DateCentredFillsFromLeft", esDate, "", "1999-12", esMiddle, "1999/12/␣␣"},
    {"DateCentredBlank", esDate, "", "␣␣␣␣/␣␣/␣␣", esMiddle, "␣␣␣␣/␣␣/␣␣"},
    {"DateOtherValue", esDate, "", "20020410", 5, "2002/04/10"},
    {"DateNegativeValue", esDate, "", "2002", -1, "2002/␣␣/␣␣"},
    {"NumericOtherValue", esNumeric, "###-####", "12", 3, "12␣-␣␣␣␣"},
    {"NumericLargeValue", esNumeric, "(###)", "98765", 32767, "(987)"},
};

void PrintTo(const OtherAlignRow& row, std::ostream* out) { *out << row.name; }

class OtherAlignment : public ::testing::TestWithParam<OtherAlignRow> {
protected:
    void SetUp() override { form.host.setToday(2002, 4, 10); }
    Form form;
};

// "1999-12" holds six digits. From the left they fill "####/##/##" as "1999/12/␣␣"; from the right
// they would give "␣␣19/99/12", and the year would be lost.
TEST_P(OtherAlignment, FillsFromTheLeft) {
    const OtherAlignRow& row = GetParam();
    form.control.setEditStyle(row.style);
    if (row.style == esNumeric) form.control.setMask(u16(row.mask));
    form.show(row.text);

    form.control.setAlign(row.align);

    EXPECT_EQ(shown(form.box().Text()), row.expected);
    EXPECT_EQ(form.events(), kOneChange);
    EXPECT_TRUE(form.host.messages().empty());
    if (row.style == esDate) {
        // The date box is limited to 10 characters, the length of "####/##/##".
        expectBox(form, 8, eaLeft, 10, true);
        EXPECT_EQ(form.control.Mask(), u"####/##/##");
    } else {
        expectBox(form, 8, eaLeft, 0, true);
        EXPECT_EQ(form.control.Mask(), u16(row.mask));
    }
    // Only the three alignments the box knows can be read back: the read aligns the box.
    if (row.align >= eaLeft && row.align <= esMiddle) {
        EXPECT_EQ(form.control.Align(), row.align);
        EXPECT_EQ(form.box().Alignment(), row.align);
    }
}

INSTANTIATE_TEST_SUITE_P(Rows, OtherAlignment, ::testing::ValuesIn(kOtherAlignRows),
                         rowName<OtherAlignRow>);

// --- Money amounts ----------------------------------------------------------------------------

struct MoneyRow {
    const char* name;
    const char* text;  // the box's text before the write
    // Signed and 16 bits wide, so the rows can go down to -32768. A negative count renders like
    // zero decimals.
    int16_t decPlace;
    const char* expected;
};

// These rules differ from the final form on leaving a field. Leading zeros stay and are grouped
// ("0012" gives "0,012.00"), ".5" keeps its bare point, and a minus anywhere moves to the front.
// With decimals the first dropped digit rounds; without them the fraction is cut, so "9.99" gives
// "9". At two decimals a second point within three characters of the first zeroes the fraction:
// "1.23.4" gives "1.00", "1.234.5" gives "1.23". A blank text gives a full zero, but "abc" only
// ".00".
const MoneyRow kMoneyRows[] = {
    {"Grouped", "1234567", 2, "1,234,567.00"},
    {"MinusAndOneDecimal", "-1234.5", 2, "-1,234.50"},
    {"RegroupedAndRounded", "1,234.567", 2, "1,234.57"},
    {"HalfRoundsUp", "0.125", 2, "0.13"},
    {"ExactDecimals", "1.05", 2, "1.05"},
    {"SecondPointReadsAsZero", "1.2.3", 2, "1.00"},
    {"BarePoint", ".5", 2, ".50"},
    {"LeadingZerosGrouped", "0012", 2, "0,012.00"},
    {"MinusInside", "12-3", 2, "-123.00"},
    {"Empty", "", 2, "0.00"},
    {"BlanksOnly", "␣␣␣", 2, "0.00"},
    {"NoDigits", "abc", 2, ".00"},
    {"NoDecimalsDropsFraction", "1234.99", 0, "1,234"},
    {"NoDecimalsEmpty", "", 0, "0"},
    {"MinusAtEnd", "1-", 2, "-1.00"},
    {"LeadingZerosStay", "007", 2, "007.00"},
    {"FractionLeadingZeroTwo", "3.07", 2, "3.07"},
    {"FractionLeadingZeroThree", "3.07", 3, "3.070"},
    {"RoundsDown", "1.234", 2, "1.23"},
    {"RoundsUp", "1.235", 2, "1.24"},
    {"NoDecimalsTruncates", "9.99", 0, "9"},
    {"NegativeDecimalsTruncate", "9.99", -1, "9"},
    {"MostNegativeDecimalsTruncate", "1,234.56", -32768, "1,234"},
    {"MinusOnly", "-", 2, "-.00"},
    {"MinusOnlyNoDecimals", "-", 0, "-"},
    {"CarryIntoEmptyInteger", ".999", 2, "1.00"},
    {"CarryIntoOneDigit", "1.999", 2, "2.00"},
    {"CarryGrowsInteger", "9.999", 2, "10.00"},
    {"CarryRegroups", "999,999.999", 2, "1,000,000.00"},
    {"CarryWithMinus", "-0.995", 2, "-1.00"},
    {"CarryIntoLeadingZeros", "0099.995", 2, "0,100.00"},
    {"CarryOneDecimal", "99.95", 1, "100.0"},
    {"NoCarryBelowHalf", "9.9949", 2, "9.99"},
    {"OnlyTheFirstDroppedDigitCounts", "1.2349", 2, "1.23"},
    {"SecondPointBeyondThePiece", "1.234.5", 2, "1.23"},
    {"SecondPointInsideThePiece", "1.23.4", 2, "1.00"},
    {"TrimmedBlanks", "␣␣12.5␣", 2, "12.50"},
    {"InnerBlanksDropped", "1␣234", 2, "1,234.00"},
    {"AlreadyFormatted", "1,234,567.00", 2, "1,234,567.00"},
    {"CurrencySymbolDropped", "\\1,000", 2, "1,000.00"},
    {"ManyDecimals", "1.5", 12, "1.500000000000"},
    {"LongAmountKeepsEveryDigit", "12345678901234567890123.455", 2,
     "12,345,678,901,234,567,890,123.46"},
    {"LongTruncatesWithoutCarry", "99999999999999999999.5", 0, "99,999,999,999,999,999,999"},
    {"LongCarryWithDecimals", "99999999999999999999.995", 2, "100,000,000,000,000,000,000.00"},
};

void PrintTo(const MoneyRow& row, std::ostream* out) { *out << row.name; }

class MoneyFormatting : public ::testing::TestWithParam<MoneyRow> {
protected:
    void SetUp() override {
        form.host.setToday(2002, 4, 10);
        // The style is set while no row text is in the box, because the switch renders the text
        // itself without decimals: "1234.5" would already be "1,234" when the write under test
        // runs.
        form.control.setEditStyle(esMoney);
    }
    Form form;
};

// The DecPlace write stores the count and renders the raw text from show at once. The checks after
// the text make sure that the write leaves the mask, the symbol and the alignment alone.
TEST_P(MoneyFormatting, ThroughTheDecPlaceWrite) {
    const MoneyRow& row = GetParam();
    form.show(row.text);

    form.control.setDecPlace(row.decPlace);

    EXPECT_EQ(shown(form.box().Text()), row.expected);
    EXPECT_EQ(form.events(), kOneChange);
    EXPECT_TRUE(form.host.messages().empty());
    expectBox(form, 8, eaRight, 0, true);
    EXPECT_EQ(form.control.DecPlace(), row.decPlace);
    EXPECT_EQ(form.control.Mask(), u"");  // the money mask follows only a Mask write
    // Money() returns a backslash, yet no expected text contains one: the rendered amount does not
    // include the symbol.
    EXPECT_EQ(form.control.Money(), u"\\");
    EXPECT_EQ(form.control.Align(), eaRight);
}

// The money Mask write renders the amount with the decimals already set; negative decimals
// cannot build the money mask, and the write then fails before it changes anything.
TEST_P(MoneyFormatting, ThroughTheMoneyMaskWrite) {
    const MoneyRow& row = GetParam();
    // Done before show, since this write would otherwise render the row's text and hand the Mask
    // write an amount that is already formatted.
    form.control.setDecPlace(row.decPlace);
    form.show(row.text);

    // The argument plays no part in the money style; the resulting mask is built from DecPlace
    // alone.
    const std::optional<ErrorKind> error = errorOf([&] { form.control.setMask(u"whatever"); });

    EXPECT_TRUE(form.host.messages().empty());
    expectBox(form, 8, eaRight, 0, true);
    EXPECT_EQ(form.control.DecPlace(), row.decPlace);
    // Taken by the rows with -1 and -32768. Their expected text holds for the DecPlace write only;
    // here the box must still show the text it started with.
    if (row.decPlace < 0) {
        EXPECT_EQ(error, ErrorKind::InvalidArgument);
        EXPECT_EQ(shown(form.box().Text()), shown(u16(row.text)));
        EXPECT_EQ(form.events(), kNoEvents);
        EXPECT_EQ(form.control.Mask(), u"");
        return;
    }
    EXPECT_EQ(error, std::nullopt);
    EXPECT_EQ(shown(form.box().Text()), row.expected);
    EXPECT_EQ(form.events(), kOneChange);
    // A DecPlace of 2 gives "###,##0.00". With 0 the point goes together with the zeros, which
    // leaves "###,##0".
    const std::u16string decimals =
        row.decPlace > 0 ? u"." + std::u16string(size_t(row.decPlace), u'0') : u"";
    EXPECT_EQ(form.control.Mask(), u"###,##0" + decimals);
}

// Formatting a formatted amount again changes nothing.
TEST_P(MoneyFormatting, IsStableWhenAppliedAgain) {
    const MoneyRow& row = GetParam();
    form.show(row.text);
    // This first write produces the formatted text that the second one takes as its input. "0012"
    // becomes "0,012.00", which must then come back as it is, with its leading zero and comma.
    form.control.setDecPlace(row.decPlace);
    form.clearLog();

    form.control.setDecPlace(row.decPlace);

    EXPECT_EQ(shown(form.box().Text()), row.expected);
    // Writing an equal text still raises its Change.
    EXPECT_EQ(form.events(), kOneChange);
}

INSTANTIATE_TEST_SUITE_P(Rows, MoneyFormatting, ::testing::ValuesIn(kMoneyRows), rowName<MoneyRow>);

// Switching to the money style renders the amount with no decimals.
const MoneyRow kSwitchRows[] = {
    {"DropsDecimals", "1234.5", 0, "1,234"},
    {"EmptyBoxShowsZero", "", 0, "0"},
    {"BlanksShowZero", "␣␣", 0, "0"},
    {"KeepsMinus", "-1234567.891", 0, "-1,234,567"},
    {"NoRoundingWithoutDecimals", "9.999", 0, "9"},
    {"LettersOnly", "abc", 0, ""},
    {"DateText", "2002/04/10", 0, "20,020,410"},
};

// The numeric style has no mask here, so the text put in by show stays as it is until the switch.
class MoneySwitch : public ::testing::TestWithParam<MoneyRow> {
protected:
    void SetUp() override {
        form.host.setToday(2002, 4, 10);
        form.control.setEditStyle(esNumeric);
    }
    Form form;
};

// "2002/04/10" loses its slashes and is read as the amount 20,020,410. "abc" has no digits and,
// with no point to draw either, leaves an empty box.
TEST_P(MoneySwitch, RendersTheBoxText) {
    const MoneyRow& row = GetParam();
    form.show(row.text);

    form.control.setEditStyle(esMoney);

    EXPECT_EQ(shown(form.box().Text()), row.expected);
    EXPECT_EQ(form.events(), kOneChange);
    EXPECT_TRUE(form.host.messages().empty());
    // The box is already right-aligned although Align has not been read yet, so the switch aligns
    // it directly, unlike the numeric Align write.
    expectBox(form, 8, eaRight, 0, true);
    EXPECT_EQ(form.control.DecPlace(), 0);
    EXPECT_EQ(form.control.Align(), eaRight);
}

INSTANTIATE_TEST_SUITE_P(Rows, MoneySwitch, ::testing::ValuesIn(kSwitchRows), rowName<MoneyRow>);

// --- The 16-bit length limit ------------------------------------------------------------------

enum class Route { NumericMaskText, NumericMaskLength, NumericAlignText, MoneyDecPlaceText };

struct LimitRow {
    const char* name;
    // Selects the write to push to the limit and with it what length measures: the box's text, or
    // the mask in the case of NumericMaskLength.
    Route route;
    size_t length;
    bool overflows;
};

// 32,767 is the largest signed 16-bit value; each route is tried exactly there and one character
// further.
const LimitRow kLimitRows[] = {
    {"MaskWriteTextAtLimit", Route::NumericMaskText, 32767, false},
    {"MaskWriteTextPastLimit", Route::NumericMaskText, 32768, true},
    {"MaskAtLimit", Route::NumericMaskLength, 32767, false},
    {"MaskPastLimit", Route::NumericMaskLength, 32768, true},
    {"AlignWriteTextAtLimit", Route::NumericAlignText, 32767, false},
    {"AlignWriteTextPastLimit", Route::NumericAlignText, 32768, true},
    {"MoneyTextAtLimit", Route::MoneyDecPlaceText, 32767, false},
    {"MoneyTextPastLimit", Route::MoneyDecPlaceText, 32768, true},
};

void PrintTo(const LimitRow& row, std::ostream* out) { *out << row.name; }

class LengthLimit : public ::testing::TestWithParam<LimitRow> {
protected:
    void SetUp() override { form.host.setToday(2002, 4, 10); }
    Form form;
};

// Each case puts its text into the box, clears the log and keeps the text in before, and only then
// runs the one write under test through errorOf. After the switch, an overflow must have left
// before and an empty log, while a success must show the new text and one Change.
TEST_P(LengthLimit, PastTheLimitOverflowsAndLeavesTheText) {
    const LimitRow& row = GetParam();
    const std::u16string nines(row.length, u'9');
    std::u16string before;
    std::optional<ErrorKind> error;
    std::u16string expected;

    switch (row.route) {
    case Route::NumericMaskText:
        form.control.setEditStyle(esNumeric);
        // The text goes straight to the box and not through the control, and clearLog then removes
        // whatever this write logged.
        form.box().setText(nines);
        form.clearLog();
        before = form.box().Text();
        error = errorOf([&] { form.control.setMask(u"(###)"); });
        expected = u"(999)";
        // The mask is stored before the text is refitted.
        EXPECT_EQ(form.control.Mask(), u"(###)");
        break;
    case Route::NumericMaskLength: {
        form.control.setEditStyle(esNumeric);
        form.box().setText(u"12");
        form.clearLog();
        before = form.box().Text();
        const std::u16string places(row.length, u'#');
        error = errorOf([&] { form.control.setMask(places); });
        // The mask is nothing but # places, so the two digits take the first two and blanks fill
        // the rest.
        expected = u"12" + std::u16string(row.length - 2, u' ');
        // Checked in both rows: a mask that is too long to be filled is stored nevertheless.
        EXPECT_EQ(form.control.Mask(), places);
        break;
    }
    case Route::NumericAlignText:
        form.control.setEditStyle(esNumeric);
        // The mask must be set before the nines are in the box, or the longer text would make this
        // write overflow instead of the Align write.
        form.control.setMask(u"##-##");
        form.box().setText(nines);
        form.clearLog();
        before = form.box().Text();
        error = errorOf([&] { form.control.setAlign(eaRight); });
        expected = u"99-99";
        // The alignment is stored before the text is refitted.
        EXPECT_EQ(form.control.Align(), eaRight);
        break;
    case Route::MoneyDecPlaceText:
        form.control.setEditStyle(esMoney);
        form.box().setText(nines);
        form.clearLog();
        before = form.box().Text();
        error = errorOf([&] { form.control.setDecPlace(2); });
        expected = u"99";
        // The count is stored even when the rendering that follows overflows, as on the other
        // routes.
        EXPECT_EQ(form.control.DecPlace(), 2);
        break;
    }

    if (row.overflows) {
        EXPECT_EQ(error, ErrorKind::Overflow);
        EXPECT_EQ(form.box().Text(), before);
        EXPECT_EQ(form.events(), kNoEvents);
    } else {
        EXPECT_EQ(error, std::nullopt);
        EXPECT_EQ(form.events(), kOneChange);
        const std::u16string text = form.box().Text();
        if (row.route == Route::MoneyDecPlaceText) {
            // 32,767 nines grouped in threes, and two decimals.
            EXPECT_EQ(text.size(), 32767u + 10922u + 3u);
            // 32,767 is 3 times 10,922 plus 1, so a single nine stands before the first of the
            // 10,922 commas.
            EXPECT_EQ(text.substr(0, 6), u"9,999,");
            EXPECT_EQ(text.substr(text.size() - 7), u",999.00");
        } else {
            EXPECT_EQ(text, expected);
        }
    }
    EXPECT_TRUE(form.host.messages().empty());
}

INSTANTIATE_TEST_SUITE_P(Rows, LengthLimit, ::testing::ValuesIn(kLimitRows), rowName<LimitRow>);

// Any number of decimals up to the 16-bit limit is honoured digit for digit.
TEST(MoneyFormattingLimits, TheLargestDecPlacePadsWithZeros) {
    Form form;
    form.control.setEditStyle(esMoney);
    form.box().setText(u"-1.5");
    form.clearLog();

    form.control.setDecPlace(32767);

    // The 5 takes the first of the 32,767 decimals and zeros take the other 32,766. The result is
    // itself longer than 32,767 characters, so the limit applies to the text that is read and not
    // to the one that is written.
    EXPECT_EQ(form.box().Text(), u"-1.5" + std::u16string(32766, u'0'));
    EXPECT_EQ(form.control.DecPlace(), 32767);
    EXPECT_EQ(form.events(), kOneChange);
}

// Of the 32,766 nines 32,765 are kept, and the last one is the first dropped digit. It rounds up,
// the carry runs through the kept nines, and the empty integer part becomes 1. One more character
// in the text would go past the limit and overflow instead.
TEST(MoneyFormattingLimits, ALongFractionCarriesIntoTheIntegerDigits) {
    Form form;
    form.control.setEditStyle(esMoney);
    // A point and 32,766 nines: the whole text limit, one more nine than the decimals.
    form.box().setText(u"." + std::u16string(32766, u'9'));
    form.clearLog();

    form.control.setDecPlace(32765);

    EXPECT_EQ(form.box().Text(), u"1." + std::u16string(32765, u'0'));
    EXPECT_EQ(form.events(), kOneChange);
}

}  // namespace
