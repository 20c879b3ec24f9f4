// Full-width digits and signs on the real widget: the table of support/FullWidthRows.h played by
// Qt key events and by the headless user beside it; the widget shows the row's result and the
// host hears what the headless host heard.
#include <gtest/gtest.h>

#include <QClipboard>
#include <QGuiApplication>

#include "QtFormFixture.h"
#include "support/ControlFixture.h"
#include "support/FullWidthRows.h"
#include "tamlor/value/DateSerial.h"

using namespace tamlor;
using namespace tamlor::testing;

namespace {

class QtFullWidthTable : public ::testing::TestWithParam<FullWidthRow> {};

TEST_P(QtFullWidthTable, IsTakenAsTheAsciiCharacter) {
    const FullWidthRow& row = GetParam();

    Form headless;
    configure(headless, row.setup);
    headless.box().gainFocus();
    headless.show(row.before);
    if (row.entry == Entry::Pasted) headless.host.setClipboard(u16(row.text));
    playKeys(headless.box(), fullWidthScript(row));

    QtForm form;
    form.host().setNow(dateSerial({2002, 4, 10}));
    applySetup(form.field().control(), row.setup);
    form.focusField();
    form.show(row.before);
    form.clearLog();
    if (row.entry == Entry::Pasted) QGuiApplication::clipboard()->setText(QString::fromStdU16String(u16(row.text)));
    form.keys(fullWidthScript(row));

    EXPECT_EQ(form.state(), row.after);
    EXPECT_EQ(form.screen(), row.after);
    EXPECT_EQ(heardKeys(form.events()), row.heard);
    EXPECT_EQ(withoutModifierKeys(form.events()), headless.events());
    EXPECT_EQ(form.errors(), std::vector<std::string>{});
}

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
