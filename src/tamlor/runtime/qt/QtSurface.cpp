#include "tamlor/runtime/qt/QtSurface.h"

#include <QPalette>

#include "tamlor/platform/Error.h"
#include "tamlor/runtime/qt/QtAppearance.h"
#include "tamlor/runtime/qt/QtHost.h"
#include "tamlor/runtime/qt/QtTextBox.h"

namespace tamlor::qt {

namespace {
constexpr Color kWindowBackground = 0x80000005;
constexpr float kDesignWidth = 1995, kDesignHeight = 645;
}  // namespace

QtSurface::QtSurface(QtHost& host, QWidget* parent) : QWidget(parent), host_(host) {
    QPalette palette = this->palette();
    palette.setColor(QPalette::Window, colorOf(kWindowBackground));
    setPalette(palette);
    setAutoFillBackground(true);
    resize(sizeHint());
}

QtSurface::~QtSurface() {
    // The box goes with its parent; it must not call back into a control being destroyed.
    if (box_) box_->setEvents(nullptr);
}

QSize QtSurface::sizeHint() const { return {pixelsOf(kDesignWidth), pixelsOf(kDesignHeight)}; }

TextBox& QtSurface::createTextBox(const TextBoxDesign& design) {
    if (box_) tamlor::raise(ErrorKind::InvalidArgument, "this surface already hosts a control");
    box_ = new QtTextBox(host_, design, this);
    setFocusProxy(box_);
    box_->show();
    return *box_;
}

void QtSurface::attach(ControlLifecycle* lifecycle, Dispatchable* dispatch) {
    lifecycle_ = lifecycle;
    dispatch_ = dispatch;
}

bool QtSurface::Enabled() const { return !testAttribute(Qt::WA_ForceDisabled); }

void QtSurface::setEnabled(bool enabled) { QWidget::setEnabled(enabled); }

float QtSurface::ScaleWidth() const { return float(width() * kTwipsPerPixel); }

float QtSurface::ScaleHeight() const { return float(height() * kTwipsPerPixel); }

HostServices& QtSurface::host() { return host_; }

void QtSurface::PropertyChanged(std::u16string_view name) {
    if (sink_) sink_->propertyChanged(name);
}

void QtSurface::RaiseEvent(int32_t dispid, std::span<Variant> args) {
    if (sink_) sink_->controlEvent(dispid, args);
}

void QtSurface::assign(std::u16string_view name, const Variant& value) {
    if (!dispatch_) tamlor::raise(ErrorKind::InvalidArgument, "no control is sited on this surface");
    PutPropertyByName(*dispatch_, name, value);
}

// Every size the surface is given, also the first, fits the control to it.
void QtSurface::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    if (lifecycle_) host_.guard([&] { lifecycle_->Resize(); });
}

void QtSurface::paintEvent(QPaintEvent* event) {
    QWidget::paintEvent(event);
    if (lifecycle_) host_.guard([&] { lifecycle_->Paint(); });
}

}  // namespace tamlor::qt
