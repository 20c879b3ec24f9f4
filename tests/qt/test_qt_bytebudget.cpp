// The byte budget on the real widget: the budget table played by Qt key events, and by the
// headless user beside it; the widget must show the row's result, and the host hear what the
// headless host heard.
#include <gtest/gtest.h>

#include <QClipboard>
#include <QGuiApplication>
#include <QMetaProperty>

#include "QtFormFixture.h"
#include "support/ByteBudgetRows.h"
#include "support/ControlFixture.h"
#include "support/TablePlayers.h"
#include "tamlor/value/Error.h"

using namespace tamlor;
using namespace tamlor::testing;

namespace {

class QtBudgetTable : public ::testing::TestWithParam<BudgetRow> {};

TEST_P(QtBudgetTable, TypingStaysWithinTheBudget) { playBudgetRow<QtForm>(GetParam()); }

INSTANTIATE_TEST_SUITE_P(Qt, QtBudgetTable, ::testing::ValuesIn(kBudgetRows), rowName<BudgetRow>);

class QtBudgetPaste : public ::testing::TestWithParam<BudgetPasteRow> {};

TEST_P(QtBudgetPaste, KeepsTheLongestFrontThatFits) { playBudgetPasteRow<QtForm>(GetParam()); }

INSTANTIATE_TEST_SUITE_P(Qt, QtBudgetPaste, ::testing::ValuesIn(kBudgetPasteRows), rowName<BudgetPasteRow>);

// --- Input methods --------------------------------------------------------------------------------

class QtBudgetComposition : public ::testing::TestWithParam<CompositionRow> {};

TEST_P(QtBudgetComposition, NeverShowsASyllableTheFieldWillNotKeep) { playCompositionRow<QtForm>(GetParam()); }

INSTANTIATE_TEST_SUITE_P(Qt, QtBudgetComposition, ::testing::ValuesIn(kCompositionRows), rowName<CompositionRow>);

// After a composition was ended for want of room, a letter that fits can still be typed.
TEST(QtBudgetComposition, ALetterStillGoesInWhereASyllableCannot) {
    QtForm form;
    form.configure(esSingleLineText);
    form.field().setMaxBytes(5);
    form.focusField();
    form.show("ab가|");
    form.commit("", "ㅎ");
    form.keys("c");
    EXPECT_EQ(form.state(), "ab가c|");
    EXPECT_TRUE(form.box().shownComposition().isEmpty());
}

// A designer shows the budget and a form file keeps it.
TEST(QtBudgetProperty, IsDesignableAndStoredAndRefusesANegativeValue) {
    QtForm form;
    qt::Tolvek& field = form.field();
    const QMetaObject& meta = *field.metaObject();
    const QMetaProperty property = meta.property(meta.indexOfProperty("MaxBytes"));
    ASSERT_TRUE(property.isValid());
    EXPECT_TRUE(property.isDesignable());
    EXPECT_TRUE(property.isStored());

    const size_t before = form.errors().size();
    ASSERT_TRUE(field.setProperty("MaxBytes", 40));
    EXPECT_EQ(field.property("MaxBytes").toInt(), 40);
    field.setProperty("MaxBytes", -1);
    ASSERT_EQ(form.errors().size(), before + 1);
    EXPECT_NE(form.errors().back().find("(380)"), std::string::npos) << form.errors().back();
    EXPECT_EQ(field.MaxBytes(), 40);
    EXPECT_THROW(field.setMaxBytes(-1), Error);
    EXPECT_THROW(field.setMaxBytes(40000), Error);  // beyond a 16-bit integer
    EXPECT_EQ(field.MaxBytes(), 40);
}

}  // namespace
