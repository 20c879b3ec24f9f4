// Undo and redo on the headless runtime: one step per user edit, restored through the box, and
// forgotten at every write by code. The table is shared with the Qt widget's run
// (support/EditTables.h).
#include <gtest/gtest.h>

#include "support/ControlFixture.h"
#include "support/EditTables.h"
#include "tamlor/savedform/MemoryPropertyBag.h"
#include "tamlor/value/DateSerial.h"

using namespace tamlor;
using namespace tamlor::testing;
using MenuEntry = tamlor::headless::HeadlessTextBox::MenuEntry;

namespace {

using Events = std::vector<std::string>;

void prepare(Form& form, const Setup& setup, const char* before) {
    configure(form, setup);
    form.box().gainFocus();
    form.show(before);
}

class UndoTable : public ::testing::TestWithParam<UndoRow> {};

TEST_P(UndoTable, TheKeysLeaveTheBoxAsTheRowSays) {
    const UndoRow& row = GetParam();
    Form form;
    prepare(form, row.setup, row.before);
    form.host.setClipboard(u16(row.clipboard));
    playKeys(form.box(), row.keys);
    EXPECT_EQ(form.state(), row.after);
}

INSTANTIATE_TEST_SUITE_P(Sequences, UndoTable, ::testing::ValuesIn(kUndoRows), rowName<UndoRow>);

// --- What the host hears --------------------------------------------------------------------------

// A money key writes the box twice; its undo writes it once.
TEST(Undo, TheHostHearsKeyPress26AndOneChange) {
    Form form;
    prepare(form, Setup::Money2, "1,2|34.00");
    form.box().type(u'7');
    form.clearLog();
    form.box().type(26);
    EXPECT_EQ(form.state(), "1,2|34.00");
    EXPECT_EQ(form.events(), (Events{"KeyDown(90,2)", "KeyPress(26)", "Change", "KeyUp(90,2)"}));
    form.clearLog();
    form.box().type(25);
    EXPECT_EQ(form.state(), "12,7|34.00");
    EXPECT_EQ(form.events(), (Events{"KeyDown(89,2)", "KeyPress(25)", "Change", "KeyUp(89,2)"}));
}

TEST(Undo, ZeroForTheKeyCancelsUndoAndRedo) {
    Form form;
    prepare(form, Setup::SingleLine, "ab|");
    form.box().typeText(u"cd");
    form.box().type(26);  // undoes the d
    form.surface.onEvent(evKeyPress, [](std::span<Variant> args) {
        if (args[0].toInteger() == 26 || args[0].toInteger() == 25) args[0] = Variant::integer(0);
    });
    form.box().type(26);
    EXPECT_EQ(form.state(), "abc|");
    form.box().type(25);
    EXPECT_EQ(form.state(), "abc|");
    form.box().chooseFromMenu(MenuEntry::Redo);
    EXPECT_EQ(form.state(), "abc|");
    EXPECT_TRUE(form.box().menuEntryEnabled(MenuEntry::Undo));
    EXPECT_TRUE(form.box().menuEntryEnabled(MenuEntry::Redo));
}

TEST(Undo, TheMenuOffersUndoAndRedoOnlyWhenTheyCanAct) {
    Form form;
    prepare(form, Setup::NumericMask, "|␣␣␣-␣␣␣␣");
    auto offered = [&] {
        return std::pair{form.box().menuEntryEnabled(MenuEntry::Undo), form.box().menuEntryEnabled(MenuEntry::Redo)};
    };
    EXPECT_EQ(offered(), std::pair(false, false));
    form.box().type(u'a');  // swallowed: no step
    EXPECT_EQ(offered(), std::pair(false, false));
    form.box().type(u'1');
    EXPECT_EQ(offered(), std::pair(true, false));
    form.clearLog();
    form.box().chooseFromMenu(MenuEntry::Undo);
    EXPECT_EQ(form.events(), (Events{"KeyPress(26)", "Change"}));
    EXPECT_EQ(offered(), std::pair(false, true));
    form.box().chooseFromMenu(MenuEntry::Redo);
    EXPECT_EQ(form.state(), "1|␣␣-␣␣␣␣");
    EXPECT_EQ(offered(), std::pair(true, false));
    form.control.setText(u"1234567");
    EXPECT_EQ(offered(), std::pair(false, false));
}

// --- Writes by code -----------------------------------------------------------------------------------

struct CodeWriteRow {
    const char* name;
    Setup setup;
    const char* before;
    std::function<void(Form&)> write;
};

void PrintTo(const CodeWriteRow& row, std::ostream* out) { *out << row.name; }

const CodeWriteRow kCodeWrites[] = {
    {"Text", Setup::SingleLine, "ab|", [](Form& f) { f.control.setText(u"xyz"); }},
    {"TextOfTheSameValue", Setup::SingleLine, "ab|", [](Form& f) { f.control.setText(f.control.Text()); }},
    {"SelText", Setup::SingleLine, "ab|", [](Form& f) { f.control.setSelText(u"!"); }},
    {"EditStyleToATextStyle", Setup::SingleLine, "ab|", [](Form& f) { f.control.setEditStyle(esMultiLineText); }},
    {"Mask", Setup::NumericMask, "|␣␣␣-␣␣␣␣", [](Form& f) { f.control.setMask(u"##-##"); }},
    {"DecPlace", Setup::Money2, "[0.00]", [](Form& f) { f.control.setDecPlace(1); }},
    {"Align", Setup::NumericMask, "|␣␣␣-␣␣␣␣", [](Form& f) { f.control.setAlign(eaRight); }},
    {"Separator", Setup::DateSlash, "|␣␣␣␣/␣␣/␣␣", [](Form& f) { f.control.setSeparator(u"-"); }},
    {"SetDate", Setup::DateSlash, "|␣␣␣␣/␣␣/␣␣", [](Form& f) { f.control.SetDate(dateSerial({2020, 1, 2})); }},
    {"TextThroughDispatch", Setup::SingleLine, "ab|",
     [](Form& f) {
         Variant value[] = {Variant::string(u"xyz")};
         f.control.Invoke(f.control.GetIDOfName(u"Text"), InvokeKind::PropertyPut, value);
     }},
    {"Load", Setup::SingleLine, "ab|",
     [](Form& f) {
         MemoryPropertyBag bag;
         f.control.WriteProperties(bag);
         f.control.ReadProperties(bag);
     }},
    {"TheBoxsTextWrittenDirectly", Setup::SingleLine, "ab|", [](Form& f) { f.box().setText(u"xyz"); }},
    // The budget changes no text, but it is a write by code all the same.
    {"MaxBytes", Setup::SingleLine, "ab|", [](Form& f) { f.control.setMaxBytes(1); }},
    {"MaxBytesThroughDispatch", Setup::SingleLine, "ab|",
     [](Form& f) { PutPropertyByName(f.control, u"MaxBytes", Variant::integer(3)); }},
};

class UndoAfterCodeWrite : public ::testing::TestWithParam<CodeWriteRow> {};

TEST_P(UndoAfterCodeWrite, AWriteByCodeForgetsEveryStep) {
    const CodeWriteRow& row = GetParam();
    Form form;
    prepare(form, row.setup, row.before);
    form.box().typeText(u"12");
    form.box().type(26);
    row.write(form);
    const std::string written = form.state();

    EXPECT_FALSE(form.box().menuEntryEnabled(MenuEntry::Undo));
    EXPECT_FALSE(form.box().menuEntryEnabled(MenuEntry::Redo));
    form.box().type(26);
    form.box().type(25);
    EXPECT_EQ(form.state(), written);
}

INSTANTIATE_TEST_SUITE_P(Writes, UndoAfterCodeWrite, ::testing::ValuesIn(kCodeWrites), rowName<CodeWriteRow>);

TEST(Undo, MovingTheCaretByCodeKeepsTheSteps) {
    Form form;
    prepare(form, Setup::SingleLine, "ab|");
    form.box().type(u'c');
    form.control.setSelStart(0);
    form.control.setSelLength(1);
    form.box().type(26);
    EXPECT_EQ(form.state(), "ab|");
}

// The host's KeyPress handler writes Text: the steps before go, and the key's own edit on the
// written text is a step.
// A caret written between the CR and the LF of a line break stands in front of the CR: typing
// there keeps the break whole, and undo and redo give back whole breaks and carets outside them.
TEST(Undo, ACaretWrittenInsideALineBreakTypesAndUndoesOutsideIt) {
    Form form;
    configure(form, Setup::MultiLine);
    form.control.setText(u"a\r\nb");
    form.control.setSelStart(2);
    EXPECT_EQ(form.control.SelStart(), 1);
    form.box().type(u'x');
    EXPECT_EQ(form.state(), "ax|\r\nb");
    form.control.setSelStart(3);
    form.control.setSelLength(1);
    EXPECT_EQ(form.state(), "ax[\r\n]b");
    form.box().type(u'y');
    EXPECT_EQ(form.state(), "axy|b");
    form.box().type(26);
    EXPECT_EQ(form.state(), "ax[\r\n]b");
    form.box().type(26);
    EXPECT_EQ(form.state(), "a|\r\nb");
    form.box().type(25);
    EXPECT_EQ(form.state(), "ax|\r\nb");
}

TEST(Undo, AWriteByTheHostInsideAKeyStartsTheHistoryAfresh) {
    Form form;
    prepare(form, Setup::SingleLine, "ab|");
    form.box().type(u'c');
    form.surface.onEvent(evKeyPress, [&](std::span<Variant> args) {
        if (args[0].toInteger() == 'd') form.control.setText(u"zz");
    });
    form.box().type(u'd');
    EXPECT_EQ(form.state(), "d|zz");
    form.box().type(26);
    EXPECT_EQ(form.state(), "|zz");
    form.box().type(26);
    EXPECT_EQ(form.state(), "|zz");
}

// The host's KeyPress handler moves the focus on (as a form that goes to the next field does):
// the character still goes in, and every step stays.
TEST(Undo, AHostThatMovesTheFocusInKeyPressKeepsTheSteps) {
    Form form;
    prepare(form, Setup::SingleLine, "|");
    form.surface.onEvent(evKeyPress, [&](std::span<Variant> args) {
        if (args[0].toInteger() == 'c') form.box().loseFocus();
    });
    form.box().typeText(u"abc");
    EXPECT_EQ(form.state(), "abc|");
    form.box().gainFocus();
    form.box().type(26);
    EXPECT_EQ(form.state(), "ab|");
    form.box().type(26);
    EXPECT_EQ(form.state(), "a|");
}

// A Change handler that writes by code while an undo restores the text takes the box over.
TEST(Undo, AWriteByCodeDuringTheRestoreWins) {
    Form form;
    prepare(form, Setup::SingleLine, "ab|");
    form.box().typeText(u"cd");
    bool writing = false;
    form.surface.onEvent(evChange, [&](std::span<Variant>) {
        if (writing) return;
        writing = true;
        form.control.setText(u"host");
        writing = false;
    });
    form.box().type(26);
    EXPECT_EQ(form.state(), "|host");
    EXPECT_FALSE(form.box().menuEntryEnabled(MenuEntry::Undo));
    EXPECT_FALSE(form.box().menuEntryEnabled(MenuEntry::Redo));
}

// A long text keeps only what each step changed; undoing every step gives the start back.
TEST(Undo, EveryStepOfALongSessionUndoneAndRedone) {
    Form form;
    prepare(form, Setup::MultiLine, "|");
    const std::u16string typed = u"첫 줄\r다음 줄, 그리고 끝";
    form.box().typeText(typed);
    const std::string full = form.state();
    for (size_t i = 0; i < typed.size(); ++i) form.box().type(26);
    EXPECT_EQ(form.state(), "|");
    for (size_t i = 0; i < typed.size(); ++i) form.box().type(25);
    EXPECT_EQ(form.state(), full);
}

}  // namespace
