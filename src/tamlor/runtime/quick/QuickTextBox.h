// The inner text box on Qt Quick: the part of a TolvekField that keeps the contract of
// platform/TextBox.h, handles the user's events and shows its text through the same QtTextView
// that the Widgets box draws with.
//
// The box is no item of its own: a field is one item, and the box is an object that item owns
// (through its surface). The item passes the box its keys, input-method events, focus changes,
// mouse and touch events and paints; the box draws in its rectangle of the item (the whole item
// once the control has fitted it) and counts its points from that rectangle's top-left corner.
//
// The box model holds the text the control sees (line breaks as CR LF) and its selection; the
// view is a copy of them that the box renders once per operation: after the key, input-method
// event, click or focus change that made the changes, or, for writes by code, when the item next
// polishes (before the scene graph draws the frame).
//
// The user's keys never edit the view: each key raises the control's key events first, and the
// box then makes its own edit, if any, through the same model operations the control uses.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include <QBasicTimer>
#include <QColor>
#include <QObject>
#include <QRectF>
#include <QVariant>

#include "tamlor/value/Export.h"
#include "tamlor/boxmodel/TextBoxModel.h"
#include "tamlor/runtime/qtview/QtModelTextBox.h"
#include "tamlor/runtime/qtview/QtTextView.h"
#include "tamlor/runtime/quick/QuickHost.h"

class QInputMethodEvent;
class QKeyEvent;
class QMouseEvent;
class QPainter;
class QQuickItem;

namespace tamlor::quick {

class FieldBackground;

class TAMLOR_QUICK_API QuickTextBox final : public QObject, public qt::QtModelTextBox {
    Q_OBJECT
public:
    // The item is the control's: the box takes its events and draws on it.
    QuickTextBox(QuickHost& host, const TextBoxDesign& design, QQuickItem& item);
    ~QuickTextBox() override;
    QuickTextBox(const QuickTextBox&) = delete;
    QuickTextBox& operator=(const QuickTextBox&) = delete;

    void setAlignment(int32_t alignment) override;
    Color BackColor() const override { return backColor_; }
    void setBackColor(Color color) override;
    bool Locked() const override { return locked_; }
    void setLocked(bool locked) override;
    int32_t IMEMode() const override { return imeMode_; }
    void setIMEMode(int32_t mode) override;
    void setMultiLine(bool multiLine) override;
    // In twips; the box is placed at the nearest whole pixels of the item.
    void Move(float left, float top, float width, float height) override;
    int32_t hWnd() const override { return handle_; }

    QQuickItem& item() const { return item_; }
    // The box's rectangle in the item, in pixels.
    QRectF geometry() const { return geometry_; }
    // The item's font, which the box shows its text in.
    void setFont(const QFont& font);
    const QFont& font() const { return view_.font(); }
    // The colours the item gives: text, selection and selected text (invalid for the palette's).
    struct Colors {
        QColor text, selection, selectedText;
    };
    void setColors(const Colors& colors);
    // Shown, greyed, while the box is empty and has no focus; never part of the text.
    const QString& placeholderText() const { return placeholder_; }
    void setPlaceholderText(const QString& text);
    // What the field shows behind the box, whose palette the box paints with; without one that
    // draws, the box draws the Widgets field's frame and background itself.
    void setBackground(const FieldBackground* background) { background_ = background; }
    // The input method's hints for the text the control takes (digits only, say).
    void setInputHints(Qt::InputMethodHints hints);
    Qt::InputMethodHints inputHints() const { return hints_; }
    bool inputMethodOn() const;
    QVariant inputMethodQuery(Qt::InputMethodQuery query) const;

    // What the view shows: the text and selection it was last rendered with.
    const std::u16string& shownText() const { return view_.text(); }
    size_t shownAnchor() const { return view_.anchor(); }
    size_t shownCaret() const { return view_.caret(); }
    const QString& shownComposition() const { return view_.preedit(); }
    int shownLines() const { return view_.lineCount(); }
    int laidOutLines() const { return view_.laidOutLines(); }
    // The caret in the item's points.
    QRectF cursorRect() const;
    // The model position nearest to a point of the item.
    size_t positionAt(QPointF point) const;
    // Brings the view in line with the model now, if it is behind.
    void renderView();
    uint64_t textEdits() const { return textEdits_; }
    bool handlingInput() const { return operations_ > 0; }
    bool hasFocus() const { return focused_; }

    // The item's events, which it passes on.
    void keyPress(QKeyEvent* event);
    void keyRelease(QKeyEvent* event);
    void inputMethod(QInputMethodEvent* event);
    // The field took or lost the keyboard focus; a change that the field's own popup (its menu,
    // its calendar) causes is not the control's.
    void focusIn();
    void focusOut();
    void mousePress(QMouseEvent* event);
    void mouseMove(QMouseEvent* event);
    void mouseRelease(QMouseEvent* event);
    void mouseDoubleClick(QMouseEvent* event);
    // The item's enabled state changed.
    void enabledChanged();
    // Draws the box at its rectangle of the item.
    void paint(QPainter& painter);

    // The edit menu's entries, in the order shown, with whether each acts now; and running one.
    struct MenuEntry {
        QString name;   // undo, redo, cut, copy, paste, delete, selectAll
        QString label;  // the line edit's own words, translated as Qt translates them
        QString shortcut;
        bool enabled = false;
        bool separatorBefore = false;
    };
    QList<MenuEntry> menuEntries() const;
    void runMenuEntry(const QString& name);

    // Who opens the edit menu (the field): at a point of the item, by the right button, the menu
    // key, or a press held on a touch screen.
    void setMenuOpener(std::function<void(QPointF at)> opener) { openMenu_ = std::move(opener); }

Q_SIGNALS:
    // The view took a new text (once per operation that changed the text).
    void textRendered();
    // One of the user's events has been handled and rendered.
    void inputHandled();

protected:
    void timerEvent(QTimerEvent* event) override;

private:
    using Operation = qt::BoxOperation<QuickTextBox>;
    friend class qt::BoxOperation<QuickTextBox>;

    void renderForReading() override;
    void invalidate(const std::optional<TextChange>& changed);
    void repaint() override;
    qt::QtTextView::Look look() const;
    void restartBlinking();
    QPointF inBox(QPointF itemPoint) const { return itemPoint - geometry_.topLeft(); }

    QuickHost& host_;
    QQuickItem& item_;
    Color backColor_;
    bool locked_ = false;
    int32_t imeMode_ = 0;
    Qt::InputMethodHints hints_ = Qt::ImhNone;
    float left_, top_, width_, height_;
    QRectF geometry_;
    int32_t handle_;

    qt::QtTextView view_;
    Colors colors_;
    const FieldBackground* background_ = nullptr;
    uint64_t textEdits_ = 0;
    QString placeholder_;
    std::optional<TextChange> textBehind_;  // what the view has not shown yet
    bool selectionBehind_ = false;
    int operations_ = 0;

    QBasicTimer blink_;
    QBasicTimer hold_;  // a press on a touch screen, until it counts as held
    bool caretOn_ = true;
    bool focused_ = false;
    bool pressedHere_ = false;
    bool afterDoubleClick_ = false;
    bool heldSelects_ = false;
    QPointF pressPoint_;
    size_t pressAnchor_ = 0;
    std::function<void(QPointF)> openMenu_;
};

}  // namespace tamlor::quick
