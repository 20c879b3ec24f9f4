// The headless text box on its own: the contract every runtime keeps, and the headless user.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "tamlor/runtime/headless/HeadlessHost.h"
#include "tamlor/runtime/headless/HeadlessSurface.h"
#include "tamlor/runtime/headless/HeadlessTextBox.h"
#include "tamlor/value/Error.h"
#include "support/ControlFixture.h"

using namespace tamlor;
using namespace tamlor::headless;
using namespace tamlor::testing;

namespace {

// Records the box's events; Change carries the box as its handler sees it at that moment.
class Recorder : public TextBoxEvents {
public:
    // Registers itself with the box, and the destructor takes the registration back, so the box
    // must outlive the recorder. The tests therefore declare the box first: members and locals are
    // destroyed in reverse order.
    explicit Recorder(HeadlessTextBox& box) : box_(box) { box_.setEvents(this); }
    // Without this the box would keep a pointer to a recorder that is gone.
    ~Recorder() override { box_.setEvents(nullptr); }

    std::vector<std::string> log;
    std::function<void(int16_t& keyAscii)> keyPress;  // plays a handler that may change the code
    std::function<void()> lostFocus;                  // plays a handler that may move the focus

    // Writes text and caret in the notation of the tables, | for the caret and brackets for a
    // selection, so an entry such as "Change a|d" pins down both at the moment of the event.
    void onChange() override { log.push_back("Change " + renderCaretText(box_.Text(), box_.SelStart(), box_.SelLength())); }
    void onClick() override { log.push_back("Click"); }
    void onDblClick() override { log.push_back("DblClick"); }
    void onKeyDown(int16_t& keyCode, int16_t& shift) override { log.push_back(key("KeyDown", keyCode, shift)); }
    void onKeyPress(int16_t& keyAscii) override {
        // Logged before the handler runs, so the log shows the code the box sent and not what the
        // handler made of it.
        log.push_back("KeyPress(" + std::to_string(keyAscii) + ")");
        if (keyPress) keyPress(keyAscii);
    }
    void onKeyUp(int16_t& keyCode, int16_t& shift) override { log.push_back(key("KeyUp", keyCode, shift)); }
    // The first number is the button and the second the shift state. The coordinates are left out
    // of the log, so tests do not depend on them.
    void onMouseDown(int16_t& button, int16_t& shift, float&, float&) override { log.push_back(key("MouseDown", button, shift)); }
    void onMouseMove(int16_t& button, int16_t& shift, float&, float&) override { log.push_back(key("MouseMove", button, shift)); }
    void onMouseUp(int16_t& button, int16_t& shift, float&, float&) override { log.push_back(key("MouseUp", button, shift)); }
    void onGotFocus() override { log.push_back("GotFocus"); }
    void onLostFocus() override {
        // Logged first, so that events the handler causes come after LostFocus in the list.
        log.push_back("LostFocus");
        if (lostFocus) lostFocus();
    }
    // Records the text and does nothing more, so a paste leaves the box as it was. Cut, Undo, Redo
    // and SelectAll behave the same way, which is why their rows end with the text and selection
    // they began with.
    void onPaste(const std::u16string& text) override { log.push_back("Paste " + u8(text)); }
    void onUndo() override { log.push_back("Undo"); }
    void onRedo() override { log.push_back("Redo"); }
    // Copy plays a handler that lets the command go on.
    void onCopy() override {
        log.push_back("Copy");
        // This call is what fills the host's clipboard; the event by itself leaves the copying to
        // its handler.
        box_.Copy();
    }
    void onCut() override { log.push_back("Cut"); }
    void onSelectAll() override { log.push_back("SelectAll"); }

private:
    static std::string key(const char* name, int16_t a, int16_t b) {
        return std::string(name) + "(" + std::to_string(a) + "," + std::to_string(b) + ")";
    }
    HeadlessTextBox& box_;
};

struct Bench {
    // The order of the members counts: the box is built on the host and the recorder on the box,
    // and they are destroyed the other way round.
    HeadlessHost host;
    HeadlessTextBox box{host, TextBoxDesign{}};
    Recorder recorder{box};

    // Puts the box into the state the notation describes: "a[bc]d" gives the text abcd, start 1
    // and length 2. The order is fixed, because setting the text puts the caret at 0 and setting
    // the start empties the selection. The log is cleared last, as setText has added a Change.
    void show(std::string_view notation) {
        const CaretText wanted = parseCaretText(notation);
        box.setText(wanted.text);
        box.setSelStart(wanted.selStart);
        box.setSelLength(wanted.selLength);
        recorder.log.clear();
    }
    std::string state() const { return renderCaretText(box.Text(), box.SelStart(), box.SelLength()); }
};

// --- Code writes -------------------------------------------------------------------------------

struct WriteRow {
    const char* name;
    const char* before;
    std::function<void(HeadlessTextBox&)> write;
    const char* after;
    // The full log the write must leave, in order; an empty list means that nothing may be raised.
    std::vector<std::string> events;
    int error = 0;  // the error number the write fails with, 0 when it succeeds
    friend void PrintTo(const WriteRow& row, std::ostream* out) { *out << row.name; }
};

// A refused write raises error 380 and leaves text, selection and log alone. In "a\r\nb" the CR is
// at 1 and the LF at 2, so position 2 lies inside the break: a start of 2 moves back to 1, while a
// length of 2 from 0 is stretched to 3. With start 2 and length 1 both rules apply, and the break
// is selected whole. Putting x and CR before an LF would leave the caret at 3, inside the new
// break, so it goes to 4.
const WriteRow kWrites[] = {
    {"TextPutsCaretAtZero", "ab[cd]", [](auto& b) { b.setText(u"xyz"); }, "|xyz", {"Change |xyz"}},
    {"TextToEmpty", "ab|", [](auto& b) { b.setText(u""); }, "|", {"Change |"}},
    {"SelStartMovesCaretAndEmptiesSelection", "[abc]", [](auto& b) { b.setSelStart(1); }, "a|bc", {}},
    {"SelStartBeyondEndGoesToEnd", "a|bc", [](auto& b) { b.setSelStart(99); }, "abc|", {}},
    {"NegativeSelStartRefused", "a[bc]", [](auto& b) { b.setSelStart(-1); }, "a[bc]", {}, 380},
    {"SelLengthSelectsFromCaret", "a|bcd", [](auto& b) { b.setSelLength(2); }, "a[bc]d", {}},
    {"SelLengthClampsAtEnd", "a|bc", [](auto& b) { b.setSelLength(99); }, "a[bc]", {}},
    {"SelLengthZeroLeavesCaret", "a[bc]", [](auto& b) { b.setSelLength(0); }, "a|bc", {}},
    {"NegativeSelLengthRefused", "a[bc]", [](auto& b) { b.setSelLength(-1); }, "a[bc]", {}, 380},
    {"SelTextReplacesSelection", "a[bc]d", [](auto& b) { b.setSelText(u"XYZ"); }, "aXYZ|d", {"Change aXYZ|d"}},
    {"SelTextInsertsAtCaret", "ab|", [](auto& b) { b.setSelText(u"c"); }, "abc|", {"Change abc|"}},
    {"EmptySelTextDeletesSelection", "a[bc]d", [](auto& b) { b.setSelText(u""); }, "a|d", {"Change a|d"}},
    {"MaxLengthDoesNotLimitCode", "|",
     [](auto& b) { b.setMaxLength(3); b.setText(u"abcdef"); }, "|abcdef", {"Change |abcdef"}},
    {"LockedDoesNotStopCode", "ab|",
     [](auto& b) { b.setLocked(true); b.setSelText(u"c"); }, "abc|", {"Change abc|"}},
    // No end of the selection stands between CR and LF: a caret goes in front of the CR, the far
    // end of a selection behind the LF.
    {"SelStartInsideALineBreakGoesInFrontOfIt", "|a\r\nb", [](auto& b) { b.setSelStart(2); }, "a|\r\nb", {}},
    {"SelLengthEndingInsideALineBreakTakesItWhole", "|a\r\nb", [](auto& b) { b.setSelLength(2); },
     "[a\r\n]b", {}},
    {"SelectionFromInsideALineBreak", "|a\r\nb",
     [](auto& b) { b.setSelStart(2); b.setSelLength(1); }, "a[\r\n]b", {}},
    {"SelTextEndingInACrBeforeAnLfGoesBehindTheLf", "a|\nb", [](auto& b) { b.setSelText(u"x\r"); },
     "ax\r\n|b", {"Change ax\r\n|b"}},
};

class BoxWrite : public ::testing::TestWithParam<WriteRow> {};

TEST_P(BoxWrite, ChangesTextAndSelectionAsTheContractSays) {
    const WriteRow& row = GetParam();
    Bench bench;
    bench.show(row.before);
    int error = 0;
    // The number of a caught Error is compared after the block, so a row that expects no error
    // fails on an unwanted one as well.
    try {
        row.write(bench.box);
    } catch (const Error& e) {
        error = e.number();
    }
    EXPECT_EQ(error, row.error);
    // Checked after a failure too: a refused write must have changed nothing.
    EXPECT_EQ(bench.state(), row.after);
    EXPECT_EQ(bench.recorder.log, row.events);
}

INSTANTIATE_TEST_SUITE_P(Rows, BoxWrite, ::testing::ValuesIn(kWrites),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(BoxAlignment, TakesZeroToTwoAndRefusesOthers) {
    struct Row {
        int32_t value;
        int32_t after;
        int error;
    };
    // The rows share one box and build on each other: once 2 has been taken, 3 and -1 are refused
    // and must leave it at 2.
    const Row rows[] = {{0, 0, 0}, {1, 1, 0}, {2, 2, 0}, {3, 2, 380}, {-1, 2, 380}};
    Bench bench;
    for (const Row& row : rows) {
        int error = 0;
        try {
            bench.box.setAlignment(row.value);
        } catch (const Error& e) {
            error = e.number();
        }
        EXPECT_EQ(error, row.error) << row.value;
        EXPECT_EQ(bench.box.Alignment(), row.after) << row.value;
    }
}

// A Change handler runs inside the write: it sees the new text, and the write goes on afterwards.
TEST(BoxChange, IsRaisedBeforeTheWriteReturns) {
    HeadlessHost host;
    HeadlessTextBox box(host, TextBoxDesign{});
    // Writes to the box from inside its own Change. The nested write raises Change again, now with
    // the text !ab, which no longer equals ab, so the chain stops after one step.
    struct Reentrant : Recorder {
        using Recorder::Recorder;
        HeadlessTextBox* target = nullptr;
        void onChange() override {
            // Logged before the nested write, which keeps the two entries in the order in which
            // they were raised.
            Recorder::onChange();
            if (target->Text() == u"ab") target->setSelText(u"!");  // a write from inside Change
        }
    } recorder(box);
    // Must be set before the first write, since onChange follows the pointer without a check.
    recorder.target = &box;
    box.setText(u"ab");
    // setText leaves the caret at 0, so the nested SelText goes in front of the text: "|ab"
    // becomes "!|ab".
    EXPECT_EQ(recorder.log, (std::vector<std::string>{"Change |ab", "Change !|ab"}));
    EXPECT_EQ(box.Text(), u"!ab");
}

// --- The headless user -------------------------------------------------------------------------

struct InputRow {
    const char* name;
    const char* before;
    std::function<void(HeadlessTextBox&)> setup;
    std::function<void(HeadlessTextBox&)> input;
    const char* after;
    std::vector<std::string> events;
    friend void PrintTo(const InputRow& row, std::ostream* out) { *out << row.name; }
};

const auto kNoSetup = [](HeadlessTextBox&) {};

// KeyDown and KeyUp show the key code and the shift state, 1 for Shift, 2 for Ctrl and 3 for both;
// KeyPress shows the character. 가 is 44032, which as a signed 16-bit number is 44032 - 65536 =
// -21504. type(24) is Ctrl+X, 24 + 64 = 88 being the key code of X; Cut, Paste and the like raise
// their own event in place of KeyPress. With a limit of 3, Enter after "ab" would need 2 + 2
// characters and is dropped, while replacing one of three fits.
const InputRow kInputs[] = {
    {"TypedCharacterRunsKeyDownKeyPressInsertionKeyUp", "ab|", kNoSetup, [](auto& b) { b.type(u'c'); }, "abc|",
     {"KeyDown(67,0)", "KeyPress(99)", "Change abc|", "KeyUp(67,0)"}},
    {"CapitalCarriesShift", "|", kNoSetup, [](auto& b) { b.type(u'C'); }, "C|",
     {"KeyDown(67,1)", "KeyPress(67)", "Change C|", "KeyUp(67,1)"}},
    {"TypingReplacesSelection", "a[bc]d", kNoSetup, [](auto& b) { b.type(u'x'); }, "ax|d",
     {"KeyDown(88,0)", "KeyPress(120)", "Change ax|d", "KeyUp(88,0)"}},
    {"PeriodReachesKeyUpAs190NotDelete", "1|", kNoSetup, [](auto& b) { b.type(u'.'); }, "1.|",
     {"KeyDown(190,0)", "KeyPress(46)", "Change 1.|", "KeyUp(190,0)"}},
    {"DigitKeyIsItsCode", "|", kNoSetup, [](auto& b) { b.type(u'7'); }, "7|",
     {"KeyDown(55,0)", "KeyPress(55)", "Change 7|", "KeyUp(55,0)"}},
    {"HangulKeepsItsCodeUnitAsSigned", "|", kNoSetup, [](auto& b) { b.type(u'가'); }, "가|",
     {"KeyDown(229,0)", "KeyPress(-21504)", "Change 가|", "KeyUp(229,0)"}},
    {"EnterInsertsCarriageReturnLineFeed", "ab|", kNoSetup, [](auto& b) { b.type(13); }, "ab\r\n|",
     {"KeyDown(13,0)", "KeyPress(13)", "Change ab\r\n|", "KeyUp(13,0)"}},
    {"BackspaceRemovesCharacterBeforeCaret", "ab|c", kNoSetup, [](auto& b) { b.type(8); }, "a|c",
     {"KeyDown(8,0)", "KeyPress(8)", "Change a|c", "KeyUp(8,0)"}},
    {"BackspaceRemovesSelection", "a[bc]d", kNoSetup, [](auto& b) { b.type(8); }, "a|d",
     {"KeyDown(8,0)", "KeyPress(8)", "Change a|d", "KeyUp(8,0)"}},
    {"BackspaceRemovesWholeLineBreak", "ab\r\n|", kNoSetup, [](auto& b) { b.type(8); }, "ab|",
     {"KeyDown(8,0)", "KeyPress(8)", "Change ab|", "KeyUp(8,0)"}},
    {"BackspaceAtStartChangesNothing", "|ab", kNoSetup, [](auto& b) { b.type(8); }, "|ab",
     {"KeyDown(8,0)", "KeyPress(8)", "KeyUp(8,0)"}},
    {"MaxLengthLimitsTyping", "abc|", [](auto& b) { b.setMaxLength(3); }, [](auto& b) { b.type(u'd'); }, "abc|",
     {"KeyDown(68,0)", "KeyPress(100)", "KeyUp(68,0)"}},
    {"MaxLengthCountsLineBreakAsTwo", "ab|", [](auto& b) { b.setMaxLength(3); }, [](auto& b) { b.type(13); }, "ab|",
     {"KeyDown(13,0)", "KeyPress(13)", "KeyUp(13,0)"}},
    {"MaxLengthAllowsReplacingSelection", "a[b]c", [](auto& b) { b.setMaxLength(3); }, [](auto& b) { b.type(u'x'); },
     "ax|c", {"KeyDown(88,0)", "KeyPress(120)", "Change ax|c", "KeyUp(88,0)"}},
    {"LockedDropsTypedCharacter", "ab|", [](auto& b) { b.setLocked(true); }, [](auto& b) { b.type(u'c'); }, "ab|",
     {"KeyDown(67,0)", "KeyPress(99)", "KeyUp(67,0)"}},
    {"DeleteRemovesCharacterAfterCaret", "a|bc", kNoSetup, [](auto& b) { b.press(vk::Delete); }, "a|c",
     {"KeyDown(46,0)", "Change a|c", "KeyUp(46,0)"}},
    {"LockedKeepsTextOnDelete", "a|bc", [](auto& b) { b.setLocked(true); }, [](auto& b) { b.press(vk::Delete); },
     "a|bc", {"KeyDown(46,0)", "KeyUp(46,0)"}},
    {"LeftMovesCaret", "ab|", kNoSetup, [](auto& b) { b.press(vk::Left); }, "a|b", {"KeyDown(37,0)", "KeyUp(37,0)"}},
    {"ShiftHomeExtendsSelection", "ab|c", kNoSetup, [](auto& b) { b.press(vk::Home, kShiftMask); }, "[ab]c",
     {"KeyDown(36,1)", "KeyUp(36,1)"}},
    {"EndMovesToEnd", "|abc", kNoSetup, [](auto& b) { b.press(vk::End); }, "abc|", {"KeyDown(35,0)", "KeyUp(35,0)"}},
    {"HomeGoesToTheStartOfTheLine", "ab\r\ncd|", kNoSetup, [](auto& b) { b.press(vk::Home); }, "ab\r\n|cd",
     {"KeyDown(36,0)", "KeyUp(36,0)"}},
    {"EndGoesToTheEndOfTheLine", "a|b\r\ncd", kNoSetup, [](auto& b) { b.press(vk::End); }, "ab|\r\ncd",
     {"KeyDown(35,0)", "KeyUp(35,0)"}},
    {"ShiftEndOnTheLastLineSelectsItsRest", "ab\r\n|cd", kNoSetup, [](auto& b) { b.press(vk::End, kShiftMask); },
     "ab\r\n[cd]", {"KeyDown(35,1)", "KeyUp(35,1)"}},
    {"LeftStepsOverALineBreak", "ab\r\n|c", kNoSetup, [](auto& b) { b.press(vk::Left); }, "ab|\r\nc",
     {"KeyDown(37,0)", "KeyUp(37,0)"}},
    {"RightStepsOverALineBreak", "ab|\r\nc", kNoSetup, [](auto& b) { b.press(vk::Right); }, "ab\r\n|c",
     {"KeyDown(39,0)", "KeyUp(39,0)"}},
    {"ShiftLeftSelectsALineBreakWhole", "ab\r\n|c", kNoSetup, [](auto& b) { b.press(vk::Left, kShiftMask); },
     "ab[\r\n]c", {"KeyDown(37,1)", "KeyUp(37,1)"}},
    {"ShiftRightAcrossTwoBreaks", "a|\r\n\r\nb", kNoSetup,
     [](auto& b) { b.press(vk::Right, kShiftMask); b.press(vk::Right, kShiftMask); }, "a[\r\n\r\n]b",
     {"KeyDown(39,1)", "KeyUp(39,1)", "KeyDown(39,1)", "KeyUp(39,1)"}},
    // A caret written between CR and LF stands in front of the CR.
    {"LeftFromACaretWrittenInsideALineBreak", "ab\r|\nc", kNoSetup, [](auto& b) { b.press(vk::Left); },
     "a|b\r\nc", {"KeyDown(37,0)", "KeyUp(37,0)"}},
    {"RightFromInsideALineBreakGoesBehindIt", "ab\r|\nc", kNoSetup, [](auto& b) { b.press(vk::Right); },
     "ab\r\n|c", {"KeyDown(39,0)", "KeyUp(39,0)"}},
    {"CtrlXIsACutForTheControl", "a[bc]", kNoSetup, [](auto& b) { b.type(24); }, "a[bc]",
     {"KeyDown(88,2)", "Cut", "KeyUp(88,2)"}},
    {"ShiftDeleteIsACut", "a[bc]", kNoSetup, [](auto& b) { b.press(vk::Delete, kShiftMask); }, "a[bc]",
     {"KeyDown(46,1)", "Cut", "KeyUp(46,1)"}},
    {"CtrlInsertIsACopy", "a[bc]", kNoSetup, [](auto& b) { b.press(vk::Insert, kCtrlMask); }, "a[bc]",
     {"KeyDown(45,2)", "Copy", "KeyUp(45,2)"}},
    {"CtrlVIsAPasteForTheControl", "a|", kNoSetup, [](auto& b) { b.type(22); }, "a|",
     {"KeyDown(86,2)", "Paste ", "KeyUp(86,2)"}},
    {"CtrlZIsAnUndoForTheControl", "a|", kNoSetup, [](auto& b) { b.type(26); }, "a|",
     {"KeyDown(90,2)", "Undo", "KeyUp(90,2)"}},
    {"CtrlYAndCtrlShiftZAreRedos", "a|", kNoSetup, [](auto& b) { b.type(25); b.type(26, kShiftMask); }, "a|",
     {"KeyDown(89,2)", "Redo", "KeyUp(89,2)", "KeyDown(90,3)", "Redo", "KeyUp(90,3)"}},
    {"ShiftInsertIsAPaste", "a|", kNoSetup, [](auto& b) { b.press(vk::Insert, kShiftMask); }, "a|",
     {"KeyDown(45,1)", "Paste ", "KeyUp(45,1)"}},
    {"EscTypesNothing", "ab|", kNoSetup, [](auto& b) { b.type(27); }, "ab|",
     {"KeyDown(27,0)", "KeyPress(27)", "KeyUp(27,0)"}},
    {"CtrlLetterIsItsKeyWithCtrlAndTypesNothing", "ab|", kNoSetup, [](auto& b) { b.type(2); }, "ab|",
     {"KeyDown(66,2)", "KeyPress(2)", "KeyUp(66,2)"}},
    // Ctrl+Backspace and Ctrl+Delete take a word, as in a line edit (support/WordKeyRows.h has
    // the table both runtimes play); a locked box takes Ctrl+Backspace as Backspace.
    {"CtrlBackspaceTakesTheWordBeforeTheCaret", "ab␣cd|", kNoSetup, [](auto& b) { b.type(127); }, "ab␣|",
     {"KeyDown(8,2)", "KeyPress(127)", "Change ab␣|", "KeyUp(8,2)"}},
    {"CtrlDeleteTakesTheWordAfterTheCaret", "|ab␣cd", kNoSetup, [](auto& b) { b.press(vk::Delete, kCtrlMask); },
     "|cd", {"KeyDown(46,2)", "Change |cd", "KeyUp(46,2)"}},
    {"LockedCtrlBackspaceIsABackspace", "ab|", [](auto& b) { b.setLocked(true); }, [](auto& b) { b.type(127); },
     "ab|", {"KeyDown(8,2)", "KeyPress(8)", "KeyUp(8,2)"}},
    {"CtrlAIsASelectAllForTheControl", "a|bc", kNoSetup, [](auto& b) { b.type(1); }, "a|bc",
     {"KeyDown(65,2)", "SelectAll", "KeyUp(65,2)"}},
};

class BoxInput : public ::testing::TestWithParam<InputRow> {};

TEST_P(BoxInput, RunsTheKeyEventsAndTheBoxsOwnAction) {
    const InputRow& row = GetParam();
    Bench bench;
    // Locked and MaxLength can be set first because they do not hold back writes by code (see
    // kWrites), and show() makes such writes. It also clears the log, so events from the setup
    // would not count.
    row.setup(bench.box);
    bench.show(row.before);
    row.input(bench.box);
    EXPECT_EQ(bench.state(), row.after);
    // The list has to match exactly, so an event too many fails just as a missing one does.
    EXPECT_EQ(bench.recorder.log, row.events);
}

INSTANTIATE_TEST_SUITE_P(Rows, BoxInput, ::testing::ValuesIn(kInputs),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(BoxClipboard, PasteHandsTheHostsClipboardToTheControlAndCopyFillsIt) {
    Bench bench;
    bench.host.setClipboard(u"x\r\ny");
    bench.show("a[bc]");
    // Character 22 is Ctrl+V. The recorder just notes the paste, so the selection bc is still
    // there for Ctrl+C, character 3, to copy.
    bench.box.type(22);
    bench.box.type(3);
    EXPECT_EQ(bench.host.clipboard(), u"bc");
    // The menu raises Paste with no key events around it, and hands over bc, which the copy put in
    // place of the earlier clipboard text.
    bench.box.chooseFromMenu(HeadlessTextBox::MenuEntry::Paste);
    EXPECT_EQ(bench.recorder.log, (std::vector<std::string>{"KeyDown(86,2)", "Paste x\r\ny", "KeyUp(86,2)",
                                                            "KeyDown(67,2)", "Copy", "KeyUp(67,2)",
                                                            "Paste bc"}));
    // Neither paste touched the box: inserting the text is left to whoever handles the event, and
    // the recorder does not do it.
    EXPECT_EQ(bench.state(), "a[bc]");
}

TEST(BoxKeyPress, WhatTheHandlerLeavesIsWhatTheBoxInserts) {
    struct Row {
        int16_t left;
        const char* after;
    };
    // A code of 0 drops the typed character, and a changed code takes its place: c is typed and X
    // arrives.
    for (const Row& row : {Row{0, "ab|"}, Row{int16_t(u'X'), "abX|"}}) {
        Bench bench;
        bench.show("ab|");
        // Changes the code through the reference, which the box reads once the handler has
        // returned.
        bench.recorder.keyPress = [&](int16_t& keyAscii) { keyAscii = row.left; };
        bench.box.type(u'c');
        EXPECT_EQ(bench.state(), row.after) << row.left;
    }
}

TEST(BoxFocus, ClickOnBoxWithoutFocusGivesItFirst) {
    Bench bench;
    bench.box.click(10, 5);
    EXPECT_TRUE(bench.box.hasFocus());
    // GotFocus comes before the press, so code that reacts to the focus has run by the time
    // MouseDown arrives.
    EXPECT_EQ(bench.recorder.log,
              (std::vector<std::string>{"GotFocus", "MouseDown(1,0)", "MouseUp(1,0)", "Click"}));
    bench.recorder.log.clear();
    bench.box.click();
    // The box has the focus by now, so GotFocus is not raised again.
    EXPECT_EQ(bench.recorder.log, (std::vector<std::string>{"MouseDown(1,0)", "MouseUp(1,0)", "Click"}));
}

TEST(BoxFocus, MovingFocusRaisesLostThenGot) {
    HeadlessHost host;
    // Both boxes are made on one host; giving the second the focus takes it from the first without
    // a call to loseFocus.
    HeadlessTextBox first(host, TextBoxDesign{}), second(host, TextBoxDesign{});
    Recorder one(first), two(second);
    first.gainFocus();
    second.gainFocus();
    EXPECT_EQ(one.log, (std::vector<std::string>{"GotFocus", "LostFocus"}));
    EXPECT_EQ(two.log, (std::vector<std::string>{"GotFocus"}));
    EXPECT_FALSE(first.hasFocus());
}

// A handler of the lost focus that takes the focus back (a field that refuses to be left): the
// box the focus was going to never had it, so it hears nothing, as on a real window system.
TEST(BoxFocus, TakingTheFocusBackWhileLosingItLeavesTheOtherBoxOut) {
    HeadlessHost host;
    HeadlessTextBox first(host, TextBoxDesign{}), second(host, TextBoxDesign{});
    Recorder one(first), two(second);
    first.gainFocus();
    one.lostFocus = [&] {
        one.lostFocus = nullptr;
        first.gainFocus();
    };
    // The handler of first runs inside this call and takes the focus back before the call returns.
    // The outer call must then notice that the focus has gone elsewhere and give up, or second
    // would hear GotFocus as well.
    second.gainFocus();
    EXPECT_TRUE(first.hasFocus());
    EXPECT_EQ(one.log, (std::vector<std::string>{"GotFocus", "LostFocus", "GotFocus"}));
    EXPECT_EQ(two.log, std::vector<std::string>{});
}

TEST(BoxFocus, MovingTheFocusOnWhileLosingItGivesItToTheThirdBoxOnly) {
    HeadlessHost host;
    HeadlessTextBox first(host, TextBoxDesign{}), second(host, TextBoxDesign{}), third(host, TextBoxDesign{});
    Recorder one(first), two(second), three(third);
    first.gainFocus();
    one.lostFocus = [&] {
        one.lostFocus = nullptr;
        third.gainFocus();
    };
    // The handler hands the focus to third while this call is still running. The call must not go
    // on to focus second afterwards, which would take the focus away from third again.
    second.gainFocus();
    EXPECT_TRUE(third.hasFocus());
    EXPECT_EQ(one.log, (std::vector<std::string>{"GotFocus", "LostFocus"}));
    EXPECT_EQ(two.log, std::vector<std::string>{});
    EXPECT_EQ(three.log, std::vector<std::string>{"GotFocus"});
    // Leaving third shows that nothing of the abandoned move remained: LostFocus goes to third,
    // and second, which never had the focus, still hears nothing.
    third.loseFocus();
    EXPECT_EQ(three.log, (std::vector<std::string>{"GotFocus", "LostFocus"}));
    EXPECT_EQ(two.log, std::vector<std::string>{});
}

TEST(BoxFocus, DoubleClickRunsThePlatformsSequence) {
    Bench bench;
    bench.box.gainFocus();
    // The focus is given first and its event cleared, so the list below holds the double click
    // alone.
    bench.recorder.log.clear();
    bench.box.doubleClick();
    // The second press arrives as DblClick and not as another MouseDown, so there are two MouseUp
    // entries but one MouseDown.
    EXPECT_EQ(bench.recorder.log, (std::vector<std::string>{"MouseDown(1,0)", "MouseUp(1,0)", "Click", "DblClick",
                                                            "MouseUp(1,0)"}));
}

// A disabled surface keeps every kind of input away from its box; code still reaches it.
TEST(BoxOnSurface, DisabledSurfaceLetsNoInputThrough) {
    HeadlessHost host;
    HeadlessSurface surface(host);
    // The cast gives access to type(), press() and the other calls that play the user. It relies
    // on a HeadlessSurface making headless boxes.
    HeadlessTextBox& box = static_cast<HeadlessTextBox&>(surface.createTextBox(TextBoxDesign{}));
    Recorder recorder(box);
    surface.setEnabled(false);
    // Character, key, focus, click, double click and mouse movement are tried in turn. The checks
    // after them cover the whole group, so a single input that got through is enough to fail.
    box.type(u'a');
    box.press(vk::Delete);
    box.gainFocus();
    box.click();
    box.doubleClick();
    box.mouseMove();
    EXPECT_TRUE(recorder.log.empty());
    EXPECT_FALSE(box.hasFocus());
    EXPECT_EQ(box.Text(), u"");
    // The box's own setting stays on. It is the surface that blocks the input, so enabling the
    // surface again is enough for the typing below.
    EXPECT_TRUE(box.ownEnabled());

    box.setText(u"code");
    EXPECT_EQ(recorder.log, (std::vector<std::string>{"Change |code"}));
    surface.setEnabled(true);
    box.type(u'x');
    // setText left the caret at 0, so x goes in front. The a typed while the surface was disabled
    // was dropped, not kept for later.
    EXPECT_EQ(box.Text(), u"xcode");
}

TEST(BoxOnSurface, DisablingTakesTheFocusAway) {
    HeadlessHost host;
    HeadlessSurface surface(host);
    HeadlessTextBox& box = static_cast<HeadlessTextBox&>(surface.createTextBox(TextBoxDesign{}));
    Recorder recorder(box);
    box.gainFocus();
    // No other box asks for the focus here: disabling alone has to end it, and the box must still
    // hear LostFocus, so that handlers which finish an entry on leaving get to run.
    surface.setEnabled(false);
    EXPECT_FALSE(box.hasFocus());
    EXPECT_EQ(recorder.log, (std::vector<std::string>{"GotFocus", "LostFocus"}));
}

}  // namespace
