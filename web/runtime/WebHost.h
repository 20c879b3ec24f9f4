// The page as host: its message box, its clock, and the forms and timers of the calendar popup,
// drawn as elements of the page.
#pragma once

#include <cstdint>
#include <memory>
#include <utility>
#include <vector>

#include "tamlor/platform/Form.h"
#include "tamlor/platform/Host.h"
#include "tamlor/platform/MonthCalendar.h"
#include "tamlor/platform/Timer.h"
#include "tamlor/platform/WindowSystem.h"

namespace tamlor::web {

class WebHost final : public HostServices {
public:
    void MsgBox(const std::u16string& prompt) override;
    // A page cannot run its event loop from inside a handler: what waits runs afterwards.
    void DoEvents() override {}
    Date Now() const override;
};

class WebWindows;

// The month calendar: its current day lives here, the page draws it.
class WebMonthCalendar final : public MonthCalendarDispatch {
public:
    WebMonthCalendar(WebWindows& windows, const MonthCalendarDesign& design, MonthCalendarEvents& events);
    ~WebMonthCalendar() override;

    Date current() const { return current_; }
    int32_t hWnd() const { return hwnd_; }
    // The user clicks a day, or presses a key while the calendar has the focus.
    void click(const CivilDate& day) { clickDay(day); }
    void press(int16_t keyCode, int16_t shift) { pressKey(keyCode, shift); }

private:
    Date shownDay() const override { return current_; }
    void showDay(Date day) override { current_ = day; }
    int32_t windowHandle() const override { return hwnd_; }

    int32_t hwnd_;
    Date current_;
};

class WebTimer final : public Timer {
public:
    WebTimer(WebWindows& windows, const TimerDesign& design, TimerEvents& events);
    ~WebTimer() override;
    void setInterval(int32_t milliseconds) override;
    void tick() { events_.onTimer(); }
    int32_t id() const { return id_; }

private:
    WebWindows& windows_;
    TimerEvents& events_;
    int32_t id_;
};

class WebForm final : public Form {
public:
    WebForm(WebWindows& windows, FormEvents& events, int32_t field);
    ~WebForm() override;

    Dispatchable& createMonthCalendar(const MonthCalendarDesign& design, MonthCalendarEvents& events) override;
    Timer& createTimer(const TimerDesign& design, TimerEvents& events) override;
    void createLine(const LineDesign&) override {}   // the page's style sheet draws the frame
    void createShape(const ShapeDesign&) override {}
    int32_t hWnd() const override { return hwnd_; }
    bool loaded() const override { return hwnd_ != 0; }
    void Show() override;
    void Unload() override;

    WebMonthCalendar* calendar() const { return calendar_.get(); }
    // A key going down on the popup outside its calendar.
    void press(int16_t keyCode, int16_t shift);

private:
    WebWindows& windows_;
    FormEvents& events_;
    int32_t field_;
    int32_t hwnd_;
    std::unique_ptr<WebMonthCalendar> calendar_;
    std::vector<std::unique_ptr<WebTimer>> timers_;
};

// The forms of the page and its window functions; the popups of every field share it.
class WebWindows final : public FormFactory, public WindowSystem {
public:
    static WebWindows& shared();

    // The field the next form is made for: its popup is placed under that field's element.
    void setOwnerField(int32_t field) { ownerField_ = field; }
    std::unique_ptr<Form> createForm(const FormDesign& design, FormEvents& events) override;
    HostServices& host() override { return host_; }
    int32_t sendMessage(int32_t hWnd, int32_t message, int32_t wParam, int32_t lParam) override;
    int32_t activeWindow() const override;

    int32_t newHandle() { return nextHandle_++; }
    void addForm(WebForm* form) { forms_.push_back({form->hWnd(), form}); }
    void removeForm(int32_t hWnd) { remove(forms_, hWnd); }
    WebForm* form(int32_t hWnd) const { return find(forms_, hWnd); }
    void addTimer(WebTimer* timer) { timers_.push_back({timer->id(), timer}); }
    void removeTimer(int32_t id) { remove(timers_, id); }
    WebTimer* timer(int32_t id) const { return find(timers_, id); }

private:
    // A page has a popup open at a time, with its timers: a short list by handle is enough.
    template <typename T>
    using Handles = std::vector<std::pair<int32_t, T*>>;
    template <typename T>
    static T* find(const Handles<T>& list, int32_t handle) {
        for (const auto& [key, item] : list)
            if (key == handle) return item;
        return nullptr;
    }
    template <typename T>
    static void remove(Handles<T>& list, int32_t handle) {
        for (auto& entry : list)
            if (entry.first == handle) {
                entry = list.back();
                list.pop_back();
                return;
            }
    }

    WebHost host_;
    int32_t ownerField_ = 0;
    int32_t nextHandle_ = 0x1000;
    Handles<WebForm> forms_;
    Handles<WebTimer> timers_;
};

}  // namespace tamlor::web
