/*
 * Plays the user of an in-memory text box: keys, mouse gestures and menu choices become calls on
 * the event sink and edits of the text model, with no real window behind them. The key, mouse and
 * menu entry points run inside userAction, which ends the action when a handler destroys the box,
 * while private helpers such as typeKey and mouseDownAt do the steps, so that click can combine
 * several in one action. A key goes down, then acts as a command or as the box's own edit, then
 * comes up. Handlers run between these steps, so events_ is tested again before the next event.
 */
#include "tamlor/runtime/headless/HeadlessTextBox.h"

#include <algorithm>

#include "tamlor/runtime/headless/HeadlessHost.h"
#include "tamlor/value/Error.h"

namespace tamlor::headless {

HeadlessTextBox::HeadlessTextBox(HeadlessHost& host, const TextBoxDesign& design)
    : host_(host),
      backColor_(design.backColor),
      left_(design.left),
      top_(design.top),
      width_(design.width),
      height_(design.height),
      font_(design.font),
      hwnd_(host.newWindowHandle()) {}

// The host can hold this box as its focus, which hasFocus compares against, so it has to hear of
// the destruction.
HeadlessTextBox::~HeadlessTextBox() { host_.forget(this); }

bool HeadlessTextBox::hasFocus() const { return host_.focus() == this; }

void HeadlessTextBox::Move(float left, float top, float width, float height) {
    // Checked before the first assignment, so that a refused size does not leave the box half
    // moved. Zero is allowed.
    if (width < 0 || height < 0) raise(ErrorKind::InvalidPropertyValue, "a box cannot have a negative size");
    left_ = left;
    top_ = top;
    width_ = width;
    height_ = height;
}

// --- The headless user -------------------------------------------------------------------------

namespace {
// A character that Ctrl with a letter types (Ctrl+A is 1); backspace, Tab and Enter have keys of
// their own.
bool isControlLetter(char16_t c) { return c >= 1 && c <= 26 && c != 8 && c != 9 && c != 13; }
// Lies outside the range 1 to 26, so typeKey and virtualKeyOf test it beside isControlLetter.
constexpr char16_t kCtrlBackspace = 127;
constexpr char16_t kSelectAll = 1, kCopy = 3, kPaste = 22, kCut = 24, kRedo = 25, kUndo = 26;
}  // namespace

int16_t HeadlessTextBox::virtualKeyOf(char16_t c) {
    // Maps 1 to 26 onto the letter keys: 22 (Ctrl+V) gives 65 + 22 - 1 = 86, the code of V.
    // Backspace, Tab and Enter fail this test and reach the switch below.
    if (isControlLetter(c)) return int16_t(u'A' + c - 1);
    if (c == kCtrlBackspace) return vk::Back;
    if (c >= u'0' && c <= u'9') return int16_t(c);
    // Both cases of a letter are one key with the capital's code: 'a' is 97 and gives 65.
    if (c >= u'a' && c <= u'z') return int16_t(c - 32);
    if (c >= u'A' && c <= u'Z') return int16_t(c);
    switch (c) {
    case 8: return vk::Back;
    case 9: return vk::Tab;
    case 13: return vk::Return;
    case 27: return vk::Escape;
    case u' ': return vk::Space;
    case u'-': case u'_': return vk::Minus;
    case u'.': case u'>': return vk::Period;
    case u',': case u'<': return vk::Comma;
    case u'/': case u'?': return vk::Slash;
    case u';': case u':': return 186;
    case u'=': case u'+': return 187;
    case u'`': case u'~': return 192;
    case u'[': case u'{': return 219;
    case u'\\': case u'|': return 220;
    case u']': case u'}': return 221;
    case u'\'': case u'"': return 222;
    // The shifted digits share their digit's key, so '!' and '1' both give 49.
    case u'!': return u'1';
    case u'@': return u'2';
    case u'#': return u'3';
    case u'$': return u'4';
    case u'%': return u'5';
    case u'^': return u'6';
    case u'&': return u'7';
    case u'*': return u'8';
    case u'(': return u'9';
    case u')': return u'0';
    default: return vk::Process;  // composed by an input method
    }
}

void HeadlessTextBox::keyDown(int16_t& keyCode, int16_t& shift) {
    userAction([&] {
        if (events_) events_->onKeyDown(keyCode, shift);
    });
}

void HeadlessTextBox::keyUp(int16_t& keyCode, int16_t& shift) {
    userAction([&] {
        if (events_) events_->onKeyUp(keyCode, shift);
    });
}

void HeadlessTextBox::type(char16_t character, int16_t shift) {
    userAction([&] { typeKey(character, shift); });
}

void HeadlessTextBox::typeKey(char16_t character, int16_t shift) {
    if (!inputEnabled_) return;
    const int16_t code = virtualKeyOf(character);
    // A capital implies Shift, so 'A' typed with shift 0 reaches the handlers with shift 1.
    if ((character >= u'A' && character <= u'Z')) shift |= kShiftMask;
    if (isControlLetter(character) || character == kCtrlBackspace) shift |= kCtrlMask;

    // The handlers get copies. What KeyDown writes into them changes neither the character typed
    // next nor the values that KeyUp starts from.
    int16_t downCode = code, downShift = shift;
    if (events_) events_->onKeyDown(downCode, downShift);
    // A locked box (the numeric, money and date styles) takes Ctrl+Backspace as Backspace.
    typeCharacter(character == kCtrlBackspace && locked_ ? char16_t(8) : character, shift);
    int16_t upCode = code, upShift = shift;
    if (events_) events_->onKeyUp(upCode, upShift);
}

void HeadlessTextBox::typeCharacter(char16_t character, int16_t shift) {
    if (!events_) return;
    switch (character) {
    case kPaste: pasteClipboard(); return;
    case kUndo:
        // The character is 26 with or without Shift, so the Shift bit alone tells redo from undo.
        if (shift & kShiftMask) {
            events_->onRedo();
        } else {
            events_->onUndo();
        }
        return;
    case kRedo: events_->onRedo(); return;
    case kCopy: events_->onCopy(); return;
    case kCut: events_->onCut(); return;
    case kSelectAll: events_->onSelectAll(); return;
    default: break;
    }
    // The character code is the UTF-16 code unit as a 16-bit signed value.
    int16_t keyAscii = static_cast<int16_t>(character);
    // The handler may replace the code: 0 drops the character, and 65 in place of 97 inserts 'A'
    // instead of 'a'. Units above 0x7FFF are negative here (0xAC00 is -21504), which is why the
    // code goes back through uint16_t before it reaches the model.
    events_->onKeyPress(keyAscii);
    // Tests the code the handler left, not the character typed. Change is raised only if the model
    // reports that it deleted something.
    if (keyAscii == int16_t(kCtrlBackspace) && !locked_) {
        if (model_.deleteWordBackward()) raiseChange();
    } else if (keyAscii != 0 && !locked_ && model_.typeCharacter(char16_t(uint16_t(keyAscii)))) {
        raiseChange();
    }
}

void HeadlessTextBox::Copy() {
    // With nothing selected the clipboard keeps its old text.
    if (model_.selLength() > 0) host_.setClipboard(model_.selText());
}

void HeadlessTextBox::pasteClipboard() {
    if (!events_) return;
    // Held as a copy, so a handler that sets the clipboard during onPaste does not alter the text
    // being pasted.
    const std::u16string text = host_.clipboard();
    events_->onPaste(text);
}

void HeadlessTextBox::chooseFromMenu(MenuEntry entry) {
    // menuEntryEnabled is false without an event sink, so the cases below can use events_
    // untested.
    if (!inputEnabled_ || !menuEntryEnabled(entry)) return;
    userAction([&] {
        switch (entry) {
        case MenuEntry::Undo: events_->onUndo(); break;
        case MenuEntry::Redo: events_->onRedo(); break;
        case MenuEntry::Cut: events_->onCut(); break;
        case MenuEntry::Copy: events_->onCopy(); break;
        case MenuEntry::Paste: pasteClipboard(); break;
        case MenuEntry::SelectAll: events_->onSelectAll(); break;
        case MenuEntry::Delete:
            // The sink hears of the edit first, and the box then removes the text itself. A
            // handler may run in that call, so events_ is tested again and the selection is read
            // only afterwards.
            events_->onUserEdit();
            if (events_) replaceRange(size_t(model_.selStart()), size_t(model_.selLength()), u"");
            break;
        }
    });
}

bool HeadlessTextBox::menuEntryEnabled(MenuEntry entry) const {
    if (!events_) return false;
    switch (entry) {
    case MenuEntry::Undo: return events_->canUndo();
    case MenuEntry::Redo: return events_->canRedo();
    // Delete looks at locked_ because the box makes that edit itself; Cut leaves the work to the
    // sink's onCut and asks only canEdit.
    case MenuEntry::Delete: return !locked_ && events_->canEdit() && model_.selLength() > 0;
    case MenuEntry::Cut: return events_->canEdit() && model_.selLength() > 0;
    case MenuEntry::Copy: return model_.selLength() > 0;
    case MenuEntry::Paste: return events_->canEdit() && !host_.clipboard().empty();
    case MenuEntry::SelectAll: return !model_.text().empty();
    }
    return false;
}

// A handler that closes the form ends the typing there.
void HeadlessTextBox::typeText(std::u16string_view text) {
    for (char16_t c : text) {
        // Each UTF-16 unit is an action of its own, so a character beyond U+FFFF gives two rounds
        // of key events. A line break has to be 13, since 10 counts as Ctrl+J. After false the box
        // may be gone, so the loop must not go on to use it.
        if (!userAction([&] { typeKey(c, 0); })) return;
    }
}

void HeadlessTextBox::press(int16_t keyCode, int16_t shift) {
    userAction([&] { pressKey(keyCode, shift); });
}

void HeadlessTextBox::pressKey(int16_t keyCode, int16_t shift) {
    if (!inputEnabled_) return;
    int16_t downCode = keyCode, downShift = shift;
    if (events_) events_->onKeyDown(downCode, downShift);
    // The order of these tests matters. Only Shift alone with a selection cuts; Shift+Delete
    // without one falls through to the plain Delete, and Ctrl+Shift+Delete (3) deletes a word,
    // because that test needs just the Ctrl bit.
    if (keyCode == vk::Delete && shift == kShiftMask && model_.selLength() > 0) {
        if (events_) events_->onCut();
    } else if (keyCode == vk::Delete && (shift & kCtrlMask)) {
        // A word, as in a line edit; a locked box gives Delete its meaning on release.
        if (!locked_ && model_.deleteWordForward()) raiseChange();
    } else if (keyCode == vk::Delete) {
        if (!locked_ && model_.deleteForward()) raiseChange();
    } else if (keyCode == vk::Insert && shift == kShiftMask) {
        pasteClipboard();
    } else if (keyCode == vk::Insert && shift == kCtrlMask) {
        if (events_) events_->onCopy();
    } else {
        navigate(keyCode, shift);
    }
    int16_t upCode = keyCode, upShift = shift;
    if (events_) events_->onKeyUp(upCode, upShift);
}

// The box lays out no lines: each of the text's own lines is one line, and a page holds the lines
// of the font's size that the box's height has room for.
void HeadlessTextBox::navigate(int16_t keyCode, int16_t shift) {
    const std::optional<CaretKey> key = caretKeyOf(keyCode);
    // A key that moves no caret ends here, and press then amounts to KeyDown and KeyUp.
    if (!key) return;
    constexpr float kTwipsPerPoint = 20;
    // In twips, like the height: 9 points give 180. A size of zero or less counts as 9 points,
    // which keeps the division below from dividing by zero.
    const float lineHeight = (font_.points > 0 ? float(font_.points) : 9.0f) * kTwipsPerPoint;
    // Only whole lines count: a height of 1000 at 180 a line gives 5, and a box lower than one
    // line gives 0.
    const int pageLines = int(height_ / lineHeight);
    model_.moveCaret(*key, (shift & kShiftMask) != 0, (shift & kCtrlMask) != 0, MultiLine(),
                     paragraphLines(model_.text(), pageLines));
}

void HeadlessTextBox::gainFocus() {
    if (inputEnabled_) host_.setFocus(this);
}

void HeadlessTextBox::loseFocus() {
    // Without this test, a box that does not have the focus would take it from the one that does.
    if (hasFocus()) host_.setFocus(nullptr);
}

void HeadlessTextBox::notifyGotFocus() {
    userAction([&] {
        if (events_) events_->onGotFocus();
    });
}

void HeadlessTextBox::notifyLostFocus() {
    userAction([&] {
        if (events_) events_->onLostFocus();
    });
}

void HeadlessTextBox::mouseDown(int16_t button, int16_t shift, float x, float y) {
    userAction([&] { mouseDownAt(button, shift, x, y); });
}

// The focus comes first, and its handler may close the form.
void HeadlessTextBox::mouseDownAt(int16_t button, int16_t shift, float x, float y) {
    if (!inputEnabled_) return;
    // Taken before the focus moves, because lifetime_ is itself gone if a handler destroys the
    // box.
    const Watch box = lifetime_.watch();
    if (!hasFocus()) gainFocus();
    // The focus events run in a userAction of their own, which swallows the abandonment. It is
    // thrown anew here so that the outer action stops too, and click does not go on to the
    // release.
    if (!box.alive()) throw OperationAbandoned{};
    if (events_) events_->onMouseDown(button, shift, x, y);
}

void HeadlessTextBox::mouseMove(int16_t button, int16_t shift, float x, float y) {
    if (!inputEnabled_) return;
    userAction([&] {
        if (events_) events_->onMouseMove(button, shift, x, y);
    });
}

void HeadlessTextBox::mouseUp(int16_t button, int16_t shift, float x, float y) {
    if (!inputEnabled_) return;
    userAction([&] { mouseUpAt(button, shift, x, y); });
}

// Does not test inputEnabled_: within click, a box that its MouseDown handler disables still gets
// MouseUp and Click.
void HeadlessTextBox::mouseUpAt(int16_t button, int16_t shift, float x, float y) {
    if (events_) events_->onMouseUp(button, shift, x, y);
}

void HeadlessTextBox::click(float x, float y) {
    if (!inputEnabled_) return;
    userAction([&] {
        mouseDownAt(kLeftButton, 0, x, y);
        mouseUpAt(kLeftButton, 0, x, y);
        if (events_) events_->onClick();
    });
}

void HeadlessTextBox::doubleClick(float x, float y) {
    if (!inputEnabled_) return;
    userAction([&] {
        mouseDownAt(kLeftButton, 0, x, y);
        mouseUpAt(kLeftButton, 0, x, y);
        if (events_) events_->onClick();
        if (events_) events_->onDblClick();
        // The second press shows as DblClick instead of another MouseDown, so only its release is
        // left to report.
        mouseUpAt(kLeftButton, 0, x, y);
    });
}

}  // namespace tamlor::headless
