/*
 * Makes the day table inside a QCalendarWidget readable to assistive technology as a table of
 * cells. The factory accepts the calendar's own table view and wraps it in an AccessibleDays,
 * which creates an AccessibleDay for a cell when first asked and keeps its registered id. A cell
 * holds just the view, row and column, and reads the model afresh on each call. dateAtCell turns a
 * position into a date by finding the first of the month in the displayed numbers, and the cells
 * use that date as their name.
 */
#include "tamlor/runtime/qt/QtAccessibleCalendar.h"

#include <map>

#include <QAbstractItemModel>
#include <QAccessibleWidget>
#include <QCalendarWidget>
#include <QItemSelectionModel>
#include <QPointer>
#include <QTableView>

namespace tamlor::qt {

namespace {

constexpr int kDaysInAWeek = 7;

// The calendar widget lays its day table out with the weekday names in the model's first row
// and the week numbers in its first column, each only while shown.
int firstDayRow(const QCalendarWidget& calendar) {
    return calendar.horizontalHeaderFormat() == QCalendarWidget::NoHorizontalHeader ? 0 : 1;
}
int firstDayColumn(const QCalendarWidget& calendar) {
    return calendar.verticalHeaderFormat() == QCalendarWidget::NoVerticalHeader ? 0 : 1;
}

// Gives the first table view found below the calendar, or null if there is none.
QTableView* daysViewOf(const QCalendarWidget& calendar) { return calendar.findChild<QTableView*>(); }

QCalendarWidget* calendarOf(const QTableView* view) {
    // The view need not be a direct child, so its ancestors are tried from the nearest up.
    for (QWidget* up = view ? view->parentWidget() : nullptr; up; up = up->parentWidget()) {
        if (auto* calendar = qobject_cast<QCalendarWidget*>(up)) return calendar;
    }
    return nullptr;
}

// One cell of the day table: a day, or a weekday's name in the header row.
class AccessibleDay final : public QAccessibleInterface, public QAccessibleTableCellInterface {
public:
    AccessibleDay(QTableView* view, int row, int column) : view_(view), row_(row), column_(column) {}

    // The view can be destroyed and the model can shrink while a client still holds this cell, so
    // text, rect and state test this before using index().
    bool isValid() const override { return view_ && view_->model() && index().isValid(); }
    // A cell has no QObject of its own, which is why AccessibleDays registers it and keeps an id.
    QObject* object() const override { return nullptr; }
    QWindow* window() const override { return view_ ? view_->window()->windowHandle() : nullptr; }
    QList<std::pair<QAccessibleInterface*, QAccessible::Relation>> relations(QAccessible::Relation) const override {
        return {};
    }
    QAccessibleInterface* focusChild() const override { return nullptr; }
    QAccessibleInterface* childAt(int, int) const override { return nullptr; }
    QAccessibleInterface* parent() const override { return QAccessible::queryAccessibleInterface(view_); }
    QAccessibleInterface* child(int) const override { return nullptr; }
    int childCount() const override { return 0; }
    int indexOfChild(const QAccessibleInterface*) const override { return -1; }

    QString text(QAccessible::Text kind) const override {
        if (!isValid()) return {};
        const QCalendarWidget* calendar = calendarOf(view_);
        switch (kind) {
        case QAccessible::Name: {
            if (calendar) {
                // A real day is read out in full in the calendar's locale. Header and week-number
                // cells give an invalid date and fall back to the text they display.
                if (const QDate day = dateAtCell(*calendar, row_, column_); day.isValid()) {
                    return calendar->locale().toString(day, QLocale::LongFormat);
                }
            }
            return index().data(Qt::DisplayRole).toString();
        }
        default: return {};
        }
    }
    void setText(QAccessible::Text, const QString&) override {}

    QRect rect() const override {
        if (!isValid()) return {};
        const QRect cell = view_->visualRect(index());
        // visualRect is relative to the viewport, not to the view, and clients expect screen
        // coordinates.
        return QRect(view_->viewport()->mapToGlobal(cell.topLeft()), cell.size());
    }

    QAccessible::Role role() const override {
        const QCalendarWidget* calendar = calendarOf(view_);
        return calendar && row_ < firstDayRow(*calendar) ? QAccessible::ColumnHeader : QAccessible::Cell;
    }

    QAccessible::State state() const override {
        QAccessible::State state;
        if (!isValid()) {
            state.invalid = true;
            return state;
        }
        const Qt::ItemFlags flags = index().flags();
        state.selectable = state.focusable = bool(flags & Qt::ItemIsSelectable);
        state.disabled = !(flags & Qt::ItemIsEnabled);
        state.selected = isSelected();
        // Being the current cell is not enough: the view itself must hold the keyboard focus.
        state.focused = view_->hasFocus() && view_->currentIndex() == index();
        state.invisible = !view_->isVisible();
        return state;
    }

    void* interface_cast(QAccessible::InterfaceType type) override {
        return type == QAccessible::TableCellInterface ? static_cast<QAccessibleTableCellInterface*>(this) : nullptr;
    }

    // --- The table cell -------------------------------------------------------------------------
    bool isSelected() const override {
        return isValid() && view_->selectionModel() && view_->selectionModel()->isSelected(index());
    }
    QList<QAccessibleInterface*> columnHeaderCells() const override { return {}; }
    QList<QAccessibleInterface*> rowHeaderCells() const override { return {}; }
    int columnIndex() const override { return column_; }
    int rowIndex() const override { return row_; }
    int columnExtent() const override { return 1; }
    int rowExtent() const override { return 1; }
    QAccessibleInterface* table() const override { return parent(); }

private:
    // Built anew each time because a QModelIndex must not be kept across model changes; without a
    // view or model it is invalid.
    QModelIndex index() const { return view_ && view_->model() ? view_->model()->index(row_, column_) : QModelIndex(); }

    // Becomes null by itself when the view is destroyed.
    QPointer<QTableView> view_;
    int row_;
    int column_;
};

// The day table: its children are the model's cells row by row, the numbering the view itself
// uses when it tells assistive technology which cell has the focus (its headers are hidden).
class AccessibleDays final : public QAccessibleWidget, public QAccessibleTableInterface {
public:
    explicit AccessibleDays(QTableView* view) : QAccessibleWidget(view, QAccessible::Table) {}

    ~AccessibleDays() override {
        // Registered interfaces live in Qt's accessibility cache until deleted, so the cells made
        // by cellAt are released with their table.
        for (const auto& [child, id] : cells_) QAccessible::deleteAccessibleInterface(id);
    }

    QTableView* view() const { return static_cast<QTableView*>(widget()); }

    QString text(QAccessible::Text kind) const override {
        if (kind == QAccessible::Name) {
            if (const QCalendarWidget* calendar = calendarOf(view())) {
                // Korean puts the year before the month; other languages get the month first, as
                // in "March 2024".
                const bool korean = calendar->locale().language() == QLocale::Korean;
                const QDate first(calendar->yearShown(), calendar->monthShown(), 1);
                return calendar->locale().toString(first, korean ? QStringLiteral("yyyy년 MMMM")
                                                                 : QStringLiteral("MMMM yyyy"));
            }
        }
        return QAccessibleWidget::text(kind);
    }

    int childCount() const override { return rowCount() * columnCount(); }
    QAccessibleInterface* child(int index) const override {
        const int columns = columnCount();
        // An empty model leaves here, before the division by columns.
        if (index < 0 || columns == 0 || index >= childCount()) return nullptr;
        // With 8 columns, index 17 is row 2, column 1; indexOfChild reverses this with 2 * 8 + 1.
        return cellAt(index / columns, index % columns);
    }
    int indexOfChild(const QAccessibleInterface* child) const override {
        // tableCellInterface is not a const method, hence the cast. An interface that is no table
        // cell gives -1.
        const QAccessibleTableCellInterface* cell =
            child ? const_cast<QAccessibleInterface*>(child)->tableCellInterface() : nullptr;
        return cell ? cell->rowIndex() * columnCount() + cell->columnIndex() : -1;
    }
    QAccessibleInterface* focusChild() const override {
        const QModelIndex current = view()->currentIndex();
        return current.isValid() ? cellAt(current.row(), current.column()) : nullptr;
    }

    void* interface_cast(QAccessible::InterfaceType type) override {
        if (type == QAccessible::TableInterface) return static_cast<QAccessibleTableInterface*>(this);
        return QAccessibleWidget::interface_cast(type);
    }

    // --- The table ------------------------------------------------------------------------------
    QAccessibleInterface* cellAt(int row, int column) const override {
        if (row < 0 || column < 0 || row >= rowCount() || column >= columnCount()) return nullptr;
        const int key = row * columnCount() + column;
        auto found = cells_.find(key);
        // A cell is created on first request; later requests with the same key get the object
        // already registered.
        if (found == cells_.end()) {
            QAccessibleInterface* cell = new AccessibleDay(view(), row, column);
            found = cells_.emplace(key, QAccessible::registerAccessibleInterface(cell)).first;
        }
        return QAccessible::accessibleInterface(found->second);
    }
    QAccessibleInterface* caption() const override { return nullptr; }
    QAccessibleInterface* summary() const override { return nullptr; }
    QString columnDescription(int column) const override {
        const QCalendarWidget* calendar = calendarOf(view());
        // The week-number column is not a weekday and has no description.
        if (!calendar || column < firstDayColumn(*calendar)) return {};
        // Qt numbers weekdays from Monday as 1 to Sunday as 7. With weeks starting on Sunday and
        // no week numbers, column 0 gives (7 - 1 + 0) % 7 = 6 and so day 7; column 1 gives 0 and
        // so day 1, Monday.
        const int weekday =
            (int(calendar->firstDayOfWeek()) - 1 + column - firstDayColumn(*calendar)) % kDaysInAWeek;
        return calendar->locale().dayName(weekday + 1, QLocale::LongFormat);
    }
    QString rowDescription(int) const override { return {}; }
    int columnCount() const override { return view()->model() ? view()->model()->columnCount() : 0; }
    int rowCount() const override { return view()->model() ? view()->model()->rowCount() : 0; }
    int selectedCellCount() const override { return int(selectedCells().size()); }
    int selectedColumnCount() const override { return 0; }
    int selectedRowCount() const override { return 0; }
    QList<QAccessibleInterface*> selectedCells() const override {
        QList<QAccessibleInterface*> cells;
        if (!view()->selectionModel()) return cells;
        for (const QModelIndex& index : view()->selectionModel()->selectedIndexes()) {
            if (QAccessibleInterface* cell = cellAt(index.row(), index.column())) cells << cell;
        }
        return cells;
    }
    QList<int> selectedColumns() const override { return {}; }
    QList<int> selectedRows() const override { return {}; }
    bool isColumnSelected(int) const override { return false; }
    bool isRowSelected(int) const override { return false; }
    bool selectRow(int) override { return false; }
    bool selectColumn(int) override { return false; }
    bool unselectRow(int) override { return false; }
    bool unselectColumn(int) override { return false; }
    void modelChange(QAccessibleTableModelChangeEvent*) override {}

private:
    // Maps row * columns + column to a registered id; mutable because the const cellAt fills it.
    mutable std::map<int, QAccessible::Id> cells_;
};

}  // namespace

QDate dateAtCell(const QCalendarWidget& calendar, int row, int column) {
    const QTableView* view = daysViewOf(calendar);
    const QAbstractItemModel* model = view ? view->model() : nullptr;
    const int firstRow = firstDayRow(calendar), firstColumn = firstDayColumn(calendar);
    // Header row, week numbers and positions outside the model have no date.
    if (!model || row < firstRow || column < firstColumn || row >= model->rowCount() ||
        column >= model->columnCount()) {
        return {};
    }
    // The days follow each other row by row; the first cell that shows a 1 is the first of the
    // shown month, whatever days of the month before lead up to it.
    const int columns = model->columnCount() - firstColumn;
    for (int place = 0; place < (model->rowCount() - firstRow) * columns; ++place) {
        // place counts day cells alone, so a week number 1 is not mistaken for the first of the
        // month.
        const QModelIndex cell = model->index(firstRow + place / columns, firstColumn + place % columns);
        // Text that is not a number converts to 0 and is passed over.
        if (cell.data(Qt::DisplayRole).toInt() != 1) continue;
        const int wanted = (row - firstRow) * columns + (column - firstColumn);
        // The offset may be negative. With 7 day columns and the 1 at place 3, the first cell of
        // the second week has wanted 7 and gives day 5, while the very first cell gives the date
        // three days before the month begins.
        return QDate(calendar.yearShown(), calendar.monthShown(), 1).addDays(wanted - place);
    }
    return {};
}

QAccessibleInterface* accessibleCalendarDays(const QString&, QObject* object) {
    auto* view = qobject_cast<QTableView*>(object);
    // A table elsewhere, or another one inside the calendar, gets null and so no interface from
    // here. The class name is not consulted.
    if (!view || !calendarOf(view) || daysViewOf(*calendarOf(view)) != view) return nullptr;
    return new AccessibleDays(view);
}

}  // namespace tamlor::qt
