/*
 * Makes a window with a field and a second input, sends it synthetic input and logs the signals
 * the field emits. The constructor connects the log once the focus has gone to the second input;
 * the driving methods then send events or move the focus, and the connected lambdas fill the
 * vectors a test reads. configure and show empty the logs of events, messages and notices, so they
 * come before the actions under test. The host is shared between forms, so the destructor takes
 * back what the constructor set in it.
 */
#include "QuickFormFixture.h"

#include <gtest/gtest.h>

#include <QGuiApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QTest>

#include "tamlor/value/DateSerial.h"
#include "support/ControlFixture.h"
#include "support/QtFormSupport.h"

namespace tamlor::testing {

namespace {

constexpr const char* kFormQml = R"(
import QtQuick
import QtQuick.Controls
import Tamlor 1.0
ApplicationWindow {
    width: 320
    height: 240
    visible: true
    Column {
        x: 10
        y: 10
        spacing: 8
        TolvekField { objectName: "field"; width: 133; height: 24 }
        TextField { objectName: "other"; width: 133 }
    }
})";

// Event time in milliseconds, shared by all forms. A click first moves it on by 10,000, so the
// first press comes at 1,010,000 and two clicks in a row lie too far apart for a double click.
quint64 mouseClock = 1'000'000;

void sendMouse(QQuickWindow& window, QQuickItem& item, QEvent::Type type, QPointF at, Qt::MouseButton button,
               Qt::MouseButtons held, quint64 timestamp) {
    const QPointF inWindow = item.mapToScene(at);
    QMouseEvent event(type, inWindow, inWindow, window.mapToGlobal(inWindow), button, held, Qt::NoModifier);
    event.setTimestamp(timestamp);
    QGuiApplication::sendEvent(&window, &event);
}

}  // namespace

namespace {
// Kept outside testEngine so that dropTestEngine can destroy it while the application still lives;
// left to static destruction it would go after main had returned.
std::unique_ptr<QQmlEngine> engine;
}

QQmlEngine& testEngine() {
    if (!engine) engine = std::make_unique<QQmlEngine>();
    return *engine;
}

void dropTestEngine() { engine.reset(); }

QuickForm::QuickForm() {
    QQmlComponent component(&testEngine());
    component.setData(kFormQml, QUrl(QStringLiteral("qrc:/tests/Form.qml")));
    window_.reset(qobject_cast<QQuickWindow*>(component.create()));
    if (!window_) {
        ADD_FAILURE() << "the test window cannot be made: " << component.errorString().toStdString();
        std::abort();
    }
    field_ = window_->findChild<quick::TolvekField*>(QStringLiteral("field"));
    other_ = window_->findChild<QQuickItem*>(QStringLiteral("other"));
    host().setMessageHandler([this](const QString& prompt, const QString& caption) {
        messages_.push_back({prompt, caption});
    });
    host().setErrorHandler([this](const std::exception& error) { errors_.push_back(error.what()); });
    host().setNow(dateSerial({2002, 4, 10}));
    window_->requestActivate();
    if (!QTest::qWaitForWindowActive(window_.get())) ADD_FAILURE() << "the test window did not become active";
    other_->forceActiveFocus();
    connectLog();
    clearLog();
    // clearLog leaves the errors alone, so those of the start are dropped here and later ones
    // survive configure and show.
    errors_.clear();
}

// The handlers capture this form, so the shared host must not keep them past its life. They go
// before the window, so its teardown logs no message or error.
QuickForm::~QuickForm() {
    host().setMessageHandler({});
    host().setErrorHandler({});
    host().setNow(std::nullopt);
    window_.reset();
}

// The lambdas capture this with no context object. The connections end with the field, which the
// destructor destroys along with the window while the vectors still exist.
void QuickForm::connectLog() {
    using quick::TolvekField;
    const auto key = [this](const char* name, quick::TolvekKeyEvent* event) {
        record(keyEventText(name, event->keyCode, event->shift));
    };
    const auto mouse = [this](const char* name, quick::TolvekMouseEvent* event) {
        record(mouseEventText(name, event->button, event->shift, event->x, event->y));
    };
    QObject::connect(field_, &TolvekField::change, [this] { record("Change"); });
    QObject::connect(field_, &TolvekField::click, [this] { record("Click"); });
    QObject::connect(field_, &TolvekField::dblClick, [this] { record("DblClick"); });
    QObject::connect(field_, &TolvekField::keyDown, [key](quick::TolvekKeyEvent* event) { key("KeyDown", event); });
    QObject::connect(field_, &TolvekField::keyUp, [key](quick::TolvekKeyEvent* event) { key("KeyUp", event); });
    // Qt calls slots in the order they were connected, and this one is connected before those of
    // onKeyPress: the log holds the code as it was before such a handler changed it.
    QObject::connect(field_, &TolvekField::keyPress, [this](quick::KeyPressEvent* event) {
        record("KeyPress(" + std::to_string(event->keyAscii) + ")");
    });
    QObject::connect(field_, &TolvekField::mouseDown, [mouse](quick::TolvekMouseEvent* e) { mouse("MouseDown", e); });
    QObject::connect(field_, &TolvekField::mouseMove, [mouse](quick::TolvekMouseEvent* e) { mouse("MouseMove", e); });
    QObject::connect(field_, &TolvekField::mouseUp, [mouse](quick::TolvekMouseEvent* e) { mouse("MouseUp", e); });
    QObject::connect(field_, qOverload<const QString&>(&TolvekField::propertyChanged),
                     [this](const QString& name) { notices_.push_back(name.toStdString()); });
}

void QuickForm::clearLog() {
    events_.clear();
    messages_.clear();
    notices_.clear();
}

// The mask is used for esNumeric alone and the decimal places for esMoney alone. The date is set
// again because a test may have moved the host's clock since the form was made.
void QuickForm::configure(int style, std::string_view mask, int decPlace) {
    host().setNow(dateSerial({2002, 4, 10}));
    field_->setEditStyle(quick::TolvekField::EditStyle(style));
    if (style == esNumeric) field_->setMask(QString::fromUtf8(mask.data(), qsizetype(mask.size())));
    if (style == esMoney) field_->setDecPlace(decPlace);
    clearLog();
}

void QuickForm::show(std::string_view notation) {
    showInBox(box(), notation);
    clearLog();
}

std::string QuickForm::state() { return boxState(box()); }

void QuickForm::renderFrame() {
    // Polishes, syncs and renders, as a frame of the scene graph does.
    (void)window_->grabWindow();
}

std::string QuickForm::screen() {
    renderFrame();
    return shownState(box());
}

void QuickForm::keys(std::string_view script) {
    playKeyScript(*window_, script, [this] { focusOther(); }, [this] { focusField(); });
}

// Handlers add up: a second call keeps the first connected. Each changes a 16-bit copy of the
// code, which is then written back to the event.
void QuickForm::onKeyPress(std::function<void(int16_t& keyAscii)> handler) {
    QObject::connect(field_, &quick::TolvekField::keyPress,
                     [handler](quick::KeyPressEvent* event) {
                         auto keyAscii = int16_t(event->keyAscii);
                         handler(keyAscii);
                         event->keyAscii = keyAscii;
                     });
}

void QuickForm::onTextChanged(std::function<void()> handler) {
    QObject::connect(field_, &quick::TolvekField::textChanged, [handler] { handler(); });
}

// One event carries both parts: the text is final, the preedit is the composition still open after
// it.
void QuickForm::commit(std::string_view text, std::string_view preedit) {
    QInputMethodEvent event(QString::fromUtf8(preedit.data(), qsizetype(preedit.size())), {});
    event.setCommitString(QString::fromUtf8(text.data(), qsizetype(text.size())));
    QGuiApplication::sendEvent(window_.get(), &event);
}

void QuickForm::focusField() {
    field_->forceActiveFocus(Qt::TabFocusReason);
    QGuiApplication::processEvents();
}

void QuickForm::focusOther() {
    other_->forceActiveFocus(Qt::TabFocusReason);
    QGuiApplication::processEvents();
}

void QuickForm::click(QPointF at, Qt::MouseButton button) {
    const quint64 start = mouseClock += 10'000;
    sendMouse(*window_, *field_, QEvent::MouseButtonPress, at, button, button, start);
    sendMouse(*window_, *field_, QEvent::MouseButtonRelease, at, button, Qt::NoButton, start + 50);
}

// Qt delivers the second press as a plain press followed by a double click of the same time, so
// both are sent at start + 100, before one release at start + 150.
void QuickForm::doubleClick(QPointF at) {
    const quint64 start = mouseClock += 10'000;
    sendMouse(*window_, *field_, QEvent::MouseButtonPress, at, Qt::LeftButton, Qt::LeftButton, start);
    sendMouse(*window_, *field_, QEvent::MouseButtonRelease, at, Qt::LeftButton, Qt::NoButton, start + 50);
    sendMouse(*window_, *field_, QEvent::MouseButtonPress, at, Qt::LeftButton, Qt::LeftButton, start + 100);
    sendMouse(*window_, *field_, QEvent::MouseButtonDblClick, at, Qt::LeftButton, Qt::LeftButton, start + 100);
    sendMouse(*window_, *field_, QEvent::MouseButtonRelease, at, Qt::LeftButton, Qt::NoButton, start + 150);
}

namespace {

// Searches depth first and skips the whole subtree of an invisible item, so a popup that is closed
// but not destroyed counts as absent.
QQuickItem* findShown(QQuickItem* item, QLatin1String name) {
    if (!item || !item->isVisible()) return nullptr;
    if (item->objectName() == name) return item;
    for (QQuickItem* child : item->childItems()) {
        if (QQuickItem* found = findShown(child, name)) return found;
    }
    return nullptr;
}

}  // namespace

QQuickItem* popupGrid(QQuickWindow& window) {
    // The search starts at the topmost ancestor, so it also reaches items that do not sit under
    // the content item.
    QQuickItem* root = window.contentItem();
    while (root->parentItem()) root = root->parentItem();
    return findShown(root, QLatin1String("tamlorMonthGrid"));
}

}  // namespace tamlor::testing
