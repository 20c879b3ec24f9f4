#include "tamlor/runtime/headless/HeadlessMonthCalendar.h"

#include <algorithm>
#include <cmath>

#include "tamlor/common/WinAPI.h"
#include "tamlor/runtime/headless/HeadlessTextBox.h"
#include "tamlor/value/Error.h"
#include "tamlor/value/Utf8.h"

namespace tamlor::headless {

HeadlessMonthCalendar::HeadlessMonthCalendar(HeadlessWindows& windows, const MonthCalendarDesign& design,
                                             MonthCalendarEvents& events)
    : windows_(windows), design_(design), events_(events), hwnd_(windows.createWindow(this)),
      current_(dateSerial(windows.host().Today())) {}

HeadlessMonthCalendar::~HeadlessMonthCalendar() { windows_.destroyWindow(hwnd_); }

int32_t HeadlessMonthCalendar::GetIDOfName(std::u16string_view name) const {
    if (const auto dispid = monthcalendar::dispidOfName(name)) return *dispid;
    raise(ErrorKind::MemberNotFound, "the month calendar has no member " + toUtf8(name));
}

Variant HeadlessMonthCalendar::Invoke(int32_t dispid, InvokeKind kind, std::span<Variant> args) {
    const bool known = monthcalendar::isMember(dispid);
    if (!known || kind == InvokeKind::Method) {
        raise(ErrorKind::MemberNotFound, "the month calendar has no member " + std::to_string(dispid));
    }
    if (kind == InvokeKind::PropertyPut) {
        if (dispid != monthcalendar::dispidValue) raise(ErrorKind::ReadOnlyProperty, "read-only property");
        if (args.size() != 1) raise(ErrorKind::WrongArgumentCount, "Value takes one value");
        const Date day = std::trunc(args[0].toDate());
        if (!inRange(day)) raise(ErrorKind::InvalidPropertyValue, "date outside the calendar's range");
        current_ = day;
        return {};
    }
    if (!args.empty()) raise(ErrorKind::WrongArgumentCount, "a property read takes no arguments");
    const CivilDate day = current();
    switch (dispid) {
    case monthcalendar::dispidValue: return Variant::date(current_);
    case monthcalendar::dispidYear: return Variant::integer(int16_t(day.year));
    case monthcalendar::dispidMonth: return Variant::integer(int16_t(day.month));
    case monthcalendar::dispidDay: return Variant::integer(int16_t(day.day));
    default: return Variant::longValue(hwnd_);
    }
}

int32_t HeadlessMonthCalendar::windowProc(int32_t message, int32_t wParam, int32_t lParam) {
    messages_.push_back({message, wParam, lParam});
    if (message == WM_LBUTTONDOWN) hasFocus_ = true;
    return 0;
}

void HeadlessMonthCalendar::click(const CivilDate& day) {
    const Date picked = dateSerial(day);
    if (!isValidCivilDate(day) || !inRange(picked)) return;
    current_ = picked;
    events_.onDateClick(picked);  // may unload the form and destroy this calendar
}

void HeadlessMonthCalendar::press(int16_t keyCode, int16_t shift) {
    HeadlessWindows& windows = windows_;
    const int32_t hWnd = hwnd_;
    events_.onKeyDown(keyCode, shift);
    if (!windows.isWindow(hWnd)) return;  // the handler closed the calendar's form
    int step = 0;
    switch (keyCode) {
    case vk::Left: step = -1; break;
    case vk::Right: step = 1; break;
    case vk::Up: step = -7; break;
    case vk::Down: step = 7; break;
    default: return;
    }
    current_ = std::clamp(current_ + step, design_.minDate, design_.maxDate);
}

}  // namespace tamlor::headless
