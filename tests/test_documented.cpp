// What docs/reference.md and the README say about typing that no other suite shows by itself:
// the date style checks digits place by place and nothing more, and the control's MaxLength
// limits nothing.
#include <gtest/gtest.h>

#include "support/ControlFixture.h"
#include "support/EditTables.h"

using namespace tamlor;
using namespace tamlor::testing;

namespace {

struct TypedRow {
    const char* name;
    Setup setup;
    const char* before;
    const char* keys;  // the notation of playKeys
    const char* after;
};

void PrintTo(const TypedRow& row, std::ostream* out) { *out << row.name; }

const TypedRow kDocumentedTyping[] = {
    // Month 15 is refused at its second digit; the digits after it go on from that place.
    {"MonthFifteenRefusedTheRestGoesOn", Setup::DateSlash, "|␣␣␣␣/␣␣/␣␣", "20241517", "2024/11/07|"},
    {"MonthFifteenWithHyphens", kDateDash, "|␣␣␣␣-␣␣-␣␣", "20241517", "2024-11-07|"},
    {"MonthAndDayZeroAreTyped", Setup::DateSlash, "|␣␣␣␣/␣␣/␣␣", "20240000", "2024/00/00|"},
    {"AThirtyFirstOfAprilIsTyped", Setup::DateSlash, "|␣␣␣␣/␣␣/␣␣", "20240431", "2024/04/31|"},
    {"AYearBeginningWithThreeIsRefused", Setup::DateSlash, "|␣␣␣␣/␣␣/␣␣", "3", "|␣␣␣␣/␣␣/␣␣"},
    // MaxLength is a stored setting: the field takes more.
    {"MaxLengthDoesNotLimitTyping", Setup::SingleLine, "|", "abcdef", "abcdef|"},
};

class DocumentedTyping : public ::testing::TestWithParam<TypedRow> {};

TEST_P(DocumentedTyping, TheKeysGiveWhatTheReferenceSays) {
    const TypedRow& row = GetParam();
    Form form;
    configure(form, row.setup);
    form.control.setMaxLength(5);
    form.box().gainFocus();
    form.show(row.before);
    playKeys(form.box(), row.keys);
    EXPECT_EQ(form.state(), row.after);
}

INSTANTIATE_TEST_SUITE_P(Rows, DocumentedTyping, ::testing::ValuesIn(kDocumentedTyping), rowName<TypedRow>);

}  // namespace
