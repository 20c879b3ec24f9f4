#include "tamlor/runtime/qt/TolvekDelegate.h"

#include <QKeyEvent>
#include <QScopeGuard>

#include "tamlor/runtime/qt/QtHost.h"
#include "tamlor/runtime/qt/QtTextBox.h"
#include "tamlor/runtime/qt/QtTolvek.h"
#include "tamlor/value/Error.h"

namespace tamlor::qt {

namespace {

Tolvek* fieldOf(QObject* object) { return qobject_cast<Tolvek*>(object); }

Qt::Alignment displayAlignment(Tolvek& field) {
    switch (field.Align()) {
    case tamlor::eaRight: return Qt::AlignRight | Qt::AlignVCenter;
    case tamlor::esMiddle: return Qt::AlignHCenter | Qt::AlignVCenter;
    default: return Qt::AlignLeft | Qt::AlignVCenter;
    }
}

}  // namespace

TolvekDelegate::TolvekDelegate(QObject* parent) : TolvekDelegate(QtHost::shared(), parent) {}

TolvekDelegate::TolvekDelegate(QtHost& host, QObject* parent) : QStyledItemDelegate(parent), host_(host) {}

// Defined here, where Tolvek is a complete type, because formatters_ owns its fields through
// unique_ptr and the header only declares the class.
TolvekDelegate::~TolvekDelegate() = default;

void TolvekDelegate::setColumnSetup(int column, ColumnSetup setup) {
    // The cached formatter was set up by the old function, so it goes whether the new one is empty
    // or not; the next use builds another. Editors already open keep their old setup.
    formatters_.erase(column);
    if (setup) {
        setups_[column] = std::move(setup);
    } else {
        setups_.erase(column);
    }
}

QWidget* TolvekDelegate::createEditor(QWidget* parent, const QStyleOptionViewItem& option,
                                      const QModelIndex& index) const {
    const auto setup = setups_.find(index.column());
    if (setup == setups_.end()) return QStyledItemDelegate::createEditor(parent, option, index);

    auto* field = new Tolvek(host_, parent);
    // The view's font, as QStyledItemDelegate's editors have it, so that the text keeps its place
    // when the cell opens; a setup may still choose another.
    field->setFont(option.font);
    field->setCalendarPopup(true);
    field->host().guard([&] { setup->second(*field); });
    auto* self = const_cast<TolvekDelegate*>(this);
    connect(field, &Tolvek::returnPressed, self, [self, field] {
        Q_EMIT self->commitData(field);
        Q_EMIT self->closeEditor(field, QAbstractItemDelegate::SubmitModelCache);
    });
    return field;
}

void TolvekDelegate::setEditorData(QWidget* editor, const QModelIndex& index) const {
    Tolvek* field = fieldOf(editor);
    if (!field || !hasColumnSetup(index.column())) {
        QStyledItemDelegate::setEditorData(editor, index);
        return;
    }
    field->setProperty("value", index.data(Qt::EditRole));
}

void TolvekDelegate::setModelData(QWidget* editor, QAbstractItemModel* model, const QModelIndex& index) const {
    Tolvek* field = fieldOf(editor);
    if (!field || !hasColumnSetup(index.column())) {
        QStyledItemDelegate::setModelData(editor, model, index);
        return;
    }
    // A cell opened and closed with no change keeps the model's own value, a NULL included: the
    // field gives back what it was given, and nothing is written.
    const QVariant value = field->property("value");
    const QVariant held = index.data(Qt::EditRole);
    if (value.metaType() == held.metaType() && value.isNull() == held.isNull() && value == held) return;
    model->setData(index, value, Qt::EditRole);
}

Tolvek* TolvekDelegate::formatter(int column) const {
    const auto setup = setups_.find(column);
    if (setup == setups_.end()) return nullptr;
    // The subscript leaves an empty slot at the first use, filled just below; the field has no
    // parent, so the map alone owns it.
    std::unique_ptr<Tolvek>& field = formatters_[column];
    if (!field) {
        field = std::make_unique<Tolvek>(host_);
        host_.guard([&] { setup->second(*field); });
    }
    return field.get();
}

QString TolvekDelegate::displayText(const QModelIndex& index) const {
    QStyleOptionViewItem option;
    initStyleOption(&option, index);
    return option.text;
}

QString TolvekDelegate::displayText(const QVariant& value, const QLocale& locale) const {
    Tolvek* field = styledColumn_ >= 0 ? formatter(styledColumn_) : nullptr;
    if (!field) return QStyledItemDelegate::displayText(value, locale);
    try {
        field->setValue(value);
    } catch (const tamlor::Error&) {
        return QStyledItemDelegate::displayText(value, locale);
    }
    return toQString(field->textBox().Text());
}

void TolvekDelegate::initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const {
    styledColumn_ = hasColumnSetup(index.column()) ? index.column() : -1;
    const auto styled = qScopeGuard([this] { styledColumn_ = -1; });
    QStyledItemDelegate::initStyleOption(option, index);
    if (Tolvek* field = styledColumn_ >= 0 ? formatter(styledColumn_) : nullptr) {
        if (!index.data(Qt::TextAlignmentRole).isValid()) option->displayAlignment = displayAlignment(*field);
        // An amount, a mask or a date cut at its end would hide its decimals, its last group or
        // its day: they elide at the left, their end in sight.
        const tamlor::eumEditStyle style = field->EditStyle();
        if (style == esNumeric || style == esMoney || style == esDate) option->textElideMode = Qt::ElideLeft;
    }
}

// Keys on the editor, as QStyledItemDelegate handles them on a line edit: Tab and Backtab
// commit and go on to the next or previous cell, Esc closes without committing. Enter commits
// through the field's returnPressed, after the field has handled the key.
bool TolvekDelegate::eventFilter(QObject* watched, QEvent* event) {
    Tolvek* field = fieldOf(watched);
    // The field's other events (its focus leaving among them) are QStyledItemDelegate's; its
    // keys are these only.
    if (!field || event->type() != QEvent::KeyPress) return QStyledItemDelegate::eventFilter(watched, event);

    const auto* key = static_cast<QKeyEvent*>(event);
    if (key->modifiers() & (Qt::ControlModifier | Qt::AltModifier)) return false;
    switch (key->key()) {
    case Qt::Key_Tab:
    case Qt::Key_Backtab: {
        const bool back = key->key() == Qt::Key_Backtab || (key->modifiers() & Qt::ShiftModifier);
        Q_EMIT commitData(field);
        Q_EMIT closeEditor(field, back ? EditPreviousItem : EditNextItem);
        return true;
    }
    case Qt::Key_Escape:
        Q_EMIT closeEditor(field, RevertModelCache);
        return true;
    default: return false;
    }
}

}  // namespace tamlor::qt
