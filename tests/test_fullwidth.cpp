// Full-width digits and signs in the styles of digits, typed and pasted, on the headless runtime.
#include <gtest/gtest.h>

#include <span>

#include "support/ControlFixture.h"
#include "support/FullWidthRows.h"

using namespace tamlor;
using namespace tamlor::testing;

namespace {

class FullWidthTable : public ::testing::TestWithParam<FullWidthRow> {};

TEST_P(FullWidthTable, IsTakenAsTheAsciiCharacter) {
    const FullWidthRow& row = GetParam();
    Form form;
    prepareFullWidth(form, row);
    playKeys(form.box(), fullWidthScript(row));

    EXPECT_EQ(form.state(), row.after);
    EXPECT_EQ(heardKeys(form.events()), row.heard);
}

INSTANTIATE_TEST_SUITE_P(Headless, FullWidthTable, ::testing::ValuesIn(kFullWidthRows), rowName<FullWidthRow>);

// A host that hears the ASCII code may change it like any: in a locked style it has no effect.
TEST(FullWidth, TheHostHearsTheAsciiCodeInItsOwnVariable) {
    Form form;
    configure(form, Setup::NumericMask);
    form.show("|␣␣␣-␣␣␣␣");
    int16_t heard = 0;
    form.surface.onEvent(evKeyPress, [&](std::span<Variant> args) { heard = int16_t(args[0].toInteger()); });
    form.box().type(u'７');
    EXPECT_EQ(heard, int16_t(u'7'));
    EXPECT_EQ(form.state(), "7|␣␣-␣␣␣␣");
}

}  // namespace
