/*
 * Implements a text box without a window: text, an anchor and a caret held as UTF-16 offsets, and
 * user-action methods that raise the matching events. Property setters act directly, while
 * simulated keys and mouse actions first check inputEnabled_. Edits made by typing, Delete or
 * SelText pass through replaceRange, which changes the text, places the caret and then reports the
 * change. Focus belongs to the host: the box asks for it, and separate notify methods raise the
 * focus events.
 */
#include "runtime/headless/HeadlessTextBox.h"

#include <algorithm>

#include "platform/Error.h"
#include "runtime/headless/HeadlessHost.h"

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

// The host receives raw pointers to this box through setFocus, so it is told before the box goes
// away. The host must outlive the box, which holds it by reference.
HeadlessTextBox::~HeadlessTextBox() { host_.forget(this); }

bool HeadlessTextBox::hasFocus() const { return host_.focus() == this; }

// start must not exceed the text length, or std::u16string::replace throws; a length running past
// the end is cut there. The caret moves before onChange so that a handler already sees a valid
// selection, and a handler may edit the box again, so offsets computed earlier should not be
// reused after this call.
void HeadlessTextBox::replaceRange(size_t start, size_t length, const std::u16string& with) {
    text_.replace(start, length, with);
    setCaret(start + with.size(), start + with.size());
    if (events_) events_->onChange();
}

// The anchor is the fixed end of the selection and the caret the moving one; equal values mean
// nothing is selected. Clamping both keeps later substr and replace calls in range.
void HeadlessTextBox::setCaret(size_t anchor, size_t caret) {
    anchor_ = std::min(anchor, text_.size());
    caret_ = std::min(caret, text_.size());
}

void HeadlessTextBox::setText(const std::u16string& text) {
    text_ = text;
    setCaret(0, 0);
    if (events_) events_->onChange();
}

// The selection may run backwards: anchor 5 with caret 2 gives SelStart 2 and SelLength 3.
int32_t HeadlessTextBox::SelStart() const { return static_cast<int32_t>(std::min(anchor_, caret_)); }

int32_t HeadlessTextBox::SelLength() const {
    return static_cast<int32_t>(std::max(anchor_, caret_) - std::min(anchor_, caret_));
}

// Collapses any selection, so a caller sets SelStart first and SelLength second. The sign test
// precedes the cast because -1 as size_t would be huge and would clamp to the end of the text.
void HeadlessTextBox::setSelStart(int32_t position) {
    if (position < 0) raise(ErrorKind::InvalidPropertyValue, "SelStart must not be negative");
    setCaret(size_t(position), size_t(position));
}

// Keeps the start and puts the caret at the far end. With five characters and SelStart 3, a length
// of 10 is clamped and SelLength then reads 2.
void HeadlessTextBox::setSelLength(int32_t length) {
    if (length < 0) raise(ErrorKind::InvalidPropertyValue, "SelLength must not be negative");
    const size_t start = size_t(SelStart());
    setCaret(start, start + size_t(length));
}

std::u16string HeadlessTextBox::SelText() const {
    return text_.substr(size_t(SelStart()), size_t(SelLength()));
}

// With nothing selected this inserts at the caret. The lock and the maximum length govern typing
// only and are not consulted here.
void HeadlessTextBox::setSelText(const std::u16string& text) {
    replaceRange(size_t(SelStart()), size_t(SelLength()), text);
}

void HeadlessTextBox::setAlignment(int32_t alignment) {
    if (alignment < 0 || alignment > 2) {
        raise(ErrorKind::InvalidPropertyValue, "Alignment takes 0, 1 or 2, not " + std::to_string(alignment));
    }
    alignment_ = alignment;
}

// Zero means no limit. Text that is already longer stays as it is; the limit is tested when a
// character is typed.
void HeadlessTextBox::setMaxLength(int32_t length) {
    if (length < 0) raise(ErrorKind::InvalidPropertyValue, "MaxLength must not be negative");
    maxLength_ = length;
}

void HeadlessTextBox::Move(float left, float top, float width, float height) {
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
constexpr char16_t kCtrlBackspace = 127;
constexpr char16_t kSelectAll = 1;
}  // namespace

// Control letters are tested first, so 1 becomes 'A' (65); 8, 9 and 13 are excluded there and
// reach the switch. Both cases of a letter give one key: 'a' is 97 - 32 = 65.
int16_t HeadlessTextBox::virtualKeyOf(char16_t c) {
    if (isControlLetter(c)) return int16_t(u'A' + c - 1);
    if (c == kCtrlBackspace) return vk::Back;
    if (c >= u'0' && c <= u'9') return int16_t(c);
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
    if (events_) events_->onKeyDown(keyCode, shift);
}

void HeadlessTextBox::keyUp(int16_t& keyCode, int16_t& shift) {
    if (events_) events_->onKeyUp(keyCode, shift);
}

void HeadlessTextBox::type(char16_t character, int16_t shift) {
    if (!inputEnabled_) return;
    const int16_t code = virtualKeyOf(character);
    if ((character >= u'A' && character <= u'Z')) shift |= kShiftMask;
    if (isControlLetter(character) || character == kCtrlBackspace) shift |= kCtrlMask;

    // Key-down and key-up get their own copies, so a handler's change to one reaches neither the
    // other event nor the character.
    int16_t downCode = code, downShift = shift;
    keyDown(downCode, downShift);

    // The character code is the UTF-16 code unit as a 16-bit signed value.
    int16_t keyAscii = static_cast<int16_t>(character);
    // The handler may replace the character through the reference, or set it to 0 to cancel the
    // insertion; key-up follows either way.
    if (events_) events_->onKeyPress(keyAscii);
    if (keyAscii != 0 && !locked_) insertTyped(keyAscii);

    int16_t upCode = code, upShift = shift;
    keyUp(upCode, upShift);
}

void HeadlessTextBox::typeText(std::u16string_view text) {
    for (char16_t c : text) type(c);
}

void HeadlessTextBox::insertTyped(int16_t keyAscii) {
    const size_t start = size_t(SelStart());
    const size_t length = size_t(SelLength());
    // Going through uint16_t restores code units above 0x7FFF: 0xAC00 arrives as -21504 and
    // becomes 0xAC00 again.
    const char16_t character = static_cast<char16_t>(static_cast<uint16_t>(keyAscii));
    if (character == 8) {
        if (length > 0) {
            replaceRange(start, length, u"");
        } else if (start > 0) {
            // A line break is two code units but is erased as one. In "ab\r\n" with the caret at
            // 4, the range removed is 2 to 4.
            const bool lineBreak = start >= 2 && text_.compare(start - 2, 2, u"\r\n") == 0;
            const size_t count = lineBreak ? 2 : 1;
            replaceRange(start - count, count, u"");
        }
        return;
    }
    if (character == kSelectAll) {
        setCaret(0, text_.size());
        return;
    }
    // Other control characters (Esc, Ctrl with a letter, Ctrl+Backspace) type nothing, as in the
    // platform's text box and the Qt runtime's; the headless box has no clipboard for Ctrl+C, X, V.
    if ((character < 0x20 && character != 13 && character != u'\t') || character == kCtrlBackspace) return;
    const std::u16string inserted = character == 13 ? std::u16string(u"\r\n") : std::u16string(1, character);
    // The selected text is about to go, so it is not counted. With a limit of 5 and four
    // characters, a letter fits, but Enter would make 6 and is dropped whole.
    if (maxLength_ > 0 && text_.size() - length + inserted.size() > size_t(maxLength_)) return;
    replaceRange(start, length, inserted);
}

void HeadlessTextBox::press(int16_t keyCode, int16_t shift) {
    if (!inputEnabled_) return;
    int16_t downCode = keyCode, downShift = shift;
    keyDown(downCode, downShift);
    if (keyCode == vk::Delete) {
        if (!locked_) {
            const size_t start = size_t(SelStart());
            const size_t length = size_t(SelLength());
            if (length > 0) {
                replaceRange(start, length, u"");
            } else if (start < text_.size()) {
                // compare shortens its count at the end of the text, so testing the last character
                // is in range.
                const bool lineBreak = text_.compare(start, 2, u"\r\n") == 0;
                replaceRange(start, lineBreak ? 2 : 1, u"");
            }
        }
    } else {
        navigate(keyCode, shift);
    }
    int16_t upCode = keyCode, upShift = shift;
    keyUp(upCode, upShift);
}

void HeadlessTextBox::navigate(int16_t keyCode, int16_t shift) {
    const bool extend = (shift & kShiftMask) != 0;
    // The caret moves and the anchor stays for Shift. With anchor 2 and caret 5, plain Left
    // collapses to 2 and plain Right to 5, while Shift+Left selects 2 to 4.
    size_t target = caret_;
    switch (keyCode) {
    case vk::Left:
        if (!extend && anchor_ != caret_) target = std::min(anchor_, caret_);
        else if (target > 0) --target;
        break;
    case vk::Right:
        if (!extend && anchor_ != caret_) target = std::max(anchor_, caret_);
        else if (target < text_.size()) ++target;
        break;
    // Home and End stay on the caret's line: from one line break to the next.
    case vk::Home: {
        // Searching from caret_ - 2 finds only a break that ends at or before the caret; the test
        // for less than 2 prevents unsigned wraparound.
        const size_t lineBreak = caret_ < 2 ? std::u16string::npos : text_.rfind(u"\r\n", caret_ - 2);
        target = lineBreak == std::u16string::npos ? 0 : lineBreak + 2;
        break;
    }
    // A failed find returns npos, the largest size_t, so min turns it into the end of the text.
    case vk::End: target = std::min(text_.find(u"\r\n", caret_), text_.size()); break;
    default: return;
    }
    setCaret(extend ? anchor_ : target, target);
}

void HeadlessTextBox::gainFocus() {
    if (inputEnabled_) host_.setFocus(this);
}

void HeadlessTextBox::loseFocus() {
    if (hasFocus()) host_.setFocus(nullptr);
}

void HeadlessTextBox::notifyGotFocus() {
    if (events_) events_->onGotFocus();
}

void HeadlessTextBox::notifyLostFocus() {
    if (events_) events_->onLostFocus();
}

void HeadlessTextBox::mouseDown(int16_t button, int16_t shift, float x, float y) {
    if (!inputEnabled_) return;
    // Focus is requested before the event, so it is settled by the time the mouse-down handler
    // runs.
    if (!hasFocus()) gainFocus();
    if (events_) events_->onMouseDown(button, shift, x, y);
}

void HeadlessTextBox::mouseMove(int16_t button, int16_t shift, float x, float y) {
    if (!inputEnabled_) return;
    if (events_) events_->onMouseMove(button, shift, x, y);
}

void HeadlessTextBox::mouseUp(int16_t button, int16_t shift, float x, float y) {
    if (!inputEnabled_) return;
    if (events_) events_->onMouseUp(button, shift, x, y);
}

void HeadlessTextBox::click(float x, float y) {
    if (!inputEnabled_) return;
    mouseDown(kLeftButton, 0, x, y);
    mouseUp(kLeftButton, 0, x, y);
    if (events_) events_->onClick();
}

// The order is down, up, click, double-click, up: the second press is reported as the double-click
// instead of another mouse-down.
void HeadlessTextBox::doubleClick(float x, float y) {
    if (!inputEnabled_) return;
    click(x, y);
    if (events_) events_->onDblClick();
    mouseUp(kLeftButton, 0, x, y);
}

}  // namespace tamlor::headless
