// A control on a real Qt window, driven by real key, focus and mouse events, with the caret
// notation of the headless tables ("12,7|34.00", "1[23]-4567", "␣" for a blank).
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include <QCalendarWidget>
#include <QLineEdit>
#include <QWidget>

#include "tamlor/runtime/qt/QtHost.h"
#include "tamlor/runtime/qt/QtTextBox.h"
#include "tamlor/runtime/qt/QtTolvek.h"
#include "support/QtKeyScript.h"

namespace tamlor::testing {

struct ShownBox {
    QString prompt;
    QString caption;
};

// A top-level window with the control and a plain line edit to move the focus to.
class QtForm {
public:
    QtForm();
    ~QtForm();

    qt::Tolvek& field() { return *field_; }
    qt::QtTextBox& box() { return field_->textBox(); }
    qt::QtHost& host() { return host_; }
    QWidget& window() { return *window_; }
    QLineEdit& other() { return *other_; }

    // Sets the style with today fixed at 10 April 2002, then forgets the events.
    void configure(int style, std::string_view mask = "", int decPlace = 0);

    // Puts the text and selection into the box directly (no control logic), then forgets.
    void show(std::string_view notation);
    // The box's text and selection as the control sees them.
    std::string state();
    // What the widget shows: the text and selection its view was rendered with.
    std::string screen();

    // Real key events to the box, the script of support/QtKeyScript.h.
    void keys(std::string_view script);
    // One input-method commit of the text, as a Hangul input method delivers a syllable.
    void commit(std::string_view text, std::string_view preedit = "");
    // Hears the field's KeyPress with the code the handler may change, and its text changes.
    void onKeyPress(std::function<void(int16_t& keyAscii)> handler);
    void onTextChanged(std::function<void()> handler);
    // Turns the event loop, where the widget renders what code wrote.
    void renderFrame();

    void focusField();
    void focusOther();
    void click(QPoint at = {5, 5});
    void doubleClick(QPoint at = {5, 5});
    void moveMouse(QPoint to);

    std::vector<std::string> events() const { return events_; }
    const std::vector<ShownBox>& messages() const { return messages_; }
    const std::vector<std::string>& propertyNotices() const { return notices_; }
    // Errors that ended an event handler or a property access through Qt's property system.
    const std::vector<std::string>& errors() const { return errors_; }
    const std::vector<std::string>& constructionErrors() const { return constructionErrors_; }
    void clearLog();

private:
    void record(std::string event) { events_.push_back(std::move(event)); }
    void connectLog();

    qt::QtHost host_;
    std::unique_ptr<QWidget> window_;
    qt::Tolvek* field_ = nullptr;
    QLineEdit* other_ = nullptr;
    std::vector<std::string> events_;
    std::vector<ShownBox> messages_;
    std::vector<std::string> notices_;
    std::vector<std::string> errors_;
    std::vector<std::string> constructionErrors_;
};

// The calendar popup's window: the one shown top-level window with a calendar in it; and that
// calendar. Null while no popup is shown.
QWidget* popupWindow();
QCalendarWidget* popupCalendar();

}  // namespace tamlor::testing
