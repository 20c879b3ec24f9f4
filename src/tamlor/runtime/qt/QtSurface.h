// The control surface on Qt: the QWidget a control sits on, which hosts its inner box.
#pragma once

#include <memory>
#include <span>
#include <string_view>

#include <QWidget>

#include "tamlor/common/Export.h"
#include "tamlor/platform/ControlSurface.h"

namespace tamlor::qt {

class QtHost;
class QtTextBox;

// What the surface passes on to the application's code: the control's events, with arguments
// that the receiver may write into, and the notices of changed saved properties.
class TAMLOR_QT_API SurfaceSink {
public:
    virtual ~SurfaceSink() = default;
    virtual void controlEvent(int32_t dispid, std::span<Variant> args) = 0;
    virtual void propertyChanged(std::u16string_view name) = 0;
};

class TAMLOR_QT_API QtSurface final : public QWidget, public ControlSurface, private Extender {
    Q_OBJECT
public:
    explicit QtSurface(QtHost& host, QWidget* parent = nullptr);
    ~QtSurface() override;

    TextBox& createTextBox(const TextBoxDesign& design) override;
    void attach(ControlLifecycle* lifecycle, Dispatchable* dispatch) override;

    // The surface's own Enabled state, whatever its parents are.
    bool Enabled() const override;
    void setEnabled(bool enabled) override;
    // The client area in twips.
    float ScaleWidth() const override;
    float ScaleHeight() const override;

    void PropertyChanged(std::u16string_view name) override;
    void RaiseEvent(int32_t dispid, std::span<Variant> args) override;

    Extender& extender() override { return *this; }
    HostServices& host() override;

    void setSink(SurfaceSink* sink) { sink_ = sink; }
    // The inner box, once the control has created it.
    QtTextBox* box() const { return box_; }
    ControlLifecycle* lifecycle() const { return lifecycle_; }

    // The design size, 1995 x 645 twips.
    QSize sizeHint() const override;

protected:
    void resizeEvent(QResizeEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    void assign(std::u16string_view name, const Variant& value) override;

    QtHost& host_;
    QtTextBox* box_ = nullptr;  // a child widget: Qt deletes it with the surface
    ControlLifecycle* lifecycle_ = nullptr;
    Dispatchable* dispatch_ = nullptr;
    SurfaceSink* sink_ = nullptr;
};

}  // namespace tamlor::qt
