// What assistive technology reads in process: the calendar's day table, where every day cell
// names its whole date, for any month, any first day of the week and with the week numbers shown
// or not; and a field's read-only state.
#include <gtest/gtest.h>

#include <QAccessible>
#include <QApplication>
#include <QCalendarWidget>
#include <QSet>
#include <QTableView>
#include <QTest>

#include "QtFormFixture.h"
#include "support/ControlFixture.h"
#include "tamlor/runtime/qt/QtAccessibleBox.h"
#include "tamlor/runtime/qt/QtAccessibleCalendar.h"
#include "tamlor/runtime/qt/QtForms.h"
#include "tamlor/runtime/qt/QtHost.h"
#include "tamlor/runtime/qt/QtTextBox.h"
#include "tamlor/runtime/qt/QtTolvek.h"
#include "tamlor/value/DateSerial.h"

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

// The popup's day table as a screen reader walks it, month after month from January 1990 to
// December 2040: opened from a blank date field on the host's today, set to a first day of the
// week and to week numbers shown or hidden, then moved with Page Up/Down or the arrows. Each
// notification the table's view sends is resolved the way the desktop's accessibility bridge
// does (the event's child, looked up again by its id after the key), and every child of the
// table is read, not only the cells asked for by row and column.
namespace {

enum class Moves { PageKeys, Arrows };

struct WalkRow {
    const char* name;
    Qt::DayOfWeek firstDay;
    bool weekNumbers;
    Moves moves;
    CivilDate today;
    bool forward;  // the walk through every month goes from 1990 on; else from 2040 back
};

void PrintTo(const WalkRow& row, std::ostream* out) { *out << row.name; }

const WalkRow kWalks[] = {
    {"SundayFirstByPageKeysForward", Qt::Sunday, false, Moves::PageKeys, {2027, 1, 3}, true},
    {"MondayFirstWithWeekNumbersByPageKeysBack", Qt::Monday, true, Moves::PageKeys, {2027, 3, 3}, false},
    {"SundayFirstWithWeekNumbersByArrowsBack", Qt::Sunday, true, Moves::Arrows, {2028, 2, 29}, false},
    {"MondayFirstByArrowsForward", Qt::Monday, false, Moves::Arrows, {2030, 12, 31}, true},
    {"SundayFirstByArrowsAtAYearsEnd", Qt::Sunday, false, Moves::Arrows, {2031, 1, 1}, true},
    {"MondayFirstWithWeekNumbersAtMidMonth", Qt::Monday, true, Moves::PageKeys, {2027, 2, 10}, true},
};

// A date as Korean reads it in full, written out here rather than asked of the locale.
QString koreanLongDate(const QDate& day) {
    static const char16_t* const weekdays[] = {u"월", u"화", u"수", u"목", u"금", u"토", u"일"};
    return QStringLiteral("%1년 %2월 %3일 %4요일")
        .arg(day.year())
        .arg(day.month())
        .arg(day.day())
        .arg(QString::fromUtf16(weekdays[day.dayOfWeek() - 1]));
}

// What a month's table shows at a day cell, from the first of the month alone: the first row of
// days holds the days before the 1st from the first column's weekday on, a whole week of them when
// the 1st falls on that weekday.
QDate expectedDayAt(const QCalendarWidget& calendar, int dayRow, int dayColumn) {
    const QDate first(calendar.yearShown(), calendar.monthShown(), 1);
    int before = (first.dayOfWeek() - int(calendar.firstDayOfWeek()) + 7) % 7;
    if (before == 0) before = 7;
    return first.addDays(dayRow * 7 + dayColumn - before);
}

// The desktop bridge's view of the day table's notifications: the id of the child each one names.
QAccessible::Id lastNamedChild = 0;
QAccessible::UpdateHandler bridgeBefore = nullptr;

void likeTheBridge(QAccessibleEvent* event) {
    const QAccessible::Event type = event->type();
    if ((type == QAccessible::Focus || type == QAccessible::Selection || type == QAccessible::SelectionAdd) &&
        qobject_cast<QTableView*>(event->object()) && event->child() >= 0) {
        QAccessibleInterface* named = event->accessibleInterface();
        lastNamedChild = named && named->object() != event->object() ? QAccessible::uniqueId(named) : 0;
    }
}

class AccessibleCalendarWalk : public ::testing::TestWithParam<WalkRow> {
protected:
    AccessibleCalendarWalk() : windows(form.host()) {
        QAccessible::installFactory(&qt::accessibleBoxFactory);
        wasActive = QAccessible::isActive();
        bridgeBefore = QAccessible::installUpdateHandler(&likeTheBridge);
        QAccessible::setActive(true);
        lastNamedChild = 0;
        form.configure(esDate);
        form.field().setSeparator(QStringLiteral("-"));
        form.field().setCalendarPopup(true);
    }
    ~AccessibleCalendarWalk() override {
        if (QWidget* focus = QApplication::focusWidget(); focus && popupWindow()) {
            QTest::keyClick(focus, Qt::Key_Escape);
        }
        form.field().setCalendarPopup(false);
        QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QAccessible::installUpdateHandler(bridgeBefore);
        QAccessible::setActive(wasActive);
    }

    // Every child of the table, in its own numbering: none missing, each where the table says;
    // the day cells name their dates, once each; the one selected is the calendar's date.
    void expectTableReadsItsMonth(const char* when) {
        SCOPED_TRACE(::testing::Message() << when << " " << calendar->yearShown() << "-" << calendar->monthShown());
        ASSERT_EQ(table->text(QAccessible::Name),
                  QStringLiteral("%1년 %2월").arg(calendar->yearShown()).arg(calendar->monthShown()));
        const int firstRow = 1;
        const int firstColumn = calendar->verticalHeaderFormat() == QCalendarWidget::NoVerticalHeader ? 0 : 1;
        QSet<QString> names;
        QStringList selected;
        int dayCells = 0;
        for (int i = 0; i < table->childCount(); ++i) {
            QAccessibleInterface* child = table->child(i);
            ASSERT_TRUE(child && child->isValid()) << "child " << i;
            ASSERT_EQ(table->indexOfChild(child), i);
            ASSERT_EQ(child->parent(), table);
            if (child->role() != QAccessible::Cell) continue;
            QAccessibleTableCellInterface* cell = child->tableCellInterface();
            ASSERT_NE(cell, nullptr);
            ASSERT_EQ(table->tableInterface()->cellAt(cell->rowIndex(), cell->columnIndex()), child);
            const QString name = child->text(QAccessible::Name);
            if (cell->columnIndex() < firstColumn) continue;  // a week's number
            ++dayCells;
            const QDate expected = expectedDayAt(*calendar, cell->rowIndex() - firstRow, cell->columnIndex() - firstColumn);
            ASSERT_EQ(name, koreanLongDate(expected)) << "row " << cell->rowIndex() << ", column " << cell->columnIndex();
            names.insert(name);
            if (child->state().selected) selected << name;
        }
        EXPECT_EQ(dayCells, 6 * 7);
        EXPECT_EQ(names.size(), dayCells) << "two day cells read the same";
        ASSERT_EQ(selected, QStringList{koreanLongDate(calendar->selectedDate())});
    }

    // The cell the last notification named is, when a screen reader asks, the calendar's date.
    // Views notify only while a bridge to assistive technology is active: on a desktop with its
    // accessibility bus, not on the offscreen platform.
    void expectNotifiedCellIsTheDate() {
        if (!QAccessible::isActive()) return;
        QAccessibleInterface* named = lastNamedChild ? QAccessible::accessibleInterface(lastNamedChild) : nullptr;
        ASSERT_TRUE(named && named->isValid()) << "no day cell notified for " << u8(calendar->selectedDate().toString(Qt::ISODate).toStdU16String());
        ASSERT_EQ(named->text(QAccessible::Name), koreanLongDate(calendar->selectedDate()));
    }

    // One month on (or back): Page Down or Up, or the arrows a week at a time until the month turns.
    void moveOneMonth(Moves moves, bool forward) {
        const int month = calendar->monthShown();
        if (moves == Moves::PageKeys) {
            QTest::keyClick(days, forward ? Qt::Key_PageDown : Qt::Key_PageUp);
        } else {
            while (calendar->monthShown() == month) QTest::keyClick(days, forward ? Qt::Key_Down : Qt::Key_Up);
        }
    }

    QtForm form;
    qt::QtWindows windows;
    bool wasActive = false;
    QCalendarWidget* calendar = nullptr;
    QTableView* days = nullptr;
    QAccessibleInterface* table = nullptr;
};

TEST_P(AccessibleCalendarWalk, EveryMonthReadsItsOwnDates) {
    const WalkRow& row = GetParam();
    form.host().setNow(dateSerial(row.today) + 0.5);
    form.field().setText(QString());
    form.focusField();
    QTest::keyClick(&form.field(), Qt::Key_F4);
    ASSERT_TRUE(QTest::qWaitFor([] { return popupWindow() && QApplication::activeWindow() == popupWindow(); }));
    calendar = popupCalendar();
    ASSERT_NE(calendar, nullptr);
    days = calendar->findChild<QTableView*>();
    ASSERT_EQ(QApplication::focusWidget(), days);
    table = QAccessible::queryAccessibleInterface(days);
    ASSERT_NE(table, nullptr);
    if (qEnvironmentVariableIsSet("QT_LINUX_ACCESSIBILITY_ALWAYS_ON")) {
        ASSERT_TRUE(QAccessible::isActive());
    }

    // A blank field opens on the host's today.
    const QDate today(row.today.year, row.today.month, row.today.day);
    ASSERT_EQ(calendar->selectedDate().toString(Qt::ISODate), today.toString(Qt::ISODate));
    expectTableReadsItsMonth("opened");

    calendar->setFirstDayOfWeek(row.firstDay);
    calendar->setVerticalHeaderFormat(row.weekNumbers ? QCalendarWidget::ISOWeekNumbers : QCalendarWidget::NoVerticalHeader);
    expectTableReadsItsMonth("set up");

    // To the walk's start without reading, then through every month to its other end.
    const QDate start = row.forward ? QDate(1990, 1, 1) : QDate(2040, 12, 1);
    const QDate end = row.forward ? QDate(2040, 12, 1) : QDate(1990, 1, 1);
    const auto shown = [&] { return QDate(calendar->yearShown(), calendar->monthShown(), 1); };
    while (shown() != start) moveOneMonth(Moves::PageKeys, shown() < start);
    expectTableReadsItsMonth("at the start");
    int months = 1;
    while (shown() != end) {
        moveOneMonth(row.moves, row.forward);
        expectTableReadsItsMonth("walking");
        expectNotifiedCellIsTheDate();
        if (HasFatalFailure()) return;
        ++months;
    }
    EXPECT_EQ(months, 51 * 12);

    // Enter hands the selected day back: the field's date is the cell the table reads as selected.
    const QDate picked = calendar->selectedDate();
    QTest::keyClick(days, Qt::Key_Return);
    EXPECT_EQ(form.field().Text(), picked.toString(Qt::ISODate));
}

INSTANTIATE_TEST_SUITE_P(Popups, AccessibleCalendarWalk, ::testing::ValuesIn(kWalks), rowName<WalkRow>);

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
