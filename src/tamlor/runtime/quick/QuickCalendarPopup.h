// The date field's calendar from the keyboard on Qt Quick: with the field in the date style,
// Alt+Down and F4 open frmCalendar over the field's window on the field's date; a pick writes the
// field's Text, and Esc closes the popup (both are the popup's own).
#pragma once

#include <memory>

class QKeyEvent;

namespace tamlor {
class Dispatchable;
class frmCalendar;
}  // namespace tamlor

namespace tamlor::quick {

class TolvekField;

class QuickCalendarPopup {
public:
    explicit QuickCalendarPopup(TolvekField& field);
    ~QuickCalendarPopup();
    QuickCalendarPopup(const QuickCalendarPopup&) = delete;
    QuickCalendarPopup& operator=(const QuickCalendarPopup&) = delete;

    // Opens the popup, closing one still open from before; an error goes to the host's handler.
    void open();
    void close();
    // Closes the popup unless its field is still a date field that the user can reach.
    void closeUnlessDateField();
    // A key that opens the popup (it then opens), and the release of that key.
    bool takesKey(const QKeyEvent* event);
    bool takesKeyRelease(const QKeyEvent* event);

private:
    TolvekField& field_;
    std::unique_ptr<Dispatchable> target_;
    std::unique_ptr<frmCalendar> calendar_;
    int swallowedRelease_ = 0;
};

}  // namespace tamlor::quick
