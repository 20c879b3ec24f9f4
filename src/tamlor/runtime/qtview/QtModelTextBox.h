// The operations a Qt box makes the same way whichever item or widget it draws on: copy, paste
// and the delete of a selection, the edit commands of the keys, the caret keys over a laid-out
// view, the mouse events in twips, Qt's rule for a double click, the input method's events and its
// questions about the text. Each runtime's box derives from it and adds its events, drawing and
// focus.
#pragma once

#include <cstdint>
#include <optional>

#include <QPointF>
#include <QPointer>
#include <QString>
#include <QVariant>
#include <Qt>

#include "tamlor/boxmodel/TextBoxModel.h"
#include "tamlor/value/Export.h"

class QInputMethodEvent;
class QKeyEvent;
class QMouseEvent;

namespace tamlor::qt {

class QtHostBase;
class QtTextView;
enum class EditCommand;  // tamlor/runtime/qtview/QtBoxInput.h

class TAMLOR_QTVIEW_API QtModelTextBox : public ModelTextBox {
public:
    // The selected characters to the system clipboard, with the platform's line breaks.
    void Copy() override;

protected:
    // The control decides what a pasted or dropped text does in its style.
    void paste(const QString& text);
    void deleteSelection();
    // A key's edit command, run as the control's: a paste takes the clipboard's text.
    void runEditCommand(EditCommand command);

    // Draws the whole box again at the toolkit's next paint.
    virtual void repaint() = 0;

    // The control's key events, as the box's keys raise them.
    void raiseKeyDown(int16_t keyCode, int16_t shift);
    void raiseKeyUp(int16_t keyCode, int16_t shift);

    // What Ctrl+Backspace types on the platform; the host hears it and may refuse it.
    static constexpr char16_t kCtrlBackspace = 127;
    // The box's own edit for a typed character that the host let through: Ctrl+Backspace takes
    // the word before the caret, any other character is the model's typing. Raises Change when
    // the text changed.
    void insertTyped(char16_t character);
    // The Delete key in an unlocked box: with Ctrl the word after the caret, alone the character
    // after it, with Alt nothing. A locked box (the numeric, money and date styles) gives Delete
    // its meaning on release, so nothing happens here.
    void deleteByKey(Qt::KeyboardModifiers modifiers, bool locked);
    // A typed character: the host hears it first (KeyPress, which may change or refuse it), then
    // an unlocked box makes its own edit.
    void typeCharacter(char16_t character);
    // What a key does once the host has heard its KeyDown: an edit command (copy, cut, paste,
    // undo, ...), a typed character, Delete, or a caret key over the box's laid-out view. The
    // keys that belong to the form (Tab, Esc) and the box's own (the menu key) never come here.
    void editByKey(const QKeyEvent& event, const QtTextView& view);

    // The caret keys: Left, Right, Up, Down, Home, End, PageUp, PageDown, with Shift extending
    // the selection and Ctrl going by words. The box model moves the caret; a multi-line box
    // gives it the lines of its laid-out view (rendered first, renderForReading), a single-line
    // one the text's own lines.
    void moveByKey(int key, Qt::KeyboardModifiers modifiers, const QtTextView& view);
    // Brings the view in line with the model before a step reads it; a handler of the render's
    // notice may destroy the box, which ends the event there (OperationAbandoned).
    virtual void renderForReading() = 0;

    // Raises a mouse event of the control at a point of the box, in twips.
    void raiseMouse(void (TextBoxEvents::*handler)(int16_t&, int16_t&, float&, float&), int16_t button,
                    const QMouseEvent& event, QPointF inBox);
    // Qt's own rule for a double click: the same button again, soon enough and near enough.
    bool isSecondPressOfDoubleClick(const QMouseEvent& event);

    // The input method's event, in two steps: a handler of a typed character may destroy the box,
    // which then takes no second step. First each character that the input method commits is
    // typed as a key would type it, with the key code of a composed key; then the composition is
    // shown at the view's caret and the box repainted.
    void typeCommitted(const QString& committed, QtTextView& view, QtHostBase& host);
    // A composition that the text has no room for is ended here, uncommitted: the input method is
    // told to drop it, and it is never shown.
    void showComposition(QInputMethodEvent& event, QtTextView& view, QtHostBase& host);

    // The input method's questions that the model answers (caret, anchor, the text around the
    // caret, the selection, the longest text); none for the others.
    std::optional<QVariant> modelInputQuery(Qt::InputMethodQuery query) const;

private:
    struct Press {
        bool valid = false;
        Qt::MouseButton button = Qt::NoButton;
        quint64 timestamp = 0;
        QPointF where;
    } lastPress_;
};

// One event of the user's, or one entry of the box's menu: the box's view renders once, when the
// outermost one ends, and the box then says that the event is handled (inputHandled). The box may
// be destroyed by a handler meanwhile (a form closed from KeyPress); it then renders nothing. What
// the render and its notice raise (a text read that overflows, a handler's error) goes to the
// host's handler: nothing leaves a destructor. A box befriends its BoxOperation, which counts in
// its operations_ and renders through its host_.
template <typename Box>
class BoxOperation {
public:
    explicit BoxOperation(Box& box) : box_(&box) { ++box.operations_; }
    ~BoxOperation() {
        if (!box_ || --box_->operations_ > 0) return;
        auto& host = box_->host_;
        host.guard([&] { box_->renderView(); });
        if (box_) host.guard([&] { Q_EMIT box_->inputHandled(); });
    }
    BoxOperation(const BoxOperation&) = delete;
    BoxOperation& operator=(const BoxOperation&) = delete;

private:
    QPointer<Box> box_;
};

}  // namespace tamlor::qt
