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

namespace tamlor::testing {

namespace {

std::string number(float value) { return QString::number(double(value)).toStdString(); }

std::string keyEvent(const char* name, qint16 code, qint16 shift) {
    return std::string(name) + "(" + std::to_string(code) + "," + std::to_string(shift) + ")";
}

std::string mouseEvent(const char* name, qint16 button, qint16 shift, float x, float y) {
    return std::string(name) + "(" + std::to_string(button) + "," + std::to_string(shift) + "," + number(x) +
           "," + number(y) + ")";
}

struct NamedKey {
    const char* name;
    Qt::Key key;
};

constexpr NamedKey kNamedKeys[] = {
    {"BS", Qt::Key_Backspace}, {"Del", Qt::Key_Delete}, {"Enter", Qt::Key_Return}, {"Esc", Qt::Key_Escape},
    {"Left", Qt::Key_Left},    {"Right", Qt::Key_Right}, {"Home", Qt::Key_Home},    {"End", Qt::Key_End},
    {"Up", Qt::Key_Up},        {"Down", Qt::Key_Down},  {"Tab", Qt::Key_Tab},      {"Space", Qt::Key_Space},
    {"Ins", Qt::Key_Insert},   {"PgUp", Qt::Key_PageUp}, {"PgDn", Qt::Key_PageDown},
};

void pressNamed(QWidget& target, std::string_view name) {
    Qt::KeyboardModifiers modifiers;
    while (name.size() > 2 && (name.starts_with("S-") || name.starts_with("C-"))) {
        modifiers |= name[0] == 'S' ? Qt::ShiftModifier : Qt::ControlModifier;
        name.remove_prefix(2);
    }
    if (name.size() == 1) {
        QTest::keyClick(&target, name[0], modifiers);
        return;
    }
    for (const NamedKey& named : kNamedKeys) {
        if (name == named.name) {
            QTest::keyClick(&target, named.key, modifiers);
            return;
        }
    }
    ADD_FAILURE() << "no key named {" << name << "}";
}

// A key whose character QTest cannot name: the key event carries the text, and the key is the
// character itself, as Qt reports keys of other scripts.
void typeCharacter(QWidget& target, char16_t character) {
    const QString text(QChar{character});
    QKeyEvent press(QEvent::KeyPress, int(character), Qt::NoModifier, text);
    QApplication::sendEvent(&target, &press);
    QKeyEvent release(QEvent::KeyRelease, int(character), Qt::NoModifier, text);
    QApplication::sendEvent(&target, &release);
}

}  // namespace

QtForm::QtForm() : window_(std::make_unique<QWidget>()) {
    host_.setMessageHandler([this](const QString& prompt, const QString& caption) {
        messages_.push_back({prompt, caption});
    });
    host_.setErrorHandler([this](const std::exception& error) { errors_.push_back(error.what()); });
    auto* layout = new QVBoxLayout(window_.get());
    field_ = new qt::Tolvek(host_, window_.get());
    other_ = new QLineEdit(window_.get());
    layout->addWidget(field_);
    layout->addWidget(other_);
    layout->addStretch();
    window_->resize(320, 200);
    window_->show();
    window_->activateWindow();
    if (!QTest::qWaitForWindowActive(window_.get())) ADD_FAILURE() << "the test window did not become active";
    // The window starts with the focus on the line edit, away from the control.
    other_->setFocus();
    connectLog();
    clearLog();
    // A new control's first settings are tested on their own; the rows start after them.
    constructionErrors_ = std::move(errors_);
    errors_.clear();
}

QtForm::~QtForm() = default;

void QtForm::connectLog() {
    using qt::Tolvek;
    QObject::connect(field_, &Tolvek::Change, [this] { record("Change"); });
    QObject::connect(field_, &Tolvek::Click, [this] { record("Click"); });
    QObject::connect(field_, &Tolvek::DblClick, [this] { record("DblClick"); });
    QObject::connect(field_, &Tolvek::KeyDown,
                     [this](qint16& code, qint16& shift) { record(keyEvent("KeyDown", code, shift)); });
    QObject::connect(field_, &Tolvek::KeyUp,
                     [this](qint16& code, qint16& shift) { record(keyEvent("KeyUp", code, shift)); });
    QObject::connect(field_, &Tolvek::KeyPress,
                     [this](qint16& keyAscii) { record("KeyPress(" + std::to_string(keyAscii) + ")"); });
    QObject::connect(field_, &Tolvek::MouseDown, [this](qint16& button, qint16& shift, float& x, float& y) {
        record(mouseEvent("MouseDown", button, shift, x, y));
    });
    QObject::connect(field_, &Tolvek::MouseMove, [this](qint16& button, qint16& shift, float& x, float& y) {
        record(mouseEvent("MouseMove", button, shift, x, y));
    });
    QObject::connect(field_, &Tolvek::MouseUp, [this](qint16& button, qint16& shift, float& x, float& y) {
        record(mouseEvent("MouseUp", button, shift, x, y));
    });
    QObject::connect(field_, &Tolvek::PropertyChanged,
                     [this](const QString& name) { notices_.push_back(name.toStdString()); });
}

void QtForm::clearLog() {
    events_.clear();
    messages_.clear();
    notices_.clear();
}

void QtForm::configure(int style, std::string_view mask, int decPlace) {
    host_.setNow(dateSerial({2002, 4, 10}));
    field_->setEditStyle(eumEditStyle(style));
    if (style == esNumeric) field_->setMask(QString::fromUtf8(mask.data(), qsizetype(mask.size())));
    if (style == esMoney) field_->setDecPlace(decPlace);
    clearLog();
}

void QtForm::show(std::string_view notation) {
    const CaretText wanted = parseCaretText(notation);
    box().setText(wanted.text);
    box().setSelStart(wanted.selStart);
    box().setSelLength(wanted.selLength);
    clearLog();
}

std::string QtForm::state() { return renderCaretText(box().Text(), box().SelStart(), box().SelLength()); }

std::string QtForm::screen() {
    // What the user sees once the event loop has turned: writes by code render at the latest then.
    QApplication::processEvents();
    const qt::QtTextBox& shown = box();
    const size_t start = std::min(shown.shownAnchor(), shown.shownCaret());
    const size_t end = std::max(shown.shownAnchor(), shown.shownCaret());
    return renderCaretText(shown.shownText(), int32_t(start), int32_t(end - start));
}

void QtForm::keys(std::string_view script) {
    const std::u16string text = u16(script);  // "␣" is a blank
    for (size_t i = 0; i < text.size(); ++i) {
        const char16_t c = text[i];
        if (c == u'{') {
            const size_t close = text.find(u'}', i);
            if (close == std::u16string::npos) {
                ADD_FAILURE() << "unclosed key name in " << script;
                return;
            }
            const std::string name = u8(text.substr(i + 1, close - i - 1));
            if (name == "Out") {
                focusOther();
            } else if (name == "In") {
                focusField();
            } else {
                pressNamed(field(), name);
            }
            i = close;
        } else if (c >= u'A' && c <= u'Z') {
            QTest::keyClick(&field(), char(c), Qt::ShiftModifier);
        } else if (c >= 0x20 && c < 0x7F) {
            QTest::keyClick(&field(), char(c));
        } else {
            typeCharacter(field(), c);
        }
    }
}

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

void sendMouse(QWidget& target, QEvent::Type type, QPoint at, Qt::MouseButton button, Qt::MouseButtons held,
               quint64 timestamp) {
    QMouseEvent event(type, QPointF(at), target.mapToGlobal(QPointF(at)), button, held, Qt::NoModifier);
    event.setTimestamp(timestamp);
    QApplication::sendEvent(&target, &event);
}

}  // namespace

void QtForm::click(QPoint at) {
    QWidget& target = field();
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
    sendMouse(target, QEvent::MouseButtonDblClick, at, Qt::LeftButton, Qt::LeftButton, start + 100);
    sendMouse(target, QEvent::MouseButtonRelease, at, Qt::LeftButton, Qt::NoButton, start + 150);
}

void QtForm::moveMouse(QPoint to) {
    sendMouse(field(), QEvent::MouseMove, to, Qt::NoButton, Qt::NoButton, mouseClock += 10'000);
}

std::vector<std::string> withoutModifierKeys(std::vector<std::string> events) {
    std::erase_if(events, [](const std::string& event) {
        return event.starts_with("KeyDown(16,") || event.starts_with("KeyUp(16,") ||
               event.starts_with("KeyDown(17,") || event.starts_with("KeyUp(17,");
    });
    return events;
}

QWidget* popupWindow() {
    for (QWidget* window : QApplication::topLevelWidgets()) {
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
