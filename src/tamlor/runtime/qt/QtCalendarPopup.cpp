#include "tamlor/runtime/qt/QtCalendarPopup.h"

#include <algorithm>

#include <QApplication>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QPointer>
#include <QScreen>

#include "tamlor/calendar/frmCalendar.h"
#include "tamlor/platform/WindowSystem.h"
#include "tamlor/runtime/qt/QtForms.h"
#include "tamlor/runtime/qt/QtHost.h"
#include "tamlor/runtime/qtview/QtKeys.h"
#include "tamlor/runtime/qt/QtTextBox.h"
#include "tamlor/runtime/qt/QtTolvek.h"

namespace tamlor::qt {

namespace {

// The field as the popup's target: a pick is a write of its Text by code, kept whole whatever
// the byte budget, but only into a field still in the date style and not read-only; into any
// other the pick writes nothing. The field announces the picked text from the pick's own
// handler, as it raises Change there: not from the focus change that follows the popup's
// closing, where a handler that deletes the window would pull the widget out from under Qt's
// focus change.
class DateFieldTarget final : public Dispatchable {
public:
    explicit DateFieldTarget(Tolvek& field) : field_(field), control_(field.control()) {}

    int32_t GetIDOfName(std::u16string_view name) const override { return control_.GetIDOfName(name); }
    Variant Invoke(int32_t dispid, InvokeKind kind, std::span<Variant> args) override {
        if (control_.EditStyle() != esDate || control_.ReadOnly()) return {};
        // A handler of the write may destroy the field, and this target with it.
        const QPointer<Tolvek> field(&field_);
        Variant result = control_.Invoke(dispid, kind, args);
        if (field && kind == InvokeKind::PropertyPut) CalendarPopup::announcePick(*field);
        return result;
    }

private:
    Tolvek& field_;
    ctlTolvek& control_;
};

// The platform's shift state has no Meta: a key with it held opens nothing.
bool opensThePopup(const QKeyEvent& key) {
    const Qt::KeyboardModifiers modifiers = key.modifiers();
    return !(modifiers & Qt::MetaModifier) &&
           opensCalendar(virtualKeyOf(key.key(), modifiers), shiftStateOf(modifiers));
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
    : field_(field), target_(std::make_unique<DateFieldTarget>(field)) {
    field_.installEventFilter(this);
}

void CalendarPopup::closeUnlessDateField() {
    if (!calendar_) return;
    const ctlTolvek& control = field_.control();
    if (control.EditStyle() != esDate || control.ReadOnly() || !field_.isEnabled() || !field_.isVisible()) {
        calendar_.reset();
    }
}

// A popup closed with its field (or with the property) gives no focus back.
void CalendarPopup::announcePick(Tolvek& field) { field.announceWritten(); }

CalendarPopup::~CalendarPopup() {
    if (shown_) shown_->removeEventFilter(this);
}

bool CalendarPopup::eventFilter(QObject* watched, QEvent* event) {
    if (watched == shown_) {
        if (event->type() == QEvent::Hide) popupHidden();
        return false;
    }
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
    // A form just shown is the active window until the window system answers.
    if (shown_) shown_->removeEventFilter(this);
    shown_ = windows.windowOf(windows.activeWindow());
    if (shown_ == field_.window()) shown_ = nullptr;
    if (shown_) shown_->installEventFilter(this);
}

void CalendarPopup::popupHidden() {
    QWidget* const popup = shown_;
    shown_->removeEventFilter(this);
    shown_ = nullptr;
    QWidget* const active = QApplication::activeWindow();
    if (active && active != popup) return;
    if (!field_.isVisible() || !field_.isEnabled()) return;
    field_.window()->activateWindow();
    field_.setFocus(Qt::PopupFocusReason);
}

}  // namespace tamlor::qt
