// Ctrl+Backspace and Ctrl+Delete, as real keys sent to the Qt Quick window: the shared table of
// support/WordKeyRows.h, with the events the headless host hears for the same keys.
#include <gtest/gtest.h>

#include "QuickFormFixture.h"
#include "support/ControlFixture.h"
#include "support/TablePlayers.h"
#include "support/WordKeyRows.h"

using namespace tamlor;
using namespace tamlor::testing;

namespace {

class QuickWordKeys : public ::testing::TestWithParam<WordKeyRow> {};

TEST_P(QuickWordKeys, DeleteAsTheStyleDeletes) { playWordKeyRow<QuickForm>(GetParam()); }

INSTANTIATE_TEST_SUITE_P(Rows, QuickWordKeys, ::testing::ValuesIn(kWordKeyRows), rowName<WordKeyRow>);

}  // namespace
