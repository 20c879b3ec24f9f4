// An in-memory month calendar with a user who clicks days and presses keys on it.
#pragma once

#include <cstdint>
#include <vector>

#include "tamlor/platform/MonthCalendar.h"
#include "tamlor/runtime/headless/HeadlessWindows.h"
#include "tamlor/value/DateSerial.h"
#include "tamlor/value/Export.h"

namespace tamlor::headless {

struct ReceivedMessage {
    int32_t message = 0;
    int32_t wParam = 0;
    int32_t lParam = 0;
    friend bool operator==(const ReceivedMessage&, const ReceivedMessage&) = default;
};

class TAMLOR_HEADLESS_API HeadlessMonthCalendar final : public MonthCalendarDispatch,
                                                        private HeadlessWindow {
public:
    HeadlessMonthCalendar(HeadlessWindows& windows, const MonthCalendarDesign& design,
                          MonthCalendarEvents& events);
    ~HeadlessMonthCalendar() override;

    // What a test can look at.
    using MonthCalendarDispatch::design;
    CivilDate current() const { return civilFromSerial(current_); }
    int32_t hWnd() const { return hwnd_; }
    bool hasFocus() const { return hasFocus_; }
    // Every message sent to the calendar's window, in order.
    const std::vector<ReceivedMessage>& messages() const { return messages_; }

    // --- The headless user ----------------------------------------------------------------------
    // Clicks a day: it becomes the current date and the pick is raised. A day outside the
    // calendar's range is not offered, and clicking there does nothing.
    void click(const CivilDate& day) { clickDay(day); }
    // Presses a key on the calendar: the key event, then the calendar's own handling.
    void press(int16_t keyCode, int16_t shift = 0) { pressKey(keyCode, shift); }

private:
    Date shownDay() const override { return current_; }
    void showDay(Date day) override { current_ = day; }
    int32_t windowHandle() const override { return hwnd_; }
    // A button press and release at a point: at (0, 0), the title above the days, it only gives
    // the calendar the keyboard focus.
    int32_t windowProc(int32_t message, int32_t wParam, int32_t lParam) override;

    HeadlessWindows& windows_;
    int32_t hwnd_;
    Date current_;
    bool hasFocus_ = false;
    std::vector<ReceivedMessage> messages_;
};

}  // namespace tamlor::headless
