/*
 * Presents a control's text box to assistive technology through Qt's accessibility. The factory
 * wraps a QtTextBox in an AccessibleBox, which stores no text or selection and asks the box on
 * each call. Names and descriptions fall back from the box to its parent control, and names
 * further to buddy labels. Offsets coming in from outside are clamped before they are used to
 * select or cut text.
 */
#include "tamlor/runtime/qt/QtAccessibleBox.h"

#include <algorithm>

#include <QAccessibleWidget>
#include <QLabel>

#include "tamlor/runtime/qt/QtAccessibleCalendar.h"
#include "tamlor/runtime/qt/QtTextBox.h"
#include "tamlor/runtime/qt/QtTolvek.h"

namespace tamlor::qt {

namespace {

// A label's text without its mnemonic marks: "&Name" reads "Name", "&&" one "&".
QString withoutMnemonics(const QString& text) {
    QString plain;
    plain.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        // Skipping the mark and copying what follows covers both forms: "A && B" gives "A & B". A
        // lone '&' at the very end has nothing after it and is kept.
        if (text[i] == u'&' && i + 1 < text.size()) ++i;
        plain += text[i];
    }
    return plain;
}

// The label whose buddy is the widget, among the widget's siblings (as a form lays them out).
QString buddyLabelOf(const QWidget* widget) {
    const QWidget* parent = widget ? widget->parentWidget() : nullptr;
    if (!parent) return {};
    // Siblings are the parent's direct children; labels nested deeper are not searched, and the
    // first match wins.
    for (const QLabel* label : parent->findChildren<QLabel*>(Qt::FindDirectChildrenOnly)) {
        if (label->buddy() == widget) return withoutMnemonics(label->text());
    }
    return {};
}

// The box is the control's only focusable part: it speaks for the control, whose widget is its
// parent. A name or description set on the box itself comes first, then the control's, then the
// label that names the control (or the box) as its buddy.
class AccessibleBox final : public QAccessibleWidget, public QAccessibleTextInterface {
public:
    explicit AccessibleBox(QtTextBox* box) : QAccessibleWidget(box, QAccessible::EditableText) {}

    // The cast holds because the constructor takes nothing but a QtTextBox.
    QtTextBox* box() const { return static_cast<QtTextBox*>(widget()); }

    QString text(QAccessible::Text kind) const override {
        const QWidget* control = box()->parentWidget();
        switch (kind) {
        case QAccessible::Name: {
            if (!box()->accessibleName().isEmpty()) return box()->accessibleName();
            if (control && !control->accessibleName().isEmpty()) return control->accessibleName();
            // An empty label text counts as no label, so the search goes on to the control's own
            // buddy.
            if (const QString label = buddyLabelOf(box()); !label.isEmpty()) return label;
            return buddyLabelOf(control);
        }
        case QAccessible::Description:
            if (!box()->accessibleDescription().isEmpty()) return box()->accessibleDescription();
            if (control && !control->accessibleDescription().isEmpty()) return control->accessibleDescription();
            return {};
        case QAccessible::Value: return toQString(box()->Text());
        default: return QAccessibleWidget::text(kind);
        }
    }

    QAccessible::State state() const override {
        QAccessible::State state = QAccessibleWidget::state();
        state.editable = true;
        state.selectableText = true;
        state.multiLine = box()->MultiLine();
        // A field in its view mode reads as read-only text that no edit reaches.
        if (const auto* field = qobject_cast<const Tolvek*>(box()->parentWidget()); field && field->isReadOnly()) {
            state.readOnly = true;
            state.editable = false;
        }
        return state;
    }

    void* interface_cast(QAccessible::InterfaceType type) override {
        // The explicit cast matters: the text interface is a second base at its own address, and
        // void* would lose the adjustment.
        if (type == QAccessible::TextInterface) return static_cast<QAccessibleTextInterface*>(this);
        return QAccessibleWidget::interface_cast(type);
    }

    // --- The text -------------------------------------------------------------------------------
    void selection(int selectionIndex, int* startOffset, int* endOffset) const override {
        *startOffset = *endOffset = 0;
        // There is at most one selection, index 0. For any other index, or with nothing selected,
        // both offsets stay 0.
        if (selectionIndex != 0 || box()->SelLength() == 0) return;
        *startOffset = box()->SelStart();
        *endOffset = box()->SelStart() + box()->SelLength();
    }
    int selectionCount() const override { return box()->SelLength() > 0 ? 1 : 0; }
    void addSelection(int startOffset, int endOffset) override { setSelection(0, startOffset, endOffset); }
    void removeSelection(int selectionIndex) override {
        if (selectionIndex == 0) box()->setSelLength(0);
    }
    void setSelection(int selectionIndex, int startOffset, int endOffset) override {
        if (selectionIndex != 0) return;
        // Offsets may arrive reversed or too large: 7 and 2 in a text of 5 select from 2 to 5, a
        // length of 3.
        const int start = std::clamp(std::min(startOffset, endOffset), 0, characterCount());
        const int end = std::clamp(std::max(startOffset, endOffset), 0, characterCount());
        box()->setSelStart(start);
        box()->setSelLength(end - start);
    }
    int cursorPosition() const override { return int(box()->shownCaret()); }
    void setCursorPosition(int position) override { box()->setSelStart(std::max(position, 0)); }
    QString text(int startOffset, int endOffset) const override {
        const QString all = toQString(box()->Text());
        const int start = std::clamp(startOffset, 0, int(all.size()));
        // The lower bound is start, not 0, so the length is never negative; offsets 4 and 2 give
        // an empty string.
        const int end = std::clamp(endOffset, start, int(all.size()));
        return all.mid(start, end - start);
    }
    int characterCount() const override { return int(box()->Text().size()); }
    QRect characterRect(int) const override {
        const QRect caret = box()->cursorRect();
        return QRect(box()->mapToGlobal(caret.topLeft()), caret.size());
    }
    int offsetAtPoint(const QPoint& point) const override {
        // The point is in screen coordinates, while positionAt works in the box's own.
        return int(box()->positionAt(QPointF(box()->mapFromGlobal(point))));
    }
    void scrollToSubstring(int, int) override {}
    QString attributes(int offset, int* startOffset, int* endOffset) const override {
        *startOffset = *endOffset = offset;
        // No formatting is reported: the run is empty and starts and ends at the offset asked for.
        return {};
    }
};

}  // namespace

QAccessibleInterface* accessibleBoxFactory(const QString& className, QObject* object) {
    // The exact class name justifies the static_cast, as the object arrives as a plain QObject.
    if (className == QLatin1String("tamlor::qt::QtTextBox") && object && object->isWidgetType()) {
        return new AccessibleBox(static_cast<QtTextBox*>(object));
    }
    return accessibleCalendarDays(className, object);
}

}  // namespace tamlor::qt
