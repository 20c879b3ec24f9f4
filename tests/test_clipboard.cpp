// Copy, cut and select-all on the headless runtime: the keys, the menu and the host's say. The
// table is shared with the Qt widget's run (support/ClipboardTables.h).
#include <gtest/gtest.h>

#include "support/ClipboardTables.h"
#include "support/ControlFixture.h"

using namespace tamlor;
using namespace tamlor::testing;
using MenuEntry = tamlor::headless::HeadlessTextBox::MenuEntry;

namespace {

using Events = std::vector<std::string>;

void prepare(Form& form, const Setup& setup, const char* before) {
    configure(form, setup);
    form.box().gainFocus();
    form.show(before);
    form.host.setClipboard(u16(kOldClipboard));
}

class ClipboardTable : public ::testing::TestWithParam<ClipboardRow> {};

TEST_P(ClipboardTable, TheKeysLeaveTheBoxAndTheClipboardAsTheRowSays) {
    const ClipboardRow& row = GetParam();
    Form form;
    prepare(form, row.setup, row.before);
    std::vector<int> heard;
    form.surface.onEvent(evKeyPress, [&](std::span<Variant> args) {
        heard.push_back(args[0].toInteger());
        if (row.hostCancels) args[0] = Variant::integer(0);
    });

    playKeys(form.box(), row.keys);

    EXPECT_EQ(form.state(), row.after);
    EXPECT_EQ(shown(form.host.clipboard()), shown(u16(row.clipboard)));
    EXPECT_EQ(heard, row.keyPresses);
}

INSTANTIATE_TEST_SUITE_P(Text, ClipboardTable, ::testing::ValuesIn(kTextClipboardRows), rowName<ClipboardRow>);
INSTANTIATE_TEST_SUITE_P(Numeric, ClipboardTable, ::testing::ValuesIn(kNumericClipboardRows),
                         rowName<ClipboardRow>);
INSTANTIATE_TEST_SUITE_P(Money, ClipboardTable, ::testing::ValuesIn(kMoneyClipboardRows), rowName<ClipboardRow>);
INSTANTIATE_TEST_SUITE_P(Date, ClipboardTable, ::testing::ValuesIn(kDateClipboardRows), rowName<ClipboardRow>);

// --- What the host hears ----------------------------------------------------------------------------

// The host hears the command's code after its key went down, and a cut's Change events before
// the KeyUp: the money style writes twice (the cut, the regrouping), as a key does.
TEST(ClipboardEvents, ACutIsHeardAsItsCodeThenItsChanges) {
    Form form;
    prepare(form, Setup::Money2, "1,[23]4.50");
    form.box().type(24);
    EXPECT_EQ(form.events(), (Events{"KeyDown(88,2)", "KeyPress(24)", "Change", "Change", "KeyUp(88,2)"}));

    prepare(form, Setup::DateSlash, "[2016/04/10]");
    form.box().press(headless::vk::Delete, headless::kShiftMask);
    EXPECT_EQ(form.events(), (Events{"KeyDown(46,1)", "KeyPress(24)", "Change", "KeyUp(46,1)"}));
}

TEST(ClipboardEvents, CopyAndSelectAllChangeNoText) {
    Form form;
    prepare(form, Setup::NumericMask, "12|3-4567");
    form.box().type(1);
    form.box().press(headless::vk::Insert, headless::kCtrlMask);
    EXPECT_EQ(form.events(), (Events{"KeyDown(65,2)", "KeyPress(1)", "KeyUp(65,2)", "KeyDown(45,2)", "KeyPress(3)",
                                     "KeyUp(45,2)"}));
    EXPECT_EQ(form.host.clipboard(), u"123-4567");
    EXPECT_FALSE(form.box().menuEntryEnabled(MenuEntry::Undo)) << "no step to undo";
}

// A host may use the code's KeyPress to do something else; what it leaves besides 0 lets the
// command go on, as for a paste.
TEST(ClipboardEvents, AnotherCodeLetsTheCommandGoOn) {
    Form form;
    prepare(form, Setup::DateSlash, "2016/[04]/10");
    form.surface.onEvent(evKeyPress, [](std::span<Variant> args) { args[0] = Variant::integer('x'); });
    form.box().type(24);
    EXPECT_EQ(form.state(), "2016/|␣␣/10");
    EXPECT_EQ(form.host.clipboard(), u"04");
}

// --- The menu -----------------------------------------------------------------------------------------

struct MenuRow {
    const char* name;
    Setup setup;
    const char* before;
    MenuEntry entry;
    const char* after;
    const char* clipboard;
    int code;  // the code the host hears
};

void PrintTo(const MenuRow& row, std::ostream* out) { *out << row.name; }

const MenuRow kMenuRows[] = {
    {"TextCut", Setup::SingleLine, "a[bc]d", MenuEntry::Cut, "a|d", "bc", 24},
    {"NumericCut", Setup::NumericMask, "[123]-4567", MenuEntry::Cut, "|␣␣␣-4567", "123", 24},
    {"MoneyCopy", Setup::Money2, "[1,234.50]", MenuEntry::Copy, "[1,234.50]", "1,234.50", 3},
    {"MoneyCut", Setup::Money2, "1,[23]4.50", MenuEntry::Cut, "1|4.50", "23", 24},
    {"DateCut", Setup::DateSlash, "2016/04/[10]", MenuEntry::Cut, "2016/04/|␣␣", "10", 24},
    {"DateSelectAll", Setup::DateSlash, "2016/|04/10", MenuEntry::SelectAll, "[2016/04/10]", kOldClipboard, 1},
};

class ClipboardMenu : public ::testing::TestWithParam<MenuRow> {};

TEST_P(ClipboardMenu, TheEntryDoesWhatItsKeyDoes) {
    const MenuRow& row = GetParam();
    Form form;
    prepare(form, row.setup, row.before);
    ASSERT_TRUE(form.box().menuEntryEnabled(row.entry));
    form.box().chooseFromMenu(row.entry);
    EXPECT_EQ(form.state(), row.after);
    EXPECT_EQ(shown(form.host.clipboard()), shown(u16(row.clipboard)));
    EXPECT_EQ(keyPressCodes(form.events()), std::vector<int>{row.code});
}

INSTANTIATE_TEST_SUITE_P(Entries, ClipboardMenu, ::testing::ValuesIn(kMenuRows), rowName<MenuRow>);

TEST(ClipboardMenu, CutAndCopyAreOfferedWithASelectionInEveryStyleSelectAllWithText) {
    for (const tamlor::testing::Setup& setup : {tamlor::testing::Setup::SingleLine, tamlor::testing::Setup::NumericMask,
                                                  tamlor::testing::Setup::Money2, tamlor::testing::Setup::DateSlash}) {
        Form form;
        prepare(form, setup, "|");
        EXPECT_FALSE(form.box().menuEntryEnabled(MenuEntry::Cut));
        EXPECT_FALSE(form.box().menuEntryEnabled(MenuEntry::Copy));
        EXPECT_FALSE(form.box().menuEntryEnabled(MenuEntry::SelectAll));
        form.show("[12]");
        EXPECT_TRUE(form.box().menuEntryEnabled(MenuEntry::Cut)) << setup.style;
        EXPECT_TRUE(form.box().menuEntryEnabled(MenuEntry::Copy)) << setup.style;
        EXPECT_TRUE(form.box().menuEntryEnabled(MenuEntry::SelectAll)) << setup.style;
    }
}

// --- After a cut ----------------------------------------------------------------------------------------

// The blank date is the date style's empty value: Text reads it as the two separators.
TEST(ClipboardCut, AWholeDateCutReadsAsTheBlankDate) {
    Form form;
    prepare(form, Setup::DateSlash, "[2016/04/10]");
    form.box().type(24);
    EXPECT_EQ(form.control.Text(), u"/  /");
    form.box().loseFocus();
    EXPECT_EQ(form.state(), "|␣␣␣␣/␣␣/␣␣") << "leaving the field keeps the blank date";
}

// Leaving the field gives a cut amount its final form, as after backspace.
TEST(ClipboardCut, AWholeAmountCutBecomesZeroOnLeaving) {
    Form form;
    prepare(form, Setup::Money2, "[1,234.50]");
    form.box().type(24);
    form.box().loseFocus();
    EXPECT_EQ(form.control.Text(), u"0.00");
}

TEST(ClipboardCut, CutAndPasteMoveDigitsBetweenFields) {
    Form from, to;
    prepare(from, kPhone, "010-[1234]-5678");
    prepare(to, Setup::NumericMask, "|␣␣␣-␣␣␣␣");
    from.box().type(24);
    to.host.setClipboard(from.host.clipboard());
    to.box().type(22);
    EXPECT_EQ(from.state(), "010-|␣␣␣␣-5678");
    EXPECT_EQ(to.state(), "123-4|␣␣␣");
}

}  // namespace
