// Ctrl+Backspace and Ctrl+Delete, as real keys on the widget: the shared table of
// support/WordKeyRows.h, with the events the headless host hears for the same keys.
#include <gtest/gtest.h>

#include "QtFormFixture.h"
#include "support/ControlFixture.h"
#include "support/TablePlayers.h"
#include "support/WordKeyRows.h"

using namespace tamlor;
using namespace tamlor::testing;

namespace {

class QtWordKeys : public ::testing::TestWithParam<WordKeyRow> {};

TEST_P(QtWordKeys, DeleteAsTheStyleDeletes) { playWordKeyRow<QtForm>(GetParam()); }

INSTANTIATE_TEST_SUITE_P(Rows, QtWordKeys, ::testing::ValuesIn(kWordKeyRows), rowName<WordKeyRow>);

// The host hears Ctrl+Backspace as 127 before the word goes; a handler that leaves 0 keeps it.
TEST(QtWordKeysHeard, AHandlerMayRefuseTheWordDeletion) {
    QtForm form;
    form.configure(esSingleLineText);
    form.focusField();
    form.show("ab␣cd|");
    QObject::connect(&form.field(), &qt::Tolvek::KeyPress, [](qint16& keyAscii) {
        if (keyAscii == 127) keyAscii = 0;
    });
    form.keys("{C-BS}");
    EXPECT_EQ(form.state(), "ab␣cd|");
    const std::vector<std::string> heard = withoutModifierKeys(form.events());
    EXPECT_EQ(heard, (std::vector<std::string>{"KeyDown(8,2)", "KeyPress(127)", "KeyUp(8,2)"}));
}

}  // namespace
