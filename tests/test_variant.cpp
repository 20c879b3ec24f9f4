// Variant conversions as hosts expect them, and the error numbers hosts see.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "platform/Error.h"
#include "platform/Variant.h"
#include "support/ControlFixture.h"

using namespace tamlor;
using namespace tamlor::testing;

namespace {

enum class To { Integer, Long, Boolean, String };

struct ConversionRow {
    const char* name;
    Variant input;
    To target;
    std::string expected;  // the value as text, "True"/"False", "\"text\"", or "error 6"
};

std::string convert(const Variant& input, To target) {
    try {
        switch (target) {
        case To::Integer: return std::to_string(input.toInteger());
        case To::Long: return std::to_string(input.toLong());
        case To::Boolean: return input.toBoolean() ? "True" : "False";
        case To::String: return "\"" + u8(input.toString()) + "\"";
        }
    } catch (const Error& error) {
        return "error " + std::to_string(error.number());
    }
    return "?";
}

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
};

class VariantConversion : public ::testing::TestWithParam<ConversionRow> {};

TEST_P(VariantConversion, ConvertsAsHostsExpect) {
    const ConversionRow& row = GetParam();
    EXPECT_EQ(convert(row.input, row.target), row.expected);
}

INSTANTIATE_TEST_SUITE_P(Rows, VariantConversion, ::testing::ValuesIn(kConversions),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(Variant, TrueIsStoredAsMinusOne) {
    EXPECT_EQ(Variant::boolean(true).toDouble(), -1);
    EXPECT_EQ(Variant::boolean(false).toDouble(), 0);
    EXPECT_EQ(Variant::boolean(true).kind(), Variant::Kind::Boolean);
}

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
        EXPECT_NE(std::string(error.what()).find("(" + std::to_string(row.number) + "): why"),
                  std::string::npos)
            << error.what();
    }
}

}  // namespace
