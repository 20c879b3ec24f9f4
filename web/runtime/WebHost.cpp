/*
 * Gives the calendar popup its forms, timers and clock on the page. Each form and timer takes a
 * handle from WebWindows and registers under it, since the page knows them by number alone. A form
 * owns its calendar and timers, and unloading it ends them all.
 */
#include "WebHost.h"

#include <cmath>

#include "tamlor/value/Error.h"
#include "WebBridge.h"

namespace tamlor::web {

void WebHost::MsgBox(const std::u16string& prompt) { page::messageBox(prompt); }

Date WebHost::Now() const { return page::now(); }

// --- The month calendar ----------------------------------------------------------------------------

WebMonthCalendar::WebMonthCalendar(WebWindows& windows, const MonthCalendarDesign& design,
                                   MonthCalendarEvents& events)
    : MonthCalendarDispatch(design, events), hwnd_(windows.newHandle()), current_(std::trunc(windows.host().Now())) {}

WebMonthCalendar::~WebMonthCalendar() = default;

// --- Timers and forms --------------------------------------------------------------------------

WebTimer::WebTimer(WebWindows& windows, const TimerDesign& design, TimerEvents& events)
    : windows_(windows), events_(events), id_(windows.newHandle()) {
    windows_.addTimer(this);
    setInterval(design.interval);
}

// A tick that still arrives after this finds no timer under the id and does nothing.
WebTimer::~WebTimer() {
    page::setTimer(id_, 0);
    windows_.removeTimer(id_);
}

void WebTimer::setInterval(int32_t milliseconds) {
    // Both ends are allowed, and 0 stops the timer. A refused value raises before the page is
    // told, so the earlier interval stays in force.
    if (milliseconds < 0 || milliseconds > 65535)
        raise(ErrorKind::InvalidPropertyValue, "a timer's interval runs from 0 to 65535 milliseconds");
    page::setTimer(id_, milliseconds);
}

WebForm::WebForm(WebWindows& windows, FormEvents& events, int32_t field)
    : windows_(windows), events_(events), field_(field), hwnd_(windows.newHandle()) {
    // addForm reads the form's handle, so hwnd_ must already be set.
    windows_.addForm(this);
}

WebForm::~WebForm() { Unload(); }

Dispatchable& WebForm::createMonthCalendar(const MonthCalendarDesign& design, MonthCalendarEvents& events) {
    calendar_ = std::make_unique<WebMonthCalendar>(windows_, design, events);
    return *calendar_;
}

Timer& WebForm::createTimer(const TimerDesign& design, TimerEvents& events) {
    // Held by pointer, so the returned reference stays valid when the list grows.
    timers_.push_back(std::make_unique<WebTimer>(windows_, design, events));
    return *timers_.back();
}

void WebForm::Show() {
    if (loaded()) page::showPopup(hwnd_, field_);
}

// Clearing hwnd_ first makes loaded() false, so a second call, such as the destructor's after an
// explicit Unload, returns at once. The copy in hWnd still serves to unregister the form and hide
// its element.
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

// The owner field is fixed here: a later setOwnerField does not move a form already made.
std::unique_ptr<Form> WebWindows::createForm(const FormDesign&, FormEvents& events) {
    return std::make_unique<WebForm>(*this, events, ownerField_);
}

// The calendar takes no window messages of its own: the page's element handles the pointer.
int32_t WebWindows::sendMessage(int32_t, int32_t, int32_t, int32_t) { return 0; }

int32_t WebWindows::activeWindow() const { return page::focusedForm(); }

}  // namespace tamlor::web
