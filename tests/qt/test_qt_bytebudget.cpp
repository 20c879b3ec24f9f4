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
#include "tamlor/value/Error.h"

using namespace tamlor;
using namespace tamlor::testing;

namespace {

class QtBudgetTable : public ::testing::TestWithParam<BudgetRow> {};

TEST_P(QtBudgetTable, TypingStaysWithinTheBudget) {
    const BudgetRow& row = GetParam();
    const CodePageScope codePage(row.codePage);

    Form headlessForm;
    prepareBudget(headlessForm, row);
    playKeys(headlessForm.box(), row.keys);

    QtForm form;
    form.configure(row.style, row.mask);
    form.focusField();
    form.show(row.before);
    form.keys(row.typedEarlier);
    form.field().setMaxBytes(row.maxBytes);
    form.clearLog();
    form.keys(row.keys);

    EXPECT_EQ(form.state(), row.after);
    EXPECT_EQ(form.screen(), row.after);
    EXPECT_EQ(heardKeys(form.events()), row.heard);
    EXPECT_EQ(withoutModifierKeys(form.events()), headlessForm.events());
    EXPECT_EQ(form.errors(), std::vector<std::string>{});
}

INSTANTIATE_TEST_SUITE_P(Qt, QtBudgetTable, ::testing::ValuesIn(kBudgetRows), rowName<BudgetRow>);

class QtBudgetPaste : public ::testing::TestWithParam<BudgetPasteRow> {};

TEST_P(QtBudgetPaste, KeepsTheLongestFrontThatFits) {
    const BudgetPasteRow& row = GetParam();
    const CodePageScope codePage(row.codePage);

    QtForm form;
    form.configure(row.style);
    form.field().setMaxBytes(row.maxBytes);
    form.focusField();
    form.show(row.before);
    QGuiApplication::clipboard()->setText(QString::fromStdU16String(u16(row.pasted)));
    form.keys("{C-V}");

    EXPECT_EQ(form.state(), row.after);
    EXPECT_EQ(form.screen(), row.after);
    EXPECT_EQ(heardKeys(form.events()), "^V");
    EXPECT_EQ(form.errors(), std::vector<std::string>{});
}

INSTANTIATE_TEST_SUITE_P(Qt, QtBudgetPaste, ::testing::ValuesIn(kBudgetPasteRows), rowName<BudgetPasteRow>);

// --- Input methods --------------------------------------------------------------------------------

// One input-method event: the text it commits and the composition it then shows.
struct ImeEvent {
    const char* commit;
    const char* preedit;
};

struct CompositionRow {
    const char* name;
    int16_t maxBytes;
    const char* before;
    std::vector<ImeEvent> events;
    const char* after;
    const char* composing;  // what the box shows of the composition at the end
    const char* heard;
};

void PrintTo(const CompositionRow& row, std::ostream* out) { *out << row.name; }

class QtBudgetComposition : public ::testing::TestWithParam<CompositionRow> {};

// A commit is typed like keys and held to the budget; a composition goes on only while the
// budget has room for a double-byte character, and is ended uncommitted otherwise.
TEST_P(QtBudgetComposition, NeverShowsASyllableTheFieldWillNotKeep) {
    const CompositionRow& row = GetParam();
    QtForm form;
    form.configure(esSingleLineText);
    form.field().setMaxBytes(row.maxBytes);
    form.focusField();
    form.show(row.before);

    for (const ImeEvent& event : row.events) form.commit(event.commit, event.preedit);

    EXPECT_EQ(form.state(), row.after);
    EXPECT_EQ(form.screen(), row.after);
    EXPECT_EQ(form.box().shownComposition().toStdString(), row.composing);
    EXPECT_EQ(heardKeys(form.events()), row.heard);
    EXPECT_EQ(form.errors(), std::vector<std::string>{});
}

const CompositionRow kCompositions[] = {
    {"ComposingWithRoomForASyllable", 6, "ab가|", {{"", "ㅎ"}, {"", "하"}}, "ab가|", "하", ""},
    {"TheSyllableCommittedIntoTheLastTwoBytes", 6, "ab가|", {{"", "ㅎ"}, {"", "한"}, {"한", ""}}, "ab가한|", "", "한"},
    {"NoCompositionWithOneByteLeft", 5, "ab가|", {{"", "ㅎ"}}, "ab가|", "", ""},
    {"NoCompositionInAFullText", 4, "ab가|", {{"", "ㅎ"}}, "ab가|", "", ""},
    // The commit takes the last two bytes; the next syllable's composition is ended at once.
    {"ACommitThatFillsTheBudgetEndsTheNextComposition", 6, "ab가|", {{"한", "ㄱ"}}, "ab가한|", "", "한"},
    {"ACommitThatDoesNotFitIsRefused", 5, "ab가|", {{"한", ""}}, "ab가|", "", "✗"},
    {"ASelectionFreesRoomForAComposition", 4, "ab[가]", {{"", "ㅎ"}, {"한", ""}}, "ab한|", "", "한"},
    {"NoBudgetComposesFreely", 0, "ab가|", {{"한", "ㄱ"}}, "ab가한|", "ㄱ", "한"},
    // A commit of what the code page cannot write is refused however much room is left.
    {"ACommitOfAnEmojiIsRefused", 10, "ab|", {{"😀", ""}}, "ab|", "", "✗✗"},
    {"ACommitOutsideTheCodePageIsRefusedAndTheRestKept", 10, "ab|", {{"가ก나", ""}}, "ab가나|", "", "가✗나"},
};
INSTANTIATE_TEST_SUITE_P(Qt, QtBudgetComposition, ::testing::ValuesIn(kCompositions), rowName<CompositionRow>);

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
