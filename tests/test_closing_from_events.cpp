// A host that destroys the control from one of the control's own events, as a form does that
// closes itself on Enter: the control stops at once, touches nothing of itself afterwards, and
// the rest of the event is dropped. The surface (which owns the box) is the host's too: a row
// destroys the control alone, so that the log shows that nothing else reached the host and the
// box kept the text the handler saw, or the control and its surface, box and all.
#include <gtest/gtest.h>

#include <memory>
#include <optional>

#include "support/ControlFixture.h"

using namespace tamlor;
using namespace tamlor::testing;

namespace {

enum class Destroyed { Control, ControlAndSurface };

// A control the host owns on the heap, so that a handler can destroy it.
struct ClosingForm {
    headless::HeadlessHost host;
    std::unique_ptr<headless::HeadlessSurface> surface =
        std::make_unique<headless::HeadlessSurface>(host, headless::Recording::On);
    std::unique_ptr<ctlTolvek> control = std::make_unique<ctlTolvek>(*surface);
    headless::HeadlessTextBox* box = &surface->box();
    std::optional<std::u16string> textAtClose;
    std::vector<std::string> logAtClose;

    ClosingForm(const Setup& setup, const char* before) {
        host.setToday(2002, 4, 10);
        host.setClipboard(u"1234");
        applySetup(*control, setup);
        box->setText(parseCaretText(before).text);
        box->setSelStart(parseCaretText(before).selStart);
        box->setSelLength(parseCaretText(before).selLength);
        surface->clearEvents();
    }

    void close(Destroyed what) {
        textAtClose = box->Text();
        logAtClose = surface->eventLog();
        control.reset();
        if (what == Destroyed::ControlAndSurface) {
            surface.reset();
            box = nullptr;
        }
    }

    // The handler of the `nth` event `dispid` closes the form.
    void closeOn(int32_t dispid, int nth, Destroyed what) {
        auto seen = std::make_shared<int>(0);
        surface->onEvent(dispid, [this, nth, what, seen](std::span<Variant>) {
            if (++*seen == nth) close(what);
        });
    }
};

enum class Action { Type, Press, Paste, Undo, Redo, MouseDown, Click, DoubleClick, FocusIn, FocusOut, Menu };

struct ClosingRow {
    const char* name;
    Setup setup;
    const char* before;
    const char* typedBefore;  // typed before the handler is set (for undo and redo)
    Action action;
    char16_t key;  // the character typed, or the key pressed
    int32_t closingEvent;
    int nth;
};

void play(headless::HeadlessTextBox& box, Action action, char16_t key) {
    switch (action) {
    case Action::Type: box.type(key); break;
    case Action::Press: box.press(int16_t(key)); break;
    case Action::Paste: box.type(22); break;
    case Action::Undo: box.type(26); break;
    case Action::Redo: box.type(25); break;
    case Action::MouseDown: box.mouseDown(); break;
    case Action::Click: box.click(); break;
    case Action::DoubleClick: box.doubleClick(); break;
    case Action::FocusIn: box.gainFocus(); break;
    case Action::FocusOut: box.loseFocus(); break;
    case Action::Menu: box.chooseFromMenu(headless::HeadlessTextBox::MenuEntry::Paste); break;
    }
}

namespace vk = headless::vk;

const ClosingRow kClosingRows[] = {
    {"TypedCharacterKeyPress", Setup::SingleLine, "ab|", "", Action::Type, u'x', evKeyPress, 1},
    {"EnterKeyPress", Setup::SingleLine, "ab|", "", Action::Type, 13, evKeyPress, 1},
    {"MultiLineEnterKeyPress", Setup::MultiLine, "ab|", "", Action::Type, 13, evKeyPress, 1},
    {"TypedCharacterKeyDown", Setup::SingleLine, "ab|", "", Action::Type, u'x', evKeyDown, 1},
    {"TypedCharacterChange", Setup::SingleLine, "ab|", "", Action::Type, u'x', evChange, 1},
    {"TypedCharacterKeyUp", Setup::SingleLine, "ab|", "", Action::Type, u'x', evKeyUp, 1},
    {"NumericDigitFirstChange", Setup::NumericMask, "12|␣-␣␣␣␣", "", Action::Type, u'3', evChange, 1},
    {"NumericDigitOverLiteralChange", Setup::NumericMask, "123|-␣␣␣␣", "", Action::Type, u'4', evChange, 1},
    {"NumericDigitKeyPress", Setup::NumericMask, "12|␣-␣␣␣␣", "", Action::Type, u'3', evKeyPress, 1},
    {"NumericBackspaceChange", Setup::NumericMask, "123-4|567", "", Action::Type, 8, evChange, 1},
    {"NumericDeleteReleaseChange", Setup::NumericMask, "12|3-4567", "", Action::Press, vk::Delete, evChange, 1},
    {"MoneyDigitFirstChange", Setup::Money2, "1,2|34.00", "", Action::Type, u'7', evChange, 1},
    {"MoneyDigitSecondChange", Setup::Money2, "1,2|34.00", "", Action::Type, u'7', evChange, 2},
    {"MoneyBackspaceChange", Setup::Money2, "1,234|.56", "", Action::Type, 8, evChange, 1},
    {"DateDigitChange", Setup::DateSlash, "2002/|04/10", "", Action::Type, u'7', evChange, 1},
    {"DateRefusedDigitKeyPress", Setup::DateSlash, "|2002/04/10", "", Action::Type, u'3', evKeyPress, 1},
    {"PasteKeyPress", Setup::SingleLine, "ab|", "", Action::Paste, 0, evKeyPress, 1},
    {"NumericPasteFirstChange", Setup::NumericNoMask, "|", "", Action::Paste, 0, evChange, 1},
    {"MoneyPasteSecondKeyPress", Setup::Money0, "|", "", Action::Paste, 0, evKeyPress, 2},
    {"MenuPasteChange", Setup::SingleLine, "ab|", "", Action::Menu, 0, evChange, 1},
    {"UndoKeyPress", Setup::SingleLine, "|", "abc", Action::Undo, 0, evKeyPress, 1},
    {"UndoChange", Setup::Money0, "|", "123", Action::Undo, 0, evChange, 1},
    {"RedoKeyPress", Setup::SingleLine, "|", "abc\x1a", Action::Redo, 0, evKeyPress, 1},
    {"MouseDownEvent", Setup::SingleLine, "ab|", "", Action::MouseDown, 0, evMouseDown, 1},
    {"ClickMouseUp", Setup::SingleLine, "ab|", "", Action::Click, 0, evMouseUp, 1},
    {"ClickClick", Setup::SingleLine, "ab|", "", Action::Click, 0, evClick, 1},
    {"DoubleClickFirstClick", Setup::SingleLine, "ab|", "", Action::DoubleClick, 0, evClick, 1},
    {"DoubleClickDblClick", Setup::SingleLine, "ab|", "", Action::DoubleClick, 0, evDblClick, 1},
    {"FocusLossMoneyChange", Setup::Money2, "12|", "", Action::FocusOut, 0, evChange, 1},
    {"FocusLossNumericChange", Setup::NumericMask, "12|", "", Action::FocusOut, 0, evChange, 1},
};

class ClosingFromEvent : public ::testing::TestWithParam<std::tuple<ClosingRow, Destroyed>> {};

TEST_P(ClosingFromEvent, StopsAtOnceAndDropsTheRestOfTheEvent) {
    const auto& [row, destroyed] = GetParam();
    ClosingForm form(row.setup, row.before);
    if (row.action == Action::FocusOut) form.box->gainFocus();
    for (const char* c = row.typedBefore; *c; ++c) form.box->type(char16_t(*c));
    form.surface->clearEvents();
    form.closeOn(row.closingEvent, row.nth, destroyed);

    play(*form.box, row.action, row.key);

    ASSERT_TRUE(form.textAtClose.has_value()) << "the handler never ran";
    EXPECT_EQ(form.control, nullptr);
    if (destroyed == Destroyed::Control) {
        // The closing event was the last thing the host heard, and the box kept its text.
        EXPECT_EQ(form.surface->eventLog(), form.logAtClose);
        EXPECT_EQ(shown(form.box->Text()), shown(*form.textAtClose));
        // The box goes on without a control: the user's keys reach nothing.
        form.box->type(u'9');
        EXPECT_EQ(shown(form.box->Text()), shown(*form.textAtClose));
    }
    EXPECT_EQ(ctlTolvek::liveCount(), 0);
}

INSTANTIATE_TEST_SUITE_P(Rows, ClosingFromEvent,
                         ::testing::Combine(::testing::ValuesIn(kClosingRows),
                                            ::testing::Values(Destroyed::Control, Destroyed::ControlAndSurface)),
                         [](const auto& info) {
                             return std::string(std::get<0>(info.param).name) +
                                    (std::get<1>(info.param) == Destroyed::Control ? "_Control" : "_WithSurface");
                         });

// The DoEvents that begins the mouse-down handling may run a close that was queued before the
// press: the press then selects nothing, tints nothing and raises no MouseDown.
TEST(ClosingFromEvent, QueuedCloseRunByTheMouseDownsDoEvents) {
    for (const Destroyed destroyed : {Destroyed::Control, Destroyed::ControlAndSurface}) {
        ClosingForm form(Setup::SingleLine, "ab|");
        form.box->gainFocus();
        form.box->setSelStart(2);
        form.box->setBackColor(kRestColor);
        form.surface->clearEvents();
        form.host.post([&] { form.close(destroyed); });
        form.box->click();
        ASSERT_TRUE(form.textAtClose.has_value());
        if (destroyed == Destroyed::Control) {
            EXPECT_EQ(form.surface->eventLog(), std::vector<std::string>{});
            EXPECT_EQ(form.box->SelLength(), 0) << "the press went on with the destroyed control";
            EXPECT_EQ(form.box->BackColor(), kRestColor);
        }
    }
}

// A member called by code returns to its caller as if it had finished when its own Change
// handler destroyed the control; the caller's code goes on.
struct MemberRow {
    const char* name;
    Setup setup;
    std::function<void(ctlTolvek&)> call;
};

const MemberRow kMemberRows[] = {
    {"TextWrite", Setup::SingleLine, [](ctlTolvek& c) { c.setText(u"x"); }},
    {"EditStyleToMoney", Setup::SingleLine, [](ctlTolvek& c) { c.setEditStyle(esMoney); }},
    {"SeparatorWrite", Setup::DateSlash, [](ctlTolvek& c) { c.setSeparator(u"-"); }},
    {"MaskWrite", Setup::NumericNoMask, [](ctlTolvek& c) { c.setMask(u"##-##"); }},
    {"DecPlaceWrite", Setup::Money0, [](ctlTolvek& c) { c.setDecPlace(2); }},
    {"AlignWrite", Setup::NumericNoMask, [](ctlTolvek& c) { c.setAlign(eaRight); }},
    {"SetDateWrite", Setup::DateSlash, [](ctlTolvek& c) { c.SetDate(dateSerial({2016, 4, 10})); }},
    {"SelTextWrite", Setup::SingleLine, [](ctlTolvek& c) { c.setSelText(u"yz"); }},
    {"InvokeTextWrite", Setup::SingleLine,
     [](ctlTolvek& c) {
         Variant args[] = {Variant::string(u"x")};
         c.Invoke(c.GetIDOfName(u"Text"), InvokeKind::PropertyPut, args);
     }},
};

class ClosingFromMember : public ::testing::TestWithParam<MemberRow> {};

TEST_P(ClosingFromMember, ReturnsToTheCallerAsFinished) {
    for (const Destroyed destroyed : {Destroyed::Control, Destroyed::ControlAndSurface}) {
        ClosingForm form(GetParam().setup, "12|");
        form.closeOn(evChange, 1, destroyed);
        ctlTolvek& control = *form.control;
        EXPECT_NO_THROW(GetParam().call(control));
        ASSERT_TRUE(form.textAtClose.has_value()) << "the handler never ran";
        if (destroyed == Destroyed::Control) {
            EXPECT_EQ(form.surface->eventLog(), form.logAtClose);
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Rows, ClosingFromMember, ::testing::ValuesIn(kMemberRows),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
