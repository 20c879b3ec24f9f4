#include "tamlor/runtime/headless/HeadlessHost.h"

#include <chrono>
#include <ctime>
#include <utility>

#include "tamlor/runtime/headless/HeadlessTextBox.h"

namespace tamlor::headless {

HeadlessHost::HeadlessHost(std::u16string appTitle) : appTitle_(std::move(appTitle)) {}

void HeadlessHost::MsgBox(const std::u16string& prompt) { messages_.push_back({prompt, appTitle_}); }

void HeadlessHost::DoEvents() {
    // Only what was waiting when DoEvents began; work posted meanwhile waits for the next one.
    for (size_t count = queue_.size(); count > 0 && !queue_.empty(); --count) {
        auto task = std::move(queue_.front());
        queue_.pop_front();
        task();
    }
}

void HeadlessHost::post(std::function<void()> task) { queue_.push_back(std::move(task)); }

Date HeadlessHost::Now() const {
    if (fixedNow_) return *fixedNow_;
    const std::time_t now = std::chrono::system_clock::to_time_t(std::chrono::system_clock::now());
    std::tm local{};
    localtime_r(&now, &local);
    const Date midnight = dateSerial({local.tm_year + 1900, local.tm_mon + 1, local.tm_mday});
    return midnight + (local.tm_hour * 3600 + local.tm_min * 60 + local.tm_sec) / 86400.0;
}

void HeadlessHost::setToday(int year, int month, int day) { fixedNow_ = dateSerial({year, month, day}); }

// A handler of the lost focus may move the focus again. As a window system does, the box the
// focus was going to is then told nothing: only a box that was told it gained the focus is told
// it lost it, and a box hears of its gain only if the focus is still with it.
void HeadlessHost::setFocus(HeadlessTextBox* box) {
    if (focus_ == box) return;
    focus_ = box;
    if (told_ && told_ != box) std::exchange(told_, nullptr)->notifyLostFocus();
    if (box && focus_ == box && told_ != box) {
        told_ = box;
        box->notifyGotFocus();
    }
}

void HeadlessHost::forget(HeadlessTextBox* box) {
    if (focus_ == box) focus_ = nullptr;
    if (told_ == box) told_ = nullptr;
}

}  // namespace tamlor::headless
