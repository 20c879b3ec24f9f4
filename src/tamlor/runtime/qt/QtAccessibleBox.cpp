/*
 * Presents a control's field to Qt's accessibility layer as a single editable text. The factory
 * wraps the field in an interface object, which looks up the field's box anew on each query and
 * caches neither text nor selection, so its answers follow the current state and turn empty or
 * zero when there is no box. Requests to select text or move the caret go the other way, into the
 * box's setters. Objects that are not such fields are handed on to the calendar's factory.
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
        // Skips the mark and copies the next character untested, so "A&&B" gives "A&B". A single
        // mark at the very end has nothing to mark and is kept.
        if (text[i] == u'&' && i + 1 < text.size()) ++i;
        plain += text[i];
    }
    return plain;
}

// The label whose buddy is the widget, among the widget's siblings (as a form lays them out).
QString buddyLabelOf(const QWidget* widget) {
    const QWidget* parent = widget ? widget->parentWidget() : nullptr;
    if (!parent) return {};
    // Labels nested deeper in the form are not searched, and the first match wins.
    for (const QLabel* label : parent->findChildren<QLabel*>(Qt::FindDirectChildrenOnly)) {
        if (label->buddy() == widget) return withoutMnemonics(label->text());
    }
    return {};
}

// The field is one widget, an editable text: its box speaks through it. A name or description
// set on the field comes first, then the label that names the field as its buddy.
class AccessibleBox final : public QAccessibleWidget, public QAccessibleTextInterface {
public:
    explicit AccessibleBox(Tolvek* field) : QAccessibleWidget(field, QAccessible::EditableText) {}

    // None once the field's own part is destroyed (the widget's last events come after it).
    Tolvek* field() const { return qobject_cast<Tolvek*>(widget()); }
    // Null without a field, so the methods below test the result before they use it.
    QtTextBox* box() const {
        const Tolvek* shown = field();
        return shown ? shown->surface().box() : nullptr;
    }

    QString text(QAccessible::Text kind) const override {
        switch (kind) {
        case QAccessible::Name:
            if (!widget()->accessibleName().isEmpty()) return widget()->accessibleName();
            return buddyLabelOf(widget());
        case QAccessible::Description: return widget()->accessibleDescription();
        case QAccessible::Value: return box() ? toQString(box()->Text()) : QString();
        default: return QAccessibleWidget::text(kind);
        }
    }

    QAccessible::State state() const override {
        QAccessible::State state = QAccessibleWidget::state();
        state.editable = true;
        state.selectableText = true;
        state.multiLine = box() && box()->MultiLine();
        // A field in its view mode reads as read-only text that no edit reaches.
        if (field() && field()->isReadOnly()) {
            // selectableText stays set, since read-only text can still be selected.
            state.readOnly = true;
            state.editable = false;
        }
        return state;
    }

    void* interface_cast(QAccessible::InterfaceType type) override {
        // The cast matters: with two base classes, the text interface lies at another address than
        // the object's start, and a void pointer cannot be adjusted later by the caller.
        if (type == QAccessible::TextInterface) return static_cast<QAccessibleTextInterface*>(this);
        return QAccessibleWidget::interface_cast(type);
    }

    // --- The text -------------------------------------------------------------------------------
    void selection(int selectionIndex, int* startOffset, int* endOffset) const override {
        *startOffset = *endOffset = 0;
        // Only selection 0 exists. For another index, or with nothing selected, both offsets stay
        // 0.
        if (selectionIndex != 0 || !box() || box()->SelLength() == 0) return;
        *startOffset = box()->SelStart();
        *endOffset = box()->SelStart() + box()->SelLength();
    }
    int selectionCount() const override { return box() && box()->SelLength() > 0 ? 1 : 0; }
    // The box holds one selection, so adding one replaces the current one.
    void addSelection(int startOffset, int endOffset) override { setSelection(0, startOffset, endOffset); }
    void removeSelection(int selectionIndex) override {
        if (selectionIndex == 0 && box()) box()->setSelLength(0);
    }
    void setSelection(int selectionIndex, int startOffset, int endOffset) override {
        if (selectionIndex != 0 || !box()) return;
        // The offsets may come in either order and lie outside the text: with 10 characters, 12
        // and 4 select from 4 to 10, a length of 6.
        const int start = std::clamp(std::min(startOffset, endOffset), 0, characterCount());
        const int end = std::clamp(std::max(startOffset, endOffset), 0, characterCount());
        box()->setSelStart(start);
        box()->setSelLength(end - start);
    }
    int cursorPosition() const override { return box() ? int(box()->shownCaret()) : 0; }
    void setCursorPosition(int position) override {
        // Only the lower bound is handled here; a position past the end goes to the box as it is.
        if (box()) box()->setSelStart(std::max(position, 0));
    }
    QString text(int startOffset, int endOffset) const override {
        const QString all = box() ? toQString(box()->Text()) : QString();
        const int start = std::clamp(startOffset, 0, int(all.size()));
        // The end cannot fall below the start, so a reversed range gives an empty string and is
        // not swapped as in setSelection: 4 and 2 in "abcdef" become 4 and 4.
        const int end = std::clamp(endOffset, start, int(all.size()));
        return all.mid(start, end - start);
    }
    int characterCount() const override { return box() ? int(box()->Text().size()) : 0; }
    QRect characterRect(int) const override {
        if (!box()) return {};
        // Goes from the box's coordinates to the field's, then to the screen: a caret at (5, 3) in
        // a box at (2, 1) is at (7, 4) in the field. This needs the box's geometry to be relative
        // to the field.
        const QRect caret = box()->cursorRect().translated(box()->geometry().topLeft());
        return QRect(widget()->mapToGlobal(caret.topLeft()), caret.size());
    }
    int offsetAtPoint(const QPoint& point) const override {
        if (!box()) return 0;
        // The way of characterRect in reverse: screen to field, then field to box.
        return int(box()->positionAt(QPointF(widget()->mapFromGlobal(point) - box()->geometry().topLeft())));
    }
    void scrollToSubstring(int, int) override {}
    QString attributes(int offset, int* startOffset, int* endOffset) const override {
        *startOffset = *endOffset = offset;
        // No formatting is reported, and the range that goes with it is empty.
        return {};
    }
};

}  // namespace

QAccessibleInterface* accessibleBoxFactory(const QString& className, QObject* object) {
    // The class name is what justifies the static_cast below, so it has to match the field's full
    // name with its namespaces.
    if (className == QLatin1String("tamlor::qt::Tolvek") && object && object->isWidgetType()) {
        return new AccessibleBox(static_cast<Tolvek*>(object));
    }
    // Null from here tells Qt that this factory has no interface for the object, and Qt goes on
    // looking elsewhere.
    return accessibleCalendarDays(className, object);
}

}  // namespace tamlor::qt
