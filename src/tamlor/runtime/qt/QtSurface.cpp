#include "tamlor/runtime/qt/QtSurface.h"

#include <QApplication>
#include <QPainter>
#include <QRegion>
#include <QWidget>

#include "tamlor/runtime/qtview/QtAppearance.h"
#include "tamlor/runtime/qt/QtHost.h"
#include "tamlor/runtime/qt/QtTextBox.h"
#include "tamlor/value/Error.h"

namespace tamlor::qt {

namespace {
constexpr Color kWindowBackground = 0x80000005;
constexpr float kDesignWidth = 1995, kDesignHeight = 645;
}  // namespace

// The surface paints its own background (see painted) rather than filling it through its
// palette: a widget that fills itself is opaque to Qt, and a form of thousands of opaque
// widgets costs Qt a region of thousands of rectangles at every paint.
QtSurface::QtSurface(QtHost& host, QWidget& widget) : host_(host), widget_(widget) { widget_.resize(designSize()); }

QtSurface::~QtSurface() {
    // The control may be gone already: the box must not call back into it on its way out.
    if (box_) box_->setEvents(nullptr);
}

QSize QtSurface::designSize() { return {pixelsOf(kDesignWidth), pixelsOf(kDesignHeight)}; }

QSize QtSurface::sizeHint() const { return box_ ? box_->sizeHint() : designSize(); }

QSize QtSurface::minimumSizeHint() const { return box_ ? box_->minimumSizeHint() : QSize(); }

TextBox& QtSurface::createTextBox(const TextBoxDesign& design) {
    if (box_) tamlor::raise(ErrorKind::InvalidArgument, "this surface already hosts a control");
    // The design's face, unless the application has given the control's class a font of its own;
    // the box inherits it, and setFont or a style sheet on the control replaces it.
    if (QApplication::font(&widget_).isCopyOf(QApplication::font())) widget_.setFont(fontOf(design.font, true));
    box_ = std::make_unique<QtTextBox>(host_, design, widget_);
    return *box_;
}

bool QtSurface::Enabled() const { return !widget_.testAttribute(Qt::WA_ForceDisabled); }

void QtSurface::setEnabled(bool enabled) {
    const bool outer = writingEnabled_;
    writingEnabled_ = true;
    widget_.QWidget::setEnabled(enabled);
    writingEnabled_ = outer;
}

float QtSurface::ScaleWidth() const { return float(widget_.width() * kTwipsPerPixel); }

float QtSurface::ScaleHeight() const { return float(widget_.height() * kTwipsPerPixel); }

HostServices& QtSurface::host() { return host_; }

void QtSurface::PropertyChanged(std::u16string_view name) {
    if (sink_) sink_->propertyChanged(name);
}

void QtSurface::RaiseEvent(int32_t dispid, std::span<Variant> args) {
    if (sink_) sink_->controlEvent(dispid, args);
}

void QtSurface::readOnlyChanged(bool readOnly) {
    if (sink_) sink_->readOnlyChanged(readOnly);
}

void QtSurface::resized() {
    if (lifecycle()) host_.guard([&] { resizeControl(); });
}

void QtSurface::painted(QPaintEvent* event) {
    // The background shows only where the box does not cover the surface (before the first
    // fitting, or a box moved by code).
    if (!box_ || !box_->geometry().contains(widget_.rect())) {
        QPainter painter(&widget_);
        QRegion uncovered(widget_.rect());
        if (box_) uncovered -= box_->geometry();
        painter.setClipRegion(uncovered);
        painter.fillRect(widget_.rect(), colorOf(kWindowBackground));
    }
    if (ControlLifecycle* control = lifecycle()) host_.guard([&] { control->Paint(); });
    // Last: a handler of the box's render may destroy the control.
    if (box_) box_->paintEvent(event);
}

}  // namespace tamlor::qt
