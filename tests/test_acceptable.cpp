// Whether a field holds a whole value of its style, and whether it is blank: what a form asks
// before it takes the value (the browser's form field, Qt's hasAcceptableInput).
#include <gtest/gtest.h>

#include "support/ControlFixture.h"

using namespace tamlor;
using namespace tamlor::testing;

namespace {

struct AcceptableRow {
    const char* name;
    friend void PrintTo(const AcceptableRow& row, std::ostream* os) { *os << row.name; }
    Setup setup;
    const char* shown;  // the box's text, ␣ for a blank
    bool acceptable;
    bool blank;
};

const Setup kDateDash{esDate, "", 0, "-"};

const AcceptableRow kRows[] = {
    {"TextIsWhole", Setup::SingleLine, "abc", true, false},
    {"EmptyTextIsBlank", Setup::SingleLine, "", true, true},
    {"MaskFilled", Setup::NumericMask, "123-4567", true, false},
    {"MaskWithABlankPlace", Setup::NumericMask, "123-45␣7", false, false},
    {"MaskShorterThanItsPlaces", Setup::NumericMask, "123-45", false, false},
    {"MaskAllBlank", Setup::NumericMask, "␣␣␣-␣␣␣␣", false, true},
    {"SideBySideLiteralsFilled", kPhoneMask, "(123)␣45-67890", true, false},
    {"NoMaskTakesAnything", Setup::NumericNoMask, "12␣", true, false},
    {"AmountIsWhole", Setup::Money2, "1,234.50", true, false},
    {"AmountZeroIsNoBlank", Setup::Money2, "0.00", true, false},
    {"AmountWithoutIntegerDigitsIsBlank", Setup::Money2, ".00", true, true},
    {"DateWhole", kDateDash, "2024-05-17", true, false},
    {"DateWithABlank", kDateDash, "2024-05-1␣", false, false},
    {"DateThatIsNoDay", kDateDash, "2024-02-30", false, false},
    {"DateLeapDay", kDateDash, "2024-02-29", true, false},
    {"DateBeforeTheCalendar", kDateDash, "1000-01-01", false, false},
    {"DateFirstDayOfTheCalendar", kDateDash, "1753-01-01", true, false},
    {"DateBlank", kDateDash, "␣␣␣␣-␣␣-␣␣", false, true},
};

class Acceptable : public ::testing::TestWithParam<AcceptableRow> {};

TEST_P(Acceptable, TellsWholeAndBlank) {
    const AcceptableRow& row = GetParam();
    Form form;
    configure(form, row.setup);
    form.show(std::string(row.shown) + "|");
    EXPECT_EQ(form.control.hasAcceptableInput(), row.acceptable);
    EXPECT_EQ(form.control.isBlank(), row.blank);
}

INSTANTIATE_TEST_SUITE_P(Rows, Acceptable, ::testing::ValuesIn(kRows),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
