#include "tamlor/runtime/quick/QuickCalendarPopup.h"

#include <QKeyEvent>

#include "tamlor/calendar/frmCalendar.h"
#include "tamlor/runtime/quick/QuickForms.h"
#include "tamlor/runtime/quick/QuickHost.h"
#include "tamlor/runtime/quick/TolvekField.h"

namespace tamlor::quick {

namespace {

// The field as the popup's target: a pick is a write of its Text by code, but only into a field
// still in the date style; in any other style the pick writes nothing.
class DateFieldTarget final : public Dispatchable {
public:
    explicit DateFieldTarget(TolvekField& field) : field_(field) {}

    int32_t GetIDOfName(std::u16string_view name) const override { return field_.control().GetIDOfName(name); }
    Variant Invoke(int32_t dispid, InvokeKind kind, std::span<Variant> args) override {
        // The pick is announced as any write by code is, when the field next renders.
        ctlTolvek& control = field_.control();
        if (control.EditStyle() != esDate) return {};
        return control.Invoke(dispid, kind, args);
    }

private:
    TolvekField& field_;
};

bool opensThePopup(const QKeyEvent& key) {
    const Qt::KeyboardModifiers modifiers = key.modifiers() & ~Qt::KeypadModifier;
    return (key.key() == Qt::Key_F4 && modifiers == Qt::NoModifier) ||
           (key.key() == Qt::Key_Down && modifiers == Qt::AltModifier);
}

}  // namespace

QuickCalendarPopup::QuickCalendarPopup(TolvekField& field)
    : field_(field), target_(std::make_unique<DateFieldTarget>(field)) {}

QuickCalendarPopup::~QuickCalendarPopup() = default;

void QuickCalendarPopup::close() { calendar_.reset(); }

void QuickCalendarPopup::closeUnlessDateField() {
    if (!calendar_) return;
    if (field_.control().EditStyle() != esDate || !field_.isEnabled() || !field_.isVisible()) calendar_.reset();
}

bool QuickCalendarPopup::takesKey(const QKeyEvent* event) {
    // A read-only field takes no pick, so it offers no calendar.
    const bool opens = field_.control().EditStyle() == esDate && !field_.control().ReadOnly() && opensThePopup(*event);
    swallowedRelease_ = opens ? event->key() : 0;
    if (opens) open();
    return opens;
}

bool QuickCalendarPopup::takesKeyRelease(const QKeyEvent* event) {
    if (swallowedRelease_ == 0 || event->key() != swallowedRelease_ || event->isAutoRepeat()) return false;
    swallowedRelease_ = 0;
    return true;
}

void QuickCalendarPopup::open() {
    QuickWindows& windows = QuickWindows::shared();
    calendar_.reset();
    calendar_ = std::make_unique<frmCalendar>(windows);
    QQuickItem* const owner = windows.owner();
    windows.setOwner(&field_);
    ctlTolvek& control = field_.control();
    field_.host().guard([&] {
        calendar_->SetControl(target_.get(), control.Separator(), dayShownBy(control.shownText()));
        calendar_->Show();
    });
    windows.setOwner(owner);
}

}  // namespace tamlor::quick
