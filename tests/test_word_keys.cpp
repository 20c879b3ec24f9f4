// Ctrl+Backspace and Ctrl+Delete by the headless user: the shared table of support/WordKeyRows.h.
#include <gtest/gtest.h>

#include "support/ControlFixture.h"
#include "support/WordKeyRows.h"

using namespace tamlor;
using namespace tamlor::testing;

namespace {

class WordKeys : public ::testing::TestWithParam<WordKeyRow> {};

TEST_P(WordKeys, DeleteAsTheStyleDeletes) {
    const WordKeyRow& row = GetParam();
    Form form;
    prepareWordKeys(form, row);
    playKeys(form.box(), row.keys);
    EXPECT_EQ(form.state(), row.after);
}

INSTANTIATE_TEST_SUITE_P(Rows, WordKeys, ::testing::ValuesIn(kWordKeyRows), rowName<WordKeyRow>);

}  // namespace
