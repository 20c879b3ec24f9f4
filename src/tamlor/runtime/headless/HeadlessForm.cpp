/*
 * Models a form and its timers in memory on top of a shared HeadlessWindows. The form takes its
 * window handle on construction and reports itself loaded; a nonzero hwnd_ marks it as loaded from
 * then on. Each timer registers itself there too and keeps the time of its next tick for the
 * clock. Unload, which the destructor also runs if needed, destroys the parts before the form's
 * own window.
 */
#include "tamlor/runtime/headless/HeadlessForm.h"

#include "tamlor/value/Error.h"

namespace tamlor::headless {

namespace {

int32_t checkedInterval(int32_t milliseconds) {
    if (milliseconds < 0 || milliseconds > 65535) {
        raise(ErrorKind::InvalidPropertyValue, "a timer interval runs from 0 to 65535 milliseconds");
    }
    return milliseconds;
}

}  // namespace

HeadlessTimer::HeadlessTimer(HeadlessWindows& windows, const TimerDesign& design, TimerEvents& events)
    : windows_(windows), events_(events), interval_(checkedInterval(design.interval)),
      due_(windows.elapsed() + interval_) {
    id_ = windows.addTimer(this);
}

HeadlessTimer::~HeadlessTimer() { windows_.removeTimer(id_); }

void HeadlessTimer::setInterval(int32_t milliseconds) {
    // A refused value raises here, before either field changes. With elapsed() at 500, an interval
    // of 200 makes due_ 700.
    interval_ = checkedInterval(milliseconds);
    due_ = windows_.elapsed() + milliseconds;
}

void HeadlessTimer::tick() {
    // Counts on from the last due time, not from now, so a late tick causes no drift: 700 becomes
    // 900. This must precede the handler, which may set a new interval or destroy the timer.
    due_ += interval_;
    events_.onTimer();  // may destroy this timer
}

HeadlessForm::HeadlessForm(HeadlessWindows& windows, const FormDesign& design, FormEvents& events)
    : windows_(windows), design_(design), events_(events), hwnd_(windows.createWindow(this)) {
    windows_.formLoaded(this);
}

HeadlessForm::~HeadlessForm() {
    if (hwnd_ != 0) Unload();
}

Dispatchable& HeadlessForm::createMonthCalendar(const MonthCalendarDesign& design,
                                                MonthCalendarEvents& events) {
    calendars_.push_back(std::make_unique<HeadlessMonthCalendar>(windows_, design, events));
    return *calendars_.back();
}

Timer& HeadlessForm::createTimer(const TimerDesign& design, TimerEvents& events) {
    timers_.push_back(std::make_unique<HeadlessTimer>(windows_, design, events));
    return *timers_.back();
}

void HeadlessForm::Show() {
    if (hwnd_ == 0) raise(ErrorKind::InvalidArgument, "the form is unloaded");
    visible_ = true;
    if (windows_.applicationActive()) windows_.activate(hwnd_);
}

void HeadlessForm::Unload() {
    // Makes a repeated call harmless, since hwnd_ is 0 once the form has unloaded.
    if (hwnd_ == 0) return;
    calendars_.clear();
    timers_.clear();
    visible_ = false;
    windows_.formUnloaded(this);
    windows_.destroyWindow(hwnd_);
    hwnd_ = 0;
}

HeadlessMonthCalendar* HeadlessForm::monthCalendar() const {
    return calendars_.empty() ? nullptr : calendars_.front().get();
}

HeadlessTimer* HeadlessForm::timer() const { return timers_.empty() ? nullptr : timers_.front().get(); }

void HeadlessForm::press(int16_t keyCode, int16_t shift) {
    if (hwnd_ == 0) return;
    events_.onKeyDown(keyCode, shift);  // may unload and release this form
}

}  // namespace tamlor::headless
