/*
 * Plays a typing scenario against a control on the headless runtime and checks it after each
 * action. play() creates one Session, which applies the settings and start text, then for each
 * action clears the recorded events, takes a snapshot, performs the action, takes a second
 * snapshot and compares the two. What a key should do comes from the functions of ExpectedEffects,
 * with a second control supplying the money format. The first broken invariant is kept as the
 * Finding and ends the session; an overflow that overflowIsDocumented() accepts ends it without
 * one. report() puts a Finding and its scenario into words.
 */
#include "fuzz/TypingSession.h"

#include <algorithm>
#include <exception>
#include <vector>

#include "tamlor/common/Global.h"
#include "tamlor/control/DateLayout.h"
#include "tamlor/control/ctlTolvek.h"
#include "fuzz/ExpectedEffects.h"
#include "tamlor/runtime/headless/HeadlessHost.h"
#include "tamlor/runtime/headless/HeadlessSurface.h"
#include "tamlor/value/Error.h"
#include "tamlor/value/Utf8.h"

namespace tamlor::fuzz {

namespace {

using headless::ReceivedEvent;
namespace vk = headless::vk;

// A control sited on the headless runtime, as a form holds one.
struct Site {
    // The order of these members matters: the surface is built from the host and the control from
    // the surface, and destruction runs the other way round.
    headless::HeadlessHost host;
    headless::HeadlessSurface surface{host, headless::Recording::On};
    ctlTolvek control{surface};

    headless::HeadlessTextBox& box() { return surface.box(); }
    // Called before each action, so that the checks see the events, notifications and messages of
    // that action alone. The clipboard is not touched here.
    void forgetEvents() {
        surface.clearEvents();
        surface.clearChangedProperties();
        host.clearMessages();
    }
};

// The text routines count in 16 bits: from this length on a money key may fail with an
// overflow, and past it the mask cannot be applied.
constexpr size_t kSixteenBitRange = 32767;

// What the checks compare before and after an action. Events are not part of it; they are read
// from the surface directly.
struct State {
    BoxState box;
    bool focused = false;
    Color backColor = 0;
    bool locked = false;
};

// A long start text has more than 32,000 characters, so past 60 only the figures are reported.
std::string shown(const BoxState& state) {
    if (state.text.size() > 60) {
        return "(" + std::to_string(state.text.size()) + " characters, SelStart " +
               std::to_string(state.selStart) + ", SelLength " + std::to_string(state.selLength) +
               ")";
    }
    return caretNotation(state.text, state.selStart, state.selLength);
}

std::string shown(const std::u16string& text) { return quoted(text); }

// A money amount in its display form, "1,111,...,111.00", with a leading "-" where the length
// needs it: the longest texts a user could have typed, near the 16-bit limit.
std::u16string longAmount(size_t length) {
    // Groups of ",111" take four places behind a first group of one to three digits, so a multiple
    // of four cannot be filled by digits and commas alone; the "-" takes the odd place. For 32,767
    // characters 32,764 remain before ".00", a multiple of four, giving "-111" and 8,190 groups.
    // For 32,768 it is 32,765, giving "1" and 8,191 groups.
    const size_t digitsAndCommas = length - 3;
    const bool negative = digitsAndCommas % 4 == 0;
    const size_t grouped = digitsAndCommas - (negative ? 1 : 0);
    std::u16string text = negative ? u"-" : u"";
    text.append(grouped % 4 == 0 ? 3 : grouped % 4, u'1');
    while (text.size() < length - 3) text += u",111";
    return text + u".00";
}

// An unknown style is neither a locked nor a text style, so checks guarded by these two functions
// pass it by.
bool isLockedStyle(int32_t style) {
    return style == esNumeric || style == esMoney || style == esDate;
}
bool isTextStyle(int32_t style) { return style == esSingleLineText || style == esMultiLineText; }
// Any pressed key other than Delete counts as navigation, with or without Shift. A new key in the
// action table that edits text would have to be excluded here.
bool isNavigation(const Action& action) {
    return action.kind == ActionKind::Press && action.keyCode != vk::Delete;
}
// The keys whose release erases in the numeric and money styles.
bool isEraseKey(const Action& action) {
    return (action.kind == ActionKind::Press && action.keyCode == vk::Delete) ||
           (action.kind == ActionKind::Type && action.character == u' ');
}

// One run of one scenario. It keeps a reference to the scenario and a pointer to the trace, so
// both must outlive it. The controls keep their state after run(), so each play needs a new
// Session.
class Session {
public:
    Session(const Scenario& scenario, std::vector<std::string>* trace)
        : scenario_(scenario), trace_(trace) {}

    // A step that returns false without a finding is the accepted overflow, and the session then
    // counts as passed. The index is set before the step, so that fail() names the right action.
    std::optional<Finding> run() {
        if (!setUp()) return finding_;
        for (size_t i = 0; i < scenario_.actions.size() && !finding_; ++i) {
            index_ = i;
            if (!step(scenario_.actions[i])) break;
        }
        return finding_;
    }

private:
    // --- Setting up ---------------------------------------------------------------------------

    bool setUp() {
        const Settings& s = scenario_.settings;
        // The date is fixed before the first style is set, so that a start text taken from today's
        // date is the same on each run.
        form_.host.setToday(2016, 4, 10);
        try {
            if (s.style < esSingleLineText || s.style > esDate)
                form_.control.setEditStyle(s.priorStyle);
            form_.control.setEditStyle(s.style);
            form_.control.setMask(kMasks[s.maskIndex]);
            form_.control.setDecPlace(s.decPlace);
            form_.control.setSeparator(kSeparators[s.separatorIndex]);
            form_.control.setAlign(s.align);
            // The start text comes last, so it meets the control with its style, mask, decimals,
            // separator and alignment already in place.
            placeStartText();
        } catch (const std::exception& error) {
            fail("SetupRaisesNoError", error.what());
            return false;
        }
        style_ = s.style;
        // The settings are read back from the control, so the expectations rest on what it holds
        // and not on what was written to it.
        mask_ = form_.control.Mask();
        separator_ = form_.control.Separator();
        decPlace_ = form_.control.DecPlace();
        // The numeric style refuses a centred alignment and keeps the left one of its setup.
        numericAlign_ = s.align == esMiddle ? eaLeft : s.align;
        if (style_ == esMoney) {
            // formatMoney() relies on this control having the same style and decimals as the one
            // under test. In the other styles it stays unused.
            money_.control.setEditStyle(esMoney);
            money_.control.setDecPlace(decPlace_);
        }
        form_.forgetEvents();
        return true;
    }

    // TextWrite and DateValue go through the control's Text property, while BoxText and Long are
    // put straight into the box, past whatever the property does to a text.
    void placeStartText() {
        const Start& start = scenario_.start;
        switch (start.kind) {
        case StartKind::TextWrite: form_.control.setText(start.text); break;
        case StartKind::BoxText: form_.box().setText(start.text); break;
        case StartKind::DateValue: {
            const std::string digits =
                std::to_string(start.year * 10000 + start.month * 100 + start.day);
            form_.control.setText(fromUtf8(digits));
            break;
        }
        case StartKind::Long: form_.box().setText(longAmount(start.longLength)); break;
        case StartKind::StyleDefault: break;
        }
        const size_t length = form_.box().Text().size();
        // The modulo keeps the caret within the text and the selection within what follows it.
        // With 8 characters, caret byte 200 gives 200 % 9 = 2, and selection byte 10 gives 10 % 7
        // = 3, so places 2 to 4 are selected. An empty text gives 0 for both.
        const size_t caret = start.caret % (length + 1);
        form_.box().setSelStart(int32_t(caret));
        form_.box().setSelLength(int32_t(start.selection % (length - caret + 1)));
    }

    // --- One action ---------------------------------------------------------------------------

    State snapshot() {
        // The selection is read through the control's properties, as a host reads it, while text,
        // focus, colour and lock come from the box.
        headless::HeadlessTextBox& box = form_.box();
        return {{box.Text(), form_.control.SelStart(), form_.control.SelLength()},
                box.hasFocus(),
                box.BackColor(),
                box.Locked()};
    }

    // False when the scenario ends here.
    bool step(const Action& action) {
        form_.forgetEvents();
        const State before = snapshot();
        try {
            perform(action);
        } catch (const Error& error) {
            // The accepted overflow ends the scenario without a finding. The state before the
            // action decides it, since the action may have stopped halfway.
            if (error.kind() == ErrorKind::Overflow && overflowIsDocumented(action, before))
                return false;
            fail("NoErrorEscapes", std::string(error.what()) + "; before " + shown(before.box));
            return false;
        } catch (const std::exception& error) {
            fail("NoExceptionEscapes", std::string(error.what()) + "; before " + shown(before.box));
            return false;
        }
        const State after = snapshot();
        // The trace line is added before the checks run, so the action that breaks an invariant is
        // in the trace too.
        if (trace_) {
            std::string line =
                std::to_string(index_) + ": " + describe(action) + " -> " + shown(after.box) + "  ";
            for (const ReceivedEvent& event : form_.surface.events())
                line += " " + headless::describe(event);
            trace_->push_back(line);
        }
        // The checks can throw as well, for example when formatMoney() writes to the second
        // control. That becomes a finding of its own, unless an earlier one is already kept.
        try {
            check(action, before, after);
        } catch (const std::exception& error) {
            fail("CheckRuns", std::string(error.what()) + "; before " + shown(before.box));
        }
        return !finding_;
    }

    // The 16-bit counters of the money style, and the byte length that the numeric style's
    // Delete and space bar compare the caret with, end at 32,767: past it a key fails with the
    // overflow error, and the session ends there.
    bool overflowIsDocumented(const Action& action, const State& before) const {
        // A money key is excused from 32,767 characters on, that length included, so a text of
        // 32,766 gets no allowance. The text, date and unknown styles are never excused.
        const bool key = action.kind == ActionKind::Type || action.kind == ActionKind::Press;
        if (style_ == esMoney) return key && before.box.text.size() >= kSixteenBitRange;
        // Leaving the numeric style fits the text into the mask, which takes 32,767 at most.
        if (style_ == esNumeric && action.kind == ActionKind::LoseFocus) {
            return withoutTrailingBlanks(before.box.text).size() > kSixteenBitRange;
        }
        if (style_ == esNumeric && isEraseKey(action)) {
            try {
                // Called only to see whether it throws; the length itself is dropped. This ties
                // the allowance to the routine's own limit, whatever number of bytes the
                // characters take.
                ByteLength(before.box.text);
            } catch (const Error&) {
                return true;
            }
        }
        return false;
    }

    void perform(const Action& action) {
        headless::HeadlessTextBox& box = form_.box();
        // The length is taken before the action, as the two selection checks do from their earlier
        // snapshot. raw % (length + 3) runs from 0 to length + 2, so two of the values lie past
        // the end of the text.
        const int32_t length = int32_t(box.Text().size());
        switch (action.kind) {
        case ActionKind::Type: box.type(action.character); break;
        case ActionKind::Press: box.press(action.keyCode, action.shift); break;
        case ActionKind::MouseDown: box.mouseDown(); break;
        case ActionKind::GainFocus: box.gainFocus(); break;
        case ActionKind::LoseFocus: box.loseFocus(); break;
        case ActionKind::SetSelStart: form_.control.setSelStart(action.raw % (length + 3)); break;
        case ActionKind::SetSelLength: form_.control.setSelLength(action.raw % (length + 3)); break;
        }
    }

    // --- The checks ---------------------------------------------------------------------------

    void fail(const std::string& invariant, const std::string& detail) {
        // Only the first failure is kept, since later ones in the same step may merely follow from
        // it.
        if (!finding_) finding_ = Finding{invariant, detail, index_};
    }

    // Does nothing once a finding exists, but it does not stop its caller. Code that depends on an
    // earlier expectation has to test finding_ itself, as checkKeyEvents() does.
    void expect(bool holds, const char* invariant, const State& before, const State& after,
                const std::string& more = {}) {
        if (holds || finding_) return;
        std::string detail = "before " + shown(before.box) + ", after " + shown(after.box);
        if (!more.empty()) detail += ", " + more;
        detail += "; host events:";
        for (const ReceivedEvent& event : form_.surface.events())
            detail += " " + headless::describe(event);
        fail(invariant, detail);
    }

    // Compares the text, the caret and the selection length together, so a right text with a
    // misplaced caret fails too.
    void expectBox(const BoxState& expected, const char* invariant, const State& before,
                   const State& after) {
        expect(after.box == expected, invariant, before, after, "expected " + shown(expected));
    }

    void check(const Action& action, const State& before, const State& after) {
        checkEverywhere(before, after);
        // A cut is told apart first, because it breaks the rule for pressed keys: Shift+Delete
        // over a selection raises a KeyPress, which checkKeyEvents() would refuse for a Press.
        if (isCut(action, before)) {
            checkCut(before, after);
            checkLayouts(before, after);
            return;
        }
        switch (action.kind) {
        case ActionKind::Type:
        case ActionKind::Press:
            checkKeyEvents(action, before, after);
            checkKeyEffect(action, before, after);
            break;
        case ActionKind::MouseDown: checkMouseDown(before, after); break;
        case ActionKind::GainFocus: checkFocusGained(before, after); break;
        case ActionKind::LoseFocus: checkFocusLost(before, after); break;
        case ActionKind::SetSelStart: checkSelStartWrite(action, before, after); break;
        case ActionKind::SetSelLength: checkSelLengthWrite(action, before, after); break;
        }
        checkLayouts(before, after);
    }

    // These hold after any action in any style. The lengths are widened to 64 bits before they are
    // compared with the selection.
    void checkEverywhere(const State& before, const State& after) {
        const int64_t length = int64_t(after.box.text.size());
        expect(after.box.selStart >= 0 && after.box.selStart <= length &&
                   after.box.selLength >= 0 && after.box.selLength <= length - after.box.selStart,
               "SelectionWithinText", before, after);
        // Neither end of the selection may lie between "\r" and "\n": in "a\r\nb" position 2 is
        // ruled out, positions 1 and 3 are not.
        expect(!isInsideLineBreak(after.box.text, size_t(after.box.selStart)) &&
                   !isInsideLineBreak(after.box.text, size_t(after.box.selStart + after.box.selLength)),
               "SelectionOutsideLineBreaks", before, after);
        expect(form_.host.messages().empty(), "NoMessageWhileTyping", before, after);
        // Tested after each action and not only on focus changes, so a key that alters the tint by
        // accident is found as well.
        expect(after.backColor == (after.focused ? kFocusColor : kRestColor), "TintFollowsFocus",
               before, after);
        if (isLockedStyle(style_)) expect(after.locked, "LockedStyleStaysLocked", before, after);
        if (isTextStyle(style_)) expect(!after.locked, "TextStyleStaysUnlocked", before, after);
    }

    // KeyDown first; one KeyPress per typed character, after the control's own Change events;
    // KeyUp last except in the numeric style's early end; nothing else in between.
    void checkKeyEvents(const Action& action, const State& before, const State& after) {
        const std::vector<ReceivedEvent>& events = form_.surface.events();
        const bool typed = action.kind == ActionKind::Type;
        // Delete and the space bar can end the numeric style's release early. Whether they do is
        // judged from the box before the key, as the key itself may move the caret.
        const bool keyUpExpected =
            !(style_ == esNumeric && isEraseKey(action) && numericEndsEarly(before.box));

        expect(!events.empty() && events.front().dispid == evKeyDown, "KeyDownFirst", before,
               after);
        const auto count = [&](int32_t dispid) {
            return std::count_if(events.begin(), events.end(),
                                 [&](const ReceivedEvent& e) { return e.dispid == dispid; });
        };
        expect(count(evKeyPress) == (typed ? 1 : 0),
               typed ? "OneKeyPressPerCharacter" : "NoKeyPressWithoutCharacter", before, after);
        expect(count(evKeyUp) == (keyUpExpected ? 1 : 0),
               keyUpExpected ? "KeyUpRaised" : "NoKeyUpAtNumericEnd", before, after);
        if (keyUpExpected)
            expect(!events.empty() && events.back().dispid == evKeyUp, "KeyUpLast", before, after);
        // The four permitted kinds must add up to the total, so an event of any other kind makes
        // the sum fall short.
        expect(count(evKeyDown) + count(evKeyPress) + count(evKeyUp) + count(evChange) ==
                   std::ssize(events),
               "OnlyChangeBetweenKeyEvents", before, after);
        // Needed before the search below: if the KeyPress count was wrong, press could be the end
        // iterator, and reading its arguments would be undefined.
        if (finding_) return;

        const auto press = std::find_if(events.begin(), events.end(), [](const ReceivedEvent& e) {
            return e.dispid == evKeyPress;
        });
        const auto changesIn = [](auto from, auto to) {
            return std::count_if(from, to,
                                 [](const ReceivedEvent& e) { return e.dispid == evChange; });
        };
        const bool knownStyle = style_ >= esSingleLineText && style_ <= esDate;
        // Delete in the numeric and money styles matches none of these branches, so the number of
        // its Change events is not bounded here; checkKeyEffect() compares the resulting box
        // instead.
        if (typed) {
            const int16_t code = static_cast<int16_t>(action.character);
            const int16_t heard = press->args.at(0).toInteger();
            // In the date style a digit may be heard as 0, which is a refusal. Here either answer
            // passes; checkDateKey() decides which one was due.
            const bool dateDigit = style_ == esDate && isDigit(action.character);
            expect(heard == code || (dateDigit && heard == 0), "KeyPressCarriesTheCode", before,
                   after);
            if (dateDigit && heard == 0 && hasDatePlaces(before.box.text, separator_)) {
                expect(after.box.text == before.box.text, "RefusedDateDigitChangesNothing", before,
                       after);
            }

            const auto beforePress = changesIn(events.begin(), press);
            const auto afterPress = changesIn(press, events.end());
            // In the free styles, unknown ones included, the box inserts the character itself
            // after KeyPress, so a Change before it would mean the filter had written. In the
            // locked styles the control writes before it raises KeyPress.
            if (!isLockedStyle(style_)) {
                expect(beforePress == 0, "FilterOfFreeStyleWritesNothing", before, after);
                expect(afterPress <= 1, "BoxInsertsOnce", before, after);
            } else {
                // The space bar erases on release in the numeric and money styles, so its Change
                // may follow KeyPress. The date style has no such erasing.
                const bool releaseErases = action.character == u' ' && style_ != esDate;
                expect(afterPress == 0 || releaseErases, "ChangeEventsBeforeKeyPress", before,
                       after);
            }
        } else if (isNavigation(action)) {
            expect(changesIn(events.begin(), events.end()) == 0, "NavigationChangesNothing", before,
                   after);
        } else if (!knownStyle || isTextStyle(style_)) {
            expect(changesIn(events.begin(), events.end()) <= 1, "BoxDeletesOnce", before, after);
        } else if (style_ == esDate) {
            expect(changesIn(events.begin(), events.end()) == 0, "DateDeleteChangesNothing", before,
                   after);
        }
    }

    // Shift+Delete over a selection is the cut command; with nothing selected it is Delete.
    static bool isCut(const Action& action, const State& before) {
        // The selection before the key decides. With nothing selected the same key goes through
        // the ordinary Delete checks.
        return action.kind == ActionKind::Press && action.keyCode == vk::Delete &&
               action.shift == headless::kShiftMask && before.box.selLength > 0;
    }

    // The host hears 24 once; the selection goes to the clipboard; nothing is left selected. The
    // text styles remove the selection, the numeric and date styles blank its places in their
    // masks, the money style leaves an amount in its display form.
    void checkCut(const State& before, const State& after) {
        const std::vector<ReceivedEvent>& events = form_.surface.events();
        const auto count = [&](int32_t dispid) {
            return std::count_if(events.begin(), events.end(),
                                 [&](const ReceivedEvent& e) { return e.dispid == dispid; });
        };
        // The code 24 is a cut's alone here, and keyPressHeard() gives -1 when no KeyPress came,
        // so a silent cut fails as well.
        expect(count(evKeyPress) == 1 && keyPressHeard() == 24, "CutHeardAsTwentyFour", before,
               after);
        expect(!events.empty() && events.front().dispid == evKeyDown && events.back().dispid == evKeyUp,
               "CutBetweenKeyDownAndKeyUp", before, after);
        const BoxState& box = before.box;
        const std::u16string selected = box.text.substr(size_t(box.selStart), size_t(box.selLength));
        expect(form_.host.clipboard() == selected, "CutCopiesTheSelection", before, after);
        const bool knownStyle = style_ >= esSingleLineText && style_ <= esDate;
        // In an unknown style with a locked box the cut may leave the selection standing, as the
        // box is expected to stay unchanged.
        expect(after.box.selLength == 0 || (!knownStyle && before.locked), "CutLeavesNothingSelected",
               before, after);

        // The expected box when the selection gives way to the given text. The caret stands at the
        // selection's start and not behind the replacement.
        const auto removed = [&](const std::u16string& with) {
            BoxState expected = box;
            expected.text.replace(size_t(box.selStart), size_t(box.selLength), with);
            expected.selStart = box.selStart;
            expected.selLength = 0;
            return expected;
        };
        // Literals are written again and "#" places turn blank. With the mask "###-####", cutting
        // three characters from place 2 of "123-4567" leaves "12 - 567" and the caret at 2.
        // Selected places past the mask's end add nothing, so there, as with an empty mask, the
        // characters are simply removed.
        const auto blanked = [&](const std::u16string& mask) {
            std::u16string places;
            for (size_t i = size_t(box.selStart); i < size_t(box.selStart + box.selLength) && i < mask.size(); ++i)
                places += mask[i] == u'#' ? u' ' : mask[i];
            return removed(places);
        };
        switch (style_) {
        case esSingleLineText:
        case esMultiLineText: expectBox(removed(u""), "TextCutRemovesTheSelection", before, after); break;
        case esNumeric: expectBox(blanked(mask_), "NumericCutBlanksThePlaces", before, after); break;
        case esDate:
            expectBox(blanked(DateLayout(separator_).mask()), "DateCutBlanksThePlaces", before, after);
            break;
        case esMoney: {
            // No exact text is predicted for a money cut. It is enough that formatting the result
            // again changes nothing, and the length test keeps that second write within the 16-bit
            // range.
            const std::u16string& text = after.box.text;
            const bool hasAmount = std::any_of(text.begin(), text.end(),
                                               [](char16_t c) { return isDigit(c) || c == u'-'; });
            if (hasAmount && text.size() <= kSixteenBitRange)
                expect(formatMoney(text) == text, "MoneyCutLeavesTheDisplayForm", before, after);
            break;
        }
        default:
            // An unknown style depends on the lock left by the style before it: a locked box keeps
            // its text and selection, an unlocked one loses what was selected.
            expectBox(before.locked ? before.box : removed(u""), "UnknownStyleCutFollowsTheLock", before,
                      after);
            break;
        }
    }

    // The code of the first KeyPress of this action. The -1 for none differs from both 0, a
    // refusal, and 24, a cut.
    int16_t keyPressHeard() const {
        for (const ReceivedEvent& event : form_.surface.events()) {
            if (event.dispid == evKeyPress) return event.args.at(0).toInteger();
        }
        return -1;
    }

    void checkKeyEffect(const Action& action, const State& before, const State& after) {
        if (isNavigation(action)) {
            // Only the text is compared. Where an arrow, Home or End puts the caret is held merely
            // to the general rules of checkEverywhere().
            expect(after.box.text == before.box.text, "NavigationKeepsText", before, after);
            return;
        }
        switch (style_) {
        case esSingleLineText:
        case esMultiLineText: checkTextStyleKey(action, before, after); break;
        case esNumeric: checkNumericKey(action, before, after); break;
        case esMoney: checkMoneyKey(action, before, after); break;
        case esDate: checkDateKey(action, before, after); break;
        default: checkUnknownStyleKey(action, before, after); break;
        }
    }

    void checkTextStyleKey(const Action& action, const State& before, const State& after) {
        // Delete and backspace return here without an exact expectation; the event and general
        // checks still apply to them.
        if (action.kind != ActionKind::Type || action.character == u'\b')
            return;  // the box's own edit
        if (action.character == u'\r') {
            if (style_ == esSingleLineText) {
                expectBox(before.box, "SingleLineKeepsEnterOut", before, after);
            } else {
                // The break is two characters, so the caret has to move on by two.
                expectBox(inserted(before.box, u"\r\n"), "MultiLineEnterBreaksLine", before, after);
            }
            return;
        }
        expectBox(inserted(before.box, std::u16string(1, action.character)),
                  "FreeStyleInsertsTypedCharacter", before, after);
    }

    void checkUnknownStyleKey(const Action& action, const State& before, const State& after) {
        if (action.kind != ActionKind::Type || action.character == u'\b') return;
        // The filter only reports; the box inserts unless the style before left it locked.
        const std::u16string typed =
            action.character == u'\r' ? u"\r\n" : std::u16string(1, action.character);
        // Enter counts as "\r\n" in an unknown style. A box left locked by the style before must
        // stay exactly as it was.
        expectBox(before.locked ? before.box : inserted(before.box, typed),
                  "UnknownStyleOnlyReports", before, after);
    }

    void checkNumericKey(const Action& action, const State& before, const State& after) {
        if (action.kind == ActionKind::Press) {
            // numericErased() needs this output, but its value is not used: checkKeyEvents() has
            // already tested KeyUp through numericEndsEarly().
            bool keyUpRaised = true;
            expectBox(numericErased(before.box, mask_, keyUpRaised), "NumericDeleteBlanksPlace",
                      before, after);
            return;
        }
        // The space bar arrives here as a typed character. The snapshot is taken after its
        // release, so the expected box has to include the erasing too.
        expectBox(numericTyped(before.box, action.character, mask_), "NumericKeyFollowsMask",
                  before, after);
    }

    // Writes the text to the second control and reads the formatted result from its box, leaving
    // the control under test and its recorded events alone. Needs the money style set by setUp().
    // The second site records events as well, so they are dropped each time.
    std::u16string formatMoney(const std::u16string& text) {
        money_.control.setText(text);
        money_.forgetEvents();
        return money_.box().Text();
    }

    void checkMoneyKey(const Action& action, const State& before, const State& after) {
        // The key's edit is worked out independently, while the grouping comes from the second
        // control's Text write. This check thus compares a key's result with that write and does
        // not prove the grouping itself.
        const MoneyFormat format = [this](const std::u16string& text) { return formatMoney(text); };
        const MoneyEffect effect = action.kind == ActionKind::Press
                                       ? moneyErased(before.box, format)
                                       : moneyTyped(before.box, action.character, format);
        expectBox(effect.after, "MoneyKeyEditsAndRegroups", before, after);

        // FormatMoney is its own fixed point for every text with a digit or a sign; a text with
        // neither comes back as "" or ".00", which it would turn into "0" or "0.00".
        const std::u16string& text = after.box.text;
        const bool hasAmount = std::any_of(text.begin(), text.end(),
                                           [](char16_t c) { return isDigit(c) || c == u'-'; });
        // Checked only if the key ended in a format write. Other keys may leave a start text that
        // was never in money form.
        if (effect.reformatted && hasAmount && text.size() <= kSixteenBitRange) {
            expect(formatMoney(text) == text, "MoneyShownInFormatMoneyForm", before, after);
        }
    }

    void checkDateKey(const Action& action, const State& before, const State& after) {
        if (action.kind == ActionKind::Press) {
            // Only the text has to stay; the caret is not compared exactly.
            expect(after.box.text == before.box.text, "DateDeleteChangesNothing", before, after);
            return;
        }
        const char16_t c = action.character;
        if (!isDigit(c) && c != u'\b') {
            expectBox(before.box, "DateSwallowsOtherKeys", before, after);
            return;
        }
        // dateTyped() is defined only for texts with the separators in place. A start text of
        // another shape gets no exact expectation.
        if (!hasDatePlaces(before.box.text, separator_)) return;
        const DateEffect effect = dateTyped(before.box, c, separator_);
        expectBox(effect.after, "DateKeyFollowsPlaceRules", before, after);
        if (isDigit(c)) {
            const int16_t heard = keyPressHeard();
            // Works both ways: a refused digit must be heard as 0, and an accepted one must not.
            expect((heard == 0) == effect.refused, "DateRefusalHeardAsZero", before, after);
        }
        // A key writes only at the caret's own places: at most one place to its left (backspace)
        // and three to its right (a separator met, then a month digit and the separator behind).
        const std::u16string& was = before.box.text;
        const std::u16string& now = after.box.text;
        // With the caret at 4 in "2016/04/10", typing 5 may write the separator at 4, "05" at 5
        // and 6 and the separator at 7, so the last permitted place is 4 + 3 = 7. The first is 3,
        // which a backspace would blank. A change of length fails at once.
        const int32_t from = before.box.selStart - 1, to = before.box.selStart + 3;
        bool withinWindow = was.size() == now.size();
        for (size_t i = 0; withinWindow && i < was.size(); ++i) {
            if (was[i] != now[i] && (int32_t(i) < from || int32_t(i) > to)) withinWindow = false;
        }
        expect(withinWindow, "DateKeyWritesAtTheCaretOnly", before, after);
        // Applies only when the first place changed, because a start text may begin with any
        // character and a key elsewhere leaves it alone.
        if (!now.empty() && now[0] != was[0]) {
            expect(now[0] == u'1' || now[0] == u'2' || now[0] == u' ', "DateYearBeginsWithOneOrTwo",
                   before, after);
        }
    }

    // The layouts that no key breaks, once the text has them.
    void checkLayouts(const State& before, const State& after) {
        // Each rule is conditional: a text that had the layout must keep it, and one that lacked
        // it is not judged. The rules run after cuts, focus changes and selection writes too, not
        // just after typed keys.
        if (style_ == esDate && hasDatePlaces(before.box.text, separator_)) {
            expect(hasDatePlaces(after.box.text, separator_), "DateSeparatorsStayInPlace", before,
                   after, "separator " + shown(separator_));
        }
        if (style_ == esDate && hasDateLayout(before.box.text, separator_)) {
            expect(hasDateLayout(after.box.text, separator_), "DateLayoutKept", before, after,
                   "separator " + shown(separator_));
        }
        // Some masks give no such promise: "(###)" ends in a literal with no place behind it, and
        // "##가#" holds a character that is not single-byte.
        if (style_ == esNumeric && keysKeepMaskShape(mask_) &&
            hasMaskShape(before.box.text, mask_)) {
            expect(hasMaskShape(after.box.text, mask_), "NumericMaskShapeKept", before, after,
                   "mask " + shown(mask_));
        }
    }

    void checkMouseDown(const State& before, const State& after) {
        const std::vector<ReceivedEvent>& events = form_.surface.events();
        expect(events.size() == 1 && events[0].dispid == evMouseDown, "MouseDownRaisedAlone",
               before, after);
        // Unlike a focus gain, a mouse press is expected to select everything even when the box
        // already had the focus.
        expectBox({before.box.text, 0, int32_t(before.box.text.size())}, "MouseDownSelectsAll",
                  before, after);
        expect(after.focused && after.backColor == kFocusColor, "MouseDownTints", before, after);
    }

    void checkFocusGained(const State& before, const State& after) {
        expect(form_.surface.events().empty(), "FocusGainRaisesNothing", before, after);
        expect(after.focused && after.backColor == kFocusColor, "FocusGainTints", before, after);
        // A second focus gain must leave the user's caret where it is; selecting all again would
        // make the next key replace the text.
        if (before.focused) {
            expectBox(before.box, "FocusAlreadyThereChangesNothing", before, after);
        } else {
            expectBox({before.box.text, 0, int32_t(before.box.text.size())}, "FocusGainSelectsAll",
                      before, after);
        }
    }

    void checkFocusLost(const State& before, const State& after) {
        const std::vector<ReceivedEvent>& events = form_.surface.events();
        expect(std::all_of(events.begin(), events.end(),
                           [](const ReceivedEvent& e) { return e.dispid == evChange; }),
               "FocusLossRaisesOnlyChange", before, after);
        // Losing a focus that was never held must not reformat, so the whole box is compared and
        // the style rules below are skipped.
        if (!before.focused) {
            expectBox(before.box, "NoFocusNothingLost", before, after);
            return;
        }
        expect(!after.focused && after.backColor == kRestColor, "FocusLossRestoresWhite", before,
               after);
        const std::u16string& text = after.box.text;
        switch (style_) {
        case esNumeric:
            if (mask_.empty()) {
                expect(text == withoutTrailingBlanks(before.box.text),
                       "NumericLossCutsTrailingBlanks", before, after);
            } else {
                // The shape is tested before the exact text, so a result that has lost the mask's
                // form is reported under its own name.
                expect(hasMaskShape(text, mask_), "NumericLossHasMaskShape", before, after,
                       "mask " + shown(mask_));
                expect(text == fittedIntoMask(withoutTrailingBlanks(before.box.text), mask_,
                                              numericAlign_),
                       "NumericLossRefitsDigits", before, after, "mask " + shown(mask_));
            }
            break;
        case esMoney: {
            // An empty or blank box counts as "0", so with two decimals the loss has to leave a
            // final amount and not a blank box.
            const std::u16string read =
                isBlank(before.box.text) ? std::u16string(u"0") : before.box.text;
            if (isPlainAmount(read)) {
                expect(isFinalAmount(text, decPlace_), "MoneyLossGivesFinalAmount", before, after);
            } else {
                // A text such as "1,2" is not grouped by three and so is not a plain amount.
                // Either outcome is accepted for it: left as it was, or turned into a final
                // amount.
                expect(text == read || isFinalAmount(text, decPlace_), "MoneyLossKeepsNonNumber",
                       before, after);
            }
            break;
        }
        default:
            expect(text == before.box.text, "FocusLossKeepsTextOfOtherStyles", before, after);
            break;
        }
    }

    void checkSelStartWrite(const Action& action, const State& before, const State& after) {
        const int32_t length = int32_t(before.box.text.size());
        const int32_t value = action.raw % (length + 3);
        // A caret written inside a line break stands in front of it.
        int32_t caret = std::min(value, length);
        if (isInsideLineBreak(before.box.text, size_t(caret))) --caret;
        expectBox({before.box.text, caret, 0}, "SelStartWriteMovesCaret", before, after);
        expect(form_.surface.events().empty(), "SelectionWriteRaisesNothing", before, after);
        const auto& changed = form_.surface.changedProperties();
        // One notification is expected on each write, even when the value written equals the one
        // already there.
        expect(changed.size() == 1 && changed[0] == u"SelStart", "SelStartWriteNotifies", before,
               after);
    }

    void checkSelLengthWrite(const Action& action, const State& before, const State& after) {
        const int32_t length = int32_t(before.box.text.size());
        const int32_t value = action.raw % (length + 3);
        // A selection ending inside a line break takes it whole.
        int32_t selected = std::min(value, length - before.box.selStart);
        if (isInsideLineBreak(before.box.text, size_t(before.box.selStart + selected))) ++selected;
        expectBox({before.box.text, before.box.selStart, selected}, "SelLengthWriteSelects", before, after);
        expect(form_.surface.events().empty(), "SelectionWriteRaisesNothing", before, after);
        const auto& changed = form_.surface.changedProperties();
        expect(changed.size() == 1 && changed[0] == u"SelLength", "SelLengthWriteNotifies", before,
               after);
    }

    const Scenario& scenario_;
    // Null when the caller wants no trace.
    std::vector<std::string>* trace_;
    Site form_;
    Site money_;  // a second control whose Text write shows FormatMoney of a text
    int32_t style_ = 0;
    std::u16string mask_;
    std::u16string separator_;
    int16_t decPlace_ = 0;
    int32_t numericAlign_ = 0;
    // Set at most once; as soon as it holds a value, expect() reports nothing more and run()
    // stops.
    std::optional<Finding> finding_;
    // Keeps this starting value until the first action, so a failure in setUp() is reported as one
    // of the setup.
    size_t index_ = kDuringSetup;
};

}  // namespace

// An empty result means that no check failed, which includes a session cut short by an accepted
// overflow. The trace may be null; otherwise one line is appended for each action completed.
std::optional<Finding> play(const Scenario& scenario, std::vector<std::string>* trace) {
    return Session(scenario, trace).run();
}

// The action number counts from 0 and matches the numbers in the action list that describe() adds
// below it.
std::string report(const Scenario& scenario, const Finding& finding) {
    std::string text = "invariant " + finding.invariant + " broken at ";
    text += finding.action == kDuringSetup ? std::string("setup")
                                           : "action " + std::to_string(finding.action);
    text += "\n  " + finding.detail + "\n" + describe(scenario);
    return text;
}

}  // namespace tamlor::fuzz
