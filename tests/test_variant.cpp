// Variant conversions as hosts expect them, and the error numbers hosts see.
#include <gtest/gtest.h>

#include <charconv>
#include <clocale>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <limits>
#include <string>

#include "tamlor/value/Error.h"
#include "tamlor/value/Variant.h"
#include "support/ControlFixture.h"

using namespace tamlor;
using namespace tamlor::testing;

namespace {

// Each check turns an outcome into text, so that a converted value and a thrown Error compare by
// the same string equality. Table rows carry an input and its expected text; convert calls the
// conversion that a To value selects, while the date texts go from text to date and back to text.
// One test runs conversions while CommaDecimalLocale holds the process in a comma locale, and
// restores the old one as it leaves. The remaining tests look at the stored number of a Boolean,
// at equality across kinds, and at the number and message of an Error.
enum class To { Integer, Long, Boolean, String, Double, Date };

struct ConversionRow {
    const char* name;
    Variant input;
    To target;
    std::string expected;  // the value as text, "True"/"False", "\"text\"", or "error 6"
    // GoogleTest finds this by argument-dependent lookup and prints the row's name in a failure,
    // where it would otherwise dump the bytes of the struct.
    friend void PrintTo(const ConversionRow& row, std::ostream* out) { *out << row.name; }
};

// Without a format, to_chars writes the shortest text that reads back as the same double, whatever
// the locale, so 2958465.75 stays "2958465.75". It adds no terminating null, so the returned end
// pointer bounds the string; 40 characters hold any double in this form.
std::string number(double value) {
    char text[40];
    return std::string(text, std::to_chars(text, text + sizeof text, value).ptr);
}

// Only Error becomes a result; any other exception leaves this function and fails the test that
// called it.
std::string convert(const Variant& input, To target) {
    try {
        switch (target) {
        case To::Integer: return std::to_string(input.toInteger());
        case To::Long: return std::to_string(input.toLong());
        case To::Boolean: return input.toBoolean() ? "True" : "False";
        // The quotes set text apart from numbers and keep an empty string visible: Empty gives two
        // quotes here, but a plain 0 as an Integer.
        case To::String: return "\"" + u8(input.toString()) + "\"";
        case To::Double: return number(input.toDouble());
        case To::Date: return number(input.toDate());
        }
    } catch (const Error& error) {
        return "error " + std::to_string(error.number());
    }
    // Reached only when target holds none of the enumerators. No row expects "?", so such a case
    // would show as a failure.
    return "?";
}

// Error 13 means the input is no number at all ("12a"), error 6 that it is one but does not fit
// ("40000" is above 32767). Dates count days from 1899-12-30, so 2.5 is noon on 1900-01-01. Below
// zero the fraction still counts forward in its day: -657434.5 is noon of the first day and stays
// in range, and -1.9999999 is the end of 1899-12-29, which rounds to 1899-12-30. At
// 2958465.9999999 there is no next day to round to, so 23:59:59 stays.
const ConversionRow kConversions[] = {
    {"IntegerKeepsItsLargest", Variant::longValue(32767), To::Integer, "32767"},
    {"IntegerOverflowsAbove", Variant::longValue(32768), To::Integer, "error 6"},
    {"IntegerOverflowsBelow", Variant::longValue(-32769), To::Integer, "error 6"},
    {"IntegerFromNumericText", Variant::string(u" 12 "), To::Integer, "12"},
    {"IntegerFromSignedText", Variant::string(u"-7"), To::Integer, "-7"},
    {"IntegerFromTextOutOfRange", Variant::string(u"40000"), To::Integer, "error 6"},
    {"IntegerFromNoNumber", Variant::string(u"12a"), To::Integer, "error 13"},
    {"IntegerFromEmptyText", Variant::string(u""), To::Integer, "error 13"},
    {"IntegerFromEmpty", Variant(), To::Integer, "0"},
    {"IntegerFromTrueIsMinusOne", Variant::boolean(true), To::Integer, "-1"},
    {"IntegerRoundsHalfDownToEven", Variant::doubleValue(2.5), To::Integer, "2"},
    {"IntegerRoundsHalfUpToEven", Variant::doubleValue(3.5), To::Integer, "4"},
    {"LongFromExponentText", Variant::string(u"1e3"), To::Long, "1000"},
    {"LongOverflows", Variant::doubleValue(2147483648.0), To::Long, "error 6"},
    {"LongFromTextOverflows", Variant::string(u"99999999999"), To::Long, "error 6"},
    {"LongFromTrueIsMinusOne", Variant::boolean(true), To::Long, "-1"},
    {"LongFromEmpty", Variant(), To::Long, "0"},
    {"BooleanFromZero", Variant::integer(0), To::Boolean, "False"},
    {"BooleanFromAnyOtherNumber", Variant::integer(5), To::Boolean, "True"},
    {"BooleanFromTrueText", Variant::string(u"true"), To::Boolean, "True"},
    {"BooleanFromNumericText", Variant::string(u"0"), To::Boolean, "False"},
    {"BooleanFromNoNumber", Variant::string(u"yes"), To::Boolean, "error 13"},
    {"BooleanFromEmpty", Variant(), To::Boolean, "False"},
    {"StringFromTrue", Variant::boolean(true), To::String, "\"True\""},
    {"StringFromNegativeInteger", Variant::integer(-5), To::String, "\"-5\""},
    {"StringFromEmpty", Variant(), To::String, "\"\""},
    {"StringFromDate", Variant::date(2.5), To::String, "\"1900-01-01 12:00:00\""},
    {"StringFromNegativeZeroIsZero", Variant::doubleValue(-0.0), To::String, "\"0\""},
    {"StringFromFraction", Variant::doubleValue(1.5), To::String, "\"1.5\""},
    {"StringFromLargeDouble", Variant::doubleValue(1e20), To::String, "\"1E+20\""},
    {"DoubleFromText", Variant::string(u"-1.25"), To::Double, "-1.25"},
    {"DoubleFromTextTooLargeOverflows", Variant::string(u"1e999"), To::Double, "error 6"},
    // Dates run from 1 January 100 (-657434) to 31 December 9999 (2958465), whole days and their
    // time; a number or text outside that range is no date.
    {"DateKeepsTheLastDayWithItsTime", Variant::doubleValue(2958465.75), To::Date, "2958465.75"},
    {"DateKeepsTheFirstDayWithItsTime", Variant::doubleValue(-657434.5), To::Date, "-657434.5"},
    {"DateAfterTheLastDayOverflows", Variant::doubleValue(2958466), To::Date, "error 6"},
    {"DateBeforeTheFirstDayOverflows", Variant::doubleValue(-657435), To::Date, "error 6"},
    {"DateFromHugeNumberOverflows", Variant::doubleValue(1e300), To::Date, "error 6"},
    {"DateFromNotANumberOverflows", Variant::doubleValue(std::numeric_limits<double>::quiet_NaN()), To::Date,
     "error 6"},
    {"DateFromNumericTextOutOfRangeOverflows", Variant::string(u"3000000"), To::Date, "error 6"},
    {"StringFromDateOfTheLastDay", Variant::date(2958465), To::String, "\"9999-12-31\""},
    // The time is shown to the nearest second; half a second before midnight is the next day.
    {"StringFromDateJustBeforeMidnight", Variant::date(37356.9999999), To::String, "\"2002-04-11\""},
    {"StringFromDateJustBeforeMidnightBeforeTheEpoch", Variant::date(-1.9999999), To::String,
     "\"1899-12-30\""},
    {"StringFromTheLastSecondThereIs", Variant::date(2958465.9999999), To::String, "\"9999-12-31 23:59:59\""},
    // A Single reads with the seven significant digits it holds, not its binary expansion.
    {"StringFromSingleTenth", Variant::single(0.1f), To::String, "\"0.1\""},
    {"StringFromSingleThird", Variant::single(1.0f / 3), To::String, "\"0.3333333\""},
    {"StringFromSingleWholeOfSevenDigits", Variant::single(9999999.0f), To::String, "\"9999999\""},
    {"StringFromSingleBeyondSevenDigits", Variant::single(16777216.0f), To::String, "\"1.677722E+07\""},
    {"StringFromSingleTiny", Variant::single(1e-10f), To::String, "\"1E-10\""},
    {"StringFromDoubleKeepsFifteenDigits", Variant::doubleValue(1.0 / 3), To::String, "\"0.333333333333333\""},
    {"StringFromDateOutOfRangeOverflows", Variant::date(1e300), To::String, "error 6"},
    {"StringFromDateThatIsNoNumberOverflows", Variant::date(std::numeric_limits<double>::quiet_NaN()),
     To::String, "error 6"},
};

// Needs no state of its own: the base class hands each test its row through GetParam.
class VariantConversion : public ::testing::TestWithParam<ConversionRow> {};

TEST_P(VariantConversion, ConvertsAsHostsExpect) {
    const ConversionRow& row = GetParam();
    EXPECT_EQ(convert(row.input, row.target), row.expected);
}

// The lambda makes the row's name the last part of the test's name. GoogleTest accepts only
// letters, digits and underscores there and no duplicates, so a new row needs a name of its own in
// that form.
INSTANTIATE_TEST_SUITE_P(Rows, VariantConversion, ::testing::ValuesIn(kConversions),
                         [](const auto& info) { return std::string(info.param.name); });

// A date text is a day with an optional time of day from 00:00:00 to 23:59:59; a time outside
// that is no date, however large its fields.
struct DateTextRow {
    const char* name;
    const char16_t* text;
    std::string expected;  // the date as text, or "error N"
    friend void PrintTo(const DateTextRow& row, std::ostream* out) { *out << row.name; }
};

// Fields of the time that are out of range give 13 even when they have twenty digits, whereas a
// year too large gives 6. The large hours and minutes guard the arithmetic: 999999 hours fit an
// int, but as seconds they are 3599996400, above 2147483647. A time of midnight is not shown, so
// "00:00" comes back as the day alone.
const DateTextRow kDateTexts[] = {
    {"DayAlone", u"2002-04-10", "\"2002-04-10\""},
    {"HoursAndMinutes", u"2002-04-10 10:30", "\"2002-04-10 10:30:00\""},
    {"LastSecondOfTheDay", u"2002-04-10 23:59:59", "\"2002-04-10 23:59:59\""},
    {"MidnightIsTheDay", u"2002-04-10 00:00", "\"2002-04-10\""},
    {"TimeBeforeTheEpoch", u"1899-12-29 06:00", "\"1899-12-29 06:00:00\""},
    {"HourOfTwentyFour", u"2002-04-10 24:00", "error 13"},
    {"HourPastTheDay", u"2002-04-10 25:00", "error 13"},
    {"NegativeHour", u"2002-04-10 -5:00", "error 13"},
    {"HoursOfYears", u"2002-04-10 100000:00", "error 13"},
    {"HoursBeyondAnInt", u"2002-04-10 999999:00", "error 13"},
    {"MinutesBeyondAnInt", u"2002-04-10 0:99999999", "error 13"},
    {"MinuteOfSixty", u"2002-04-10 10:60", "error 13"},
    {"NegativeMinute", u"2002-04-10 10:-1", "error 13"},
    {"SecondOfSixty", u"2002-04-10 10:00:60", "error 13"},
    {"SecondsOfTwentyDigits", u"2002-04-10 0:0:99999999999999999999", "error 13"},
    {"DayThatDoesNotExist", u"2002-02-30", "error 13"},
    {"YearOfTwentyDigits", u"99999999999999999999-01-01", "error 6"},
};

class DateText : public ::testing::TestWithParam<DateTextRow> {};

TEST_P(DateText, IsADateOrRefused) {
    const DateTextRow& row = GetParam();
    std::string got;
    // The whole round trip sits in the try, so an Error from reading the text or from writing the
    // date back counts as the row's result.
    try {
        got = "\"" + u8(Variant::date(Variant::string(row.text).toDate()).toString()) + "\"";
    } catch (const Error& error) {
        got = "error " + std::to_string(error.number());
    }
    EXPECT_EQ(got, row.expected);
}

INSTANTIATE_TEST_SUITE_P(Rows, DateText, ::testing::ValuesIn(kDateTexts),
                         [](const auto& info) { return std::string(info.param.name); });

// A toolkit applies the user's locale when the application starts; under a locale whose decimal
// separator is a comma, numbers in texts still use the point.
class CommaDecimalLocale {
public:
    // A null locale only asks for the current name. It is copied at once into a string, because a
    // later setlocale call may overwrite the storage it returns, and it must be read before select
    // changes the locale.
    CommaDecimalLocale() : previous_(std::setlocale(LC_NUMERIC, nullptr)) {
        if (!select()) {
            // The system has the locale's sources but not the compiled locale: compile it for the test.
            const std::filesystem::path folder = std::filesystem::path(::testing::TempDir()) / "tamlor-locales";
            // The overload with an error code does not throw. If the folder cannot be made, no
            // locale gets compiled and active() ends up false.
            std::error_code ignored;
            std::filesystem::create_directories(folder, ignored);
            const std::string command =
                "localedef -i de_DE -f UTF-8 '" + (folder / "de_DE.UTF-8").string() + "' >/dev/null 2>&1";
            // A locale compiled by an earlier run is used again. The exit status is not looked at,
            // since the separator read at the end decides whether the attempt worked.
            if (!std::filesystem::exists(folder / "de_DE.UTF-8" / "LC_NUMERIC")) {
                [[maybe_unused]] const int status = std::system(command.c_str());
            }
            ::setenv("LOCPATH", folder.c_str(), 1);
            // Tells the destructor that LOCPATH was set here. The variable has to be in place
            // before the second select, as the C library searches that folder when it loads a
            // locale.
            setLocalePath_ = true;
            select();
        }
        // Asks the locale now in force for its separator instead of relying on select's result, so
        // a locale that loads but writes a point counts as inactive.
        active_ = std::string(std::localeconv()->decimal_point) == ",";
    }
    // Puts the process-wide locale back for the tests that run later in the same process.
    ~CommaDecimalLocale() {
        std::setlocale(LC_NUMERIC, previous_.c_str());
        if (setLocalePath_) ::unsetenv("LOCPATH");
    }
    bool active() const { return active_; }

private:
    // Tries several spellings because systems name the same locale differently, and stops at the
    // first that loads. A failed setlocale returns null and leaves the locale as it was.
    static bool select() {
        for (const char* name : {"de_DE.UTF-8", "de_DE.utf8", "fr_FR.UTF-8", "fr_FR.utf8"}) {
            if (std::setlocale(LC_NUMERIC, name)) return true;
        }
        return false;
    }
    std::string previous_;
    bool setLocalePath_ = false;
    bool active_ = false;
};

TEST(VariantUnderALocale, NumbersInTextsKeepThePoint) {
    // Lives until the test's end, so the locale is restored on the skip below too, which returns
    // from the test.
    const CommaDecimalLocale comma;
    if (!comma.active()) GTEST_SKIP() << "no locale with a decimal comma on this system";
    EXPECT_EQ(convert(Variant::string(u"1.25"), To::Double), "1.25");
    // A reader that followed the locale would stop at the point and see 3 or no number; 3.5 read
    // whole rounds to the even 4.
    EXPECT_EQ(convert(Variant::string(u"3.5"), To::Integer), "4");
    // The comma is refused even while it is the locale's own separator.
    EXPECT_EQ(convert(Variant::string(u"1,5"), To::Double), "error 13");
    EXPECT_EQ(convert(Variant::doubleValue(1.5), To::String), "\"1.5\"");
    EXPECT_EQ(convert(Variant::single(0.25f), To::String), "\"0.25\"");
}

TEST(Variant, TrueIsStoredAsMinusOne) {
    EXPECT_EQ(Variant::boolean(true).toDouble(), -1);
    EXPECT_EQ(Variant::boolean(false).toDouble(), 0);
    EXPECT_EQ(Variant::boolean(true).kind(), Variant::Kind::Boolean);
}

// Equality compares the kind as well as the value: Integer 1 and Long 1 differ, and so do Empty
// and an empty string, although Empty converts to that same string.
TEST(Variant, EqualityTellsKindsApart) {
    EXPECT_EQ(Variant::integer(1), Variant::integer(1));
    EXPECT_NE(Variant::integer(1), Variant::longValue(1));
    EXPECT_NE(Variant(), Variant::string(u""));
}

TEST(Error, CarriesThePlatformsNumbers) {
    struct Row {
        ErrorKind kind;
        int number;
    };
    const Row rows[] = {{ErrorKind::InvalidArgument, 5},
                        {ErrorKind::Overflow, 6},
                        {ErrorKind::TypeMismatch, 13},
                        {ErrorKind::InvalidPropertyValue, 380},
                        {ErrorKind::CannotCreateObject, 429}};
    for (const Row& row : rows) {
        const Error error(row.kind, "why");
        EXPECT_EQ(error.number(), row.number);
        EXPECT_EQ(error.kind(), row.kind);
        // Looks for the number and reason together, such as "(6): why", and leaves the wording
        // before them free.
        EXPECT_NE(std::string(error.what()).find("(" + std::to_string(row.number) + "): why"),
                  std::string::npos)
            << error.what();
    }
}

}  // namespace
