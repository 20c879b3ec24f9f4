// The in-memory host: message boxes it records, a queue that DoEvents runs, a clock tests set,
// and the keyboard focus among the boxes it hosts.
#pragma once

#include <deque>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "tamlor/platform/Host.h"
#include "tamlor/value/Export.h"

namespace tamlor::headless {

class HeadlessTextBox;

struct ShownMessage {
    std::u16string prompt;
    std::u16string caption;
};

class TAMLOR_HEADLESS_API HeadlessHost : public HostServices {
public:
    explicit HeadlessHost(std::u16string appTitle = u"Tamlor");

    void MsgBox(const std::u16string& prompt) override;
    void DoEvents() override;
    Date Now() const override;

    // Every message box shown, in order; the headless user answers each with OK at once.
    const std::vector<ShownMessage>& messages() const { return messages_; }
    void clearMessages() { messages_.clear(); }

    // Work that waits for the user-interface thread until the next DoEvents.
    void post(std::function<void()> task);
    size_t pending() const { return queue_.size(); }

    // The clock: the machine's local time unless a test fixes it.
    void setNow(Date now) { fixedNow_ = now; }
    void setToday(int year, int month, int day);

    // Keyboard focus: moving it raises lost focus on the old box, then got focus on the new one.
    void setFocus(HeadlessTextBox* box);
    HeadlessTextBox* focus() const { return focus_; }
    void forget(HeadlessTextBox* box);

    // The clipboard the boxes of this host share: the user's copy and cut put text there, and
    // paste takes it; a test may put text there as another program would.
    const std::u16string& clipboard() const { return clipboard_; }
    void setClipboard(std::u16string text) { clipboard_ = std::move(text); }

    // Window handles, unique within this host.
    int32_t newWindowHandle() { return nextHandle_++; }

private:
    std::u16string appTitle_;
    std::vector<ShownMessage> messages_;
    std::deque<std::function<void()>> queue_;
    std::optional<Date> fixedNow_;
    HeadlessTextBox* focus_ = nullptr;
    HeadlessTextBox* told_ = nullptr;  // the box last told that it gained the focus
    std::u16string clipboard_;
    int32_t nextHandle_ = 0x1000;
};

}  // namespace tamlor::headless
