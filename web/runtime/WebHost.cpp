#include "WebHost.h"

#include <algorithm>
#include <cmath>
#include <iterator>

#include "tamlor/platform/DateSerial.h"
#include "tamlor/platform/Error.h"
#include "WebBridge.h"

namespace tamlor::web {

void WebHost::MsgBox(const std::u16string& prompt) { page::messageBox(prompt); }

Date WebHost::Now() const { return page::now(); }

// --- The month calendar ----------------------------------------------------------------------------

namespace {

constexpr int16_t kLeft = 37, kUp = 38, kRight = 39, kDown = 40, kPageUp = 33, kPageDown = 34;

// The same day a month away, or the month's last day when it has fewer days.
Date monthsAway(Date from, int months) {
    const CivilDate day = civilFromSerial(from);
    int month = day.month - 1 + months;
    const int year = day.year + (month < 0 ? (month - 11) / 12 : month / 12);
    month = ((month % 12) + 12) % 12 + 1;
    return dateSerial({year, month, std::min(day.day, daysInMonth(year, month))});
}

}  // namespace

WebMonthCalendar::WebMonthCalendar(WebWindows& windows, const MonthCalendarDesign& design,
                                   MonthCalendarEvents& events)
    : design_(design), events_(events), hwnd_(windows.newHandle()),
      current_(std::trunc(windows.host().Now())) {}

WebMonthCalendar::~WebMonthCalendar() = default;

int32_t WebMonthCalendar::GetIDOfName(std::u16string_view name) const {
    if (const auto dispid = monthcalendar::dispidOfName(name)) return *dispid;
    raise(ErrorKind::MemberNotFound, "the month calendar has no member " + toUtf8(name));
}

Variant WebMonthCalendar::Invoke(int32_t dispid, InvokeKind kind, std::span<Variant> args) {
    const bool known = monthcalendar::isMember(dispid);
    if (!known || kind == InvokeKind::Method)
        raise(ErrorKind::MemberNotFound, "the month calendar has no member " + std::to_string(dispid));
    if (kind == InvokeKind::PropertyPut) {
        if (dispid != monthcalendar::dispidValue) raise(ErrorKind::ReadOnlyProperty, "read-only property");
        if (args.size() != 1) raise(ErrorKind::WrongArgumentCount, "Value takes one value");
        const Date day = std::trunc(args[0].toDate());
        if (day < design_.minDate || day > design_.maxDate)
            raise(ErrorKind::InvalidPropertyValue, "date outside the calendar's range");
        current_ = day;
        return {};
    }
    if (!args.empty()) raise(ErrorKind::WrongArgumentCount, "a property read takes no arguments");
    const CivilDate day = civilFromSerial(current_);
    switch (dispid) {
    case monthcalendar::dispidValue: return Variant::date(current_);
    case monthcalendar::dispidYear: return Variant::integer(int16_t(day.year));
    case monthcalendar::dispidMonth: return Variant::integer(int16_t(day.month));
    case monthcalendar::dispidDay: return Variant::integer(int16_t(day.day));
    default: return Variant::longValue(hwnd_);
    }
}

void WebMonthCalendar::click(const CivilDate& day) {
    if (!isValidCivilDate(day)) return;
    const Date picked = dateSerial(day);
    if (picked < design_.minDate || picked > design_.maxDate) return;
    current_ = picked;
    events_.onDateClick(picked);  // may unload the form and destroy this calendar
}

void WebMonthCalendar::press(int16_t keyCode, int16_t shift) {
    // The handler may close the popup, and this calendar with it.
    const std::weak_ptr<const void> life = lifetime();
    events_.onKeyDown(keyCode, shift);
    if (life.expired()) return;
    Date next = current_;
    switch (keyCode) {
    case kLeft: next -= 1; break;
    case kRight: next += 1; break;
    case kUp: next -= 7; break;
    case kDown: next += 7; break;
    case kPageUp: next = monthsAway(current_, -1); break;
    case kPageDown: next = monthsAway(current_, 1); break;
    default: return;
    }
    current_ = std::clamp(next, design_.minDate, design_.maxDate);
}

// --- Timers and forms --------------------------------------------------------------------------

WebTimer::WebTimer(WebWindows& windows, const TimerDesign& design, TimerEvents& events)
    : windows_(windows), events_(events), id_(windows.newHandle()) {
    windows_.addTimer(this);
    setInterval(design.interval);
}

WebTimer::~WebTimer() {
    page::setTimer(id_, 0);
    windows_.removeTimer(id_);
}

void WebTimer::setInterval(int32_t milliseconds) {
    if (milliseconds < 0 || milliseconds > 65535)
        raise(ErrorKind::InvalidPropertyValue, "a timer's interval runs from 0 to 65535 milliseconds");
    page::setTimer(id_, milliseconds);
}

WebForm::WebForm(WebWindows& windows, FormEvents& events, int32_t field)
    : windows_(windows), events_(events), field_(field), hwnd_(windows.newHandle()) {
    windows_.addForm(this);
}

WebForm::~WebForm() { Unload(); }

Dispatchable& WebForm::createMonthCalendar(const MonthCalendarDesign& design, MonthCalendarEvents& events) {
    calendar_ = std::make_unique<WebMonthCalendar>(windows_, design, events);
    return *calendar_;
}

Timer& WebForm::createTimer(const TimerDesign& design, TimerEvents& events) {
    timers_.push_back(std::make_unique<WebTimer>(windows_, design, events));
    return *timers_.back();
}

void WebForm::Show() {
    if (loaded()) page::showPopup(hwnd_, field_);
}

void WebForm::Unload() {
    if (!loaded()) return;
    const int32_t hWnd = hwnd_;
    hwnd_ = 0;
    windows_.removeForm(hWnd);
    timers_.clear();
    calendar_.reset();
    page::hidePopup(hWnd);
}

void WebForm::press(int16_t keyCode, int16_t shift) { events_.onKeyDown(keyCode, shift); }

WebWindows& WebWindows::shared() {
    // Never destroyed: a popup may still need it while the page unloads.
    static WebWindows* const windows = [] {
        auto* made = new WebWindows;
        installWindowSystem(made);
        return made;
    }();
    return *windows;
}

std::unique_ptr<Form> WebWindows::createForm(const FormDesign&, FormEvents& events) {
    return std::make_unique<WebForm>(*this, events, ownerField_);
}

// The calendar takes no window messages of its own: the page's element handles the pointer.
int32_t WebWindows::sendMessage(int32_t, int32_t, int32_t, int32_t) { return 0; }

int32_t WebWindows::activeWindow() const { return page::focusedForm(); }

WebForm* WebWindows::form(int32_t hWnd) const {
    const auto found = forms_.find(hWnd);
    return found == forms_.end() ? nullptr : found->second;
}

WebTimer* WebWindows::timer(int32_t id) const {
    const auto found = timers_.find(id);
    return found == timers_.end() ? nullptr : found->second;
}

}  // namespace tamlor::web
