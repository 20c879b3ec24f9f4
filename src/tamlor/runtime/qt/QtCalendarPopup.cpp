#include "tamlor/runtime/qt/QtCalendarPopup.h"

#include <algorithm>

#include <QGuiApplication>
#include <QKeyEvent>
#include <QScreen>

#include "tamlor/calendar/frmCalendar.h"
#include "tamlor/platform/WindowSystem.h"
#include "tamlor/runtime/qt/QtForms.h"
#include "tamlor/runtime/qt/QtHost.h"
#include "tamlor/runtime/qt/QtTextBox.h"
#include "tamlor/runtime/qt/QtTolvek.h"

namespace tamlor::qt {

namespace {

// The field as the popup's target: a pick is a write of its Text by code, kept whole whatever
// the byte budget, but only into a field still in the date style and not read-only; into any
// other the pick writes nothing.
class DateFieldTarget final : public Dispatchable {
public:
    explicit DateFieldTarget(ctlTolvek& control) : control_(control) {}

    int32_t GetIDOfName(std::u16string_view name) const override { return control_.GetIDOfName(name); }
    Variant Invoke(int32_t dispid, InvokeKind kind, std::span<Variant> args) override {
        if (control_.EditStyle() != esDate || control_.ReadOnly()) return {};
        return control_.Invoke(dispid, kind, args);
    }

private:
    ctlTolvek& control_;
};

bool opensThePopup(const QKeyEvent& key) {
    const Qt::KeyboardModifiers modifiers = key.modifiers() & ~Qt::KeypadModifier;
    return (key.key() == Qt::Key_F4 && modifiers == Qt::NoModifier) ||
           (key.key() == Qt::Key_Down && modifiers == Qt::AltModifier);
}

}  // namespace

QPoint popupPlacement(const QRect& field, QSize size, const QRect& available) {
    int y = field.bottom() + 1;
    const bool roomBelow = y + size.height() <= available.bottom() + 1;
    const bool roomAbove = field.top() - size.height() >= available.top();
    if (!roomBelow && (roomAbove || field.top() - available.top() > available.bottom() - field.bottom())) {
        y = field.top() - size.height();
    }
    const auto inside = [](int at, int length, int from, int to) {
        return std::clamp(at, from, std::max(from, to + 1 - length));
    };
    return {inside(field.left(), size.width(), available.left(), available.right()),
            inside(y, size.height(), available.top(), available.bottom())};
}

QPoint popupPlacement(const QWidget& field, QSize size) {
    const QRect global(field.mapToGlobal(QPoint(0, 0)), field.size());
    const QScreen* screen = QGuiApplication::screenAt(global.center());
    if (!screen) screen = field.screen();
    if (!screen) return global.bottomLeft() + QPoint(0, 1);
    return popupPlacement(global, size, screen->availableGeometry());
}

QtWindows& popupWindows() {
    if (auto* installed = dynamic_cast<QtWindows*>(installedWindowSystem())) return *installed;
    // Never destroyed: it may be needed until the last window goes, and it owns no window itself.
    static QtWindows* const threadWindows = new QtWindows(QtHost::shared());
    installWindowSystem(threadWindows);
    return *threadWindows;
}

CalendarPopup::CalendarPopup(Tolvek& field)
    : field_(field), target_(std::make_unique<DateFieldTarget>(field.control())) {
    field_.installEventFilter(this);
}

void CalendarPopup::closeUnlessDateField() {
    if (!calendar_) return;
    const ctlTolvek& control = field_.control();
    if (control.EditStyle() != esDate || control.ReadOnly() || !field_.isEnabled() || !field_.isVisible()) {
        calendar_.reset();
    }
}

CalendarPopup::~CalendarPopup() = default;

bool CalendarPopup::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::Hide || event->type() == QEvent::EnabledChange) {
        closeUnlessDateField();
    } else if (event->type() == QEvent::KeyPress) {
        const auto& key = static_cast<const QKeyEvent&>(*event);
        // A read-only field takes no pick, so it offers no calendar.
        const bool opens = field_.control().EditStyle() == esDate && !field_.control().ReadOnly() && opensThePopup(key);
        swallowedRelease_ = opens ? key.key() : 0;
        if (opens) {
            open();
            return true;
        }
    } else if (event->type() == QEvent::KeyRelease && swallowedRelease_ != 0) {
        const auto& key = static_cast<const QKeyEvent&>(*event);
        if (key.key() == swallowedRelease_ && !key.isAutoRepeat()) {
            swallowedRelease_ = 0;
            return true;
        }
    }
    return QObject::eventFilter(watched, event);
}

// The popup's form is made, placed and shown with the field's window as its owner; the window
// system's own owner and placement are put back afterwards for the application's other popups.
void CalendarPopup::open() {
    QtWindows& windows = popupWindows();
    calendar_.reset();
    calendar_ = std::make_unique<frmCalendar>(windows);
    QWidget* const owner = windows.owner();
    const QtWindows::Placement placement = windows.placement();
    windows.setOwner(field_.window());
    windows.setPlacement([this](QSize size) { return popupPlacement(field_, size); });
    ctlTolvek& control = field_.control();
    field_.host().guard([&] {
        calendar_->SetControl(target_.get(), control.Separator(), dayShownBy(control.shownText()));
        calendar_->Show();
    });
    windows.setOwner(owner);
    windows.setPlacement(placement);
}

}  // namespace tamlor::qt
