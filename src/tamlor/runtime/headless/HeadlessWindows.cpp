/*
 * Keeps windows, forms and timers in tables that tests drive by hand, without a real window
 * system. Handles from the host key the window table, and messages go through it to a window's
 * windowProc. Activation is a history with the newest last, from which destroying the active
 * window picks a successor. Time moves only in advance, which runs due ticks in order.
 */
#include "tamlor/runtime/headless/HeadlessWindows.h"

#include <algorithm>

#include "tamlor/runtime/headless/HeadlessForm.h"

namespace tamlor::headless {

HeadlessWindows::HeadlessWindows(HeadlessHost& host)
    : host_(host), previousSystem_(installWindowSystem(this)) {}

HeadlessWindows::~HeadlessWindows() {
    // A window system installed later than this one stays in place.
    if (installedWindowSystem() == this) installWindowSystem(previousSystem_);
}

std::unique_ptr<Form> HeadlessWindows::createForm(const FormDesign& design, FormEvents& events) {
    return std::make_unique<HeadlessForm>(*this, design, events);
}

int32_t HeadlessWindows::sendMessage(int32_t hWnd, int32_t message, int32_t wParam, int32_t lParam) {
    const auto found = windows_.find(hWnd);
    if (found == windows_.end() || found->second == nullptr) return 0;
    return found->second->windowProc(message, wParam, lParam);
}

int32_t HeadlessWindows::openWindow() { return createWindow(nullptr); }

void HeadlessWindows::activate(int32_t hWnd) {
    if (!isWindow(hWnd)) return;
    applicationActive_ = true;
    // Erased first so that a handle appears once in the history.
    std::erase(activationHistory_, hWnd);
    activationHistory_.push_back(hWnd);
    active_ = hWnd;
}

void HeadlessWindows::deactivateApplication() {
    applicationActive_ = false;
    active_ = 0;
}

HeadlessForm* HeadlessWindows::formByCaption(std::u16string_view caption) const {
    for (HeadlessForm* form : forms_) {
        if (form->design().caption == caption) return form;
    }
    return nullptr;
}

void HeadlessWindows::unloadAllForms() {
    // Each unload takes its form off the list.
    while (!forms_.empty()) forms_.back()->Unload();
}

void HeadlessWindows::advance(int64_t milliseconds) {
    const int64_t end = now_ + milliseconds;
    for (;;) {
        // A tick may stop, restart or destroy any timer, so the next one is looked up afresh.
        HeadlessTimer* next = nullptr;
        for (const auto& [id, timer] : timers_) {
            // The strict comparison lets the lowest id win a tie, as the map runs in id order. The
            // loop ends only when no running timer is due by end, so a tick has to move due() on
            // or stop the timer.
            if (timer->running() && timer->due() <= end && (!next || timer->due() < next->due())) {
                next = timer;
            }
        }
        if (!next) break;
        // An overdue timer must not turn the clock back.
        now_ = std::max(now_, next->due());
        next->tick();
    }
    now_ = end;
}

int32_t HeadlessWindows::createWindow(HeadlessWindow* window) {
    const int32_t hWnd = host_.newWindowHandle();
    windows_[hWnd] = window;
    return hWnd;
}

void HeadlessWindows::destroyWindow(int32_t hWnd) {
    windows_.erase(hWnd);
    std::erase(activationHistory_, hWnd);
    if (active_ == hWnd) {
        // With history 1, 2, 3, destroying the active 3 makes 2 active.
        active_ = applicationActive_ && !activationHistory_.empty() ? activationHistory_.back() : 0;
    }
}

void HeadlessWindows::formUnloaded(HeadlessForm* form) { std::erase(forms_, form); }

int32_t HeadlessWindows::addTimer(HeadlessTimer* timer) {
    const int32_t id = nextTimerId_++;
    timers_[id] = timer;
    return id;
}

void HeadlessWindows::removeTimer(int32_t id) { timers_.erase(id); }

}  // namespace tamlor::headless
