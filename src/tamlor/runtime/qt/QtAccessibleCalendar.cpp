#include "tamlor/runtime/qt/QtAccessibleCalendar.h"

#include <map>
#include <utility>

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

// What a place of the day table shows: a day, or a text (a weekday's name, a week's number).
// A cell's interface stands for what its place showed when it was made; once the place shows
// anything else (another month, another first weekday, the week numbers shown or hidden), that
// interface is no longer valid and the place gets a new one. So an id that assistive technology
// holds never names another date than the one it was first read with.
struct CellContent {
    QDate day;
    QString text;
    friend bool operator==(const CellContent&, const CellContent&) = default;
};

CellContent contentAt(const QTableView& view, int row, int column) {
    const QCalendarWidget* calendar = calendarOf(&view);
    const QAbstractItemModel* model = view.model();
    if (!calendar || !model) return {};
    if (const QDate day = dateAtCell(*calendar, row, column); day.isValid()) return {day, {}};
    return {{}, model->index(row, column).data(Qt::DisplayRole).toString()};
}

// One cell of the day table: a day, a weekday's name in the header row or a week's number.
class AccessibleDay final : public QAccessibleInterface, public QAccessibleTableCellInterface {
public:
    AccessibleDay(QTableView* view, int row, int column)
        : view_(view), row_(row), column_(column), shown_(contentAt(*view, row, column)) {}

    bool isValid() const override {
        return view_ && view_->model() && index().isValid() && contentAt(*view_, row_, column_) == shown_;
    }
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
        if (kind != QAccessible::Name || !isValid()) return {};
        if (shown_.day.isValid()) {
            if (const QCalendarWidget* calendar = calendarOf(view_)) {
                return calendar->locale().toString(shown_.day, QLocale::LongFormat);
            }
        }
        return shown_.text;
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

    QPointer<QTableView> view_;
    int row_;
    int column_;
    CellContent shown_;
};

// A section of the view's own header row or column, or their corner: the calendar hides them
// (its weekday names are a row of its days' model), so they show nothing, but they keep the
// places that the view's numbering of its cells counts.
class AccessibleHiddenHeader final : public QAccessibleInterface {
public:
    AccessibleHiddenHeader(QTableView* view, int row, int column) : view_(view), row_(row), column_(column) {}

    bool isValid() const override {
        const QAbstractItemModel* model = view_ ? view_->model() : nullptr;
        return model && row_ < model->rowCount() && column_ < model->columnCount();
    }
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
    QString text(QAccessible::Text) const override { return {}; }
    void setText(QAccessible::Text, const QString&) override {}
    QRect rect() const override { return {}; }
    QAccessible::Role role() const override {
        if (row_ < 0 && column_ < 0) return QAccessible::Pane;
        return row_ < 0 ? QAccessible::ColumnHeader : QAccessible::RowHeader;
    }
    QAccessible::State state() const override {
        QAccessible::State state;
        state.invisible = true;
        state.invalid = !isValid();
        return state;
    }

    int row() const { return row_; }
    int column() const { return column_; }

private:
    // Becomes null by itself when the view is destroyed.
    QPointer<QTableView> view_;
    int row_;
    int column_;
};

// The day table. Its children are numbered as the view numbers them when it tells assistive
// technology which cell took the focus or the selection: row by row over the model's cells with
// the view's own header row and column in front, hidden as they are. A notification of the view
// and a walk over the table's children therefore meet the same cell.
class AccessibleDays final : public QAccessibleWidget, public QAccessibleTableInterface {
public:
    explicit AccessibleDays(QTableView* view) : QAccessibleWidget(view, QAccessible::Table) {}

    ~AccessibleDays() override {
        for (const auto& [place, id] : places_) QAccessible::deleteAccessibleInterface(id);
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

    int childCount() const override { return columnCount() == 0 ? 0 : (rowCount() + 1) * (columnCount() + 1); }
    QAccessibleInterface* child(int index) const override {
        if (index < 0 || index >= childCount()) return nullptr;
        const int placesInARow = columnCount() + 1;
        return placeAt(index / placesInARow - 1, index % placesInARow - 1);
    }
    int indexOfChild(const QAccessibleInterface* child) const override {
        if (!child || !child->isValid() || child->parent() != this) return -1;
        auto* asked = const_cast<QAccessibleInterface*>(child);
        int row = 0, column = 0;
        if (const QAccessibleTableCellInterface* cell = asked->tableCellInterface()) {
            row = cell->rowIndex();
            column = cell->columnIndex();
        } else if (const auto* header = dynamic_cast<const AccessibleHiddenHeader*>(child)) {
            row = header->row();
            column = header->column();
        } else {
            return -1;
        }
        return (row + 1) * (columnCount() + 1) + column + 1;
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
        if (row < 0 || column < 0) return nullptr;
        return placeAt(row, column);
    }
    QAccessibleInterface* caption() const override { return nullptr; }
    QAccessibleInterface* summary() const override { return nullptr; }
    QString columnDescription(int column) const override {
        const QCalendarWidget* calendar = calendarOf(view());
        if (!calendar || column < firstDayColumn(*calendar)) return {};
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
    // Columns come and go with the week numbers: the places that no longer show what their
    // interfaces were made for let them go at once.
    void modelChange(QAccessibleTableModelChangeEvent*) override {
        for (auto place = places_.begin(); place != places_.end();) {
            QAccessibleInterface* cell = QAccessible::accessibleInterface(place->second);
            if (cell && cell->isValid()) {
                ++place;
            } else {
                QAccessible::deleteAccessibleInterface(place->second);
                place = places_.erase(place);
            }
        }
    }

private:
    // The interface of a place of the view's grid: a model cell, or (row or column -1) a section
    // of the view's hidden headers. A place whose interface no longer shows what it was made for
    // gets a new one, with a new id.
    QAccessibleInterface* placeAt(int row, int column) const {
        if (row < -1 || column < -1 || row >= rowCount() || column >= columnCount()) return nullptr;
        const std::pair<int, int> place{row, column};
        if (auto found = places_.find(place); found != places_.end()) {
            QAccessibleInterface* known = QAccessible::accessibleInterface(found->second);
            if (known && known->isValid()) return known;
            QAccessible::deleteAccessibleInterface(found->second);
            places_.erase(found);
        }
        QAccessibleInterface* made = row < 0 || column < 0
                                         ? static_cast<QAccessibleInterface*>(new AccessibleHiddenHeader(view(), row, column))
                                         : new AccessibleDay(view(), row, column);
        places_.emplace(place, QAccessible::registerAccessibleInterface(made));
        return made;
    }

    mutable std::map<std::pair<int, int>, QAccessible::Id> places_;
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
