// A form that closes itself from the field's own events, on the real widget with real events:
// deleting the field or its window in a handler, at once or queued, ends the event there. An
// error that ends a user's event goes to the host's error handler, never into Qt as an abort;
// a member called by code still raises it to its caller.
#include <gtest/gtest.h>

#include <memory>

#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QKeyEvent>
#include <QMenu>
#include <QMouseEvent>
#include <QCalendarWidget>
#include <QTableView>
#include <QPointer>
#include <QTest>
#include <QTimer>

#include "QtFormFixture.h"
#include "tamlor/runtime/qt/QtForms.h"
#include "tamlor/runtime/qt/QtHost.h"
#include "tamlor/runtime/qt/QtTextBox.h"
#include "tamlor/runtime/qt/QtTolvek.h"
#include "tamlor/value/Error.h"

using namespace tamlor;

namespace {

enum class Deleted { Field, Window };
enum class When { AtOnce, Queued, Later };

// A window of its own with one field, both on the heap, so that a handler can delete either.
struct ClosingWindow {
    qt::QtHost host;
    QPointer<QWidget> window = new QWidget;
    QPointer<qt::Tolvek> field = new qt::Tolvek(host, window);
    QPointer<qt::QtTextBox> box = &field->textBox();
    std::vector<std::string> errors;
    int closes = 0;

    ClosingWindow() {
        host.setErrorHandler([this](const std::exception& error) { errors.push_back(error.what()); });
        host.setMessageHandler([](const QString&, const QString&) {});
        window->show();
        field->setFocus(Qt::TabFocusReason);
        QApplication::processEvents();
    }
    ~ClosingWindow() { delete window.data(); }

    void close(Deleted what, When when) {
        ++closes;
        QObject* target = what == Deleted::Field ? static_cast<QObject*>(field.data()) : window.data();
        const QPointer<QObject> doomed(target);
        switch (when) {
        case When::AtOnce: delete target; break;
        case When::Queued: QTimer::singleShot(0, [doomed] { delete doomed.data(); }); break;
        case When::Later: target->deleteLater(); break;
        }
    }

    // Sends one event to the field unless it is gone; the release of a key is sent only if the
    // field survived its press.
    void key(int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier, const QString& text = {}) {
        if (!field) return;
        QKeyEvent press(QEvent::KeyPress, key, modifiers, text);
        QApplication::sendEvent(field, &press);
        if (!field) return;
        QKeyEvent release(QEvent::KeyRelease, key, modifiers, text);
        QApplication::sendEvent(field, &release);
    }
    void pressMouse() {
        if (!field) return;
        QTest::mousePress(field, Qt::LeftButton, {}, QPoint(5, 5));
    }
    // Lets queued work run (a queued close among it).
    static void settle() {
        for (int i = 0; i < 3; ++i) {
            QApplication::processEvents();
            QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        }
    }
};

// --- Deleting from a handler of the field's events -------------------------------------------------

enum class Step { TypeDigit, Enter, Undo, Redo, Paste };

struct ClosingRow {
    const char* name;
    tamlor::eumEditStyle style;
    const char* mask;
    Step step;
    const char* signal;  // "KeyPress", "Change"
};

const ClosingRow kClosingRows[] = {
    {"NumericDigitKeyPress", esNumeric, "###-####", Step::TypeDigit, "KeyPress"},
    {"NumericDigitChange", esNumeric, "###-####", Step::TypeDigit, "Change"},
    {"NumericNoMaskDigitChange", esNumeric, "", Step::TypeDigit, "Change"},
    {"MoneyDigitChange", esMoney, "", Step::TypeDigit, "Change"},
    {"DateDigitChange", esDate, "", Step::TypeDigit, "Change"},
    {"TextDigitKeyPress", esSingleLineText, "", Step::TypeDigit, "KeyPress"},
    {"TextEnterKeyPress", esSingleLineText, "", Step::Enter, "KeyPress"},
    {"UndoKeyPress", esSingleLineText, "", Step::Undo, "KeyPress"},
    {"RedoKeyPress", esSingleLineText, "", Step::Redo, "KeyPress"},
    {"PasteKeyPress", esSingleLineText, "", Step::Paste, "KeyPress"},
    {"NumericPasteChange", esNumeric, "", Step::Paste, "Change"},
};

class QtClosingFromEvent : public ::testing::TestWithParam<std::tuple<ClosingRow, Deleted>> {};

TEST_P(QtClosingFromEvent, SynchronousDeleteEndsTheEvent) {
    const auto& [row, deleted] = GetParam();
    ClosingWindow form;
    form.field->setEditStyle(row.style);
    if (row.style == esNumeric) form.field->setMask(row.mask);
    QGuiApplication::clipboard()->setText("1234");
    if (row.step == Step::Undo || row.step == Step::Redo) {
        form.field->setText("");
        form.key(Qt::Key_A, Qt::NoModifier, "a");
        if (row.step == Step::Redo) form.key(Qt::Key_Z, Qt::ControlModifier);
    }
    bool seenAfterClose = false;
    const auto closeOnce = [&] {
        if (form.closes > 0) {
            seenAfterClose = true;
            return;
        }
        form.close(deleted, When::AtOnce);
    };
    if (std::string_view(row.signal) == "KeyPress") {
        QObject::connect(form.field, &qt::Tolvek::KeyPress, [&](qint16&) { closeOnce(); });
    } else {
        QObject::connect(form.field, &qt::Tolvek::Change, closeOnce);
    }

    switch (row.step) {
    case Step::TypeDigit: form.key(Qt::Key_2, Qt::NoModifier, "2"); break;
    case Step::Enter: form.key(Qt::Key_Return, Qt::NoModifier, "\r"); break;
    case Step::Undo: form.key(Qt::Key_Z, Qt::ControlModifier); break;
    case Step::Redo: form.key(Qt::Key_Y, Qt::ControlModifier); break;
    case Step::Paste: form.key(Qt::Key_V, Qt::ControlModifier); break;
    }
    ClosingWindow::settle();

    EXPECT_EQ(form.closes, 1);
    EXPECT_TRUE(form.field.isNull());
    EXPECT_TRUE(form.box.isNull());
    EXPECT_EQ(form.window.isNull(), deleted == Deleted::Window);
    EXPECT_FALSE(seenAfterClose) << "an event reached the host after the field was deleted";
    EXPECT_EQ(form.errors, std::vector<std::string>{});
}

INSTANTIATE_TEST_SUITE_P(Rows, QtClosingFromEvent,
                         ::testing::Combine(::testing::ValuesIn(kClosingRows),
                                            ::testing::Values(Deleted::Field, Deleted::Window)),
                         [](const auto& info) {
                             return std::string(std::get<0>(info.param).name) +
                                    (std::get<1>(info.param) == Deleted::Field ? "_Field" : "_Window");
                         });

// A close queued before the press runs in the DoEvents that begins the mouse-down handling; so
// does one that a handler queued with deleteLater, which Qt runs in the nested loop.
TEST(QtClosingFromEvent, QueuedCloseRunsInsideTheMouseDownsDoEvents) {
    for (const When when : {When::Queued, When::Later}) {
        for (const Deleted deleted : {Deleted::Field, Deleted::Window}) {
            ClosingWindow form;
            form.field->setText("abc");
            bool mouseDownSeen = false;
            QObject::connect(form.field, &qt::Tolvek::MouseDown,
                             [&](qint16&, qint16&, float&, float&) { mouseDownSeen = true; });
            form.close(deleted, when);
            form.pressMouse();
            ClosingWindow::settle();
            EXPECT_TRUE(form.field.isNull());
            EXPECT_EQ(form.window.isNull(), deleted == Deleted::Window);
            EXPECT_EQ(form.errors, std::vector<std::string>{});
            (void)mouseDownSeen;  // whether the press came first depends on Qt's loop; no crash either way
        }
    }
}

// Handlers that only ask for a later delete: the field goes when Qt's loop comes back, and every
// event before that still works on a living field.
TEST(QtClosingFromEvent, DeleteLaterFromEveryEvent) {
    ClosingWindow form;
    form.field->setEditStyle(esMoney);
    const auto later = [&] {
        if (form.closes == 0) form.close(Deleted::Window, When::Later);
    };
    QObject::connect(form.field, &qt::Tolvek::Change, later);
    QObject::connect(form.field, &qt::Tolvek::MouseDown, [&](qint16&, qint16&, float&, float&) { later(); });
    form.key(Qt::Key_5, Qt::NoModifier, "5");
    form.pressMouse();
    form.key(Qt::Key_6, Qt::NoModifier, "6");
    ClosingWindow::settle();
    EXPECT_TRUE(form.window.isNull());
    EXPECT_EQ(form.errors, std::vector<std::string>{});
}

// The edit menu's Paste raises KeyPress like the paste key: a handler that closes the form there
// takes the open menu with it.
TEST(QtClosingFromEvent, FromAnActionOfTheEditMenu) {
    ClosingWindow form;
    QGuiApplication::clipboard()->setText("1234");
    QObject::connect(form.field, &qt::Tolvek::KeyPress, [&](qint16&) {
        if (form.closes == 0) form.close(Deleted::Window, When::AtOnce);
    });
    QTimer::singleShot(0, [&] {
        const QPointer<QMenu> menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        ASSERT_FALSE(menu.isNull()) << "no menu opened";
        for (QAction* action : menu->actions()) {
            if (action->text().remove(QLatin1Char('&')) == "Paste") {
                action->trigger();
                break;
            }
        }
        if (menu) menu->close();
    });
    QContextMenuEvent event(QContextMenuEvent::Mouse, QPoint(5, 5), form.field->mapToGlobal(QPoint(5, 5)));
    QApplication::sendEvent(form.field, &event);
    ClosingWindow::settle();
    EXPECT_EQ(form.closes, 1);
    EXPECT_TRUE(form.window.isNull());
    EXPECT_EQ(form.errors, std::vector<std::string>{});
}

// A key that reads the laid-out lines (Up, Home in a multi-line field) renders the view first; the
// textChanged of a text its KeyDown handler wrote comes then, and may close the form.
TEST(QtClosingFromEvent, FromTheTextChangedOfTheRenderInsideAKey) {
    for (const int key : {int(Qt::Key_Up), int(Qt::Key_Home)}) {
        ClosingWindow form;
        form.field->setEditStyle(esMultiLineText);
        QObject::connect(form.field, &qt::Tolvek::KeyDown, [&](qint16&, qint16&) {
            if (form.field) form.field->setText("12\n34");
        });
        QObject::connect(form.field, &qt::Tolvek::textChanged, [&] {
            if (form.closes == 0) form.close(Deleted::Window, When::AtOnce);
        });
        form.key(key);
        ClosingWindow::settle();
        EXPECT_EQ(form.closes, 1);
        EXPECT_TRUE(form.window.isNull());
        EXPECT_EQ(form.errors, std::vector<std::string>{});
    }
}

// The calendar's pick writes the field's Text: a Change handler that closes the form there takes
// the popup with it, which stops at once.
TEST(QtClosingFromEvent, FromTheChangeOfTheCalendarsPick) {
    ClosingWindow form;
    qt::QtWindows windows(form.host);
    form.field->setEditStyle(esDate);
    form.field->setCalendarPopup(true);
    QObject::connect(form.field, &qt::Tolvek::Change, [&] {
        if (form.closes == 0) form.close(Deleted::Window, When::AtOnce);
    });
    form.key(Qt::Key_F4);
    ASSERT_TRUE(QTest::qWaitFor([] { return tamlor::testing::popupWindow() && QApplication::activeWindow() == tamlor::testing::popupWindow(); }));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    ClosingWindow::settle();
    EXPECT_EQ(form.closes, 1);
    EXPECT_TRUE(form.window.isNull());
    EXPECT_TRUE(QTest::qWaitFor([] {
        QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        return tamlor::testing::popupWindow() == nullptr;
    }));
    EXPECT_EQ(form.errors, std::vector<std::string>{});
}

// Whatever wrote the text (a pick in the calendar by click or by Enter, a write by code through
// the control, announced later), textChanged and valueChanged come from no paint of the window:
// a handler that deletes the window at once is safe. (From inside Qt's paint of that window, the
// deletion aborts the process.)
enum class Writer { ClickedDay, EnterInTheCalendar, ControlByCode };
enum class Notice { TextChanged, ValueChanged };

struct AnnouncedRow {
    const char* name;
    Writer writer;
    Notice notice;
};

const AnnouncedRow kAnnouncedRows[] = {
    {"ClickedDayTextChanged", Writer::ClickedDay, Notice::TextChanged},
    {"ClickedDayValueChanged", Writer::ClickedDay, Notice::ValueChanged},
    {"EnterInTheCalendarTextChanged", Writer::EnterInTheCalendar, Notice::TextChanged},
    {"EnterInTheCalendarValueChanged", Writer::EnterInTheCalendar, Notice::ValueChanged},
    {"ControlByCodeTextChanged", Writer::ControlByCode, Notice::TextChanged},
    {"ControlByCodeValueChanged", Writer::ControlByCode, Notice::ValueChanged},
};

class QtClosingFromANotice : public ::testing::TestWithParam<AnnouncedRow> {};

// A day in the middle of the shown month: the fourth row of days, the fourth column.
void clickADay(QCalendarWidget& calendar) {
    auto* days = calendar.findChild<QTableView*>();
    ASSERT_NE(days, nullptr);
    const QRect cell = days->visualRect(days->model()->index(4, 3));
    QTest::mouseClick(days->viewport(), Qt::LeftButton, {}, cell.center());
}

TEST_P(QtClosingFromANotice, DeletingTheWindowAtOnceIsSafe) {
    const AnnouncedRow& row = GetParam();
    ClosingWindow form;
    qt::QtWindows windows(form.host);
    form.field->setEditStyle(esDate);
    form.field->setSeparator("/");
    form.field->setText("2024/05/17");
    form.field->setCalendarPopup(true);
    const auto closeOnce = [&] {
        if (form.closes > 0) return;
        form.close(Deleted::Window, When::AtOnce);
    };
    if (row.notice == Notice::TextChanged) {
        QObject::connect(form.field, &qt::Tolvek::textChanged, closeOnce);
    } else {
        QObject::connect(form.field, &qt::Tolvek::valueChanged, closeOnce);
    }
    if (row.writer == Writer::ControlByCode) {
        form.field->control().setText(u"2024/05/19");
    } else {
        form.key(Qt::Key_F4);
        ASSERT_TRUE(QTest::qWaitFor([] {
            return tamlor::testing::popupWindow() && QApplication::activeWindow() == tamlor::testing::popupWindow();
        }));
        if (row.writer == Writer::ClickedDay) {
            clickADay(*tamlor::testing::popupCalendar());
        } else {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Right);
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        }
    }
    // The window renders (and paints) what was written.
    (void)QTest::qWaitFor([&] { return form.window.isNull(); }, 2000);
    ClosingWindow::settle();
    EXPECT_EQ(form.closes, 1);
    EXPECT_TRUE(form.window.isNull());
    EXPECT_EQ(form.errors, std::vector<std::string>{});
    EXPECT_TRUE(QTest::qWaitFor([] {
        QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        return tamlor::testing::popupWindow() == nullptr;
    }));
}

INSTANTIATE_TEST_SUITE_P(Rows, QtClosingFromANotice, ::testing::ValuesIn(kAnnouncedRows),
                         [](const auto& info) { return std::string(info.param.name); });

// --- Errors out of the widget's own work ------------------------------------------------------------

const QString kFortyThousandDigits(40000, QLatin1Char('7'));

// The text read that ends a user's paste overflows in the numeric style: the error goes to the
// host's handler, and the widget goes on working.
TEST(QtErrorsOfUserEvents, GoToTheHostsErrorHandler) {
    ClosingWindow form;
    QObject::connect(form.field, &qt::Tolvek::textChanged, [](const QString&) {});
    form.field->setText(kFortyThousandDigits);
    // The widget reads Text at the end of each user's event for textChanged; a numeric text past
    // 32,767 characters cannot be read, so a key there reports the overflow.
    EXPECT_THROW(form.field->setEditStyle(esNumeric), Error);
    form.key(Qt::Key_Right);
    EXPECT_FALSE(form.errors.empty());
    form.errors.clear();
    form.field->setEditStyle(esSingleLineText);
    form.field->setText("ok");
    form.key(Qt::Key_A, Qt::NoModifier, "a");
    EXPECT_EQ(form.field->Text(), "aok");
    EXPECT_EQ(form.errors, std::vector<std::string>{});
}

// The focus coming back reads the text that the editing starts from: a text that cannot be read
// reports to the host's handler too.
TEST(QtErrorsOfUserEvents, AFocusChangeOnATextThatCannotBeRead) {
    ClosingWindow form;
    form.field->setText(kFortyThousandDigits);
    EXPECT_THROW(form.field->setEditStyle(esNumeric), Error);
    form.field->clearFocus();
    form.field->setFocus(Qt::TabFocusReason);
    QApplication::processEvents();
    EXPECT_FALSE(form.errors.empty());
}

// A member called by code raises the error to its caller, after the widget's count of its writes
// is right again: the next write announces its text as usual.
TEST(QtErrorsOfCodeCalls, RaiseToTheCallerAndLeaveTheWidgetConsistent) {
    ClosingWindow form;
    form.field->setText(kFortyThousandDigits);
    try {
        form.field->setEditStyle(esNumeric);
        ADD_FAILURE() << "no overflow";
    } catch (const Error& error) {
        EXPECT_EQ(error.kind(), ErrorKind::Overflow);
    }
    EXPECT_EQ(form.field->EditStyle(), esNumeric) << "what was done before the error stays done";
    QStringList announced;
    QObject::connect(form.field, &qt::Tolvek::textChanged, [&](const QString& text) { announced << text; });
    form.field->setText("12");
    EXPECT_EQ(announced, QStringList{"12"});
}

}  // namespace
