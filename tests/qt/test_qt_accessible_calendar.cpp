// What assistive technology reads in process: the calendar's day table, where every day cell
// names its whole date, for any month, any first day of the week and with the week numbers shown
// or not; and a field's read-only state.
#include <gtest/gtest.h>

#include <QAccessible>
#include <QCalendarWidget>
#include <QTableView>

#include "support/ControlFixture.h"
#include "tamlor/runtime/qt/QtAccessibleCalendar.h"
#include "tamlor/runtime/qt/QtAccessibleBox.h"
#include "tamlor/runtime/qt/QtHost.h"
#include "tamlor/runtime/qt/QtTextBox.h"
#include "tamlor/runtime/qt/QtTolvek.h"

using namespace tamlor;
using namespace tamlor::testing;

namespace {

struct MonthRow {
    const char* name;
    int year;
    int month;
    Qt::DayOfWeek firstDay;
    bool weekNumbers;
};

void PrintTo(const MonthRow& row, std::ostream* out) { *out << row.name; }

const MonthRow kMonths[] = {
    {"StartsMidWeek", 2024, 5, Qt::Sunday, false},
    // The 1st on the first column: the table still begins with days of the month before.
    {"FirstOnTheFirstColumn", 2023, 10, Qt::Sunday, false},
    {"FirstOnTheFirstColumnFromMonday", 2024, 4, Qt::Monday, false},
    {"FebruaryOfALeapYear", 2024, 2, Qt::Monday, true},
    {"WithWeekNumbers", 2026, 12, Qt::Sunday, true},
    {"January", 2025, 1, Qt::Saturday, false},
};

class AccessibleCalendarDays : public ::testing::TestWithParam<MonthRow> {};

TEST_P(AccessibleCalendarDays, EveryDayCellNamesItsDate) {
    const MonthRow& row = GetParam();
    QAccessible::installFactory(&qt::accessibleBoxFactory);
    QCalendarWidget calendar;
    calendar.setLocale(QLocale(QLocale::Korean, QLocale::SouthKorea));
    calendar.setFirstDayOfWeek(row.firstDay);
    calendar.setVerticalHeaderFormat(row.weekNumbers ? QCalendarWidget::ISOWeekNumbers
                                                     : QCalendarWidget::NoVerticalHeader);
    calendar.setSelectedDate(QDate(row.year, row.month, 15));
    calendar.show();
    auto* view = calendar.findChild<QTableView*>();
    ASSERT_NE(view, nullptr);
    QAccessibleInterface* table = QAccessible::queryAccessibleInterface(view);
    ASSERT_NE(table, nullptr);
    ASSERT_NE(table->tableInterface(), nullptr);
    EXPECT_EQ(table->text(QAccessible::Name), QStringLiteral("%1년 %2월").arg(row.year).arg(row.month));

    const QAbstractItemModel* model = view->model();
    const int firstColumn = row.weekNumbers ? 1 : 0;
    QDate previous;
    int daysOfTheMonth = 0;
    for (int r = 1; r < model->rowCount(); ++r) {
        for (int c = firstColumn; c < model->columnCount(); ++c) {
            const QDate day = qt::dateAtCell(calendar, r, c);
            ASSERT_TRUE(day.isValid()) << r << "," << c;
            EXPECT_EQ(day.day(), model->index(r, c).data().toInt()) << u8(day.toString().toStdU16String());
            if (previous.isValid()) {
                EXPECT_EQ(previous.addDays(1), day);
            }
            EXPECT_EQ(day.dayOfWeek(), (int(row.firstDay) - 1 + c - firstColumn) % 7 + 1);
            previous = day;
            if (day.month() == row.month) ++daysOfTheMonth;
            QAccessibleInterface* cell = table->tableInterface()->cellAt(r, c);
            ASSERT_NE(cell, nullptr);
            EXPECT_EQ(cell->role(), QAccessible::Cell);
            EXPECT_EQ(cell->text(QAccessible::Name), calendar.locale().toString(day, QLocale::LongFormat));
            EXPECT_EQ(cell->state().selected, day == calendar.selectedDate());
            EXPECT_EQ(table->child(table->indexOfChild(cell)), cell);
        }
    }
    EXPECT_EQ(daysOfTheMonth, QDate(row.year, row.month, 1).daysInMonth());
    // The weekday names head the columns; the week numbers are no dates.
    EXPECT_EQ(table->tableInterface()->cellAt(0, firstColumn)->role(), QAccessible::ColumnHeader);
    EXPECT_FALSE(qt::dateAtCell(calendar, 0, firstColumn).isValid());
    if (row.weekNumbers) {
        EXPECT_FALSE(qt::dateAtCell(calendar, 1, 0).isValid());
    }
}

INSTANTIATE_TEST_SUITE_P(Months, AccessibleCalendarDays, ::testing::ValuesIn(kMonths), rowName<MonthRow>);

}  // namespace

namespace {

struct ReadOnlyStateRow {
    const char* name;
    eumEditStyle style;
    bool readOnly;
};

void PrintTo(const ReadOnlyStateRow& row, std::ostream* out) { *out << row.name; }

const ReadOnlyStateRow kReadOnlyStates[] = {
    {"SingleLine", esSingleLineText, false},
    {"SingleLineReadOnly", esSingleLineText, true},
    {"MultiLineReadOnly", esMultiLineText, true},
    // The locked styles take their edits through the control's rules: they are no read-only text.
    {"Numeric", esNumeric, false},
    {"MoneyReadOnly", esMoney, true},
    {"Date", esDate, false},
};

class AccessibleFieldState : public ::testing::TestWithParam<ReadOnlyStateRow> {};

// What a screen reader says of a field: read-only text that no edit reaches, or editable text.
TEST_P(AccessibleFieldState, ReadOnlyIsTheControlsViewMode) {
    const ReadOnlyStateRow& row = GetParam();
    qt::QtHost host;
    qt::Tolvek field(host);
    field.setEditStyle(row.style);
    field.setReadOnly(row.readOnly);
    QAccessibleInterface* box = QAccessible::queryAccessibleInterface(&field);
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->state().readOnly, row.readOnly);
    EXPECT_EQ(box->state().editable, !row.readOnly);
    field.setReadOnly(!row.readOnly);
    EXPECT_EQ(box->state().readOnly, !row.readOnly);
}

INSTANTIATE_TEST_SUITE_P(Styles, AccessibleFieldState, ::testing::ValuesIn(kReadOnlyStates),
                         rowName<ReadOnlyStateRow>);

}  // namespace
