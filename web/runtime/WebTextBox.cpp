/*
 * Stands between an element on the page and the box's model. Keys, clipboard commands and mouse
 * events come in and go on to events_, while typed characters, Delete and the menu's deletion edit
 * the text from here unless locked_ is set. The model's refresh callback gathers what changed as
 * bits in changes_, until takeViewChanges hands them over and clears them. Positions are converted
 * on the way in and out, because a line break is two units in the model and one in the element.
 */
#include "WebTextBox.h"

#include "tamlor/value/Error.h"

namespace tamlor::web {

namespace {
// Ctrl with a letter arrives as the letter's place in the alphabet: A is 1, Y is 25, Z is 26.
constexpr char16_t kSelectAll = 1, kRedo = 25, kUndo = 26;
constexpr int16_t kShiftMask = 1;
constexpr int16_t kComposedKey = 229;  // the key code of a character an input method made
}  // namespace

WebTextBox::WebTextBox(const TextBoxDesign& design, int32_t hwnd, char16_t lineBreak)
    : backColor_(design.backColor), hwnd_(hwnd), lineBreak_(lineBreak) {
    // An empty change means that only the selection moved. A text change marks the selection too,
    // since the caret's position depends on the text before it.
    model_.setRefresh([this](const std::optional<TextChange>& changed) { changes_ |= changed ? kViewText | kViewSelection : kViewSelection; });
}

void WebTextBox::setAlignment(int32_t alignment) {
    model_.setAlignment(alignment);
    changes_ |= kViewLook;
}

void WebTextBox::setBackColor(Color color) {
    backColor_ = color;
    changes_ |= kViewLook;
}

void WebTextBox::Move(float, float, float width, float height) {
    if (width < 0 || height < 0) raise(ErrorKind::InvalidPropertyValue, "a box cannot have a negative size");
}

// --- Positions: the model keeps CR LF, the element shows one character for it -------------------

int32_t WebTextBox::elementPosition(size_t position) const {
    // In "a", CR, LF, "b", model position 3 gives 2. Position 2, inside the pair, also gives 2, so
    // a caret is never shown within a break.
    const std::u16string& text = model_.text();
    int32_t shown = 0;
    for (size_t i = 0; i < position && i < text.size(); ++i) {
        if (isLineBreakAt(text, i)) ++i;
        ++shown;
    }
    return shown;
}

size_t WebTextBox::modelPosition(int32_t position) const {
    const std::u16string& text = model_.text();
    size_t i = 0;
    // The inverse walk: element position 2 in "a", CR, LF, "b" steps 1 and then 2, giving 3. A
    // position past the end stops at the text's length, and a negative one gives 0.
    for (int32_t shown = 0; shown < position && i < text.size(); ++shown) i += isLineBreakAt(text, i) ? 2 : 1;
    return i;
}

std::u16string WebTextBox::elementText() const {
    const std::u16string& text = model_.text();
    std::u16string shown;
    shown.reserve(text.size());
    for (size_t i = 0; i < text.size(); ++i) {
        if (isLineBreakAt(text, i)) {
            shown += lineBreak_;
            ++i;
        } else if (lineBreak_ != u'\n' && (text[i] == u'\r' || text[i] == u'\n')) {
            shown += lineBreak_;  // an <input> would drop it, and every later position would move
        } else {
            shown += text[i];
        }
    }
    return shown;
}

int32_t WebTextBox::takeViewChanges() {
    const int32_t changes = changes_;
    changes_ = 0;
    return changes;
}

// --- The page's user -----------------------------------------------------------------------------

void WebTextBox::adoptElementSelection(int32_t anchor, int32_t caret) {
    const size_t modelAnchor = modelPosition(anchor), modelCaret = modelPosition(caret);
    // An unchanged selection is not handed to the model again.
    if (modelAnchor != model_.anchor() || modelCaret != model_.caret()) model_.adoptSelection(modelAnchor, modelCaret);
}

void WebTextBox::keyDown(int16_t keyCode, int16_t shift) {
    if (events_) events_->onKeyDown(keyCode, shift);
}

void WebTextBox::keyUp(int16_t keyCode, int16_t shift) {
    if (events_) events_->onKeyUp(keyCode, shift);
}

void WebTextBox::typeCharacter(char16_t character, int16_t shift) {
    if (!events_) return;
    // Shift turns undo into redo. These commands return before KeyPress is raised.
    if (character == kUndo) return (shift & kShiftMask) ? events_->onRedo() : events_->onUndo();
    if (character == kRedo) return events_->onRedo();
    if (character == kSelectAll) return events_->onSelectAll();
    // The character code is the UTF-16 code unit as a 16-bit signed value.
    int16_t keyAscii = static_cast<int16_t>(character);
    events_->onKeyPress(keyAscii);
    // The handler may have replaced the code or set it to 0, so the edit uses keyAscii and not
    // character. Going through uint16_t restores codes above 32767: U+AC00 is -21504 as a signed
    // value and becomes U+AC00 again.
    if (keyAscii != 0 && !locked_ && model_.typeCharacter(char16_t(uint16_t(keyAscii)))) raiseChange();
}

void WebTextBox::deleteForward() {
    if (!locked_ && model_.deleteForward()) raiseChange();
}

void WebTextBox::commit(const std::u16string& text) {
    // The loop goes by UTF-16 unit, so a character outside the basic plane is two keys.
    for (char16_t c : text) {
        keyDown(kComposedKey, 0);
        typeCharacter(c, 0);
        keyUp(kComposedKey, 0);
    }
}

void WebTextBox::paste(const std::u16string& text) {
    if (events_) events_->onPaste(withLineBreaks(text));
}

void WebTextBox::Copy() {
    // Returning before copied_ is set lets copy() and cut() report that there is nothing to take.
    if (model_.selLength() == 0) return;
    clipboard_ = model_.selText();
    copied_ = true;
}

bool WebTextBox::copy() {
    // Cleared first, because Copy, when called while onCopy runs, is what sets it. On false,
    // clipboard_ may still hold an earlier text.
    copied_ = false;
    if (events_) events_->onCopy();
    return copied_;
}

bool WebTextBox::cut() {
    copied_ = false;
    if (events_) events_->onCut();
    return copied_;
}

void WebTextBox::deleteSelection() {
    if (!events_ || locked_ || model_.selLength() == 0) return;
    // Announced while the old text and selection are still in place; the range is read only
    // afterwards.
    events_->onUserEdit();
    replaceRange(size_t(model_.selStart()), size_t(model_.selLength()), u"");
}

void WebTextBox::undo() {
    if (events_) events_->onUndo();
}

void WebTextBox::redo() {
    if (events_) events_->onRedo();
}

bool WebTextBox::canCompose() const { return !events_ || events_->canCompose(); }

void WebTextBox::gotFocus() {
    if (events_) events_->onGotFocus();
}

void WebTextBox::lostFocus() {
    if (events_) events_->onLostFocus();
}

void WebTextBox::mouse(int32_t kind, int16_t button, int16_t shift, float x, float y) {
    if (!events_) return;
    switch (kind) {
    case 0: events_->onMouseDown(button, shift, x, y); break;
    case 1: events_->onMouseMove(button, shift, x, y); break;
    case 2: events_->onMouseUp(button, shift, x, y); break;
    case 3: events_->onClick(); break;
    case 4: events_->onDblClick(); break;
    default: break;
    }
}

}  // namespace tamlor::web
