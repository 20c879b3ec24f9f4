// An in-memory text box with the semantics every runtime keeps, and a user who types into it.
#pragma once

#include <cstdint>
#include <string>

#include "tamlor/boxmodel/TextBoxModel.h"
#include "tamlor/platform/Lifetime.h"
#include "tamlor/value/Export.h"

namespace tamlor::headless {

class HeadlessHost;

// Virtual-key codes of the keys the headless user presses; they are not character codes.
namespace vk {
inline constexpr int16_t Back = 8, Tab = 9, Return = 13, Shift = 16, Escape = 27, Space = 32,
                         PageUp = 33, PageDown = 34, End = 35, Home = 36, Left = 37, Up = 38, Right = 39, Down = 40,
                         Insert = 45, Delete = 46, Numpad0 = 96, NumpadMinus = 109, NumpadPoint = 110,
                         Comma = 188, Minus = 189, Period = 190, Slash = 191, Process = 229;
}
// Shift states as the key and mouse events carry them.
inline constexpr int16_t kShiftMask = 1, kCtrlMask = 2, kAltMask = 4;
inline constexpr int16_t kLeftButton = 1, kRightButton = 2;

class TAMLOR_HEADLESS_API HeadlessTextBox : public ModelTextBox {
public:
    HeadlessTextBox(HeadlessHost& host, const TextBoxDesign& design);
    ~HeadlessTextBox() override;

    void setAlignment(int32_t alignment) override { model_.setAlignment(alignment); }
    Color BackColor() const override { return backColor_; }
    void setBackColor(Color color) override { backColor_ = color; }
    bool Locked() const override { return locked_; }
    void setLocked(bool locked) override { locked_ = locked; }
    int32_t IMEMode() const override { return imeMode_; }
    void setIMEMode(int32_t mode) override { imeMode_ = mode; }

    // The selected characters to the host's clipboard.
    void Copy() override;

    void Move(float left, float top, float width, float height) override;
    int32_t hWnd() const override { return hwnd_; }

    // What a test can look at besides the TextBox operations.
    float left() const { return left_; }
    float top() const { return top_; }
    float width() const { return width_; }
    float height() const { return height_; }
    const FontSpec& font() const { return font_; }
    bool ownEnabled() const { return ownEnabled_; }
    bool hasFocus() const;

    // --- The headless user ---------------------------------------------------------------------
    // Whether input reaches the box at all (the surface's Enabled state).
    void setInputEnabled(bool enabled) { inputEnabled_ = enabled; }
    bool inputEnabled() const { return inputEnabled_; }

    // A key with a character: KeyDown, KeyPress with the character's code, the box's own insertion
    // unless the handler left 0 or the box is locked, KeyUp. 8 is backspace, 13 Enter (a line break);
    // 1 to 26 are Ctrl with a letter, and control characters insert nothing. Ctrl+A (1) selects
    // all, Ctrl+C (3) copies, Ctrl+X (24) cuts, Ctrl+V (22) pastes the clipboard, Ctrl+Z (26)
    // undoes, Ctrl+Y (25) and Ctrl+Shift+Z redo: these are commands for the control, which raises
    // their KeyPress itself.
    void type(char16_t character, int16_t shift = 0);
    // Every character of text in turn, as type() does.
    void typeText(std::u16string_view text);
    // A key without a character (Delete, arrows, Home, End, the page keys): KeyDown, the box's own
    // action, KeyUp. Navigation moves the caret even when locked, as on a read-only box, and as
    // the box model's caret keys say (each of the text's lines is a line; Ctrl goes by words, and
    // to the ends of the text with Home and End); Delete edits only when unlocked. Shift with a
    // caret key extends the selection.
    // Shift+Insert pastes the clipboard, Ctrl+Insert copies and Shift+Delete cuts the selection
    // (with nothing selected it is the Delete key).
    void press(int16_t keyCode, int16_t shift = 0);

    // The context menu's entries: no key goes down, and each does what its key's character does.
    enum class MenuEntry { Undo, Redo, Cut, Copy, Paste, Delete, SelectAll };
    void chooseFromMenu(MenuEntry entry);
    // Whether the entry is offered: Undo and Redo when they can act, Cut, Copy and Delete with a
    // selection (Delete only when the box is not locked), Paste when the clipboard holds text,
    // Select All when there is text.
    bool menuEntryEnabled(MenuEntry entry) const;

    void gainFocus();
    void loseFocus();
    // A button press at a point; a box without the focus takes it first, as a pointer gives it.
    void mouseDown(int16_t button = kLeftButton, int16_t shift = 0, float x = 0, float y = 0);
    void mouseMove(int16_t button = 0, int16_t shift = 0, float x = 0, float y = 0);
    void mouseUp(int16_t button = kLeftButton, int16_t shift = 0, float x = 0, float y = 0);
    // Down, up, Click.
    void click(float x = 0, float y = 0);
    // Down, up, Click, DblClick, up.
    void doubleClick(float x = 0, float y = 0);

    // The virtual-key code of the key that types a character, on a US keyboard.
    static int16_t virtualKeyOf(char16_t character);

    // The key events alone, with the caller's own variables, as the platform delivers them: what
    // a handler leaves in them is what the caller sees afterwards. No input check, no box action.
    void keyDown(int16_t& keyCode, int16_t& shift);
    void keyUp(int16_t& keyCode, int16_t& shift);

    // Called by the host when focus moves; raise the box's focus events.
    void notifyGotFocus();
    void notifyLostFocus();

private:
    // Runs one of the user's actions. A handler may destroy the control, and with its surface
    // this box: the action then ends at once, and false tells the caller to touch nothing more.
    template <class Action>
    bool userAction(Action&& action) {
        const Watch box = lifetime_.watch();
        try {
            action();
        } catch (const OperationAbandoned&) {
            return false;
        }
        return box.alive();
    }
    void typeKey(char16_t character, int16_t shift);
    void pressKey(int16_t keyCode, int16_t shift);
    void mouseDownAt(int16_t button, int16_t shift, float x, float y);
    void mouseUpAt(int16_t button, int16_t shift, float x, float y);
    void navigate(int16_t keyCode, int16_t shift);
    // A character after its key went down: a command for the control, or KeyPress and the box's
    // own edit.
    void typeCharacter(char16_t character, int16_t shift);
    // Pastes the clipboard's text as it is at the command: a host that rewrites the clipboard in
    // the paste key's KeyPress changes only what a later paste takes.
    void pasteClipboard();

    HeadlessHost& host_;
    Color backColor_;
    bool locked_ = false;
    int32_t imeMode_ = 0;
    float left_, top_, width_, height_;
    FontSpec font_;
    int32_t hwnd_;
    bool ownEnabled_ = true;
    bool inputEnabled_ = true;
    Lifetime lifetime_;
};

}  // namespace tamlor::headless
