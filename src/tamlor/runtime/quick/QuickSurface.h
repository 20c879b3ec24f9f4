// The control surface on Qt Quick: the services of the item a control sits on, which hosts its
// inner box. The surface is no item of its own: a field is its item and its box.
#pragma once

#include <memory>
#include <span>
#include <string_view>

#include "tamlor/value/Export.h"
#include "tamlor/platform/ControlSurface.h"

class QQuickItem;

namespace tamlor::quick {

class QuickHost;
class QuickTextBox;

// What the surface passes on to the field: the control's events, with arguments that the
// receiver may write into, and the notices of changed saved properties.
class QuickSurfaceSink {
public:
    virtual void controlEvent(int32_t dispid, std::span<Variant> args) = 0;
    virtual void propertyChanged(std::u16string_view name) = 0;

protected:
    ~QuickSurfaceSink() = default;
};

class TAMLOR_QUICK_API QuickSurface final : public SitedSurface {
public:
    QuickSurface(QuickHost& host, QQuickItem& item, QuickSurfaceSink& sink);
    ~QuickSurface() override;
    QuickSurface(const QuickSurface&) = delete;
    QuickSurface& operator=(const QuickSurface&) = delete;

    TextBox& createTextBox(const TextBoxDesign& design) override;

    // The item's own Enabled state, as the control last wrote it or the item was set.
    bool Enabled() const override { return enabled_; }
    void setEnabled(bool enabled) override;
    bool writingEnabled() const { return writingEnabled_; }
    // The item was enabled or disabled from outside (a QML binding on `enabled`).
    void enabledFromOutside(bool enabled) { enabled_ = enabled; }
    float ScaleWidth() const override;
    float ScaleHeight() const override;

    void PropertyChanged(std::u16string_view name) override;
    void RaiseEvent(int32_t dispid, std::span<Variant> args) override;

    HostServices& host() override;

    QuickTextBox* box() const { return box_.get(); }
    // The design of the box the control asked for (its font), once it has.
    const TextBoxDesign& design() const { return design_; }

    // Every size the item is given fits the control to it; a paint runs its Paint handler.
    void resized();
    void painted();

private:
    QuickHost& host_;
    QQuickItem& item_;
    QuickSurfaceSink& sink_;
    std::unique_ptr<QuickTextBox> box_;
    TextBoxDesign design_;
    bool enabled_ = true;
    bool writingEnabled_ = false;
};

}  // namespace tamlor::quick
