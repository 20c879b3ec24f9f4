// The date field's calendar popup on Qt Quick, by keys and clicks: a Controls Popup with a month
// grid inside the field's window, frmCalendar behind it.
#include <gtest/gtest.h>

#include <QAccessible>
#include <QTest>

#include "QuickFormFixture.h"
#include "tamlor/runtime/quick/QuickForms.h"
#include "tamlor/value/DateSerial.h"

using namespace tamlor;
using namespace tamlor::testing;

namespace {

// A date field with the popup on, focused, showing a date.
struct DateForm {
    QuickForm form;

    // The date style, the popup setting and the focus come before the text, and the log is cleared
    // last, so later checks see no event of this setup.
    explicit DateForm(const char* text = "2024/05/17") {
        form.configure(esDate);
        form.field().setCalendarPopup(true);
        form.focusField();
        form.field().setText(QString::fromUtf8(text));
        form.clearLog();
    }

    QQuickItem* grid() { return popupGrid(form.window()); }

    // ASSERT_TRUE returns from this helper but not from the calling test, which goes on with a
    // null grid when the popup fails to show within two seconds.
    void open() {
        form.keys("{A-Down}");
        ASSERT_TRUE(QTest::qWaitFor([&] { return grid() != nullptr; }, 2000));
    }

    // Climbs the QObject parents from the grid to the first object with a calendar property;
    // QObject::property gives an invalid QVariant for a name it does not know. The result is null
    // when no grid is shown, no ancestor has the property or it holds another type.
    quick::QuickMonthCalendar* calendar() {
        QQuickItem* shown = grid();
        if (!shown) return nullptr;
        for (QObject* object = shown; object; object = object->parent()) {
            const QVariant calendar = object->property("calendar");
            if (calendar.isValid()) return qobject_cast<quick::QuickMonthCalendar*>(calendar.value<QObject*>());
        }
        return nullptr;
    }

    // Goes to the window and from there to the item with the focus, which is the grid while the
    // popup is open.
    void press(Qt::Key key) { QTest::keyClick(&form.window(), key); }
};

TEST(QuickCalendar, AltDownOpensItOnTheFieldsDateInsideTheWindow) {
    DateForm date;
    date.open();
    ASSERT_NE(date.calendar(), nullptr);
    EXPECT_EQ(date.calendar()->currentDate(), QDate(2024, 5, 17));
    EXPECT_TRUE(date.grid()->hasActiveFocus());
    // Compared in scene coordinates: the grid must lie wholly within the window's width and
    // height.
    const QRectF shown = date.grid()->mapRectToScene(date.grid()->boundingRect());
    EXPECT_TRUE(QRectF(0, 0, date.form.window().width(), date.form.window().height()).contains(shown));
}

TEST(QuickCalendar, F4OpensItAndAFieldInAnotherStyleOffersNone) {
    DateForm date;
    date.form.keys("{F4}");
    ASSERT_TRUE(QTest::qWaitFor([&] { return date.grid() != nullptr; }, 2000));
    date.press(Qt::Key_Escape);
    ASSERT_TRUE(QTest::qWaitFor([&] { return date.grid() == nullptr; }, 2000));

    date.form.field().setEditStyle(quick::TolvekField::EsSingleLineText);
    date.form.keys("{F4}");
    // An absence cannot be waited for, so the event loop gets 20 ms in which a popup could show.
    QTest::qWait(20);
    EXPECT_EQ(date.grid(), nullptr);
}

TEST(QuickCalendar, ArrowsAndPagesMoveTheDayAndEnterHandsItBack) {
    DateForm date;
    date.open();
    date.press(Qt::Key_Right);  // 18 May
    date.press(Qt::Key_Down);   // 25 May
    date.press(Qt::Key_PageDown);  // 25 June
    date.press(Qt::Key_Left);   // 24 June
    EXPECT_EQ(date.calendar()->currentDate(), QDate(2024, 6, 24));
    // Counted from here, after the four moves, so 1 means that Enter wrote the date in a single
    // change.
    int texts = 0;
    QObject::connect(&date.form.field(), &quick::TolvekField::textChanged, [&] { ++texts; });
    date.press(Qt::Key_Return);
    ASSERT_TRUE(QTest::qWaitFor([&] { return date.grid() == nullptr; }, 2000));
    date.form.renderFrame();
    EXPECT_EQ(date.form.field().text(), QStringLiteral("2024/06/24"));
    EXPECT_EQ(texts, 1);
    EXPECT_TRUE(date.form.field().hasActiveFocus()) << "the focus comes back to the field";
}

TEST(QuickCalendar, EscClosesItAndWritesNothing) {
    DateForm date;
    date.open();
    // The day moves to 18 May first, so the unchanged text below shows that Esc dropped a real
    // move.
    date.press(Qt::Key_Right);
    date.press(Qt::Key_Escape);
    ASSERT_TRUE(QTest::qWaitFor([&] { return date.grid() == nullptr; }, 2000));
    EXPECT_EQ(date.form.field().text(), QStringLiteral("2024/05/17"));
    // The log was last cleared before open, so this covers the opening keys as well, with modifier
    // keys left out.
    EXPECT_EQ(withoutModifierKeys(date.form.events()), std::vector<std::string>{})
        << "the field heard none of the popup's keys";
}

TEST(QuickCalendar, AClickOnADayPicksIt) {
    DateForm date;
    date.open();
    QQuickItem* day = nullptr;
    for (QQuickItem* cell : date.grid()->childItems()) {
        if (cell->objectName() == QLatin1String("day 2024-05-09")) day = cell;
    }
    ASSERT_NE(day, nullptr);
    QTest::qWait(50);  // the popup has settled where it shows
    // The middle of the cell in scene coordinates, as the click is sent to the window. 9 May
    // differs from the current 17 May, so picking the current day would fail.
    const QPointF at = day->mapToScene(QPointF(day->width() / 2, day->height() / 2));
    QTest::mouseClick(&date.form.window(), Qt::LeftButton, Qt::NoModifier, at.toPoint());
    ASSERT_TRUE(QTest::qWaitFor([&] { return date.grid() == nullptr; }, 2000));
    date.form.renderFrame();
    EXPECT_EQ(date.form.field().text(), QStringLiteral("2024/05/09"));
}

TEST(QuickCalendar, AFieldWithNoDateOpensOnToday) {
    DateForm date("");
    date.open();
    EXPECT_EQ(date.calendar()->currentDate(), QDate(2002, 4, 10)) << "the host's today";
}

// Today is the host's clock, whatever day it is: a month's end, a year's end, a leap day.
class QuickCalendarToday : public ::testing::TestWithParam<QDate> {};

TEST_P(QuickCalendarToday, IsTheHostsClock) {
    DateForm date("");
    const QDate today = GetParam();
    // Must follow the constructor, whose configure sets the host to 10 April 2002, and precede
    // open, so that the calendar starts from this day.
    date.form.host().setNow(dateSerial({today.year(), today.month(), today.day()}));
    date.open();
    ASSERT_NE(date.calendar(), nullptr);
    EXPECT_EQ(date.calendar()->currentDate(), today);
}

INSTANTIATE_TEST_SUITE_P(Days, QuickCalendarToday,
                         ::testing::Values(QDate(2027, 1, 31), QDate(2028, 2, 29), QDate(2030, 12, 31), QDate(2031, 1, 1)),
                         [](const ::testing::TestParamInfo<QDate>& info) {
                             // GoogleTest allows only letters, digits and underscores in these
                             // names, so 31 January 2027 becomes 20270131.
                             return info.param.toString(QStringLiteral("yyyyMMdd")).toStdString();
                         });

TEST(QuickCalendar, AReadOnlyFieldOffersNoCalendar) {
    DateForm date;
    date.form.field().setReadOnly(true);
    date.form.keys("{A-Down}");
    QTest::qWait(20);
    EXPECT_EQ(date.grid(), nullptr);
}

TEST(QuickCalendar, TheDaysAreNamedByTheirWholeDates) {
    DateForm date;
    date.open();
    const QVariantList days = date.calendar()->days();
    // Six weeks of seven days. With 28 April at index 0, 1 May is at 3 and 17 May at 19, the
    // Friday of the third week.
    ASSERT_EQ(days.size(), 42);
    // May 2024 starts on a Wednesday: the grid starts on Sunday 28 April.
    EXPECT_EQ(days.front().toMap().value(QStringLiteral("name")).toString(), QStringLiteral("2024년 4월 28일 일요일"));
    const QVariantMap current = days.at(date.calendar()->currentIndex()).toMap();
    EXPECT_EQ(current.value(QStringLiteral("name")).toString(), QStringLiteral("2024년 5월 17일 금요일"));
    EXPECT_TRUE(current.value(QStringLiteral("current")).toBool());
    // What a screen reader reads of the cell is that name.
    for (QQuickItem* cell : date.grid()->childItems()) {
        if (cell->objectName() != QLatin1String("day 2024-05-17")) continue;
        QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(cell);
        ASSERT_NE(accessible, nullptr);
        EXPECT_EQ(accessible->text(QAccessible::Name), QStringLiteral("2024년 5월 17일 금요일"));
        EXPECT_EQ(accessible->role(), QAccessible::Cell);
    }
}

}  // namespace
