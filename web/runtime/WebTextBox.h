// The inner box over a page's <input> or <textarea>. The element shows the box; the box's model
// is the text. The page's events reach the box through the runtime's module (index.mjs), which
// lets the browser place the caret and scroll, and brings the element in line with the model
// once after each operation.
#pragma once

#include <cstdint>
#include <string>

#include "tamlor/boxmodel/TextBoxModel.h"

namespace tamlor::web {

// What changed on the element's side since the page last looked.
enum ViewChange : int32_t {
    kViewText = 1,
    kViewSelection = 2,
    kViewLook = 4,  // alignment, colour, enabled state
};

class WebTextBox final : public ModelTextBox {
public:
    // lineBreak is the one character the element shows for a CR LF pair: a <textarea> shows a
    // line feed, an <input>, which has no lines, a blank.
    WebTextBox(const TextBoxDesign& design, int32_t hwnd, char16_t lineBreak);

    void setAlignment(int32_t alignment) override;
    Color BackColor() const override { return backColor_; }
    void setBackColor(Color color) override;
    bool Locked() const override { return locked_; }
    void setLocked(bool locked) override { locked_ = locked; }
    int32_t IMEMode() const override { return imeMode_; }
    void setIMEMode(int32_t mode) override { imeMode_ = mode; }
    // The element is the box: the page lays it out, so a move only checks its size.
    void Move(float left, float top, float width, float height) override;
    int32_t hWnd() const override { return hwnd_; }
    // The page's clipboard event takes what the box copies: see copy() and cut().
    void Copy() override;

    // --- The page's user ---------------------------------------------------------------------
    // Takes the element's selection (anchor and caret in the element's positions), which the
    // browser may have moved since the last operation (arrows, a click, a drag).
    void adoptElementSelection(int32_t anchor, int32_t caret);
    void keyDown(int16_t keyCode, int16_t shift);
    void keyUp(int16_t keyCode, int16_t shift);
    // A typed character after its KeyDown: undo, redo and select-all are commands for the control; the others
    // raise KeyPress, then the box makes its own edit unless the handler left 0 or it is locked.
    void typeCharacter(char16_t character, int16_t shift);
    // Delete: the box's own edit, when the box is not locked.
    void deleteForward();
    // What an input method committed, or a page inserted without keys: each character a key of
    // its own with the input method's key code, 229.
    void commit(const std::u16string& text);
    void paste(const std::u16string& text);
    // The page's copy and cut: commands for the control, which copies through Copy. Each returns
    // whether the clipboard takes something, which selectedForClipboard then holds.
    bool copy();
    bool cut();
    const std::u16string& selectedForClipboard() const { return clipboard_; }
    // The context menu's Delete of the selection.
    void deleteSelection();
    void undo();
    void redo();
    bool canCompose() const;
    void gotFocus();
    void lostFocus();
    void mouse(int32_t kind, int16_t button, int16_t shift, float x, float y);

    // --- What the page shows ------------------------------------------------------------------
    // The changes since the last call, which clears them.
    int32_t takeViewChanges();
    void lookChanged() { changes_ |= kViewLook; }
    // The text as the element shows it, and the selection in the element's positions.
    std::u16string elementText() const;
    int32_t elementAnchor() const { return elementPosition(model_.anchor()); }
    int32_t elementCaret() const { return elementPosition(model_.caret()); }

private:
    int32_t elementPosition(size_t position) const;
    size_t modelPosition(int32_t position) const;

    Color backColor_;
    bool locked_ = false;
    int32_t imeMode_ = 0;
    int32_t hwnd_;
    char16_t lineBreak_;
    int32_t changes_ = kViewText | kViewSelection | kViewLook;
    std::u16string clipboard_;
    bool copied_ = false;
};

}  // namespace tamlor::web
