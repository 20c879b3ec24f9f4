/*
 * Backs the calendar with a window held from construction to destruction, starts it on the host's
 * current day, and logs each message that window receives.
 */
#include "tamlor/runtime/headless/HeadlessMonthCalendar.h"

#include "tamlor/common/WinAPI.h"

namespace tamlor::headless {

HeadlessMonthCalendar::HeadlessMonthCalendar(HeadlessWindows& windows, const MonthCalendarDesign& design,
                                             MonthCalendarEvents& events)
    : MonthCalendarDispatch(design, events), windows_(windows), hwnd_(windows.createWindow(this)),
      current_(dateSerial(windows.host().Today())) {}

HeadlessMonthCalendar::~HeadlessMonthCalendar() { windows_.destroyWindow(hwnd_); }

int32_t HeadlessMonthCalendar::windowProc(int32_t message, int32_t wParam, int32_t lParam) {
    messages_.push_back({message, wParam, lParam});
    // No other code changes the flag, so it stays set after the first press.
    if (message == WM_LBUTTONDOWN) hasFocus_ = true;
    return 0;
}

}  // namespace tamlor::headless
