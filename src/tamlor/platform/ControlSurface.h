// The surface a control sits on (its container on the host's form) and what it offers the control.
#pragma once

#include <cstdint>
#include <span>
#include <string_view>

#include "tamlor/platform/Dispatch.h"
#include "tamlor/platform/Host.h"
#include "tamlor/platform/PropertyBag.h"
#include "tamlor/platform/TextBox.h"
#include "tamlor/value/Export.h"

namespace tamlor {

// The life-cycle events the surface raises on its control.
class TAMLOR_ENGINE_API ControlLifecycle {
public:
    virtual ~ControlLifecycle() = default;
    virtual void InitProperties() = 0;
    virtual void ReadProperties(PropertyBag& bag) = 0;
    virtual void WriteProperties(PropertyBag& bag) = 0;
    virtual void Resize() = 0;
    virtual void Paint() = 0;
};

// The host's wrapper around the sited control; assigning a property by name runs the control's
// own write of that name.
class TAMLOR_ENGINE_API Extender {
public:
    virtual ~Extender() = default;
    virtual void assign(std::u16string_view name, const Variant& value) = 0;
};

class TAMLOR_ENGINE_API ControlSurface {
public:
    virtual ~ControlSurface() = default;

    // Called once by the control while it is being built: the surface creates the inner box from
    // the design and owns it for the control's life.
    virtual TextBox& createTextBox(const TextBoxDesign& design) = 0;
    // The control that the surface hosts: its life-cycle handlers and its dispatch interface.
    virtual void attach(ControlLifecycle* lifecycle, Dispatchable* dispatch) = 0;

    virtual bool Enabled() const = 0;
    virtual void setEnabled(bool enabled) = 0;
    // The client area, in the surface's scale units (twips).
    virtual float ScaleWidth() const = 0;
    virtual float ScaleHeight() const = 0;

    // Tells the host that a saved property changed.
    virtual void PropertyChanged(std::u16string_view name) = 0;
    // Raises an event of the control on the host's sink; the host may write into the arguments.
    virtual void RaiseEvent(int32_t dispid, std::span<Variant> args) = 0;
    // The control's view mode was written, whoever wrote it (its member, dispatch, a load). A
    // runtime whose own parts write the text for the user (a calendar popup) stops them when it
    // is on; the host hears nothing of it. By default there is nothing to stop.
    virtual void readOnlyChanged(bool readOnly) { (void)readOnly; }

    virtual Extender& extender() = 0;
    virtual HostServices& host() = 0;
};

// The part of a surface that every runtime keeps the same way: the control it hosts, and the
// host's Extender, which writes the control's properties by name. A runtime supplies the box, the
// size and Enabled state it shows, and where the control's events and notices go.
class TAMLOR_ENGINE_API SitedSurface : public ControlSurface, private Extender {
public:
    void attach(ControlLifecycle* lifecycle, Dispatchable* dispatch) override {
        lifecycle_ = lifecycle;
        dispatch_ = dispatch;
    }
    Extender& extender() override { return *this; }

    // The control's life-cycle handlers and dispatch interface; null until one is sited.
    ControlLifecycle* lifecycle() const { return lifecycle_; }
    Dispatchable* dispatch() const { return dispatch_; }

protected:
    // Raises Resize on the control, once one is sited: the surface's size was set.
    void resizeControl() {
        if (lifecycle_) lifecycle_->Resize();
    }

private:
    // Fails with the invalid-argument error while no control is sited.
    void assign(std::u16string_view name, const Variant& value) override;

    ControlLifecycle* lifecycle_ = nullptr;
    Dispatchable* dispatch_ = nullptr;
};

}  // namespace tamlor
