// The control core: pass-through members, simple reads, event forwarding and mouse down.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "tamlor/control/Dispatch.h"
#include "tamlor/value/Error.h"
#include "support/ControlFixture.h"

using namespace tamlor;
using namespace tamlor::headless;
using namespace tamlor::testing;

namespace {

using Names = std::vector<std::u16string>;
using Log = std::vector<std::string>;

// ASSERT_TRUE returns only from this helper, which must therefore return void; after a failure
// here the calling test still goes on to its own steps.
void giveFocus(Form& form) {
    form.box().gainFocus();
    ASSERT_TRUE(form.box().hasFocus());
}

// Gives the number of the Error the action threw, or 0 when it returned normally, so a row can
// state success and failure in one field. An exception of another type is not caught and fails the
// test by itself.
int errorOf(const std::function<void()>& action) {
    try {
        action();
    } catch (const Error& error) {
        return error.number();
    }
    return 0;
}

// --- Pass-through writes and PropertyChanged ---------------------------------------------------

struct WriteRow {
    const char* name;
    const char* before;
    std::function<void(ctlTolvek&)> write;
    const char* after;
    // The names sent with PropertyChanged, in order. The comparison is exact, so an empty list
    // demands that nothing was sent at all.
    Names changed;
    // Left out by the rows whose write succeeds; 0 is what errorOf gives when nothing was thrown.
    int error = 0;
    // gtest finds this by argument-dependent lookup and prints the row's name; without it a
    // failure would show the raw bytes of the struct.
    friend void PrintTo(const WriteRow& row, std::ostream* out) { *out << row.name; }
};

// In the caret texts, | is the caret and [ ] the selection. "ab[cd]" has SelStart 2 and SelLength
// 2; writing SelStart 1 gives "a|bcd", so the write also drops the selection. Values past the end
// are clamped and still notify: 50 on three characters lands at 3. Negative values raise 380,
// leave the box as it was and notify nothing.
const WriteRow kWrites[] = {
    {"SelStart", "ab[cd]", [](ctlTolvek& c) { c.setSelStart(1); }, "a|bcd", {u"SelStart"}},
    {"SelStartBeyondEndStillNotifies", "a|bc", [](ctlTolvek& c) { c.setSelStart(50); }, "abc|", {u"SelStart"}},
    {"NegativeSelStartFailsBeforeNotifying", "a|bc", [](ctlTolvek& c) { c.setSelStart(-1); }, "a|bc", {}, 380},
    {"SelLength", "a|bcd", [](ctlTolvek& c) { c.setSelLength(2); }, "a[bc]d", {u"SelLength"}},
    {"SelLengthBeyondEndClamps", "a|bc", [](ctlTolvek& c) { c.setSelLength(9); }, "a[bc]", {u"SelLength"}},
    {"NegativeSelLengthFailsBeforeNotifying", "a|bc", [](ctlTolvek& c) { c.setSelLength(-2); }, "a|bc", {}, 380},
    {"SelText", "a[bc]d", [](ctlTolvek& c) { c.setSelText(u"XY"); }, "aXY|d", {u"SelText"}},
    {"EnabledFalse", "ab|", [](ctlTolvek& c) { c.setEnabled(false); }, "ab|", {u"Enabled"}},
    {"EnabledTrue", "ab|", [](ctlTolvek& c) { c.setEnabled(true); }, "ab|", {u"Enabled"}},
    {"ReadsNotifyNothing", "a[b]c",
     [](ctlTolvek& c) {
         (void)c.SelStart(), (void)c.SelLength(), (void)c.SelText(), (void)c.hWnd(), (void)c.Enabled();
         (void)c.DecPlace(), (void)c.Money(), (void)c.Separator(), (void)c.EditStyle(), (void)c.Mask();
         (void)c.MaxLength(), (void)c.Align();
     },
     "a[b]c", {}},
};

class PassThroughWrite : public ::testing::TestWithParam<WriteRow> {};

// Each row gets a fresh Form, so neither text nor notifications carry over. These checks look at
// the end state only; that the box changes before the notification is shown by ControlChange
// below.
TEST_P(PassThroughWrite, ReachesTheBoxThenTellsTheHost) {
    const WriteRow& row = GetParam();
    Form form;
    form.show(row.before);
    EXPECT_EQ(errorOf([&] { row.write(form.control); }), row.error);
    EXPECT_EQ(form.state(), row.after);
    EXPECT_EQ(form.surface.changedProperties(), row.changed);
}

// The row name becomes part of the test's name, so it must be unique within the table and hold
// nothing but letters, digits and underscores, as gtest demands.
INSTANTIATE_TEST_SUITE_P(Rows, PassThroughWrite, ::testing::ValuesIn(kWrites),
                         [](const auto& info) { return std::string(info.param.name); });

// The host's Change runs inside the write: it sees the new text, before PropertyChanged is sent.
TEST(ControlChange, ReachesTheHostBeforeTheWriteGoesOn) {
    Form form;
    form.show("a[bc]d");
    std::string seen;
    // A value the handler could not plausibly record: if Change never arrives, the check for 0
    // fails instead of passing by accident.
    size_t changedBefore = 99;
    form.surface.onEvent(evChange, [&](std::span<Variant>) {
        seen = form.state();
        changedBefore = form.surface.changedProperties().size();
    });
    form.control.setSelText(u"X");
    EXPECT_EQ(seen, "aX|d");
    EXPECT_EQ(changedBefore, 0u);
    EXPECT_EQ(form.events(), Log{"Change"});
    EXPECT_EQ(form.surface.changedProperties(), Names{u"SelText"});
}

TEST(ControlReads, PassThroughReadsShowTheBox) {
    Form form;
    form.show("ab[cd]e");
    EXPECT_EQ(form.control.SelStart(), 2);
    EXPECT_EQ(form.control.SelLength(), 2);
    EXPECT_EQ(form.control.SelText(), u"cd");
    EXPECT_EQ(form.control.hWnd(), form.box().hWnd());
}

TEST(ControlReads, StoredSettingsStartZeroOrEmpty) {
    Form form;
    EXPECT_EQ(form.control.DecPlace(), 0);
    EXPECT_EQ(form.control.Money(), u"");
    EXPECT_EQ(form.control.Separator(), u"");
    EXPECT_EQ(form.control.EditStyle(), esSingleLineText);
    EXPECT_EQ(form.control.Mask(), u"");
    EXPECT_EQ(form.control.MaxLength(), 0);
}

// The read puts m_Align on screen, whatever the box showed before.
TEST(ControlReads, AlignReadAppliesTheStoredAlignment) {
    Form form;
    // Makes the box differ from the stored alignment. The box starts at eaLeft, so without this
    // line the last check would hold even if the read wrote nothing.
    form.box().setAlignment(esMiddle);
    EXPECT_EQ(form.control.Align(), eaLeft);
    EXPECT_EQ(form.box().Alignment(), eaLeft);
}

// A written alignment reaches the screen only with the next read.
TEST(ControlReads, AlignWrittenShowsOnlyAfterARead) {
    Form form;
    form.control.setAlign(esMiddle);
    // This has to be checked before Align() is called, because that read is what carries the
    // stored value to the box.
    EXPECT_EQ(form.box().Alignment(), eaLeft);
    EXPECT_EQ(form.control.Align(), esMiddle);
    EXPECT_EQ(form.box().Alignment(), esMiddle);
}

// A stored alignment the box refuses fails the read with the box's error.
TEST(ControlReads, AlignReadOfAValueTheBoxRefusesFails) {
    Form form;
    // The write takes 7 without complaint, since it only stores it. The error comes later, when
    // the read hands the value to the box, which keeps its old alignment.
    form.control.setAlign(7);
    EXPECT_EQ(errorOf([&] { (void)form.control.Align(); }), 380);
    EXPECT_EQ(form.box().Alignment(), eaLeft);
}

// The control's MaxLength is a stored setting only: the box keeps its own limit.
TEST(ControlReads, MaxLengthIsKeptButDoesNotLimitTheBox) {
    Form form;
    form.control.setMaxLength(5);
    EXPECT_EQ(form.control.MaxLength(), 5);
    EXPECT_EQ(form.box().MaxLength(), 0);
}

// --- Enabled -----------------------------------------------------------------------------------

TEST(ControlEnabled, FalseDisablesTheSurfaceNotTheBoxsOwnFlag) {
    Form form;
    form.show("ab|");
    form.control.setEnabled(false);
    EXPECT_FALSE(form.control.Enabled());
    EXPECT_FALSE(form.surface.Enabled());
    EXPECT_TRUE(form.box().ownEnabled());

    // The box's own flag is still true, yet a key, Delete and a click all do nothing and raise no
    // event: the disabled surface is enough to cut off the user's input.
    form.box().type(u'c');
    form.box().press(vk::Delete);
    form.box().click();
    EXPECT_EQ(form.state(), "ab|");
    EXPECT_TRUE(form.events().empty());
}

TEST(ControlEnabled, ReadIsTheSurfacesState) {
    Form form;
    // The surface is switched directly, not through the control, so a control that answered from a
    // copy of its own would fail here.
    form.surface.setEnabled(false);
    EXPECT_FALSE(form.control.Enabled());
    EXPECT_TRUE(form.box().ownEnabled());
    form.surface.setEnabled(true);
    EXPECT_TRUE(form.control.Enabled());
}

// --- Event forwarding --------------------------------------------------------------------------

struct ForwardRow {
    const char* name;
    std::function<void(HeadlessTextBox&)> cause;
    Log events;
    friend void PrintTo(const ForwardRow& row, std::ostream* out) { *out << row.name; }
};

// Mouse arguments are button, shift state, x and y, and fractions such as 12.5 must arrive as they
// are. A double click is five events with a single MouseDown: the second press is heard as
// DblClick, followed by its own MouseUp. KeyDown needs named variables because the box hands its
// arguments on for the host to change.
const ForwardRow kForwarded[] = {
    {"Change", [](auto& b) { b.setText(u"x"); }, {"Change"}},
    {"ClickThenDblClick", [](auto& b) { b.doubleClick(4, 2); },
     {"MouseDown(1,0,4,2)", "MouseUp(1,0,4,2)", "Click", "DblClick", "MouseUp(1,0,4,2)"}},
    {"KeyDownWithItsVirtualKey", [](auto& b) { int16_t k = vk::Period, s = kShiftMask; b.keyDown(k, s); },
     {"KeyDown(190,1)"}},
    {"MouseMoveUnconverted", [](auto& b) { b.mouseMove(0, kCtrlMask, 12.5f, 3.25f); }, {"MouseMove(0,2,12.5,3.25)"}},
    {"MouseUpUnconverted", [](auto& b) { b.mouseUp(kRightButton, 0, 7, 8); }, {"MouseUp(2,0,7,8)"}},
    {"MouseDownUnconverted", [](auto& b) { b.mouseDown(kLeftButton, kShiftMask, 1.5f, 2); }, {"MouseDown(1,1,1.5,2)"}},
};

class EventForwarding : public ::testing::TestWithParam<ForwardRow> {};

TEST_P(EventForwarding, RaisesTheSameEventWithTheBoxsArguments) {
    const ForwardRow& row = GetParam();
    Form form;
    giveFocus(form);
    // Drops whatever gaining the focus may have logged, so that the row lists only what its own
    // action causes.
    form.clearLog();
    row.cause(form.box());
    EXPECT_EQ(form.events(), row.events);
}

INSTANTIATE_TEST_SUITE_P(Rows, EventForwarding, ::testing::ValuesIn(kForwarded),
                         [](const auto& info) { return std::string(info.param.name); });

// What the host receives has the kinds the event interface declares.
TEST(EventForwarding, ArgumentsHaveTheDeclaredTypes) {
    Form form;
    giveFocus(form);
    form.clearLog();
    int16_t keyCode = 65, shift = 0;
    form.box().keyDown(keyCode, shift);
    form.box().mouseDown();
    form.box().mouseMove();
    form.box().mouseUp();
    form.box().setText(u"x");
    // One event for each of the five calls above. An assertion, because with fewer events the loop
    // would pass without having looked at them all.
    ASSERT_EQ(form.surface.events().size(), 5u);
    for (const ReceivedEvent& received : form.surface.events()) {
        const auto& table = ctlTolvekEvents();
        const auto declared = std::find_if(table.begin(), table.end(),
                                           [&](const EventInfo& e) { return e.dispid == received.dispid; });
        // Must stop the test on failure, since the next line dereferences the entry found.
        ASSERT_NE(declared, table.end());
        // Equal sizes make the index below valid for both lists, so this too must stop the test.
        ASSERT_EQ(received.args.size(), declared->arguments.size()) << u8(declared->name);
        for (size_t i = 0; i < received.args.size(); ++i) {
            // Only Single is told apart; an argument declared with some other type is expected to
            // arrive as Integer.
            const Variant::Kind expected =
                declared->arguments[i].type == ValueType::Single ? Variant::Kind::Single : Variant::Kind::Integer;
            EXPECT_EQ(received.args[i].kind(), expected) << u8(declared->name) << " argument " << i;
        }
    }
}

// The host writes into the box's own variables; the control adds nothing of its own.
TEST(EventForwarding, HostsWritesGoBackToTheBoxsVariables) {
    Form form;
    form.surface.onEvent(evKeyDown, [](std::span<Variant> args) { args[0] = Variant::integer(0); });
    int16_t keyCode = 65, shift = kShiftMask;
    form.box().keyDown(keyCode, shift);
    EXPECT_EQ(keyCode, 0);
    EXPECT_EQ(shift, kShiftMask);
    // The log shows the 0 the handler left, not the 65 that was sent. The entry still takes its
    // place before the handler runs, as the order in the next test shows.
    EXPECT_EQ(form.events(), Log{"KeyDown(0,1)"});
}

// A host that writes the text from inside an event: its Change comes inside, after that event.
TEST(EventForwarding, ReentryFromAHandlerKeepsTheOrderTheHostSawThemIn) {
    Form form;
    form.show("ab|");
    form.surface.onEvent(evKeyDown, [&](std::span<Variant>) { form.control.setSelText(u"!"); });
    int16_t keyCode = 65, shift = 0;
    form.box().keyDown(keyCode, shift);
    EXPECT_EQ(form.events(), (Log{"KeyDown(65,0)", "Change"}));
    EXPECT_EQ(form.state(), "ab!|");
}

// The host's handler may start its log afresh or put another handler in its own place while it
// runs; the event it is handling still finishes, and the next one reaches the new handler.
TEST(EventForwarding, AHandlerMayClearTheLogOrReplaceItself) {
    Form form;
    form.show("ab|");
    std::vector<std::string> heard;
    // Forty characters are too long for the usual in-place string storage, so the captured name
    // lives on the heap. Reading it after the handler has replaced itself works only if the
    // surface keeps the running handler alive until it returns.
    form.surface.onEvent(evKeyDown, [&, name = std::string(40, 'k')](std::span<Variant> args) {
        // This removes the entry of the very KeyDown being handled. Finishing that event must
        // neither write to the lost entry nor add it again, which is why only Change is left
        // afterwards.
        form.surface.clearEvents();
        form.control.setSelText(u"!");
        form.surface.onEvent(evKeyDown, [&](std::span<Variant>) { heard.push_back("second"); });
        heard.push_back(name.substr(0, 5));  // the first handler's own state, after replacing it
        // The arguments must outlive the cleared log: this write still has to reach the box's
        // keyCode.
        args[0] = Variant::integer(0);
    });
    int16_t keyCode = 65, shift = 0;
    form.box().keyDown(keyCode, shift);
    EXPECT_EQ(keyCode, 0);
    EXPECT_EQ(form.events(), Log{"Change"});
    // keyCode is now 0 from the first round, hence KeyDown(0,0). The new handler writes no text,
    // so no second Change follows.
    form.box().keyDown(keyCode, shift);
    EXPECT_EQ(heard, (std::vector<std::string>{"kkkkk", "second"}));
    EXPECT_EQ(form.events(), (Log{"Change", "KeyDown(0,0)"}));
}

// --- Mouse down --------------------------------------------------------------------------------

TEST(MouseDown, SelectsAllTintsThenTellsTheHost) {
    Form form;
    giveFocus(form);
    form.show("ab|c");
    // Set after the focus was gained, so that the tint seen below can come from the mouse press
    // alone.
    form.box().setBackColor(kRestColor);
    std::string seen;
    Color colourSeen = 0;
    // Takes the state while the event is being raised; checking only after mouseDown returned
    // could not show that the selection and the tint came first.
    form.surface.onEvent(evMouseDown, [&](std::span<Variant>) {
        seen = form.state();
        colourSeen = form.box().BackColor();
    });
    form.box().mouseDown(kLeftButton, 0, 30, 10);
    EXPECT_EQ(seen, "[abc]");
    EXPECT_EQ(colourSeen, 0x00DDFFFFu);
    EXPECT_EQ(form.state(), "[abc]");
    EXPECT_EQ(form.events(), Log{"MouseDown(1,0,30,10)"});
}

TEST(MouseDown, OnAnEmptyBoxSelectsNothingButStillTintsAndRaises) {
    Form form;
    giveFocus(form);
    form.show("|");
    form.box().setBackColor(kRestColor);
    form.box().mouseDown();
    EXPECT_EQ(form.state(), "|");
    EXPECT_EQ(form.control.SelLength(), 0);
    EXPECT_EQ(form.box().BackColor(), kFocusColor);
    EXPECT_EQ(form.events(), Log{"MouseDown(1,0,0,0)"});
}

// What was waiting for the user-interface thread runs before the selection is made.
TEST(MouseDown, RunsWaitingEventsFirst) {
    Form form;
    giveFocus(form);
    form.show("a|b");
    std::string seenByTask;
    // The task swaps "ab" for "xyz". The final "[xyz]" and the Change logged ahead of MouseDown
    // show that the selection was made on the new text.
    form.host.post([&] {
        seenByTask = form.state();
        form.box().setText(u"xyz");
    });
    form.box().mouseDown();
    EXPECT_EQ(seenByTask, "a|b");
    EXPECT_EQ(form.host.pending(), 0u);
    EXPECT_EQ(form.state(), "[xyz]");
    EXPECT_EQ(form.events(), (Log{"Change", "MouseDown(1,0,0,0)"}));
}

// A failure in a waiting event ends the handling there: nothing is selected and nothing raised.
TEST(MouseDown, AFailureStopsTheLaterSteps) {
    Form form;
    giveFocus(form);
    form.show("a|b");
    form.host.post([] { raise(ErrorKind::InvalidArgument, "from a waiting event"); });
    // The Error passes out through mouseDown to its caller; 5 is the number that InvalidArgument
    // carries.
    EXPECT_EQ(errorOf([&] { form.box().mouseDown(); }), 5);
    EXPECT_EQ(form.state(), "a|b");
    EXPECT_TRUE(form.events().empty());
}

// A surface keeps no log unless asked: a server siting controls for hours would otherwise grow
// with every key. The host's handlers run either way; a log that is cleared gives its memory back.
TEST(SurfaceRecording, IsOffUnlessAskedAndClearingGivesTheMemoryBack) {
    HeadlessHost host;
    HeadlessSurface quiet{host};
    // Declared after the surface, so it is destroyed before it; the control holds on to the
    // surface it was built on.
    ctlTolvek control{quiet};
    int changes = 0;
    quiet.onEvent(evChange, [&](std::span<Variant>) { ++changes; });
    quiet.box().gainFocus();
    for (int i = 0; i < 200; ++i) quiet.box().type(u'a');
    // Typing alone would not exercise the list of changed properties; this write sends a
    // PropertyChanged that the quiet surface must not keep either.
    control.setSelStart(0);
    EXPECT_EQ(changes, 200);
    EXPECT_FALSE(quiet.recording());
    EXPECT_TRUE(quiet.events().empty());
    EXPECT_TRUE(quiet.changedProperties().empty());

    Form form;  // records
    giveFocus(form);
    for (int i = 0; i < 200; ++i) form.box().type(u'a');
    form.control.setSelStart(0);
    EXPECT_FALSE(form.surface.events().empty());
    EXPECT_FALSE(form.surface.changedProperties().empty());
    form.clearLog();
    // Emptying a vector with clear() keeps its capacity, so the surface has to let go of the
    // storage itself for this to be 0.
    EXPECT_EQ(form.surface.events().capacity(), 0u);
    EXPECT_EQ(form.surface.changedProperties().capacity(), 0u);
}

}  // namespace
