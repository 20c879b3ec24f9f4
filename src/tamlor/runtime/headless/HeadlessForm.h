// An in-memory form with its parts: a month calendar, timers, lines and rectangles.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "tamlor/platform/Form.h"
#include "tamlor/platform/Timer.h"
#include "tamlor/runtime/headless/HeadlessMonthCalendar.h"
#include "tamlor/runtime/headless/HeadlessWindows.h"
#include "tamlor/value/Export.h"

namespace tamlor::headless {

class TAMLOR_HEADLESS_API HeadlessTimer final : public Timer {
public:
    HeadlessTimer(HeadlessWindows& windows, const TimerDesign& design, TimerEvents& events);
    ~HeadlessTimer() override;

    void setInterval(int32_t milliseconds) override;
    int32_t interval() const { return interval_; }
    bool running() const { return interval_ > 0; }

    // For the clock: when the next tick falls due, and the tick itself.
    int64_t due() const { return due_; }
    void tick();

private:
    HeadlessWindows& windows_;
    TimerEvents& events_;
    int32_t interval_;
    int64_t due_;
    int32_t id_ = 0;
};

class TAMLOR_HEADLESS_API HeadlessForm final : public Form, private HeadlessWindow {
public:
    HeadlessForm(HeadlessWindows& windows, const FormDesign& design, FormEvents& events);
    // Unloads the form if it is still loaded.
    ~HeadlessForm() override;

    Dispatchable& createMonthCalendar(const MonthCalendarDesign& design, MonthCalendarEvents& events) override;
    Timer& createTimer(const TimerDesign& design, TimerEvents& events) override;
    void createLine(const LineDesign& design) override { lines_.push_back(design); }
    void createShape(const ShapeDesign& design) override { shapes_.push_back(design); }

    int32_t hWnd() const override { return hwnd_; }
    bool loaded() const override { return hwnd_ != 0; }
    void Show() override;
    void Unload() override;

    // What a test can look at.
    const FormDesign& design() const { return design_; }
    bool visible() const { return visible_; }
    // The first month calendar and timer of the form, or nullptr.
    HeadlessMonthCalendar* monthCalendar() const;
    HeadlessTimer* timer() const;
    const std::vector<LineDesign>& lines() const { return lines_; }
    const std::vector<ShapeDesign>& shapes() const { return shapes_; }

    // The headless user presses a key on the form itself.
    void press(int16_t keyCode, int16_t shift = 0);

private:
    int32_t windowProc(int32_t, int32_t, int32_t) override { return 0; }

    HeadlessWindows& windows_;
    FormDesign design_;
    FormEvents& events_;
    int32_t hwnd_;
    bool visible_ = false;
    std::vector<std::unique_ptr<HeadlessMonthCalendar>> calendars_;
    std::vector<std::unique_ptr<HeadlessTimer>> timers_;
    std::vector<LineDesign> lines_;
    std::vector<ShapeDesign> shapes_;
};

}  // namespace tamlor::headless
