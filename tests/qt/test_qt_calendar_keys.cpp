// The date field's calendar from the keyboard: the widget's calendarPopup property, Alt+Down and
// F4, on real Qt windows.
#include <gtest/gtest.h>

#include <QApplication>
#include <QCalendarWidget>
#include <QTableView>
#include <QTest>

#include <algorithm>
#include <functional>
#include <memory>

#include "QtFormFixture.h"
#include "tamlor/runtime/qt/QtForms.h"
#include "tamlor/savedform/MemoryPropertyBag.h"
#include "tamlor/value/DateSerial.h"

using namespace tamlor;
using namespace tamlor::testing;

namespace {

bool popupBecomesActive() {
    return QTest::qWaitFor([] { return popupWindow() && QApplication::activeWindow() == popupWindow(); });
}

bool popupCloses() {
    return QTest::qWaitFor([] {
        QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        return popupWindow() == nullptr;
    });
}

class QtCalendarKeys : public ::testing::Test {
protected:
    QtCalendarKeys() : windows(form.host()) {
        form.configure(esDate);
        form.field().setSeparator(QStringLiteral("-"));
        form.field().setText(QStringLiteral("2016-04-10"));
        form.focusField();
        form.clearLog();
    }
    ~QtCalendarKeys() override { form.field().setCalendarPopup(false); }

    QtForm form;
    qt::QtWindows windows;  // the application's window system, with the test's clock
};

TEST_F(QtCalendarKeys, OffByDefaultTheKeysReachTheControl) {
    EXPECT_FALSE(form.field().calendarPopup());
    EXPECT_FALSE(form.field().property("calendarPopup").toBool());
    QTest::keyClick(&form.field(), Qt::Key_Down, Qt::AltModifier);
    QTest::keyClick(&form.field(), Qt::Key_F4);
    QApplication::processEvents();
    EXPECT_EQ(popupWindow(), nullptr);
    EXPECT_EQ(form.events(), (std::vector<std::string>{"KeyDown(18,4)", "KeyDown(40,4)", "KeyUp(40,4)",
                                                       "KeyUp(18,0)", "KeyDown(115,0)", "KeyUp(115,0)"}));
}

TEST_F(QtCalendarKeys, AltDownOpensThePopupUnderTheFieldOnItsDate) {
    ASSERT_TRUE(form.field().setProperty("calendarPopup", true));
    QTest::keyClick(&form.field(), Qt::Key_Down, Qt::AltModifier);
    ASSERT_TRUE(popupBecomesActive());
    EXPECT_EQ(popupWindow()->pos(), form.field().mapToGlobal(QPoint(0, form.field().height())));
    EXPECT_EQ(popupCalendar()->selectedDate(), QDate(2016, 4, 10));
    // The keys that open the popup are its own: the control hears only the Alt key.
    EXPECT_EQ(form.events(), (std::vector<std::string>{"KeyDown(18,4)", "KeyUp(18,0)"}));
}

TEST_F(QtCalendarKeys, EscClosesThePopupAndTheFieldKeepsItsText) {
    form.field().setCalendarPopup(true);
    QTest::keyClick(&form.field(), Qt::Key_F4);
    ASSERT_TRUE(popupBecomesActive());
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
    EXPECT_TRUE(popupCloses());
    EXPECT_EQ(form.field().Text(), QStringLiteral("2016-04-10"));
}

TEST_F(QtCalendarKeys, APickWritesTheFieldThroughItsText) {
    form.field().setCalendarPopup(true);
    QTest::keyClick(&form.field(), Qt::Key_F4);
    ASSERT_TRUE(popupBecomesActive());
    form.clearLog();
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Right);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    EXPECT_EQ(form.field().Text(), QStringLiteral("2016-04-11"));
    EXPECT_EQ(form.events(), std::vector<std::string>{"Change"});
    EXPECT_TRUE(popupCloses());
}

// A pick (Right, Return) and Esc give the focus back to the field, in its window, so that the next
// Tab goes on from the field, as from a QDateEdit after its calendar.
TEST_F(QtCalendarKeys, AfterAPickOrEscTheFocusIsBackInTheField) {
    form.field().setCalendarPopup(true);
    for (bool pick : {true, false}) {
        SCOPED_TRACE(pick ? "pick" : "Esc");
        QTest::keyClick(&form.field(), Qt::Key_Down, Qt::AltModifier);
        ASSERT_TRUE(popupBecomesActive());
        if (pick) {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Right);
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        } else {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
        }
        ASSERT_TRUE(popupCloses());
        EXPECT_TRUE(QTest::qWaitFor([&] { return QApplication::activeWindow() == &form.window(); }));
        EXPECT_TRUE(form.field().hasFocus());
        ASSERT_NE(QApplication::focusWidget(), nullptr);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        EXPECT_TRUE(form.other().hasFocus()) << "the Tab after it moves on";
        form.focusField();
    }
    EXPECT_EQ(form.field().Text(), QStringLiteral("2016-04-11"));
}

// The field's own settings, saved, with ReadOnly on.
std::shared_ptr<MemoryPropertyBag> readOnlySettings(qt::Tolvek& field) {
    auto bag = std::make_shared<MemoryPropertyBag>();
    field.WriteProperties(*bag);
    bag->set(u"ReadOnly", Variant::boolean(true));
    return bag;
}

// The popup belongs to a date field the user can reach: it closes when the field leaves the date
// style, is disabled or is hidden, and a pick writes only into a field still in the date style.
struct LeavingRow {
    const char* name;
    std::function<void(qt::Tolvek&)> leave;
};

const LeavingRow kLeavingRows[] = {
    {"StyleWrittenByTheWidget", [](qt::Tolvek& f) { f.setEditStyle(esMultiLineText); }},
    {"StyleThroughThePropertySystem", [](qt::Tolvek& f) { f.setProperty("EditStyle", int(esNumeric)); }},
    {"Disabled", [](qt::Tolvek& f) { f.setEnabled(false); }},
    {"WindowDisabled", [](qt::Tolvek& f) { f.window()->setEnabled(false); }},
    {"Hidden", [](qt::Tolvek& f) { f.hide(); }},
};

// Read-only, whoever sets it: the widget, the control itself, dispatch, a load of settings.
const LeavingRow kReadOnlyRows[] = {
    {"ReadOnlyOfTheWidget", [](qt::Tolvek& f) { f.setReadOnly(true); }},
    {"ReadOnlyThroughTheControl", [](qt::Tolvek& f) { f.control().setReadOnly(true); }},
    {"ReadOnlyThroughDispatch", [](qt::Tolvek& f) { PutPropertyByName(f.control(), u"ReadOnly", Variant::boolean(true)); }},
    {"ReadOnlyFromALoadByTheControl", [](qt::Tolvek& f) { f.control().ReadProperties(*readOnlySettings(f)); }},
};

class QtCalendarLeaving : public QtCalendarKeys, public ::testing::WithParamInterface<LeavingRow> {};

TEST_P(QtCalendarLeaving, ClosesThePopup) {
    form.field().setCalendarPopup(true);
    QTest::keyClick(&form.field(), Qt::Key_F4);
    ASSERT_TRUE(popupBecomesActive());
    GetParam().leave(form.field());
    EXPECT_TRUE(popupCloses());
    EXPECT_EQ(form.errors(), std::vector<std::string>{});
}

INSTANTIATE_TEST_SUITE_P(Rows, QtCalendarLeaving, ::testing::ValuesIn(kLeavingRows),
                         [](const auto& info) { return std::string(info.param.name); });

INSTANTIATE_TEST_SUITE_P(ReadOnly, QtCalendarLeaving, ::testing::ValuesIn(kReadOnlyRows),
                         [](const auto& info) { return std::string(info.param.name); });

class QtCalendarReadOnly : public QtCalendarLeaving {};

// However the field became read-only, a pick of the popup (were it still open) writes nothing.
TEST_P(QtCalendarReadOnly, NoPickWritesIntoTheField) {
    form.field().setCalendarPopup(true);
    QTest::keyClick(&form.field(), Qt::Key_F4);
    ASSERT_TRUE(popupBecomesActive());
    GetParam().leave(form.field());
    QApplication::processEvents();
    if (QCalendarWidget* calendar = popupCalendar()) {
        QWidget* days = calendar->findChild<QTableView*>();
        QTest::keyClick(days, Qt::Key_Right);
        QTest::keyClick(days, Qt::Key_Return);
    }
    EXPECT_TRUE(popupCloses());
    EXPECT_EQ(form.field().Text(), QStringLiteral("2016-04-10"));
}

INSTANTIATE_TEST_SUITE_P(Rows, QtCalendarReadOnly, ::testing::ValuesIn(kReadOnlyRows),
                         [](const auto& info) { return std::string(info.param.name); });

// Code that changes the style through the control itself bypasses the widget: the popup stays,
// but its pick writes nothing into a multi-line field with a budget of 6 bytes.
TEST_F(QtCalendarKeys, APickWritesNothingIntoAFieldThatLeftTheDateStyle) {
    form.field().setCalendarPopup(true);
    QTest::keyClick(&form.field(), Qt::Key_F4);
    ASSERT_TRUE(popupBecomesActive());
    form.field().control().setEditStyle(esMultiLineText);
    form.field().control().setMaxBytes(6);
    form.field().control().setText(u"memo");
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    EXPECT_TRUE(popupCloses());
    EXPECT_EQ(form.field().Text(), QStringLiteral("memo"));
}

// The user starts typing a date into the calendar ("1" opens Qt's small date editor), then clicks
// back into the form: the popup closes on losing the activation, writes nothing, and its window
// goes with the date half typed (under LeakSanitizer, what Qt's calendar held for it must go too).
TEST_F(QtCalendarKeys, ADateHalfTypedInTheCalendarGoesWithThePopup) {
    form.field().setCalendarPopup(true);
    QTest::keyClick(&form.field(), Qt::Key_Down, Qt::AltModifier);
    ASSERT_TRUE(popupBecomesActive());
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_1, Qt::NoModifier);
    form.window().activateWindow();
    QTest::mouseClick(&form.field(), Qt::LeftButton, {}, QPoint(5, 5));
    EXPECT_TRUE(popupCloses());
    EXPECT_TRUE(QTest::qWaitFor([] {
        QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        const QWidgetList windows = QApplication::topLevelWidgets();
        return std::none_of(windows.begin(), windows.end(),
                            [](QWidget* window) { return window->findChild<QCalendarWidget*>() != nullptr; });
    })) << "the popup's window was not deleted";
    EXPECT_EQ(form.field().Text(), QStringLiteral("2016-04-10"));
}

TEST_F(QtCalendarKeys, ABlankDateOpensOnToday) {
    form.host().setNow(dateSerial({2002, 4, 10}));
    form.field().setText(QString());
    form.field().setCalendarPopup(true);
    QTest::keyClick(&form.field(), Qt::Key_F4);
    ASSERT_TRUE(popupBecomesActive());
    EXPECT_EQ(popupCalendar()->selectedDate(), QDate(2002, 4, 10));
}

TEST_F(QtCalendarKeys, OtherStylesKeepTheirKeys) {
    form.field().setCalendarPopup(true);
    form.configure(esNumeric, "###");
    QTest::keyClick(&form.field(), Qt::Key_F4);
    QApplication::processEvents();
    EXPECT_EQ(popupWindow(), nullptr);
    EXPECT_EQ(form.events(), (std::vector<std::string>{"KeyDown(115,0)", "KeyUp(115,0)"}));
}

// The release of the key that opened the popup is the popup's; later keys are the field's again.
TEST_F(QtCalendarKeys, OnlyTheReleaseOfTheOpeningKeyIsKeptFromTheControl) {
    form.field().setCalendarPopup(true);
    QTest::keyPress(&form.field(), Qt::Key_F4);
    ASSERT_TRUE(popupBecomesActive());
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
    ASSERT_TRUE(popupCloses());
    form.configure(esNumeric, "###");
    QTest::keyClick(&form.field(), Qt::Key_F4);
    EXPECT_EQ(form.events(), (std::vector<std::string>{"KeyDown(115,0)", "KeyUp(115,0)"}));
}

TEST_F(QtCalendarKeys, TurningThePropertyOffClosesAnOpenPopup) {
    form.field().setCalendarPopup(true);
    QTest::keyClick(&form.field(), Qt::Key_F4);
    ASSERT_TRUE(popupBecomesActive());
    form.field().setCalendarPopup(false);
    EXPECT_TRUE(popupCloses());
    EXPECT_FALSE(form.field().calendarPopup());
}

// Without a window system of the application's, the popup makes one for the thread.
TEST(QtCalendarKeysAlone, ThePopupOpensWithoutAnApplicationWindowSystem) {
    QtForm form;
    form.configure(esDate);
    form.field().setCalendarPopup(true);
    form.focusField();
    QTest::keyClick(&form.field(), Qt::Key_Down, Qt::AltModifier);
    ASSERT_TRUE(popupBecomesActive());
    EXPECT_EQ(popupCalendar()->selectedDate(), QDate(2002, 4, 10));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    EXPECT_EQ(form.field().Text(), QStringLiteral("2002/04/10"));
    EXPECT_TRUE(popupCloses());
}

// --- The window system going before the field --------------------------------------------------

// A host's form as Qt code writes one: the window system is a member and the date field a Qt
// child, so the window system goes first and ~QWidget deletes the field after it.
class HostForm : public QWidget {
public:
    explicit HostForm(qt::QtHost& host) : windows(host), field(new qt::Tolvek(host, this)) {
        host.setNow(dateSerial({2002, 4, 10}));
        field->setEditStyle(esDate);
        field->setSeparator(QStringLiteral("-"));
        field->setText(QStringLiteral("2016-04-10"));
        field->setCalendarPopup(true);
        windows.setOwner(this);
    }

    qt::QtWindows windows;
    qt::Tolvek* field;
};

void showAndFocus(QWidget& window, QWidget& box) {
    window.show();
    window.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    box.setFocus(Qt::TabFocusReason);
    QApplication::processEvents();
}

// What the user did with the popup before the host's form goes.
struct PopupUse {
    const char* name;
    Qt::Key key;  // to the open popup, if any
    bool openedAgain = false;  // then F4 in the field once more
};

const PopupUse kPopupUses[] = {
    {"LeftOpen", Qt::Key_unknown},
    {"ClosedWithEsc", Qt::Key_Escape},
    {"Picked", Qt::Key_Return},
    {"ClosedThenOpenedAgain", Qt::Key_Escape, true},
};

class QtCalendarPopupLife : public ::testing::Test {
protected:
    qt::QtHost host;
};

class QtCalendarPopupUses : public QtCalendarPopupLife, public ::testing::WithParamInterface<PopupUse> {};

TEST_P(QtCalendarPopupUses, TheHostsFormGoesWithItsWindowSystemBeforeTheField) {
    auto form = std::make_unique<HostForm>(host);
    showAndFocus(*form, *form->field);
    QTest::keyClick(form->field, Qt::Key_F4);
    ASSERT_TRUE(popupBecomesActive());
    if (GetParam().key != Qt::Key_unknown) {
        QTest::keyClick(QApplication::focusWidget(), GetParam().key);
        ASSERT_TRUE(popupCloses());
    }
    if (GetParam().openedAgain) {
        QTest::keyClick(form->field, Qt::Key_F4);
        ASSERT_TRUE(popupBecomesActive());
    }
    form.reset();
    EXPECT_TRUE(popupCloses());
}

INSTANTIATE_TEST_SUITE_P(Uses, QtCalendarPopupUses, ::testing::ValuesIn(kPopupUses),
                         [](const auto& info) { return std::string(info.param.name); });

// A window system that goes while the popup is open closes it; the field lives on, opens the
// popup again on the window system installed then, and is destroyed later.
TEST_F(QtCalendarPopupLife, TheFieldOutlivesTheWindowSystemOfAnOpenPopup) {
    QWidget window;
    auto* field = new qt::Tolvek(host, &window);
    field->setEditStyle(esDate);
    field->setSeparator(QStringLiteral("-"));
    field->setText(QStringLiteral("2016-04-10"));
    field->setCalendarPopup(true);
    showAndFocus(window, *field);
    {
        qt::QtWindows windows(host);
        QTest::keyClick(field, Qt::Key_F4);
        ASSERT_TRUE(popupBecomesActive());
    }
    EXPECT_TRUE(popupCloses());
    EXPECT_EQ(field->Text(), QStringLiteral("2016-04-10"));
    showAndFocus(window, *field);
    QTest::keyClick(field, Qt::Key_F4);
    ASSERT_TRUE(popupBecomesActive());
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Right);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    EXPECT_EQ(field->Text(), QStringLiteral("2016-04-11"));
    EXPECT_TRUE(popupCloses());
    delete field;
}

}  // namespace
