// The in-memory window system: top-level windows and which one is active, message delivery for
// the window functions, the forms of the library, and a clock for the timers that tests advance
// by hand. Constructing it installs it as the calling thread's window system.
// It must outlive every form it created.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string_view>
#include <vector>

#include "tamlor/platform/Form.h"
#include "tamlor/platform/WindowSystem.h"
#include "tamlor/runtime/headless/HeadlessHost.h"
#include "tamlor/value/Export.h"

namespace tamlor::headless {

class HeadlessForm;
class HeadlessTimer;

// A window that can receive messages.
class TAMLOR_HEADLESS_API HeadlessWindow {
public:
    virtual ~HeadlessWindow() = default;
    virtual int32_t windowProc(int32_t message, int32_t wParam, int32_t lParam) = 0;
};

class TAMLOR_HEADLESS_API HeadlessWindows final : public FormFactory, public WindowSystem {
public:
    explicit HeadlessWindows(HeadlessHost& host);
    // Puts back the window system that was installed before.
    ~HeadlessWindows() override;
    HeadlessWindows(const HeadlessWindows&) = delete;
    HeadlessWindows& operator=(const HeadlessWindows&) = delete;

    std::unique_ptr<Form> createForm(const FormDesign& design, FormEvents& events) override;
    HostServices& host() override { return host_; }

    int32_t sendMessage(int32_t hWnd, int32_t message, int32_t wParam, int32_t lParam) override;
    int32_t activeWindow() const override { return active_; }

    // --- What a test does -----------------------------------------------------------------------
    HeadlessHost& headlessHost() { return host_; }

    // Another top-level window of the application (the host's own form, say), not yet active.
    int32_t openWindow();
    // The user activates a window: the application becomes active with it.
    void activate(int32_t hWnd);
    // The user switches to another application: no window of this one stays active, and a form
    // shown meanwhile does not become active.
    void deactivateApplication();
    bool applicationActive() const { return applicationActive_; }
    bool isWindow(int32_t hWnd) const { return windows_.contains(hWnd); }

    // The loaded forms, in the order they were loaded.
    const std::vector<HeadlessForm*>& forms() const { return forms_; }
    HeadlessForm* formByCaption(std::u16string_view caption) const;
    // Unloads every loaded form, as an application shutting down does; whoever holds one keeps
    // the unloaded form object.
    void unloadAllForms();

    // Lets time pass on the user-interface thread: every running timer ticks each time its
    // interval comes round, in the order their ticks fall due.
    void advance(int64_t milliseconds);
    int64_t elapsed() const { return now_; }

    // --- What the headless windows call ---------------------------------------------------------
    int32_t createWindow(HeadlessWindow* window);
    // Activation goes back to the window that was active before, if the application is active.
    void destroyWindow(int32_t hWnd);
    void formLoaded(HeadlessForm* form) { forms_.push_back(form); }
    void formUnloaded(HeadlessForm* form);
    int32_t addTimer(HeadlessTimer* timer);
    void removeTimer(int32_t id);

private:
    HeadlessHost& host_;
    WindowSystem* previousSystem_;
    std::map<int32_t, HeadlessWindow*> windows_;  // plain windows map to nullptr
    int32_t active_ = 0;
    bool applicationActive_ = true;
    std::vector<int32_t> activationHistory_;  // most recently active last
    std::vector<HeadlessForm*> forms_;
    std::map<int32_t, HeadlessTimer*> timers_;
    int32_t nextTimerId_ = 1;
    int64_t now_ = 0;
};

}  // namespace tamlor::headless
