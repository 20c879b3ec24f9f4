// Full-width digits and signs on the real widget: the table of support/FullWidthRows.h played by
// Qt key events and by the headless user beside it; the widget shows the row's result and the
// host hears what the headless host heard.
#include <gtest/gtest.h>

#include <QClipboard>
#include <QGuiApplication>

#include "QtFormFixture.h"
#include "support/ControlFixture.h"
#include "support/FullWidthRows.h"
#include "support/TablePlayers.h"
#include "tamlor/value/DateSerial.h"

using namespace tamlor;
using namespace tamlor::testing;

namespace {

class QtFullWidthTable : public ::testing::TestWithParam<FullWidthRow> {};

TEST_P(QtFullWidthTable, IsTakenAsTheAsciiCharacter) { playFullWidthRow<QtForm>(GetParam()); }

INSTANTIATE_TEST_SUITE_P(Qt, QtFullWidthTable, ::testing::ValuesIn(kFullWidthRows), rowName<FullWidthRow>);

// A full-width input method commits its digits: in the styles of digits they are typed as ASCII.
TEST(QtFullWidth, AnInputMethodsCommitIsTakenAsAscii) {
    QtForm form;
    form.configure(esNumeric, "###-####");
    form.focusField();
    form.show("|␣␣␣-␣␣␣␣");
    form.commit("１２３４");
    EXPECT_EQ(form.state(), "123-4|␣␣␣");
    EXPECT_EQ(heardKeys(form.events()), "1234");
}

}  // namespace
