// The in-memory control surface: sites one control, lets a host or a test play the host's event
// handlers and, when asked to, records what the host receives.
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "tamlor/platform/ControlSurface.h"
#include "tamlor/platform/Lifetime.h"
#include "tamlor/runtime/headless/HeadlessHost.h"
#include "tamlor/runtime/headless/HeadlessTextBox.h"
#include "tamlor/value/Export.h"

namespace tamlor::headless {

// One event of the control as the host received it, with its arguments as the host left them.
struct ReceivedEvent {
    int32_t dispid = 0;
    std::vector<Variant> args;
};

// "Change", "KeyPress(55)", "KeyUp(190,0)", "MouseDown(1,0,10,5)": for readable assertions.
TAMLOR_HEADLESS_API std::string describe(const ReceivedEvent& event);
TAMLOR_HEADLESS_API const char* eventName(int32_t dispid);

// Whether a surface keeps a log of the events and property changes its control raised. A server
// that sites controls for hours wants none; a test that looks at the log asks for it.
enum class Recording { Off, On };

class TAMLOR_HEADLESS_API HeadlessSurface : public SitedSurface {
public:
    explicit HeadlessSurface(HeadlessHost& host, Recording recording = Recording::Off);
    ~HeadlessSurface() override;

    TextBox& createTextBox(const TextBoxDesign& design) override;

    bool Enabled() const override { return enabled_; }
    void setEnabled(bool enabled) override;
    float ScaleWidth() const override { return width_; }
    float ScaleHeight() const override { return height_; }

    void PropertyChanged(std::u16string_view name) override;
    void RaiseEvent(int32_t dispid, std::span<Variant> args) override;

    HostServices& host() override { return host_; }

    // --- What the host and a test do ------------------------------------------------------------
    HeadlessHost& headlessHost() { return host_; }
    // The inner box, for typing into it and looking at it.
    HeadlessTextBox& box();

    // Sets the client size in twips and raises Resize on the control, as siting does.
    void setSize(float width, float height);

    // The host's handler for an event: it may write into the by-reference arguments.
    using Handler = std::function<void(std::span<Variant> args)>;
    void onEvent(int32_t dispid, Handler handler) { handlers_[dispid] = std::move(handler); }

    // The logs, empty unless the surface records; clearing one gives its memory back.
    bool recording() const { return recording_ == Recording::On; }
    const std::vector<ReceivedEvent>& events() const { return events_; }
    std::vector<std::string> eventLog() const;
    void clearEvents() {
        std::vector<ReceivedEvent>().swap(events_);
        ++clears_;
    }
    const std::vector<std::u16string>& changedProperties() const { return changed_; }
    void clearChangedProperties() { std::vector<std::u16string>().swap(changed_); }

private:
    HeadlessHost& host_;
    Recording recording_;
    std::unique_ptr<HeadlessTextBox> box_;
    bool enabled_ = true;
    float width_ = 1995;
    float height_ = 645;
    std::map<int32_t, Handler> handlers_;
    std::vector<ReceivedEvent> events_;
    size_t clears_ = 0;  // how often the log was cleared: an entry in the making may be gone
    std::vector<std::u16string> changed_;
    Lifetime lifetime_;
};

}  // namespace tamlor::headless
