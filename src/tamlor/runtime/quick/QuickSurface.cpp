/*
 * Joins a control to the Qt Quick item it sits on. Calls from the control go out to the item, or
 * through the sink to the field; the item's resizes and paints come in through resized and
 * painted, run under host_.guard. Sizes are reported in twips, converted from the item's pixels.
 */
#include "tamlor/runtime/quick/QuickSurface.h"

#include <QQuickItem>

#include "tamlor/value/Error.h"
#include "tamlor/runtime/qtview/QtAppearance.h"
#include "tamlor/runtime/quick/QuickHost.h"
#include "tamlor/runtime/quick/QuickTextBox.h"

namespace tamlor::quick {

QuickSurface::QuickSurface(QuickHost& host, QQuickItem& item, QuickSurfaceSink& sink)
    : host_(host), item_(item), sink_(sink) {}

QuickSurface::~QuickSurface() {
    // The box must not call back into a control being destroyed.
    if (box_) box_->setEvents(nullptr);
}

TextBox& QuickSurface::createTextBox(const TextBoxDesign& design) {
    // Checked before design_ is written, so a refused second call leaves the first box and its
    // design as they were.
    if (box_) tamlor::raise(ErrorKind::InvalidArgument, "this surface already hosts a control");
    design_ = design;
    box_ = std::make_unique<QuickTextBox>(host_, design, item_);
    return *box_;
}

void QuickSurface::setEnabled(bool enabled) {
    // The flag is up while the item signals its change, so a listener can tell the control's own
    // write from one outside. Restoring the former value keeps it up when such calls nest.
    const bool outer = writingEnabled_;
    writingEnabled_ = true;
    enabled_ = enabled;
    item_.setEnabled(enabled);
    writingEnabled_ = outer;
}

float QuickSurface::ScaleWidth() const { return float(item_.width() * qt::kTwipsPerPixel); }

float QuickSurface::ScaleHeight() const { return float(item_.height() * qt::kTwipsPerPixel); }

HostServices& QuickSurface::host() { return host_; }

void QuickSurface::PropertyChanged(std::u16string_view name) { sink_.propertyChanged(name); }

void QuickSurface::RaiseEvent(int32_t dispid, std::span<Variant> args) { sink_.controlEvent(dispid, args); }

void QuickSurface::resized() {
    host_.guard([&] { resizeControl(); });
}

void QuickSurface::painted() {
    if (ControlLifecycle* control = lifecycle()) host_.guard([&] { control->Paint(); });
}

}  // namespace tamlor::quick
