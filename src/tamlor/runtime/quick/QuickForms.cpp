/*
 * Puts forms, month calendars and timers on Qt Quick behind the interfaces that the rest of the
 * program calls. QuickWindows is the installed window system: it gives out the integer handles by
 * which windows are found and sent messages, and creates each QuickForm. A form loads a QML popup
 * over the item that is the owner at that moment, so the owner must be set first. The calendar is
 * handed to the popup as a property; its picks and keys, like timer ticks, reach their handlers
 * inside the host's guard. Unload silences the parts before it closes the popup and lets them go.
 */
#include "tamlor/runtime/quick/QuickForms.h"

#include <cmath>

#include <QGuiApplication>
#include <QLocale>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTimer>

#include "tamlor/common/WinAPI.h"
#include "tamlor/value/DateSerial.h"
#include "tamlor/value/Error.h"
#include "tamlor/value/Utf8.h"
#include "tamlor/runtime/qtview/QtAppearance.h"
#include "tamlor/runtime/qtview/QtKeys.h"
#include "tamlor/runtime/quick/QuickHost.h"

namespace tamlor::quick {

namespace {

QDate qDateOf(Date value) {
    const CivilDate day = civilFromSerial(value);
    return QDate(day.year, day.month, day.day);
}

Date dateOf(const QDate& day) { return dateSerial({day.year(), day.month(), day.day()}); }

const QLocale& koreanLocale() {
    static const QLocale locale(QLocale::Korean, QLocale::SouthKorea);
    return locale;
}

}  // namespace

// --- Month calendar ---------------------------------------------------------------------------------

QuickMonthCalendar::QuickMonthCalendar(QuickHost& host, const MonthCalendarDesign& design, MonthCalendarEvents& events)
    : MonthCalendarDispatch(design, events), host_(host), current_(qDateOf(dateSerial(host.Today()))) {}

QuickMonthCalendar::~QuickMonthCalendar() = default;

QString QuickMonthCalendar::title() const { return koreanLocale().toString(current_, QStringLiteral("yyyy년 M월")); }

// Qt numbers the weekdays 1 for Monday to 7 for Sunday, so starting at 7 puts Sunday first, as the
// grid of days() does.
QStringList QuickMonthCalendar::dayNames() const {
    QStringList names;
    for (int day : {7, 1, 2, 3, 4, 5, 6}) names << koreanLocale().dayName(day, QLocale::NarrowFormat);
    return names;
}

QVariantList QuickMonthCalendar::days() const {
    const QDate first(current_.year(), current_.month(), 1);
    // The remainder turns Sunday's 7 into 0, so the grid starts on the Sunday on or before the
    // 1st. For May 2024 the 1st is a Wednesday (3), and the grid starts on 28 April.
    const QDate start = first.addDays(-(first.dayOfWeek() % 7));
    QVariantList days;
    // Six full weeks hold every month: at worst the 1st is a Saturday, and 6 leading days plus 31
    // make 37 cells. The grid thus keeps its size from month to month.
    for (int i = 0; i < 42; ++i) {
        const QDate day = start.addDays(i);
        days.append(QVariantMap{{QStringLiteral("iso"), day.toString(Qt::ISODate)},
                                {QStringLiteral("day"), day.day()},
                                {QStringLiteral("inMonth"), day.month() == current_.month()},
                                {QStringLiteral("current"), day == current_},
                                {QStringLiteral("name"), koreanLocale().toString(day, QLocale::LongFormat)}});
    }
    return days;
}

// The current day's place in days(), with the same Sunday offset; the two must change together.
// For 15 May 2024 it is 3 + 15 - 1 = 17, and 17 days after 28 April is 15 May.
int QuickMonthCalendar::currentIndex() const {
    const QDate first(current_.year(), current_.month(), 1);
    return int(first.dayOfWeek() % 7) + current_.day() - 1;
}

Date QuickMonthCalendar::shownDay() const { return dateOf(current_); }

void QuickMonthCalendar::showDay(Date day) {
    const QDate shown = qDateOf(day);
    // No signal goes out for the day already shown, so setting it again causes no refresh.
    if (shown == current_) return;
    current_ = shown;
    Q_EMIT currentDateChanged();
}

// The pick and the keys are the shared calendar's; a handler may unload the form.
void QuickMonthCalendar::pick(const QString& iso) {
    const QDate day = QDate::fromString(iso, Qt::ISODate);
    if (!day.isValid() || stopped_) return;
    host_.guard([&] { clickDay({day.year(), day.month(), day.day()}); });
}

bool QuickMonthCalendar::key(int key, int modifiers) {
    if (stopped_) return false;
    const auto held = Qt::KeyboardModifiers(modifiers);
    const int16_t keyCode = qt::virtualKeyOf(key, held);
    // A key without a virtual key code is reported as not taken. One that has a code counts as
    // taken, whatever the shared calendar does with it.
    if (keyCode == 0) return false;
    host_.guard([&] { pressKey(keyCode, qt::shiftStateOf(held)); });
    return true;
}

namespace {

// --- Timer ------------------------------------------------------------------------------------------

class QuickTimer final : public Timer {
public:
    // The timeout is connected before the interval is set, because a design interval above 0
    // starts the timer right here. The host and the events are held by reference and must outlive
    // the timer.
    QuickTimer(QuickHost& host, const TimerDesign& design, TimerEvents& events) {
        timer_.setTimerType(Qt::PreciseTimer);
        QObject::connect(&timer_, &QTimer::timeout, [&host, &events] { host.guard([&] { events.onTimer(); }); });
        setInterval(design.interval);
    }

    // An interval of 0 switches the timer off; 1 to 65,535 starts it, and on a running timer
    // begins a new period. A value out of range raises before the timer is touched, so the old
    // interval goes on.
    void setInterval(int32_t milliseconds) override {
        if (milliseconds < 0 || milliseconds > 65535) {
            tamlor::raise(ErrorKind::InvalidPropertyValue, "a timer's interval is 0 to 65,535 milliseconds");
        }
        if (milliseconds == 0) {
            timer_.stop();
        } else {
            timer_.start(milliseconds);
        }
    }

    void stop() { timer_.stop(); }

private:
    QTimer timer_;
};

// --- Form -------------------------------------------------------------------------------------------

// The popup is made when the form loads, hidden, in the owner item's window; it goes with the
// form, at the next turn of the event loop (the form may unload inside a handler of its own).
class QuickForm final : public Form {
public:
    QuickForm(QuickWindows& windows, const FormDesign& design, FormEvents& events)
        : windows_(windows), events_(&events), owner_(windows.owner()) {
        hWnd_ = windows.registerWindow(nullptr);
        QQmlEngine* engine = owner_ ? qmlEngine(owner_) : nullptr;
        if (!engine) tamlor::raise(ErrorKind::InvalidArgument, "a form opens over an item of a QML scene");
        QQmlComponent component(engine, QUrl(QStringLiteral("qrc:/qt/qml/Tamlor/FormPopup.qml")));
        popup_ = component.beginCreate(qmlContext(owner_));
        if (!popup_) {
            tamlor::raise(ErrorKind::CannotCreateObject,
                          "the form's popup cannot be made: " + component.errorString().toStdString());
        }
        // As a QObject child the popup is destroyed with its owner item. The visual parent is a
        // separate property, set with the size before completeCreate, so that the popup completes
        // with them in place.
        popup_->setParent(owner_);
        popup_->setProperty("parent", QVariant::fromValue<QQuickItem*>(owner_));
        popup_->setProperty("width", qt::pixelsOf(design.clientWidth));
        popup_->setProperty("height", qt::pixelsOf(design.clientHeight));
        component.completeCreate();
        // The focus the popup takes is not lost by the field it opened over.
        if (owner_->metaObject()->indexOfSlot("ownPopupOpened()") >= 0) {
            QObject::connect(popup_, SIGNAL(opened()), owner_, SLOT(ownPopupOpened()));
            QObject::connect(popup_, SIGNAL(closed()), owner_, SLOT(ownPopupClosed()));
        }
    }

    ~QuickForm() override { Unload(); }

    Dispatchable& createMonthCalendar(const MonthCalendarDesign& design, MonthCalendarEvents& events) override {
        calendars_.push_back(std::make_unique<QuickMonthCalendar>(windows_.quickHost(), design, events));
        QuickMonthCalendar& calendar = *calendars_.back();
        // The handler refers to the calendar itself, so Unload unregisters this handle before it
        // gives the calendar up for deletion. A button-down message only asks for the focus; it
        // picks no day.
        const int32_t hWnd = windows_.registerWindow(&calendar, [&calendar](int32_t message) {
            if (message == WM_LBUTTONDOWN) Q_EMIT calendar.focusWanted();
            return 0;
        });
        calendar.setHandle(hWnd);
        calendarHandles_.push_back(hWnd);
        if (popup_) {
            popup_->setProperty("calendar", QVariant::fromValue<QObject*>(&calendar));
            QFont font = qt::fontOf(design.font, false);
            popup_->setProperty("calendarFont", font);
            popup_->setProperty("calendarX", qt::pixelsOf(design.left));
            popup_->setProperty("calendarY", qt::pixelsOf(design.top));
        }
        return calendar;
    }

    Timer& createTimer(const TimerDesign& design, TimerEvents& events) override {
        timers_.push_back(std::make_unique<QuickTimer>(windows_.quickHost(), design, events));
        return *timers_.back();
    }

    // Of a line or a shape only the colour is used, so a later one replaces the colour of an
    // earlier one.
    void createLine(const LineDesign& design) override {
        if (popup_) popup_->setProperty("edgeColor", qt::colorOf(design.color));
    }
    void createShape(const ShapeDesign& design) override {
        if (popup_) popup_->setProperty("frameColor", qt::colorOf(design.color));
    }

    int32_t hWnd() const override { return hWnd_; }
    bool loaded() const override { return !unloaded_; }

    void Show() override {
        if (!popup_) return;
        windows_.formShown(hWnd_, popup_);
        QMetaObject::invokeMethod(popup_, "open");
    }

    void Unload() override {
        // The flag is set before anything else, so a second call, from a handler that runs during
        // the unload or from the destructor, does nothing.
        if (unloaded_) return;
        unloaded_ = true;
        events_ = nullptr;
        for (auto& timer : timers_) timer->stop();
        for (auto& calendar : calendars_) calendar->stopEvents();
        for (int32_t hWnd : calendarHandles_) windows_.unregisterWindow(hWnd);
        windows_.unregisterWindow(hWnd_);
        if (popup_) {
            // The popup lets go of the calendar before closing, as it may stay alive longer than
            // the calendar's handlers may be called.
            popup_->setProperty("calendar", QVariant::fromValue<QObject*>(nullptr));
            QMetaObject::invokeMethod(popup_, "close");
            popup_->deleteLater();
        }
        // The parts may be the ones whose handler is running: they go at the next turn too.
        for (auto& calendar : calendars_) calendar.release()->deleteLater();
        timers_.clear();
    }

private:
    QuickWindows& windows_;
    FormEvents* events_;
    QPointer<QQuickItem> owner_;
    // Becomes null if the owner item is destroyed first and takes the popup along, hence the test
    // before each use after construction.
    QPointer<QObject> popup_;
    int32_t hWnd_ = 0;
    bool unloaded_ = false;
    std::vector<std::unique_ptr<QuickMonthCalendar>> calendars_;
    std::vector<int32_t> calendarHandles_;
    std::vector<std::unique_ptr<QuickTimer>> timers_;
};

}  // namespace

// --- Window system ----------------------------------------------------------------------------------

QuickWindows::QuickWindows(QuickHost& host) : host_(host), previous_(installWindowSystem(this)) {}

QuickWindows::~QuickWindows() { installWindowSystem(previous_); }

QuickWindows& QuickWindows::shared() {
    if (auto* installed = dynamic_cast<QuickWindows*>(installedWindowSystem())) return *installed;
    // Never destroyed: it may be needed until the last window goes, and it owns no window itself.
    static QuickWindows* const threadWindows = new QuickWindows(QuickHost::shared());
    // Needed on later calls, when something other than a QuickWindows has been installed since;
    // the constructor installs only once.
    installWindowSystem(threadWindows);
    return *threadWindows;
}

std::unique_ptr<Form> QuickWindows::createForm(const FormDesign& design, FormEvents& events) {
    return std::make_unique<QuickForm>(*this, design, events);
}

HostServices& QuickWindows::host() { return host_; }

int32_t QuickWindows::registerWindow(QObject* window, MessageHandler handler) {
    const int32_t hWnd = nextHandle_++;
    windows_[hWnd] = {window, std::move(handler)};
    return hWnd;
}

void QuickWindows::unregisterWindow(int32_t hWnd) {
    windows_.erase(hWnd);
    // A form that is gone must not be found by activeWindow either.
    shown_.erase(hWnd);
}

int32_t QuickWindows::sendMessage(int32_t hWnd, int32_t message, int32_t, int32_t) {
    const auto found = windows_.find(hWnd);
    if (found == windows_.end() || !found->second.handler) return 0;
    // The handler is copied because it may unregister its own window, which would destroy the
    // stored function while it runs.
    const MessageHandler handler = found->second.handler;
    return handler(message);
}

int32_t QuickWindows::activeWindow() const {
    QWindow* focus = QGuiApplication::focusWindow();
    // A popup lies inside its owner's window, so the focus window alone cannot tell a form from
    // what is under it; a visible popup in that window goes first.
    for (const auto& [hWnd, popup] : shown_) {
        if (!popup || !popup->property("visible").toBool()) continue;
        auto* item = qobject_cast<QQuickItem*>(popup->property("parent").value<QObject*>());
        if (item && item->window() && item->window() == focus) return hWnd;
    }
    if (!focus) return 0;
    for (const auto& [hWnd, entry] : windows_) {
        if (entry.object == focus) return hWnd;
    }
    // A window not seen before is registered on the spot, so that later calls answer with the same
    // handle.
    const int32_t hWnd = nextHandle_++;
    windows_[hWnd] = {focus, {}};
    return hWnd;
}

}  // namespace tamlor::quick
