// frmCalendar on real Qt windows: a QCalendarWidget in a small top-level window, picked with the
// mouse, driven with keys, closed by Esc and by another window taking the activation.
#include <gtest/gtest.h>

#include <QAbstractItemView>
#include <QApplication>
#include <QCalendarWidget>
#include <QImage>
#include <QDeadlineTimer>
#include <QEventLoop>
#include <QPointer>
#include <QTest>
#include <QTimer>
#include <QWindow>

#include <limits>
#include <utility>

#include "QtFormFixture.h"
#include "tamlor/calendar/frmCalendar.h"
#include "tamlor/runtime/qt/QtForms.h"
#include "tamlor/value/DateSerial.h"
#include "tamlor/value/Error.h"

using namespace tamlor;
using namespace tamlor::testing;

namespace {

QAbstractItemView* days() {
    QCalendarWidget* calendar = popupCalendar();
    return calendar ? calendar->findChild<QAbstractItemView*>() : nullptr;
}

// Where the calendar shows a day of its current month; every day number below 22 appears once.
QPoint cellOf(int dayOfMonth) {
    QAbstractItemView* view = days();
    QAbstractItemModel* model = view->model();
    for (int row = 0; row < model->rowCount(); ++row) {
        for (int column = 0; column < model->columnCount(); ++column) {
            const QModelIndex index = model->index(row, column);
            if (model->data(index).toInt() == dayOfMonth) return view->visualRect(index).center();
        }
    }
    ADD_FAILURE() << "day " << dayOfMonth << " is not shown";
    return {};
}

// Lets the popup's timer run, and deferred deletions happen.
void letTimePass(int milliseconds = 30) {
    QTest::qWait(milliseconds);
    QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

class QtCalendarPopup : public ::testing::Test {
protected:
    QtCalendarPopup() : windows(form.host()), popup(std::make_unique<frmCalendar>(windows)) {
        form.configure(esDate);
        windows.setOwner(&form.window());
        windows.setPlacement([this](QSize) { return form.field().mapToGlobal(QPoint(0, form.field().height())); });
    }

    void open(const std::u16string& separator, Date start) {
        popup->SetControl(&form.field().control(), separator, start);
        popup->Show();
        // QWindow counts a transient child of the active window as active already; wait for the
        // widgets to see the popup active.
        ASSERT_TRUE(QTest::qWaitFor([] { return popupWindow() && QApplication::activeWindow() == popupWindow(); }));
    }

    QtForm form;
    qt::QtWindows windows;
    std::unique_ptr<frmCalendar> popup;
};

TEST_F(QtCalendarPopup, OpensUnderTheFieldShowingTheStartDateWithTheKeyboardFocus) {
    open(u"-", dateSerial({2016, 4, 10}) + 0.5);
    QWidget* window = popupWindow();
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(window->size(), QSize(159, 157));
    EXPECT_EQ(window->windowTitle(), QStringLiteral("Form1"));
    EXPECT_EQ(window->pos(), form.field().mapToGlobal(QPoint(0, form.field().height())));
    EXPECT_EQ(popupCalendar()->selectedDate(), QDate(2016, 4, 10));
    EXPECT_EQ(popupCalendar()->geometry(), QRect(2, 2, 162, 154));
    EXPECT_TRUE(days()->hasFocus());
    letTimePass();
    EXPECT_EQ(popupWindow(), window) << "the active popup must stay open";
}

// Every day of the grid and every name of a weekday shows whole inside the popup's window,
// although the calendar's design reaches past the window's right edge.
TEST_F(QtCalendarPopup, TheWholeMonthGridIsVisible) {
    open(u"-", dateSerial({2016, 3, 10}));  // a month of six rows
    QWidget* window = popupWindow();
    QAbstractItemView* view = days();
    QAbstractItemModel* model = view->model();
    ASSERT_EQ(model->columnCount(), 7);
    ASSERT_GE(model->rowCount(), 7);
    for (int row = 0; row < model->rowCount(); ++row) {
        for (int column = 0; column < model->columnCount(); ++column) {
            const QRect cell = view->visualRect(model->index(row, column));
            const QRect inWindow(view->viewport()->mapTo(window, cell.topLeft()), cell.size());
            EXPECT_TRUE(window->rect().contains(inWindow))
                << "row " << row << ", column " << column << " at " << inWindow.x() << "," << inWindow.y() << " "
                << inWindow.width() << "x" << inWindow.height();
        }
    }
}

// The popup's window belongs to its owner's: a tool window (kept above its transient parent, on
// no taskbar) that closes, handing nothing back, when the owner's window goes.
TEST_F(QtCalendarPopup, TheWindowIsAPopupOfItsOwner) {
    form.field().setText(QStringLiteral("20020410"));
    open(u"-", dateSerial({2016, 4, 10}));
    QWidget* window = popupWindow();
    EXPECT_EQ(window->windowType(), Qt::Tool);
    ASSERT_NE(window->windowHandle(), nullptr);
    EXPECT_EQ(window->windowHandle()->transientParent(), form.window().windowHandle());
    form.clearLog();
    form.window().hide();
    letTimePass();
    EXPECT_EQ(popupWindow(), nullptr);
    EXPECT_EQ(form.field().Text(), QStringLiteral("2002/04/10"));
    EXPECT_TRUE(form.events().empty());
}

// A start date that is no day at all is refused, as on the headless runtime, and the calendar
// keeps showing today.
TEST_F(QtCalendarPopup, AStartDateThatIsNoNumberIsRefused) {
    form.host().setNow(dateSerial({2002, 4, 10}));
    try {
        popup->SetControl(&form.field().control(), u"/", std::numeric_limits<double>::quiet_NaN());
        ADD_FAILURE() << "the calendar took a date that is no number";
    } catch (const Error& error) {
        EXPECT_EQ(error.kind(), ErrorKind::Overflow) << error.what();
    }
    open(u"/", 0);
    EXPECT_EQ(popupCalendar()->selectedDate(), QDate(2002, 4, 10));
}

TEST_F(QtCalendarPopup, TheZeroDateShowsToday) {
    form.host().setNow(dateSerial({2002, 4, 10}) + 0.25);
    open(u"/", 0);
    EXPECT_EQ(popupCalendar()->selectedDate(), QDate(2002, 4, 10));
}

TEST_F(QtCalendarPopup, AClickOnADayHandsItBackAndCloses) {
    open(u"-", dateSerial({2016, 4, 10}));
    form.clearLog();
    QTest::mouseClick(days()->viewport(), Qt::LeftButton, {}, cellOf(15));
    // The pick comes when Qt's loop comes back from the click.
    QApplication::processEvents();
    EXPECT_EQ(form.field().Text(), QStringLiteral("2016/04/15"));
    EXPECT_EQ(form.events(), std::vector<std::string>{"Change"});
    letTimePass();
    EXPECT_EQ(popupWindow(), nullptr);
}

// The target's Change handler lets events run before it returns: a modal loop of its own (a
// message box, say) or the host's DoEvents, while another window is active. The popup's watch then
// closes it from inside, under the pick (a click's, when the loop comes back from it; Enter's, in
// the key) that is still being handled: its window and calendar must last until that is done.
enum class Nested { ModalLoop, DoEvents };
enum class Pick { Click, Enter };

struct NestedRow {
    const char* name;
    Pick pick;
    Nested nested;
    friend void PrintTo(const NestedRow& row, std::ostream* out) { *out << row.name; }
};

const NestedRow kNestedRows[] = {
    {"ClickThenModalLoop", Pick::Click, Nested::ModalLoop},
    {"ClickThenDoEvents", Pick::Click, Nested::DoEvents},
    {"EnterThenModalLoop", Pick::Enter, Nested::ModalLoop},
    {"EnterThenDoEvents", Pick::Enter, Nested::DoEvents},
};

class QtCalendarNested : public QtCalendarPopup, public ::testing::WithParamInterface<NestedRow> {};

TEST_P(QtCalendarNested, TheWindowOutlivesTheEventThatClosedIt) {
    const NestedRow& row = GetParam();
    open(u"-", dateSerial({2016, 4, 15}));
    QWidget elsewhere;
    const QPointer<QWidget> window = popupWindow();
    bool once = true, closedMeanwhile = false, windowStayed = false;
    QObject::connect(&form.field(), &qt::Tolvek::Change, [&] {
        if (!std::exchange(once, false)) return;
        elsewhere.show();
        elsewhere.activateWindow();
        if (row.nested == Nested::ModalLoop) {
            QEventLoop modal;
            QTimer::singleShot(100, &modal, &QEventLoop::quit);
            modal.exec();
        } else {
            QDeadlineTimer deadline(100);
            while (!deadline.hasExpired()) form.host().DoEvents();
        }
        closedMeanwhile = popupWindow() == nullptr;
        windowStayed = !window.isNull();
    });
    if (row.pick == Pick::Click) {
        QTest::mouseClick(days()->viewport(), Qt::LeftButton, {}, cellOf(15));
        QApplication::processEvents();
    } else {
        QTest::keyClick(days(), Qt::Key_Return);
    }
    EXPECT_EQ(form.field().Text(), QStringLiteral("2016/04/15"));
    EXPECT_TRUE(closedMeanwhile);
    EXPECT_TRUE(windowStayed);
    letTimePass();
    EXPECT_TRUE(window.isNull());
    EXPECT_EQ(popupWindow(), nullptr);
}

INSTANTIATE_TEST_SUITE_P(Rows, QtCalendarNested, ::testing::ValuesIn(kNestedRows),
                         [](const auto& info) { return std::string(info.param.name); });

// The popup's window stays above its owner and goes with it: an owner destroyed while the popup
// is open takes the window, its calendar and its timer along. The popup outlives them safely.
TEST_F(QtCalendarPopup, AnOwnerDestroyedWhileThePopupIsOpen) {
    auto owner = std::make_unique<QWidget>();
    owner->show();
    windows.setOwner(owner.get());
    open(u"-", dateSerial({2016, 4, 10}));
    owner.reset();
    EXPECT_EQ(popupWindow(), nullptr);
    letTimePass();
    EXPECT_THROW(popup->SetControl(&form.field().control(), u"-", dateSerial({2017, 5, 1})), Error);
    popup.reset();
}

TEST_F(QtCalendarPopup, EnterAfterArrowKeysHandsBackTheDayShown) {
    open(u" / ", dateSerial({2016, 4, 10}));
    QTest::keyClick(days(), Qt::Key_Right);
    QTest::keyClick(days(), Qt::Key_Right);
    QTest::keyClick(days(), Qt::Key_Down);
    EXPECT_EQ(popupCalendar()->selectedDate(), QDate(2016, 4, 19));
    QTest::keyClick(days(), Qt::Key_Return);
    // The target, a date-style field, fits the digits into its own layout.
    EXPECT_EQ(form.field().Text(), QStringLiteral("2016/04/19"));
    letTimePass();
    EXPECT_EQ(popupWindow(), nullptr);
}

TEST_F(QtCalendarPopup, EscClosesWithoutHandingBack) {
    form.field().setText(QStringLiteral("20020410"));
    open(u"-", dateSerial({2016, 4, 10}));
    form.clearLog();
    QTest::keyClick(days(), Qt::Key_Escape);
    letTimePass();
    EXPECT_EQ(popupWindow(), nullptr);
    EXPECT_EQ(form.field().Text(), QStringLiteral("2002/04/10"));
    EXPECT_TRUE(form.events().empty());
}

TEST_F(QtCalendarPopup, AnotherWindowTakingTheActivationClosesIt) {
    form.field().setText(QStringLiteral("20020410"));
    open(u"-", dateSerial({2016, 4, 10}));
    form.clearLog();
    form.window().activateWindow();
    ASSERT_TRUE(QTest::qWaitFor([&] { return QApplication::activeWindow() == &form.window(); }));
    letTimePass();
    EXPECT_EQ(popupWindow(), nullptr);
    EXPECT_EQ(form.field().Text(), QStringLiteral("2002/04/10"));
    EXPECT_TRUE(form.events().empty());
}

TEST_F(QtCalendarPopup, TheNextUseLoadsANewPopup) {
    open(u"-", dateSerial({2016, 4, 10}));
    QTest::keyClick(days(), Qt::Key_Escape);
    letTimePass();
    open(u"-", dateSerial({2017, 5, 1}));
    EXPECT_EQ(popupCalendar()->selectedDate(), QDate(2017, 5, 1));
    QTest::keyClick(days(), Qt::Key_Return);
    EXPECT_EQ(form.field().Text(), QStringLiteral("2017/05/01"));
}

// The frame of the layout: a light grey outline over the whole client area, the right and
// bottom edges in the colour of inactive title bars; the calendar covers the rest.
TEST_F(QtCalendarPopup, TheFrameIsDrawnAsTheLayoutGivesIt) {
    open(u"-", dateSerial({2016, 4, 10}));
    const QImage image = popupWindow()->grab().toImage();
    const QColor grey(0xE0, 0xE0, 0xE0);
    const QColor edge = QApplication::palette().color(QPalette::Inactive, QPalette::Highlight);
    EXPECT_EQ(image.pixelColor(0, 0), grey);
    EXPECT_EQ(image.pixelColor(0, 80), grey);
    EXPECT_EQ(image.pixelColor(80, 0), grey);
    EXPECT_EQ(image.pixelColor(158, 1), edge);   // Line1, x = 2370 twips, above the calendar
    EXPECT_EQ(image.pixelColor(80, 156), edge);  // Line2, y = 2340 twips
}

}  // namespace
