// The inner text box a control is built around, as the control sees it.
#pragma once

#include <cstdint>
#include <string>

#include "tamlor/value/Color.h"
#include "tamlor/value/Export.h"

namespace tamlor {

struct FontSpec {
    std::u16string face;
    double points = 0;
    int weight = 400;
    bool italic = false;
    bool underline = false;
    bool strikethrough = false;
    int charset = 0;
};

// What the control's design asks of a box when the runtime builds it; lengths in twips.
struct TextBoxDesign {
    float left = 0, top = 0, width = 0, height = 0;
    Color backColor = 0x00FFFFFF;
    FontSpec font;
};

// The box's events. Arguments are the box's own variables, by reference: whatever a handler
// leaves in them is what the box goes on with (a KeyAscii of 0 drops the character).
class TAMLOR_ENGINE_API TextBoxEvents {
public:
    virtual ~TextBoxEvents() = default;
    virtual void onChange() = 0;
    virtual void onClick() = 0;
    virtual void onDblClick() = 0;
    virtual void onKeyDown(int16_t& keyCode, int16_t& shift) = 0;
    virtual void onKeyPress(int16_t& keyAscii) = 0;
    virtual void onKeyUp(int16_t& keyCode, int16_t& shift) = 0;
    virtual void onMouseDown(int16_t& button, int16_t& shift, float& x, float& y) = 0;
    virtual void onMouseMove(int16_t& button, int16_t& shift, float& x, float& y) = 0;
    virtual void onMouseUp(int16_t& button, int16_t& shift, float& x, float& y) = 0;
    virtual void onGotFocus() = 0;
    virtual void onLostFocus() = 0;

    // Edit commands the user gives (a key, a menu, a drop). The box makes no edit of its own for
    // them: the handler decides what they do. A pasted text has its line breaks as CR LF.
    virtual void onPaste(const std::u16string& text) { (void)text; }
    virtual void onUndo() {}
    virtual void onRedo() {}
    // Copy (Ctrl+C, Ctrl+Insert), cut (Ctrl+X, Shift+Delete) and select-all (Ctrl+A): the handler
    // copies through the box's Copy and makes the cut's edit itself.
    virtual void onCopy() {}
    virtual void onCut() {}
    virtual void onSelectAll() {}
    // The box is about to edit the text for the user without a key (the edit menu's Delete).
    virtual void onUserEdit() {}
    // Whether the user's edits may change the text at all (not in a read-only field), for a menu
    // that offers cut, paste and delete.
    virtual bool canEdit() const { return true; }
    // Whether undo and redo would act now, for a menu that offers them.
    virtual bool canUndo() const { return false; }
    virtual bool canRedo() const { return false; }
    // Asked while an input method composes a character in place of the selection: whether the
    // text has room for what it will commit. A box that hears false ends the composition without
    // committing it, so that it never shows a character that the text would refuse.
    virtual bool canCompose() const { return true; }
};

// Boxes keep every line break as CR LF; no caret stands between the two.
inline bool isLineBreakAt(const std::u16string& text, size_t i) {
    return i + 1 < text.size() && text[i] == u'\r' && text[i + 1] == u'\n';
}

// The longest text a user puts into a box by typing or pasting: the control's text routines
// count lengths and positions in 16 bits.
inline constexpr size_t kLongestUserText = 32767;

// Whether position stands between the CR and the LF of a line break, where no caret may stand.
inline bool isInsideLineBreak(const std::u16string& text, size_t position) {
    return position > 0 && isLineBreakAt(text, position - 1);
}

// Every line break as CR LF, whatever the source wrote: CR LF, a lone CR or a lone LF.
inline std::u16string withLineBreaks(const std::u16string& text) {
    std::u16string result;
    result.reserve(text.size());
    for (size_t i = 0; i < text.size(); ++i) {
        const char16_t c = text[i];
        if (c == u'\r' || c == u'\n') {
            result += u"\r\n";
            if (isLineBreakAt(text, i)) ++i;
        } else {
            result += c;
        }
    }
    return result;
}

// What a box writes for a character that the user typed and KeyPress let through: Enter writes a
// line break (CR LF); Tab and every character from the blank up, except DEL, write themselves;
// backspace and the other control characters write nothing (backspace removes instead).
inline std::u16string typedText(char16_t character) {
    constexpr char16_t kTab = 9, kEnter = 13, kDel = 127;
    if (character == kEnter) return u"\r\n";
    if ((character < 0x20 && character != kTab) || character == kDel) return {};
    return std::u16string(1, character);
}

// Contract every runtime keeps:
// - Writing Text replaces the whole text, puts the caret at 0 with nothing selected.
// - SelStart beyond the end puts the caret at the end; a negative one is refused with the
//   invalid-property-value error before anything changes. Writing it empties the selection.
// - SelLength selects from the caret, clamped at the end; a negative one is refused.
// - Writing SelText replaces the selection and leaves the caret right behind what it wrote.
// - Alignment takes 0 (left), 1 (right), 2 (centred) and refuses any other value.
// - MaxLength limits what the user types, never what code writes; 0 means no limit.
// - Locked stops the user's own edits; the operations above still change the text.
// - Every change of the text raises onChange at once, before the operation that made it returns.
// - Line breaks are two characters, carriage return and line feed, and no end of the selection
//   stands between them, whoever sets it: a caret or the start of a selection goes in front of
//   the CR, the far end of a selection behind the LF.
class TAMLOR_ENGINE_API TextBox {
public:
    virtual ~TextBox() = default;

    virtual void setEvents(TextBoxEvents* events) = 0;

    virtual std::u16string Text() const = 0;
    virtual void setText(const std::u16string& text) = 0;
    virtual int32_t SelStart() const = 0;
    virtual void setSelStart(int32_t position) = 0;
    virtual int32_t SelLength() const = 0;
    virtual void setSelLength(int32_t length) = 0;
    virtual std::u16string SelText() const = 0;
    virtual void setSelText(const std::u16string& text) = 0;

    virtual int32_t Alignment() const = 0;
    virtual void setAlignment(int32_t alignment) = 0;
    virtual Color BackColor() const = 0;
    virtual void setBackColor(Color color) = 0;
    virtual bool Locked() const = 0;
    virtual void setLocked(bool locked) = 0;
    virtual int32_t IMEMode() const = 0;
    virtual void setIMEMode(int32_t mode) = 0;
    virtual int32_t MaxLength() const = 0;
    virtual void setMaxLength(int32_t length) = 0;
    // How the box shows its text: as lines that wrap at the box's width (the multi-line style) or
    // as one line that scrolls sideways. The text, its line breaks and the keys are the same
    // either way; only what a screen shows and where Home and End go on it differ.
    virtual bool MultiLine() const = 0;
    virtual void setMultiLine(bool multiLine) = 0;

    // Puts the selected characters on the clipboard as the box shows them (line breaks as the
    // clipboard writes them); with nothing selected the clipboard stays as it was.
    virtual void Copy() = 0;

    // In the surface's scale units (twips).
    virtual void Move(float left, float top, float width, float height) = 0;
    virtual int32_t hWnd() const = 0;
};

}  // namespace tamlor
