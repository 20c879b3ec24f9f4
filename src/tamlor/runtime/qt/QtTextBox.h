// The inner text box on Qt: the part of the control's widget that keeps the contract of
// platform/TextBox.h, handles the user's events and shows its text in a QtTextView.
//
// The box is no widget of its own: a field is one widget, as a line edit is, and the box is an
// object that widget owns (through its surface). The widget passes the box its keys, input-method
// events, focus changes, mouse events, paints and changes of font, style and state; the box
// draws in its rectangle of the widget (the whole widget once the control has fitted it) and
// counts its points from that rectangle's top-left corner.
//
// The box model holds the text the control sees (line breaks as CR LF) and its selection; the
// view (QtTextView.h) is a copy of them that the box renders once per operation: after the key,
// input-method event, click or focus change that made the changes, or, for writes by code, at
// the event loop's next turn (before the paint), or before the host runs an event loop. The view lays out and paints; the box
// only tells it what to show and with which colours.
//
// The user's keys never edit the view: each key raises the control's key events first, and the
// box then makes its own edit, if any, through the same model operations the control uses.
//
// Where input arrives:
// - keyPressEvent: every key; characters go to typeCharacter (the KeyPress event and then the
//   box's own edit in insertTyped); paste (Ctrl+V, Shift+Insert), copy (Ctrl+C, Ctrl+Insert),
//   cut (Ctrl+X, Shift+Delete), select-all (Ctrl+A), undo (Ctrl+Z) and redo (Ctrl+Y,
//   Ctrl+Shift+Z) are the control's commands; the other keys go to moveByKey;
// - inputMethodEvent: a committed text is typed character by character as keys would type it;
//   the composition is only shown, and ended uncommitted when the control has no room for it;
// - contextMenuEvent: the edit menu, whose actions run the same edits as their keys;
// - dropEvent: a dropped text is pasted where it falls.
#pragma once

#include <cstdint>
#include <string>

#include <QBasicTimer>
#include <QObject>
#include <QRect>
#include <QVariant>

#include "tamlor/boxmodel/TextBoxModel.h"
#include "tamlor/runtime/qt/QtHost.h"
#include "tamlor/runtime/qtview/QtModelTextBox.h"
#include "tamlor/runtime/qtview/QtTextView.h"
#include "tamlor/value/Export.h"

class QContextMenuEvent;
class QDragEnterEvent;
class QDragMoveEvent;
class QDropEvent;
class QFocusEvent;
class QInputMethodEvent;
class QKeyEvent;
class QMenu;
class QMouseEvent;
class QPaintEvent;
class QStyleOptionFrame;
class QWidget;

namespace tamlor::qt {

class TAMLOR_QT_API QtTextBox final : public QObject, public QtModelTextBox, private DeferredView {
    Q_OBJECT
public:
    // The widget is the control's: the box takes its events and draws on it, and sets it up to
    // take the focus, the input method and drops as a line edit does.
    QtTextBox(QtHost& host, const TextBoxDesign& design, QWidget& widget);
    ~QtTextBox() override;
    QtTextBox(const QtTextBox&) = delete;
    QtTextBox& operator=(const QtTextBox&) = delete;

    // The widget the box is part of.
    QWidget& widget() const { return widget_; }
    // The box's rectangle in the widget, in pixels, and its size.
    QRect geometry() const { return geometry_; }
    int width() const { return geometry_.width(); }
    int height() const { return geometry_.height(); }
    // The widget's focus, font and enabled state are the box's.
    bool hasFocus() const;
    const QFont& font() const;
    bool isEnabled() const;

    void setAlignment(int32_t alignment) override;
    Color BackColor() const override { return backColor_; }
    void setBackColor(Color color) override;
    bool Locked() const override { return locked_; }
    void setLocked(bool locked) override;
    int32_t IMEMode() const override { return imeMode_; }
    void setIMEMode(int32_t mode) override;
    void setMultiLine(bool multiLine) override;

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
    QVariant inputMethodQuery(Qt::InputMethodQuery query) const;

    // Those of a QLineEdit with the same font and style.
    QSize sizeHint() const;
    QSize minimumSizeHint() const;

    // What the view shows: the text and selection it was last rendered with.
    const std::u16string& shownText() const { return view_.text(); }
    size_t shownAnchor() const { return view_.anchor(); }
    size_t shownCaret() const { return view_.caret(); }
    // The input method's composition that the view shows at the caret; empty when none.
    const QString& shownComposition() const { return view_.preedit(); }
    // The lines the view lays its text out on (on lines, this lays out the whole text).
    int shownLines() const;
    // The lines the view has laid out so far: on lines, those of the paragraphs shown or edited.
    int laidOutLines() const { return view_.laidOutLines(); }
    // Where the text is drawn (inside the frame and margins) and the caret within the box.
    QRect textArea() const;
    QRect cursorRect() const;
    // The model position nearest to a point of the box.
    size_t positionAt(QPointF point) const;
    // Brings the view in line with the model now, if it is behind.
    void renderView() override;
    bool renderingLater() const override { return operations_ > 0; }
    // How many times the model's text has been written, by anyone: a text that may have changed.
    uint64_t textEdits() const { return textEdits_; }
    // Shown, greyed, while the box is empty and has no focus; never part of the text.
    const QString& placeholderText() const { return placeholder_; }
    void setPlaceholderText(const QString& text);
    // Whether one of the user's events is being handled (a handler of it is running).
    bool handlingInput() const { return operations_ > 0; }

Q_SIGNALS:
    // The view took a new text (once per operation that changed the text). Never from inside a
    // paint: a write by code renders at the loop's next turn, before the paint.
    void textRendered();
    // One of the user's events (a key, a click, a focus change) has been handled and rendered.
    void inputHandled();

public:
    // The widget's events, which it passes on. A shortcut override that the box takes as its
    // own key returns true. Points are the widget's; the box counts them from its rectangle.
    bool shortcutOverride(QKeyEvent* event);
    void paintEvent(QPaintEvent* event);
    // The widget's font, style or enabled state changed.
    void widgetChanged(QEvent* event);
    void keyPressEvent(QKeyEvent* event);
    void keyReleaseEvent(QKeyEvent* event);
    void inputMethodEvent(QInputMethodEvent* event);
    void focusInEvent(QFocusEvent* event);
    void focusOutEvent(QFocusEvent* event);
    void mousePressEvent(QMouseEvent* event);
    void mouseMoveEvent(QMouseEvent* event);
    void mouseReleaseEvent(QMouseEvent* event);
    void mouseDoubleClickEvent(QMouseEvent* event);
    void contextMenuEvent(QContextMenuEvent* event);
    void dragEnterEvent(QDragEnterEvent* event);
    void dragMoveEvent(QDragMoveEvent* event);
    void dropEvent(QDropEvent* event);

protected:
    void timerEvent(QTimerEvent* event) override;

private:
    // One event of the user's; the view renders once when the outermost one ends.
    using Operation = BoxOperation<QtTextBox>;
    friend class BoxOperation<QtTextBox>;

    // A character as the user types it: the KeyPress event, then the box's own edit unless the
    // handler left 0 or the box is locked. Key down and key up are raised by the caller.
    // The caret keys: Left, Right, Up, Down, Home, End, PageUp, PageDown, with Shift extending
    // the selection and Ctrl going by words (and to the ends of the text with Home and End).
    void renderForReading() override;
    // A write by code: the render, and its notice, at the loop's next turn.
    void renderSoon();
    void announceAfterPaint();
    void selectWordAt(size_t position);

    // The model changed: the view is behind until the next render.
    void invalidate(const std::optional<TextChange>& changed);
    // Repaints the box, or a rectangle of it, at the widget's next paint.
    void repaint() override;
    void repaint(const QRect& rect);
    QPointF inBox(QPointF widgetPoint) const;
    QtTextView::Look look() const;
    QtTextView::Look colorsOf(const QPalette& colors, bool enabled) const;
    // Under a style sheet that names the field (by type, by object name, or its own), the box is
    // a line edit's panel: the style draws its border, radius and background (PE_PanelLineEdit),
    // and the text keeps inside its border and padding (SE_LineEditContents). Otherwise the view
    // draws the design's own frame.
    bool styledAsPanel() const;
    void panelOption(QStyleOptionFrame& option) const;
    void placeFrame();
    void restartBlinking();
    void populateMenu(QMenu& menu);

    void raisePress(QMouseEvent* event);

    QtHost& host_;
    QWidget& widget_;
    QRect geometry_;
    Color backColor_;
    bool locked_ = false;
    int32_t imeMode_ = 0;
    float left_, top_, width_, height_;
    int32_t handle_;

    QtTextView view_;
    struct LookCache {
        bool valid = false;
        qint64 palette = 0;
        Color backColor = 0;
        bool enabled = true;
        QtTextView::Look colors;
    };
    mutable LookCache look_;
    uint64_t textEdits_ = 0;
    QString placeholder_;
    std::optional<TextChange> textBehind_;  // what the model's text has, and the view not yet
    bool selectionBehind_ = false;  // nor its selection
    int operations_ = 0;            // user events being handled
    bool painting_ = false;
    bool renderDue_ = false;        // a write by code is to render at the loop's next turn
    bool announceDue_ = false;      // a render inside a paint has its textRendered still to come

    QBasicTimer blink_;
    bool caretOn_ = true;
    bool caretHeld_ = false;  // the caret was shown anew since the last tick: it stays for this one
    bool focused_ = false;       // as the control was told
    bool pressedHere_ = false;   // a left button went down on the box and is not yet up
    bool movedWhilePressed_ = false;
    bool afterDoubleClick_ = false;
    size_t pressAnchor_ = 0;
};

}  // namespace tamlor::qt
