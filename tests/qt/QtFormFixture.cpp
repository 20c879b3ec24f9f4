/*
 * Sets up a live window around the control, feeds it input and keeps what it reports in separate
 * lists: signals, message boxes, property notices and errors. Signals reach the lists through the
 * connections made in connectLog(), messages and errors through the handlers installed on the
 * host. The usual order is configure(), then show(), then input, then a look at the lists; the
 * first two empty the log at their end, so a test sees only what its own input caused. The
 * simulated mouse shares one clock across all forms, and the popup lookups search the
 * application's windows instead of a form.
 */
#include "QtFormFixture.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QTest>
#include <QVBoxLayout>

#include "tamlor/value/DateSerial.h"
#include "tamlor/value/Utf8.h"
#include "support/ControlFixture.h"
#include "support/QtFormSupport.h"

namespace tamlor::testing {

QtForm::QtForm() : window_(std::make_unique<QWidget>()) {
    // Both handlers go in before the control exists, so that whatever its construction reports is
    // already caught.
    host_.setMessageHandler([this](const QString& prompt, const QString& caption) {
        messages_.push_back({prompt, caption});
    });
    host_.setErrorHandler([this](const std::exception& error) { errors_.push_back(error.what()); });
    auto* layout = new QVBoxLayout(window_.get());
    // The window is the parent of both widgets and deletes them; the raw pointers only refer to
    // them.
    field_ = new qt::Tolvek(host_, window_.get());
    other_ = new QLineEdit(window_.get());
    layout->addWidget(field_);
    layout->addWidget(other_);
    layout->addStretch();
    window_->resize(320, 200);
    window_->show();
    window_->activateWindow();
    // The failure is recorded but does not stop the constructor, so the test still runs on an
    // inactive window.
    if (!QTest::qWaitForWindowActive(window_.get())) ADD_FAILURE() << "the test window did not become active";
    // The window starts with the focus on the line edit, away from the control.
    other_->setFocus();
    connectLog();
    clearLog();
    // A new control's first settings are tested on their own; the rows start after them.
    constructionErrors_ = std::move(errors_);
    // A moved-from vector has no specified content, so it is emptied explicitly.
    errors_.clear();
}

// Members go in reverse order of declaration, so the window and the control in it are destroyed
// while host_ still exists.
QtForm::~QtForm() = default;

// Slots run in the order they were connected, so these entries hold the arguments as first sent,
// before a handler added later by a test can change them.
void QtForm::connectLog() {
    using qt::Tolvek;
    QObject::connect(field_, &Tolvek::Change, [this] { record("Change"); });
    QObject::connect(field_, &Tolvek::Click, [this] { record("Click"); });
    QObject::connect(field_, &Tolvek::DblClick, [this] { record("DblClick"); });
    QObject::connect(field_, &Tolvek::KeyDown,
                     [this](qint16& code, qint16& shift) { record(keyEventText("KeyDown", code, shift)); });
    QObject::connect(field_, &Tolvek::KeyUp,
                     [this](qint16& code, qint16& shift) { record(keyEventText("KeyUp", code, shift)); });
    QObject::connect(field_, &Tolvek::KeyPress,
                     [this](qint16& keyAscii) { record("KeyPress(" + std::to_string(keyAscii) + ")"); });
    QObject::connect(field_, &Tolvek::MouseDown, [this](qint16& button, qint16& shift, float& x, float& y) {
        record(mouseEventText("MouseDown", button, shift, x, y));
    });
    QObject::connect(field_, &Tolvek::MouseMove, [this](qint16& button, qint16& shift, float& x, float& y) {
        record(mouseEventText("MouseMove", button, shift, x, y));
    });
    QObject::connect(field_, &Tolvek::MouseUp, [this](qint16& button, qint16& shift, float& x, float& y) {
        record(mouseEventText("MouseUp", button, shift, x, y));
    });
    QObject::connect(field_, &Tolvek::PropertyChanged,
                     [this](const QString& name) { notices_.push_back(name.toStdString()); });
}

// Errors stay: they pile up across configure() and show() until the form is gone.
void QtForm::clearLog() {
    events_.clear();
    messages_.clear();
    notices_.clear();
}

void QtForm::configure(int style, std::string_view mask, int decPlace) {
    host_.setNow(dateSerial({2002, 4, 10}));
    field_->setEditStyle(eumEditStyle(style));
    // The length is passed along because a string_view need not end in a null. A mask given with
    // another style is ignored, as is decPlace outside esMoney.
    if (style == esNumeric) field_->setMask(QString::fromUtf8(mask.data(), qsizetype(mask.size())));
    if (style == esMoney) field_->setDecPlace(decPlace);
    clearLog();
}

void QtForm::show(std::string_view notation) {
    showInBox(box(), notation);
    clearLog();
}

// Does not turn the event loop, unlike screen(), so it can be read before a pending render.
std::string QtForm::state() { return boxState(box()); }

std::string QtForm::screen() {
    // What the user sees once the event loop has turned: writes by code render at the latest then.
    QApplication::processEvents();
    return shownState(box());
}

void QtForm::keys(std::string_view script) {
    playKeyScript(field(), script, [this] { focusOther(); }, [this] { focusField(); });
}

// Each call adds a handler and replaces none. The code is passed on by reference, so a change
// reaches the signal's sender.
void QtForm::onKeyPress(std::function<void(int16_t& keyAscii)> handler) {
    QObject::connect(field_, &qt::Tolvek::KeyPress, [handler](qint16& keyAscii) { handler(keyAscii); });
}

void QtForm::onTextChanged(std::function<void()> handler) {
    QObject::connect(field_, &qt::Tolvek::textChanged, [handler] { handler(); });
}

void QtForm::renderFrame() { QApplication::processEvents(); }

// With a preedit, one event ends a syllable and leaves the next in composition: commit("한", "ㄱ")
// commits the first and keeps the second open.
void QtForm::commit(std::string_view text, std::string_view preedit) {
    QInputMethodEvent event(QString::fromUtf8(preedit.data(), qsizetype(preedit.size())), {});
    event.setCommitString(QString::fromUtf8(text.data(), qsizetype(text.size())));
    QApplication::sendEvent(&field(), &event);
}

void QtForm::focusField() {
    field().setFocus(Qt::TabFocusReason);
    QApplication::processEvents();
}

void QtForm::focusOther() {
    other_->setFocus(Qt::TabFocusReason);
    QApplication::processEvents();
}

namespace {

// Mouse events as the window system delivers them to a widget, with timestamps far enough apart
// that separate clicks never make a double click.
quint64 mouseClock = 1'000'000;

// The held buttons are those down after the event, so a release of the only button passes none.
void sendMouse(QWidget& target, QEvent::Type type, QPoint at, Qt::MouseButton button, Qt::MouseButtons held,
               quint64 timestamp) {
    QMouseEvent event(type, QPointF(at), target.mapToGlobal(QPointF(at)), button, held, Qt::NoModifier);
    event.setTimestamp(timestamp);
    QApplication::sendEvent(&target, &event);
}

}  // namespace

void QtForm::click(QPoint at) {
    QWidget& target = field();
    // The clock moves first and start takes the new value: the first click presses at 1'010'000
    // and releases at 1'010'050, the next presses at 1'020'000.
    const quint64 start = mouseClock += 10'000;
    sendMouse(target, QEvent::MouseButtonPress, at, Qt::LeftButton, Qt::LeftButton, start);
    sendMouse(target, QEvent::MouseButtonRelease, at, Qt::LeftButton, Qt::NoButton, start + 50);
}

// Qt delivers the second press of a double click as a press followed by a double-click event.
void QtForm::doubleClick(QPoint at) {
    QWidget& target = field();
    const quint64 start = mouseClock += 10'000;
    sendMouse(target, QEvent::MouseButtonPress, at, Qt::LeftButton, Qt::LeftButton, start);
    sendMouse(target, QEvent::MouseButtonRelease, at, Qt::LeftButton, Qt::NoButton, start + 50);
    sendMouse(target, QEvent::MouseButtonPress, at, Qt::LeftButton, Qt::LeftButton, start + 100);
    // Sent explicitly with the second press's timestamp, so the double click does not depend on
    // the system's interval.
    sendMouse(target, QEvent::MouseButtonDblClick, at, Qt::LeftButton, Qt::LeftButton, start + 100);
    sendMouse(target, QEvent::MouseButtonRelease, at, Qt::LeftButton, Qt::NoButton, start + 150);
}

void QtForm::moveMouse(QPoint to) {
    // No button is held, so this is a hover and not a drag.
    sendMouse(field(), QEvent::MouseMove, to, Qt::NoButton, Qt::NoButton, mouseClock += 10'000);
}

QWidget* popupWindow() {
    for (QWidget* window : QApplication::topLevelWidgets()) {
        // Only a direct child counts, so a window with a calendar nested deeper is not taken for
        // the popup.
        if (window->isVisible() && window->findChild<QCalendarWidget*>(QString(), Qt::FindDirectChildrenOnly)) {
            return window;
        }
    }
    return nullptr;
}

QCalendarWidget* popupCalendar() {
    QWidget* window = popupWindow();
    return window ? window->findChild<QCalendarWidget*>() : nullptr;
}

}  // namespace tamlor::testing
