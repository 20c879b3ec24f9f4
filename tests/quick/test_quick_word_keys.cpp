// Ctrl+Backspace and Ctrl+Delete, as real keys sent to the Qt Quick window: the shared table of
// support/WordKeyRows.h, with the events the headless host hears for the same keys.
#include <gtest/gtest.h>

#include "QuickFormFixture.h"
#include "support/ControlFixture.h"
#include "support/WordKeyRows.h"

using namespace tamlor;
using namespace tamlor::testing;

namespace {

class QuickWordKeys : public ::testing::TestWithParam<WordKeyRow> {};

TEST_P(QuickWordKeys, DeleteAsTheStyleDeletes) {
    const WordKeyRow& row = GetParam();
    Form headless;
    headless.control.setEditStyle(row.style);
    if (row.style == esNumeric) headless.control.setMask(u16(row.mask));
    headless.box().gainFocus();
    headless.show(row.before);
    playKeys(headless.box(), row.keys);

    QuickForm form;
    form.configure(row.style, row.mask);
    form.focusField();
    form.show(row.before);
    form.keys(row.keys);
    EXPECT_EQ(form.state(), row.after);
    EXPECT_EQ(form.screen(), row.after);
    EXPECT_EQ(withoutModifierKeys(form.events()), headless.events());
    EXPECT_EQ(form.errors(), std::vector<std::string>{});
}

INSTANTIATE_TEST_SUITE_P(Rows, QuickWordKeys, ::testing::ValuesIn(kWordKeyRows), rowName<WordKeyRow>);

}  // namespace
