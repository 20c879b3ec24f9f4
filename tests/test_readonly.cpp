// ReadOnly on the headless runtime: the view mode refuses every edit of the user's and keeps
// everything else. The table of edit paths is shared with the Qt widget (support/ReadOnlyRows.h).
#include <gtest/gtest.h>

#include "support/ControlFixture.h"
#include "support/ReadOnlyRows.h"
#include "tamlor/value/DateSerial.h"

using namespace tamlor;
using namespace tamlor::testing;
using MenuEntry = tamlor::headless::HeadlessTextBox::MenuEntry;

namespace {

void prepareReadOnly(Form& form, const Setup& setup, const char* before) {
    configure(form, setup);
    form.control.setReadOnly(true);
    form.box().gainFocus();
    form.show(before);
    form.host.setClipboard(u16(kReadOnlyClipboard));
    form.clearLog();
}

class ReadOnlyTable : public ::testing::TestWithParam<ReadOnlyRow> {};

TEST_P(ReadOnlyTable, NoEditOfTheUsersChangesTheText) {
    const ReadOnlyRow& row = GetParam();
    Form form;
    prepareReadOnly(form, row.setup, row.before);

    playKeys(form.box(), row.script);

    EXPECT_EQ(u8(form.box().Text()), u8(parseCaretText(row.before).text));
    EXPECT_EQ(keyPressCodes(form.events()), row.keyPresses);
    for (const std::string& event : form.events()) EXPECT_NE(event, "Change");
    EXPECT_EQ(form.host.clipboard(), u16(kReadOnlyClipboard)) << "nothing was cut";
}

INSTANTIATE_TEST_SUITE_P(EditPaths, ReadOnlyTable, ::testing::ValuesIn(kReadOnlyRows), rowName<ReadOnlyRow>);

TEST(ReadOnly, IsOffForANewControlAndReadsBackAsWritten) {
    Form form;
    form.control.InitProperties();
    EXPECT_FALSE(form.control.ReadOnly());
    form.control.setReadOnly(true);
    EXPECT_TRUE(form.control.ReadOnly());
    form.control.setReadOnly(false);
    EXPECT_FALSE(form.control.ReadOnly());
}

// Turned off again, the field edits as before in every style: the box's lock is the style's.
TEST(ReadOnly, TurnedOffTheStyleEditsAgain) {
    struct Case {
        tamlor::testing::Setup setup;
        const char* before;
        const char* script;
        const char* after;
    };
    const Case cases[] = {
        {tamlor::testing::Setup::SingleLine, "ab|", "x", "abx|"},
        {tamlor::testing::Setup::NumericMask, "|␣␣␣-␣␣␣␣", "12", "12|␣-␣␣␣␣"},
        {tamlor::testing::Setup::Money2, "1,2|34.00", "5", "12,5|34.00"},
        {kDateDash, "|2024-05-17", "1", "1|024-05-17"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.before);
        Form form;
        configure(form, c.setup);
        form.control.setReadOnly(true);
        form.control.setReadOnly(false);
        form.box().gainFocus();
        form.show(c.before);
        playKeys(form.box(), c.script);
        EXPECT_EQ(form.state(), c.after);
    }
}

// The EditStyle write unlocks the text styles' box; a read-only field keeps it locked.
TEST(ReadOnly, OutlivesAStyleChange) {
    Form form;
    configure(form, Setup::Money2);
    form.control.setReadOnly(true);
    form.control.setEditStyle(esSingleLineText);
    form.box().gainFocus();
    form.show("ab|");
    playKeys(form.box(), "x{Del}{C-V}");
    EXPECT_EQ(form.state(), "ab|");
    EXPECT_TRUE(form.box().Locked());
}

TEST(ReadOnly, WritesByCodeStillChangeTheText) {
    Form form;
    configure(form, Setup::Money2);
    form.control.setReadOnly(true);
    form.control.setText(u"1234.5");
    EXPECT_EQ(u8(form.box().Text()), "1,234.50");

    configure(form, kDateDash);
    form.control.setReadOnly(true);
    form.control.SetDate(dateSerial({2024, 5, 17}));
    EXPECT_EQ(u8(form.box().Text()), "2024-05-17");
    form.control.setSelStart(0);
    form.control.setSelLength(4);
    form.control.setSelText(u"2025");
    EXPECT_EQ(u8(form.box().Text()), "2025-05-17");
}

// The focus, the selection and copy work as in an editable field.
TEST(ReadOnly, SelectsAndCopies) {
    Form form;
    configure(form, Setup::Money2);
    form.control.setText(u"1234.5");
    form.control.setReadOnly(true);
    form.box().gainFocus();
    EXPECT_EQ(form.state(), "[1,234.50]");
    playKeys(form.box(), "{Home}{S-Right}{S-Right}{S-Right}{C-C}");
    EXPECT_EQ(form.state(), "[1,2]34.50");
    EXPECT_EQ(form.host.clipboard(), u"1,2");
    EXPECT_EQ(keyPressCodes(form.events()), std::vector<int>{3});
}

// The steps made before stay: read-only refuses them, editable again they undo.
TEST(ReadOnly, RefusesUndoWithoutForgettingTheSteps) {
    Form form;
    configure(form, Setup::SingleLine);
    form.box().gainFocus();
    form.show("ab|");
    playKeys(form.box(), "c");
    form.control.setReadOnly(true);
    EXPECT_FALSE(form.box().menuEntryEnabled(MenuEntry::Undo));
    playKeys(form.box(), "{C-Z}");
    EXPECT_EQ(form.state(), "abc|");

    form.control.setReadOnly(false);
    playKeys(form.box(), "{C-Z}");
    EXPECT_EQ(u8(form.box().Text()), "ab");
}

// The edit menu offers what a read-only field does: copy, and no entry that edits.
TEST(ReadOnly, TheMenuOffersOnlyCopy) {
    Form form;
    configure(form, Setup::SingleLine);
    form.control.setReadOnly(true);
    form.box().gainFocus();
    form.show("a[bc]");
    form.host.setClipboard(u"77");
    EXPECT_TRUE(form.box().menuEntryEnabled(MenuEntry::Copy));
    EXPECT_FALSE(form.box().menuEntryEnabled(MenuEntry::Cut));
    EXPECT_FALSE(form.box().menuEntryEnabled(MenuEntry::Delete));
    EXPECT_FALSE(form.box().menuEntryEnabled(MenuEntry::Paste));
    form.box().chooseFromMenu(MenuEntry::Paste);
    form.box().chooseFromMenu(MenuEntry::Cut);
    EXPECT_EQ(form.state(), "a[bc]");
}

// The focus leaving gives an amount its final form in an editable field, not in a read-only one.
TEST(ReadOnly, TheFocusLeavingKeepsTheText) {
    Form form;
    configure(form, Setup::Money2);
    form.control.setReadOnly(true);
    form.box().gainFocus();
    form.show("12|34");
    playKeys(form.box(), "{Out}");
    EXPECT_EQ(u8(form.box().Text()), "1234");
}

}  // namespace
