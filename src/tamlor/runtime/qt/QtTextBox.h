// The inner text box on Qt: a QPlainTextEdit that keeps the contract of platform/TextBox.h.
//
// The box holds the text the control sees (line breaks as CR LF) and its selection in the
// control's positions; the document on screen is a rendering of that text, with one paragraph
// break for each CR LF (and for a lone CR or LF). The user's keys never edit the document through
// Qt: each key raises the control's key events first, and the box then makes its own edit, if
// any, through the same operations the control uses.
#pragma once

#include <cstdint>
#include <string>

#include <QPlainTextEdit>

#include "tamlor/common/Export.h"
#include "tamlor/platform/TextBoxModel.h"

namespace tamlor::qt {

class QtHost;

class TAMLOR_QT_API QtTextBox final : public QPlainTextEdit, public ModelTextBox {
    Q_OBJECT
public:
    QtTextBox(QtHost& host, const TextBoxDesign& design, QWidget* parent);
    ~QtTextBox() override;

    void setAlignment(int32_t alignment) override;
    Color BackColor() const override { return backColor_; }
    void setBackColor(Color color) override;
    bool Locked() const override { return locked_; }
    void setLocked(bool locked) override;
    int32_t IMEMode() const override { return imeMode_; }
    void setIMEMode(int32_t mode) override;

    // In twips; the widget is placed at the nearest whole pixels.
    void Move(float left, float top, float width, float height) override;
    // A number unique among the boxes of this process, fixed for the box's life.
    int32_t hWnd() const override { return handle_; }

    // The rectangle of the last Move, in twips.
    float left() const { return left_; }
    float top() const { return top_; }
    float boxWidth() const { return width_; }
    float boxHeight() const { return height_; }
    // Whether the input method may compose text in the box (IMEMode).
    bool inputMethodOn() const;
    // What the input method asks of the box; it is enabled only as IMEMode says.
    QVariant inputMethodQuery(Qt::InputMethodQuery query) const override;

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void keyReleaseEvent(QKeyEvent* event) override;
    void inputMethodEvent(QInputMethodEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    bool canInsertFromMimeData(const QMimeData* source) const override;
    void insertFromMimeData(const QMimeData* source) override;

private:
    // A character as the user types it: the KeyPress event, then the box's own edit unless the
    // handler left 0 or the box is locked. Key down and key up are raised by the caller.
    void typeCharacter(char16_t character);
    void insertTyped(char16_t character);
    void paste(const QString& clipboardText);
    void cutSelection();

    // Brings the document and Qt's cursor in line with the model's text and selection; the
    // model calls these after each of its changes.
    void renderText();
    void renderSelection();
    // The user changed what Qt shows through Qt itself (the context menu's Delete, a drag):
    // takes the document's text and cursor back.
    void adoptDocument();
    void adoptCursor();

    size_t documentPosition(size_t position) const;
    size_t textPosition(size_t documentPosition) const;

    void raisePress(QMouseEvent* event);
    bool isSecondPressOfDoubleClick(QMouseEvent* event);
    void raiseKeyDown(int16_t keyCode, int16_t shift);
    void raiseKeyUp(int16_t keyCode, int16_t shift);
    void raiseMouse(void (TextBoxEvents::*handler)(int16_t&, int16_t&, float&, float&),
                    int16_t button, QMouseEvent* event);

    QtHost& host_;
    int rendering_ = 0;  // > 0 while the box itself changes the document or Qt's cursor
    Color backColor_;
    bool locked_ = false;
    int32_t imeMode_ = 0;
    float left_, top_, width_, height_;
    int32_t handle_;
    bool focused_ = false;       // as the control was told
    bool pressedHere_ = false;   // a left button went down on the box and is not yet up
    bool movedWhilePressed_ = false;
    bool afterDoubleClick_ = false;
    struct Press {
        bool valid = false;
        Qt::MouseButton button = Qt::NoButton;
        quint64 timestamp = 0;
        QPointF where;
    } lastPress_;
};

}  // namespace tamlor::qt
