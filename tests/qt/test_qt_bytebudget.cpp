// The byte budget on the real widget: the budget table played by Qt key events, and by the
// headless user beside it; the widget must show the row's result, and the host hear what the
// headless host heard.
#include <gtest/gtest.h>

#include <QMetaProperty>

#include "QtFormFixture.h"
#include "support/ByteBudgetRows.h"
#include "support/ControlFixture.h"
#include "tamlor/platform/Error.h"

using namespace tamlor;
using namespace tamlor::testing;

namespace {

class QtBudgetTable : public ::testing::TestWithParam<BudgetRow> {};

TEST_P(QtBudgetTable, TypingStaysWithinTheBudget) {
    const BudgetRow& row = GetParam();
    const CodePageScope codePage(row.codePage);

    Form headlessForm;
    configureBudget(headlessForm, row);
    headlessForm.show(row.before);
    playKeys(headlessForm.box(), row.keys);

    QtForm form;
    form.configure(row.style, row.mask);
    form.field().setMaxBytes(row.maxBytes);
    form.focusField();
    form.show(row.before);
    form.keys(row.keys);

    EXPECT_EQ(form.state(), row.after);
    EXPECT_EQ(form.screen(), row.after);
    EXPECT_EQ(heardKeys(form.events()), row.heard);
    EXPECT_EQ(withoutModifierKeys(form.events()), headlessForm.events());
    EXPECT_EQ(form.errors(), std::vector<std::string>{});
}

INSTANTIATE_TEST_SUITE_P(Qt, QtBudgetTable, ::testing::ValuesIn(kBudgetRows), rowName<BudgetRow>);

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
