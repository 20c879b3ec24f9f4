// A TolvekField in a real Qt Quick window, driven by real key, input-method, focus and mouse
// events sent to the window, with the caret notation of the headless tables ("12,7|34.00",
// "1[23]-4567", "␣" for a blank).
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include <QPointF>
#include <QQuickWindow>

#include "tamlor/runtime/quick/QuickHost.h"
#include "tamlor/runtime/quick/QuickTextBox.h"
#include "tamlor/runtime/quick/TolvekField.h"
#include "support/QtKeyScript.h"

class QQmlEngine;

namespace tamlor::testing {

struct ShownMessage {
    QString prompt;
    QString caption;
};

// The engine every test window is made with: one per process, as an application has one.
QQmlEngine& testEngine();
// Destroys it, before the application goes.
void dropTestEngine();

// A window with the field and a TextField to move the focus to.
class QuickForm {
public:
    QuickForm();
    ~QuickForm();

    quick::TolvekField& field() { return *field_; }
    quick::QuickTextBox& box() { return field_->textBox(); }
    quick::QuickHost& host() { return quick::QuickHost::shared(); }
    QQuickWindow& window() { return *window_; }
    QQuickItem& other() { return *other_; }

    // Sets the style with today fixed at 10 April 2002, then forgets the events.
    void configure(int style, std::string_view mask = "", int decPlace = 0);
    // Puts the text and selection into the box directly (no control logic), then forgets.
    void show(std::string_view notation);
    std::string state();
    // What the window shows: the text and selection the view was rendered with, once a frame
    // has been drawn.
    std::string screen();
    // Renders one frame of the window, as the scene graph does when it draws.
    void renderFrame();

    // Real key events to the window, the script of support/QtKeyScript.h.
    void keys(std::string_view script);
    void commit(std::string_view text, std::string_view preedit = "");
    // Hears the field's keyPress with the code the handler may change, and its text changes.
    void onKeyPress(std::function<void(int16_t& keyAscii)> handler);
    void onTextChanged(std::function<void()> handler);

    void focusField();
    void focusOther();
    void click(QPointF at = {5, 5}, Qt::MouseButton button = Qt::LeftButton);
    void doubleClick(QPointF at = {5, 5});

    std::vector<std::string> events() const { return events_; }
    const std::vector<ShownMessage>& messages() const { return messages_; }
    const std::vector<std::string>& propertyNotices() const { return notices_; }
    const std::vector<std::string>& errors() const { return errors_; }
    void clearLog();

private:
    void record(std::string event) { events_.push_back(std::move(event)); }
    void connectLog();

    std::unique_ptr<QQuickWindow> window_;
    quick::TolvekField* field_ = nullptr;
    QQuickItem* other_ = nullptr;
    std::vector<std::string> events_;
    std::vector<ShownMessage> messages_;
    std::vector<std::string> notices_;
    std::vector<std::string> errors_;
};

// The open calendar popup's month grid in a window, or null when none is open.
QQuickItem* popupGrid(QQuickWindow& window);

}  // namespace tamlor::testing
