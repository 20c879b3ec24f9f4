// The value written and read in the form of each style: Text, GetMoney, GetLength, SetDate.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "tamlor/value/Error.h"
#include "support/ControlFixture.h"

using namespace tamlor;
using namespace tamlor::testing;

namespace {

// The exact prompt GetMoney and SetDate must show when the style does not support them; both
// refusal tests compare it character for character, so the two methods have to share one wording.
const std::u16string kModeRefusal = u"현 모드에서는 사용 불가능합니다.";

// A date field whose separator is not the one the date test reads.
constexpr Setup kDateHyphen{esDate, "", 0, "-"};

// A row prints as its name in failure messages and test listings.
template <typename Row>
    requires requires(const Row& row) { row.name; }
// GoogleTest finds this overload by argument-dependent lookup, because the row types live in the
// same namespace. The constraint keeps it away from types that have no name member.
void PrintTo(const Row& row, std::ostream* out) {
    *out << row.name;
}

// --- Text write ---------------------------------------------------------------------------------

struct TextWriteRow {
    // GoogleTest needs the names within one instantiation to be unique and made of letters, digits
    // and underscores, so a new row needs a name of its own in that form.
    const char* name;
    Setup setup;
    const char* before;  // the box's text before the write
    const char* value;
    const char* after;   // the box's text afterwards
};

// Money values are cut, not rounded: 1,234.99 without decimals gives 1,234. A date that does not
// exist or is incomplete raises no error but leaves the blank layout, separators included. Years
// run from 0100 to 9999, and 1900 has no 29 February because it divides by 100 but not by 400,
// while 2000 does. Separators in the value need not match the field's own.
const TextWriteRow kTextWrites[] = {
    {"SingleLineKeepsBlanks", Setup::SingleLine, "", "␣␣ab␣", "␣␣ab␣"},
    // Code writes what it wants: only what the user pastes loses its line breaks.
    {"SingleLineKeepsALineBreakWrittenByCode", Setup::SingleLine, "", "a\r\nb", "a\r\nb"},
    {"MultiLineKeepsBlanksAndBreaks", Setup::MultiLine, "", "␣a\r\nb␣", "␣a\r\nb␣"},
    {"NumericFitsTheMask", Setup::NumericMask, "", "1234567", "123-4567"},
    {"NumericFillsFromTheLeft", Setup::NumericMask, "", "12", "12␣-␣␣␣␣"},
    {"NumericWithoutMaskUnchanged", Setup::NumericNoMask, "", "␣␣x1␣", "␣␣x1␣"},
    {"MoneyGroups", Setup::Money2, "", "1234567", "1,234,567.00"},
    {"MoneyWithCommasAsWithout", Setup::Money2, "", "1,234,567", "1,234,567.00"},
    {"MoneyNegative", Setup::Money2, "", "-1234.5", "-1,234.50"},
    {"MoneyNoDecimalsDrops", Setup::Money0, "", "1,234.99", "1,234"},
    {"DateDigits", Setup::DateSlash, "", "20020410", "2002/04/10"},
    {"DateWithHyphens", Setup::DateSlash, "", "2002-04-10", "2002/04/10"},
    {"DateMonth13", Setup::DateSlash, "", "20021340", "␣␣␣␣/␣␣/␣␣"},
    {"DateEmpty", Setup::DateSlash, "", "", "␣␣␣␣/␣␣/␣␣"},
    {"Date30February", Setup::DateSlash, "", "20020230", "␣␣␣␣/␣␣/␣␣"},
    {"DateLeapDay2000", Setup::DateSlash, "", "20000229", "2000/02/29"},
    {"DateNoLeapDay1900", Setup::DateSlash, "", "19000229", "␣␣␣␣/␣␣/␣␣"},
    {"DateYear0100", Setup::DateSlash, "", "01000101", "0100/01/01"},
    {"DateYear0099", Setup::DateSlash, "", "00991231", "␣␣␣␣/␣␣/␣␣"},
    {"DateYear9999", Setup::DateSlash, "", "99991231", "9999/12/31"},
    {"DatePartlyFilled", Setup::DateSlash, "", "200204", "␣␣␣␣/␣␣/␣␣"},
    {"DateDayZero", Setup::DateSlash, "", "20020400", "␣␣␣␣/␣␣/␣␣"},
    {"DateHyphenSeparator", kDateHyphen, "", "20020410", "2002-04-10"},
    {"DateHyphenSeparatorFromSlashes", kDateHyphen, "", "2002/04/10", "2002-04-10"},
    {"DateHyphenSeparatorMonth13", kDateHyphen, "", "20021340", "␣␣␣␣-␣␣-␣␣"},
    {"DateHyphenSeparator31April", kDateHyphen, "", "20020431", "␣␣␣␣-␣␣-␣␣"},
    {"DateEmptySeparator", Setup::DateNoSeparator, "", "20020410", "20020410"},
    {"DateEmptySeparatorFromSlashes", Setup::DateNoSeparator, "", "2002/04/10", "20020410"},
    {"DateEmptySeparatorMonth13", Setup::DateNoSeparator, "", "20021340", "␣␣␣␣␣␣␣␣"},
    {"UnknownStyleWritesNothing", Setup::Unknown, "old", "new", "old"},
};

class TextWrite : public ::testing::TestWithParam<TextWriteRow> {};

TEST_P(TextWrite, ShowsTheDisplayForm) {
    const TextWriteRow& row = GetParam();
    Form form;
    configure(form, row.setup);
    form.show(row.before);
    form.control.setText(u16(row.value));
    // The check looks at the box and not at the control's Text, which reshapes what it reads: a
    // blank date layout would come back as a slash, two blanks and a slash.
    EXPECT_EQ(shown(form.box().Text()), row.after);
}

INSTANTIATE_TEST_SUITE_P(Styles, TextWrite, ::testing::ValuesIn(kTextWrites), rowName<TextWriteRow>);

// Month 13 makes the value invalid, yet the blank layout is still written, so the host hears one
// Change just as for a valid date.
TEST(TextWriteEvents, OneChangeAndNoPropertyNotice) {
    Form form;
    configure(form, Setup::DateSlash);
    form.control.setText(u"20021340");
    EXPECT_EQ(form.events(), std::vector<std::string>{"Change"});
    EXPECT_TRUE(form.surface.changedProperties().empty());
}

// --- Text read ----------------------------------------------------------------------------------

struct TextReadRow {
    const char* name;
    Setup setup;
    const char* box;
    const char* value;
};

// A date is read by position: in "20024␣1␣" the year is 2002, the month "4␣" becomes 04 and the
// day "1␣" becomes 01. Reading applies no lower limit to the year, so 0002 comes back although a
// write of year 0099 is blanked. A blank layout only loses its outer blanks, which leaves "/␣␣/",
// or nothing at all without a separator. Numeric text without a mask is not trimmed.
const TextReadRow kTextReads[] = {
    {"SingleLineTrims", Setup::SingleLine, "␣␣ab␣c␣", "ab␣c"},
    {"MultiLineTrims", Setup::MultiLine, "␣a\r\nb␣", "a\r\nb"},
    {"MoneyKeepsCommas", Setup::Money2, "1,234,567.50", "1,234,567.50"},
    {"MoneyTrims", Setup::Money2, "␣1,234.00␣", "1,234.00"},
    {"NumericAsMasked", Setup::NumericMask, "12␣-␣␣␣␣", "12␣-␣␣␣␣"},
    {"NumericMasksTheBox", Setup::NumericMask, "1234567", "123-4567"},
    {"NumericWithoutMaskUntrimmed", Setup::NumericNoMask, "␣12␣", "␣12␣"},
    {"DateWhole", Setup::DateSlash, "2002/04/10", "2002/04/10"},
    {"DatePartlyFilled", Setup::DateSlash, "2002/4␣/1␣", "2002/04/01"},
    {"DateYearPadded", Setup::DateSlash, "␣␣␣2/04/10", "0002/04/10"},
    {"DateBlank", Setup::DateSlash, "␣␣␣␣/␣␣/␣␣", "/␣␣/"},
    {"DateHyphenPartlyFilled", kDateHyphen, "2002-4␣-1␣", "2002-04-01"},
    {"DateHyphenBlank", kDateHyphen, "␣␣␣␣-␣␣-␣␣", "-␣␣-"},
    {"DateEmptySeparator", Setup::DateNoSeparator, "20020410", "20020410"},
    {"DateEmptySeparatorPartly", Setup::DateNoSeparator, "20024␣1␣", "20020401"},
    {"DateEmptySeparatorBlank", Setup::DateNoSeparator, "␣␣␣␣␣␣␣␣", ""},
    {"UnknownStyleReadsEmpty", Setup::Unknown, "abc", ""},
};

class TextRead : public ::testing::TestWithParam<TextReadRow> {};

TEST_P(TextRead, GivesTheValueForm) {
    const TextReadRow& row = GetParam();
    Form form;
    configure(form, row.setup);
    // The text goes into the box as it stands, without the formatting of a Text write; that is how
    // an unmasked 1234567 can sit in a masked field for the read to shape.
    form.show(row.box);
    EXPECT_EQ(shown(form.control.Text()), row.value);
    EXPECT_EQ(shown(form.box().Text()), row.box);  // a read changes nothing
    EXPECT_TRUE(form.events().empty());
}

INSTANTIATE_TEST_SUITE_P(Styles, TextRead, ::testing::ValuesIn(kTextReads), rowName<TextReadRow>);

struct RoundTripRow {
    const char* name;
    Setup setup;
    const char* value;
};

// Each value is already in the form its setup writes, which is what lets it come back unchanged.
// With two decimals, 1234.5 would return as 1,234.50 and fail.
const RoundTripRow kRoundTrips[] = {
    {"Slash", Setup::DateSlash, "2002/04/10"},
    {"Hyphen", kDateHyphen, "2002-04-10"},
    {"EmptySeparator", Setup::DateNoSeparator, "20020410"},
    {"Money", Setup::Money2, "1,234.50"},
    {"Numeric", Setup::NumericMask, "123-4567"},
};

class TextRoundTrip : public ::testing::TestWithParam<RoundTripRow> {};

TEST_P(TextRoundTrip, ReadsBackWhatWasWritten) {
    Form form;
    configure(form, GetParam().setup);
    form.control.setText(u16(GetParam().value));
    EXPECT_EQ(u8(form.control.Text()), GetParam().value);
}

INSTANTIATE_TEST_SUITE_P(Styles, TextRoundTrip, ::testing::ValuesIn(kRoundTrips), rowName<RoundTripRow>);

// --- The 16-bit length limit ----------------------------------------------------------------------

struct LengthLimitRow {
    const char* name;
    Setup setup;
    bool write;  // false: a read of a box holding the long text
};

// Only styles that reshape their text appear here; single-line text has no such limit, as
// TextStylesTakeAnyLength checks.
const LengthLimitRow kLengthLimits[] = {
    {"NumericWrite", Setup::NumericMask, true},
    {"NumericRead", Setup::NumericMask, false},
    {"MoneyWrite", Setup::Money2, true},
    {"DateWrite", Setup::DateSlash, true},
};

class TextLengthLimit : public ::testing::TestWithParam<LengthLimitRow> {};

TEST_P(TextLengthLimit, LongerThan32767Overflows) {
    const LengthLimitRow& row = GetParam();
    Form form;
    configure(form, row.setup);
    // 32767 is the largest signed 16-bit number, so these two lengths are the last one accepted
    // and the first one refused. The ones need not form a valid date: the date row only requires
    // that the shorter text raises no error.
    const std::u16string longest(32767, u'1');
    const std::u16string tooLong(32768, u'1');
    if (row.write) {
        EXPECT_NO_THROW(form.control.setText(longest));
        // Replaces the long text with something short and recognisable, so the checks after the
        // refused write can tell that neither text nor caret moved.
        form.show("before");
        try {
            form.control.setText(tooLong);
            // FAIL returns from the test body, so a call that raises nothing is reported here and
            // never reaches the checks below.
            FAIL() << "no error";
        } catch (const Error& error) {
            EXPECT_EQ(error.kind(), ErrorKind::Overflow);
        }
        // The length has to be checked before the box is touched: an overflow leaves text, caret
        // and event log as they were.
        EXPECT_EQ(form.state(), "|before");
        EXPECT_TRUE(form.events().empty());
    } else {
        // Writes to the box itself, past the control's own length check, so that the read is what
        // meets the limit.
        form.box().setText(longest);
        EXPECT_NO_THROW(form.control.Text());
        form.box().setText(tooLong);
        try {
            form.control.Text();
            FAIL() << "no error";
        } catch (const Error& error) {
            EXPECT_EQ(error.kind(), ErrorKind::Overflow);
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Styles, TextLengthLimit, ::testing::ValuesIn(kLengthLimits),
                         rowName<LengthLimitRow>);

TEST(TextLengthLimit, TextStylesTakeAnyLength) {
    Form form;
    configure(form, Setup::SingleLine);
    // Well above 32767, and free of outer blanks, since a read of this style trims them and the
    // comparison would then fail.
    const std::u16string value(40000, u'x');
    form.control.setText(value);
    EXPECT_EQ(form.control.Text(), value);
}

// --- GetMoney -----------------------------------------------------------------------------------

struct GetMoneyRow {
    const char* name;
    const char* box;
    const char* money;
};

// Unlike a Text read in the same style, GetMoney keeps outer blanks: "␣1,234␣" gives "␣1234␣",
// where Text would give "1,234".
const GetMoneyRow kGetMoney[] = {
    {"Negative", "-1,234.00", "-1234.00"},
    {"Millions", "1,234,567.50", "1234567.50"},
    {"NotTrimmed", "␣1,234␣", "␣1234␣"},
    {"Empty", "", ""},
};

class GetMoney : public ::testing::TestWithParam<GetMoneyRow> {};

TEST_P(GetMoney, DropsOnlyTheCommas) {
    Form form;
    configure(form, Setup::Money2);
    form.show(GetParam().box);
    EXPECT_EQ(shown(form.control.GetMoney()), GetParam().money);
    EXPECT_TRUE(form.host.messages().empty());
}

INSTANTIATE_TEST_SUITE_P(MoneyStyle, GetMoney, ::testing::ValuesIn(kGetMoney), rowName<GetMoneyRow>);

struct RefusalRow {
    const char* name;
    Setup setup;
};

const RefusalRow kGetMoneyRefusals[] = {
    {"Numeric", Setup::NumericMask}, {"SingleLine", Setup::SingleLine}, {"MultiLine", Setup::MultiLine},
    {"Date", Setup::DateSlash},     {"UnknownStyle", Setup::Unknown},
};

class GetMoneyRefusal : public ::testing::TestWithParam<RefusalRow> {};

// The box holds text with a comma that GetMoney could have stripped, so an empty result proves the
// refusal and not merely an empty box.
TEST_P(GetMoneyRefusal, ShowsTheMessageAndReturnsEmpty) {
    Form form;
    configure(form, GetParam().setup);
    form.show("1,234");
    EXPECT_EQ(form.control.GetMoney(), u"");
    // An ASSERT and not an EXPECT, because the next lines index the first message and must not run
    // when there is none.
    ASSERT_EQ(form.host.messages().size(), 1u);
    EXPECT_EQ(form.host.messages()[0].prompt, kModeRefusal);
    EXPECT_EQ(form.host.messages()[0].caption, u"Tamlor");
    EXPECT_EQ(form.state(), "|1,234");
    EXPECT_TRUE(form.events().empty());
}

INSTANTIATE_TEST_SUITE_P(OtherStyles, GetMoneyRefusal, ::testing::ValuesIn(kGetMoneyRefusals),
                         rowName<RefusalRow>);

// --- GetLength ----------------------------------------------------------------------------------

struct GetLengthRow {
    const char* name;
    Setup setup;
    const char* box;
    int32_t bytes;       // without an argument
    int32_t characters;  // with bMode true
};

// A Hangul syllable counts as two bytes and a Latin letter or digit as one: "한글12" is 2 + 2 + 1 +
// 1 = 6 bytes but 4 characters. Blanks, commas and separators count too, so a blank date is 4 + 1
// + 2 + 1 + 2 = 10.
const GetLengthRow kGetLength[] = {
    {"HangulAndLatin", Setup::SingleLine, "가a", 3, 2},
    {"Empty", Setup::SingleLine, "", 0, 0},
    {"BlanksCount", Setup::SingleLine, "␣a␣", 3, 3},
    {"MoneyText", Setup::Money2, "1,234.00", 8, 8},
    {"DateBlank", Setup::DateSlash, "␣␣␣␣/␣␣/␣␣", 10, 10},
    {"HangulInNumeric", Setup::NumericNoMask, "한글12", 6, 4},
};

class GetLength : public ::testing::TestWithParam<GetLengthRow> {};

TEST_P(GetLength, BytesByDefaultCharactersOnRequest) {
    const GetLengthRow& row = GetParam();
    Form form;
    configure(form, row.setup);
    form.show(row.box);
    EXPECT_EQ(form.control.GetLength(), row.bytes);
    EXPECT_EQ(form.control.GetLength(false), row.bytes);
    EXPECT_EQ(form.control.GetLength(true), row.characters);
}

INSTANTIATE_TEST_SUITE_P(Styles, GetLength, ::testing::ValuesIn(kGetLength), rowName<GetLengthRow>);

// --- SetDate ------------------------------------------------------------------------------------

struct SetDateRow {
    const char* name;
    Setup setup;
    Date value;
    const char* after;
};

// A Date counts days from 1899/12/30, with the time of day as its fraction. Below zero the
// fraction still runs forward within the day, so the day is found by cutting toward zero: -1.25 is
// 6:00 on day -1, 1899/12/29, where rounding down would give the 28th. For the same reason the
// first day of year 100 minus 0.5 is noon of that day and still in range.
const SetDateRow kSetDates[] = {
    {"TenthOfApril", Setup::DateSlash, dateSerial({2002, 4, 10}), "2002/04/10"},
    {"TimeOfDayIgnored", Setup::DateSlash, dateSerial({2002, 4, 10}) + 0.999, "2002/04/10"},
    {"Hyphen", kDateHyphen, dateSerial({2002, 4, 10}), "2002-04-10"},
    {"EmptySeparator", Setup::DateNoSeparator, dateSerial({2002, 4, 10}), "20020410"},
    {"FirstDayOfYear100", Setup::DateSlash, dateSerial({100, 1, 1}), "0100/01/01"},
    {"NoonOfFirstDayOfYear100", Setup::DateSlash, dateSerial({100, 1, 1}) - 0.5, "0100/01/01"},
    {"LastDayOfYear9999", Setup::DateSlash, dateSerial({9999, 12, 31}) + 0.75, "9999/12/31"},
    {"MorningBeforeTheEpoch", Setup::DateSlash, -1.25, "1899/12/29"},
    {"Epoch", Setup::DateSlash, 0, "1899/12/30"},
};

class SetDate : public ::testing::TestWithParam<SetDateRow> {};

TEST_P(SetDate, WritesTheDayInTheLayout) {
    Form form;
    configure(form, GetParam().setup);
    form.control.SetDate(GetParam().value);
    EXPECT_EQ(shown(form.box().Text()), GetParam().after);
    EXPECT_EQ(form.events(), std::vector<std::string>{"Change"});
}

INSTANTIATE_TEST_SUITE_P(DateStyle, SetDate, ::testing::ValuesIn(kSetDates), rowName<SetDateRow>);

struct SetDateOutOfRangeRow {
    const char* name;
    Date value;
};

// Taking 1.75 from the first day of year 100 cuts to the day before it, just outside the range.
// The last three values fit no integer type, so the range must be checked before any conversion,
// and in a way that NaN fails, since it compares false with every bound.
const SetDateOutOfRangeRow kSetDatesOutOfRange[] = {
    {"LastDayOfYear99", dateSerial({99, 12, 31})},
    {"EveningOfLastDayOfYear99", dateSerial({100, 1, 1}) - 1.75},
    {"FirstDayOfYear10000", dateSerial({10000, 1, 1})},
    {"Huge", 1e300},
    {"NotANumber", std::numeric_limits<double>::quiet_NaN()},
    {"MinusInfinity", -std::numeric_limits<double>::infinity()},
};

class SetDateOutOfRange : public ::testing::TestWithParam<SetDateOutOfRangeRow> {};

TEST_P(SetDateOutOfRange, RefusedWithoutWriting) {
    Form form;
    configure(form, Setup::DateSlash);
    // The caret stands inside the text so that a write or a caret move would show in the state
    // compared below.
    form.show("2002/04|/10");
    try {
        form.control.SetDate(GetParam().value);
        FAIL() << "no error";
    } catch (const Error& error) {
        // In a date field a bad value is an error for the calling code and shows no message; the
        // message is kept for the wrong style.
        EXPECT_EQ(error.kind(), ErrorKind::InvalidArgument);
    }
    EXPECT_EQ(form.state(), "2002/04|/10");
    EXPECT_TRUE(form.events().empty());
    EXPECT_TRUE(form.host.messages().empty());
}

INSTANTIATE_TEST_SUITE_P(DateStyle, SetDateOutOfRange, ::testing::ValuesIn(kSetDatesOutOfRange),
                         rowName<SetDateOutOfRangeRow>);

const RefusalRow kSetDateRefusals[] = {
    {"Numeric", Setup::NumericMask},     {"Money", Setup::Money2},
    {"SingleLine", Setup::SingleLine}, {"MultiLine", Setup::MultiLine},
    {"UnknownStyle", Setup::Unknown},
};

class SetDateRefusal : public ::testing::TestWithParam<RefusalRow> {};

TEST_P(SetDateRefusal, ShowsTheMessageAndWritesNothing) {
    Form form;
    configure(form, GetParam().setup);
    form.show("12|34");
    // The date itself is valid, so the style alone causes the refusal.
    form.control.SetDate(dateSerial({2002, 4, 10}));
    ASSERT_EQ(form.host.messages().size(), 1u);
    EXPECT_EQ(form.host.messages()[0].prompt, kModeRefusal);
    EXPECT_EQ(form.state(), "12|34");
    EXPECT_TRUE(form.events().empty());
}

INSTANTIATE_TEST_SUITE_P(OtherStyles, SetDateRefusal, ::testing::ValuesIn(kSetDateRefusals),
                         rowName<RefusalRow>);

// The style is checked before the value: NaN raises InvalidArgument in a date field, but in a
// money field it gets only the message and no error.
TEST(SetDateRefusal, EvenAnOutOfRangeValueOnlyShowsTheMessage) {
    Form form;
    configure(form, Setup::Money2);
    form.show("1.00");
    EXPECT_NO_THROW(form.control.SetDate(std::numeric_limits<double>::quiet_NaN()));
    EXPECT_EQ(form.host.messages().size(), 1u);
    EXPECT_EQ(form.state(), "|1.00");
}

}  // namespace
