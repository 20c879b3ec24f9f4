// The control surface on Qt: the services of the QWidget a control sits on, which hosts its
// inner box. Neither the surface nor the box is a widget of its own: a control is one widget,
// which the surface owns the box of.
#pragma once

#include <memory>
#include <span>
#include <string_view>

#include <QSize>

#include "tamlor/platform/ControlSurface.h"
#include "tamlor/value/Export.h"

class QPaintEvent;
class QWidget;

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
    // The control's ReadOnly was written, through whatever way.
    virtual void readOnlyChanged(bool readOnly) = 0;
};

class TAMLOR_QT_API QtSurface final : public SitedSurface {
public:
    // The widget is the control's: it takes the surface's background and design size, hosts the
    // box, and passes its resize and paint events to resized() and painted(), and its user's
    // events to the box.
    QtSurface(QtHost& host, QWidget& widget);
    ~QtSurface() override;
    QtSurface(const QtSurface&) = delete;
    QtSurface& operator=(const QtSurface&) = delete;

    TextBox& createTextBox(const TextBoxDesign& design) override;

    // The widget's own Enabled state, whatever its parents are.
    bool Enabled() const override;
    void setEnabled(bool enabled) override;
    // Whether the control's own write of Enabled is under way (it tells the host itself).
    bool writingEnabled() const { return writingEnabled_; }
    // The client area in twips.
    float ScaleWidth() const override;
    float ScaleHeight() const override;

    void PropertyChanged(std::u16string_view name) override;
    void RaiseEvent(int32_t dispid, std::span<Variant> args) override;
    void readOnlyChanged(bool readOnly) override;

    HostServices& host() override;

    void setSink(SurfaceSink* sink) { sink_ = sink; }
    // The inner box, once the control has created it.
    QtTextBox* box() const { return box_.get(); }

    // The design size, 1995 x 645 twips: the size of a new control.
    static QSize designSize();
    // What a layout should give the control: that of its box, which is sized as a line edit is.
    QSize sizeHint() const;
    QSize minimumSizeHint() const;

    // Every size the widget is given, also the first, fits the control to it.
    void resized();
    // The background where the box does not cover the widget, then the box.
    void painted(QPaintEvent* event);

private:
    QtHost& host_;
    QWidget& widget_;
    std::unique_ptr<QtTextBox> box_;
    SurfaceSink* sink_ = nullptr;
    bool writingEnabled_ = false;
};

}  // namespace tamlor::qt
