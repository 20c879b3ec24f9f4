#include "tamlor/runtime/qt/QtForms.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <memory>
#include <vector>

#include <QAbstractItemView>
#include <QApplication>
#include <QCalendarWidget>
#include <QHeaderView>
#include <QKeyEvent>
#include <QPainter>
#include <QTableView>
#include <QTimer>

#include "tamlor/common/WinAPI.h"
#include "tamlor/runtime/qtview/QtAppearance.h"
#include "tamlor/runtime/qt/QtHost.h"
#include "tamlor/runtime/qtview/QtKeys.h"
#include "tamlor/value/DateSerial.h"
#include "tamlor/value/Error.h"

namespace tamlor::qt {

namespace {

// How long a shown form counts as active while the window system has not yet answered.
constexpr int kActivationGraceMs = 1000;

QDate qDateOf(Date value) {
    const CivilDate day = civilFromSerial(value);
    return QDate(day.year, day.month, day.day);
}

Date dateOf(const QDate& day) { return dateSerial({day.year(), day.month(), day.day()}); }

QRect pixelRect(float left, float top, float width, float height) {
    return {pixelsOf(left), pixelsOf(top), pixelsOf(width), pixelsOf(height)};
}

// The life of a form's window, shared by the form and its parts. A handler of the form's events
// may let other events run before it returns (a modal message box, DoEvents), and the form may be
// unloaded meanwhile; Qt would then carry out a deferred deletion inside that nested loop, under
// the event still being handled. So the window is deleted only once no handler is running.
struct WindowLife {
    QPointer<QWidget> window;
    int handlers = 0;  // handlers of the form's events now running
    bool unloaded = false;

    void releaseWhenIdle() {
        if (unloaded && handlers == 0 && window) window->deleteLater();
    }
};

// Qt's calendar keeps a date the user is typing into it (a digit opens its small date editor) in
// an object that only the end of that typing frees: Enter, Esc, or the pause that accepts the
// date. A calendar destroyed meanwhile leaks it. Ending the typing as Esc does frees it and
// changes no date; with no date being typed it does nothing. The key goes to Qt's handler of
// typed dates alone, past every other filter of the calendar (the form's own would close it).
void dropTypedDate(QCalendarWidget& calendar) {
    QAbstractItemView* days = calendar.findChild<QAbstractItemView*>();
    if (!days) return;
    for (QObject* part : calendar.children()) {
        if (std::strcmp(part->metaObject()->className(), "QCalendarTextNavigator") != 0) continue;
        QKeyEvent cancel(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
        part->eventFilter(days, &cancel);
    }
}

// For the length of one handler of a form's event.
class InHandler {
public:
    explicit InHandler(std::shared_ptr<WindowLife> life) : life_(std::move(life)) { ++life_->handlers; }
    ~InHandler() {
        --life_->handlers;
        life_->releaseWhenIdle();
    }
    InHandler(const InHandler&) = delete;
    InHandler& operator=(const InHandler&) = delete;

private:
    std::shared_ptr<WindowLife> life_;  // its own share: the part it serves may go meanwhile
};

// The form's window: draws the lines and rectangles under its windowed parts and passes keys
// that reach it to the form's key-down event.
class FormWidget final : public QWidget {
public:
    // A popup of its owner's window: a tool window, which the window system keeps above its
    // transient parent and lists on no taskbar; it is hidden when the owner's window is.
    FormWidget(QtWindows& windows, FormEvents& events, QWidget* owner)
        : QWidget(owner, Qt::Tool | Qt::FramelessWindowHint), windows_(windows), events_(&events),
          ownerWindow_(owner ? owner->window() : nullptr) {
        setAutoFillBackground(true);
        if (ownerWindow_) ownerWindow_->installEventFilter(this);
    }

    // However the window goes (unloaded, or with the window it stays above), its calendars hold
    // no half-typed date when Qt deletes them.
    ~FormWidget() override {
        if (ownerWindow_) ownerWindow_->removeEventFilter(this);
        for (QCalendarWidget* calendar : findChildren<QCalendarWidget*>()) dropTypedDate(*calendar);
    }

    void stopEvents() { events_ = nullptr; }
    void setLife(std::shared_ptr<WindowLife> life) { life_ = std::move(life); }
    // The widget that takes the keyboard focus when the window is shown or activated.
    void setFirstFocus(QWidget* widget) { firstFocus_ = widget; }
    void setHandle(int32_t hWnd) { hWnd_ = hWnd; }

    std::vector<LineDesign> lines;
    std::vector<ShapeDesign> shapes;

protected:
    // Qt leaves a child window shown when its parent window hides; a popup goes with its owner.
    // (Once hidden it is no longer the active window, and the form closes as it then does.)
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (watched == ownerWindow_ && event->type() == QEvent::Hide && isVisible()) hide();
        return QWidget::eventFilter(watched, event);
    }

    void paintEvent(QPaintEvent*) override {
        QPainter painter(this);
        for (const ShapeDesign& shape : shapes) {
            const QRect rect = pixelRect(shape.left, shape.top, shape.width, shape.height);
            if (shape.filled) {
                painter.fillRect(rect, colorOf(shape.color));
            } else {
                painter.setPen(colorOf(shape.color));
                painter.drawRect(rect.adjusted(0, 0, -1, -1));
            }
        }
        for (const LineDesign& line : lines) {
            painter.setPen(colorOf(line.color));
            painter.drawLine(pixelsOf(line.x1), pixelsOf(line.y1), pixelsOf(line.x2), pixelsOf(line.y2));
        }
    }

    void keyPressEvent(QKeyEvent* event) override {
        if (!events_) return;
        int16_t keyCode = virtualKeyOf(event->key(), event->modifiers());
        int16_t shift = shiftStateOf(event->modifiers());
        FormEvents* events = events_;
        const InHandler handling(life_);
        windows_.qtHost().guard([&] { events->onKeyDown(keyCode, shift); });
    }

    void showEvent(QShowEvent* event) override {
        QWidget::showEvent(event);
        if (firstFocus_) firstFocus_->setFocus(Qt::ActiveWindowFocusReason);
    }

    void changeEvent(QEvent* event) override {
        QWidget::changeEvent(event);
        // An unloaded form's window may wait for its deletion past the window system's life.
        if (!events_) return;
        if (event->type() != QEvent::ActivationChange || !isActiveWindow()) return;
        if (firstFocus_) {
            firstFocus_->setFocus(Qt::ActiveWindowFocusReason);
            firstFocus_.clear();
        }
        windows_.activationSettled(hWnd_);
    }

private:
    QtWindows& windows_;
    FormEvents* events_;
    QPointer<QWidget> ownerWindow_;
    int32_t hWnd_ = 0;
    QPointer<QWidget> firstFocus_;
    std::shared_ptr<WindowLife> life_ = std::make_shared<WindowLife>();
};

// --- Month calendar -----------------------------------------------------------------------------

// A QCalendarWidget behind the month calendar's dispatch interface. A single click on a day picks
// it; a key goes to the key event first and to the calendar only if the handler left its code.
// The calendar's arrows to the month before and after show only an arrow: a screen reader needs
// their names, in the calendar's language. So does the window that holds the calendar, whose
// caption (a form's design name) no one sees on a popup: a screen reader reads "calendar" instead,
// unless the window was given a name of its own.
void nameCalendarParts(QCalendarWidget& calendar) {
    const bool korean = calendar.locale().language() == QLocale::Korean;
    if (QWidget* window = calendar.window(); window != &calendar && window->accessibleName().isEmpty()) {
        window->setAccessibleName(korean ? QStringLiteral("달력") : QStringLiteral("Calendar"));
    }
    if (auto* before = calendar.findChild<QWidget*>(QStringLiteral("qt_calendar_prevmonth"))) {
        before->setAccessibleName(korean ? QStringLiteral("이전 달") : QStringLiteral("Previous month"));
    }
    if (auto* after = calendar.findChild<QWidget*>(QStringLiteral("qt_calendar_nextmonth"))) {
        after->setAccessibleName(korean ? QStringLiteral("다음 달") : QStringLiteral("Next month"));
    }
}

class QtMonthCalendar final : public QObject, public MonthCalendarDispatch {
public:
    QtMonthCalendar(QtWindows& windows, QWidget* form, std::shared_ptr<WindowLife> life,
                    const MonthCalendarDesign& design, MonthCalendarEvents& events)
        : MonthCalendarDispatch(design, events), windows_(windows), calendar_(new QCalendarWidget(form)),
          life_(std::move(life)) {
        const QRect placed = pixelRect(design.left, design.top, design.width, design.height);
        calendar_->setGeometry(placed);
        // Where the design lets the calendar reach past the form's client area, the calendar lays
        // its parts out within what shows: the overhang clips only its border, never a column.
        const QSize client = form->size();
        calendar_->setContentsMargins(0, 0, std::max(0, placed.right() + 1 - client.width()),
                                      std::max(0, placed.bottom() + 1 - client.height()));
        calendar_->setFont(fontOf(design.font, false));
        calendar_->setPalette(withGreyedOtherMonths(calendar_->palette()));
        calendar_->setDateRange(qDateOf(design.minDate), qDateOf(design.maxDate));
        calendar_->setVerticalHeaderFormat(QCalendarWidget::NoVerticalHeader);
        calendar_->setGridVisible(false);
        // Month and day names in the language of the design's character set.
        if (design.font.charset == 129) calendar_->setLocale(QLocale(QLocale::Korean, QLocale::SouthKorea));
        calendar_->setSelectedDate(qDateOf(dateSerial(windows.host().Today())));
        nameCalendarParts(*calendar_);
        // The days share the height the layout gives the calendar, however small the font leaves
        // them: the whole month stays visible.
        if (auto* daysView = calendar_->findChild<QTableView*>()) {
            daysView->verticalHeader()->setMinimumSectionSize(0);
            daysView->horizontalHeader()->setMinimumSectionSize(0);
        }
        for (QWidget* part : calendar_->findChildren<QWidget*>()) part->installEventFilter(this);
        calendar_->installEventFilter(this);
        // The pick runs when Qt's loop comes back from the click, outside the calendar's own mouse
        // handling: a handler of the write may delete the form's owner, and the calendar with it.
        // A calendar gone by then takes its pick with it.
        picked_ = QObject::connect(
            calendar_, &QCalendarWidget::clicked, this,
            [this](const QDate& day) {
                if (!day.isValid()) return;
                const InHandler handling(life_);
                windows_.qtHost().guard([&] { this->events().onDateClick(dateOf(day)); });
            },
            Qt::QueuedConnection);
        hWnd_ = windows.registerWindow(calendar_, [this](int32_t message, int32_t, int32_t) {
            return windowProc(message);
        });
        calendar_->show();
    }

    ~QtMonthCalendar() override {
        QObject::disconnect(picked_);
        if (calendar_) {
            for (QWidget* part : calendar_->findChildren<QWidget*>()) part->removeEventFilter(this);
            calendar_->removeEventFilter(this);
        }
        windows_.unregisterWindow(hWnd_);
    }

protected:
    Date shownDay() const override { return dateOf(calendar_->selectedDate()); }
    void showDay(Date day) override { calendar_->setSelectedDate(qDateOf(day)); }
    int32_t windowHandle() const override { return hWnd_; }
    // The form's window goes with the window it stays above, and the calendar with it.
    void checkWindow() const override {
        if (!calendar_) tamlor::raise(ErrorKind::InvalidArgument, "the month calendar's window is gone");
    }

    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() != QEvent::KeyPress || !calendar_) return QObject::eventFilter(watched, event);
        auto* key = static_cast<QKeyEvent*>(event);
        // Only the widget that has the focus reports a key; the calendar sees it once.
        if (watched != QApplication::focusWidget()) return false;
        int16_t keyCode = virtualKeyOf(key->key(), key->modifiers());
        int16_t shift = shiftStateOf(key->modifiers());
        const QPointer<QCalendarWidget> calendar = calendar_;
        {
            const InHandler handling(life_);
            windows_.qtHost().guard([&] { events().onKeyDown(keyCode, shift); });
        }
        // The handler may have closed the form: the key is then spent.
        if (!calendar || !calendar->isVisible()) return true;
        return keyCode == 0;
    }

private:
    // A button press at a point of the calendar, as the window functions send it: the calendar
    // takes the keyboard focus. The point (0, 0) is the calendar's title, where a click does
    // nothing more; days are picked with real clicks.
    int32_t windowProc(int32_t message) {
        if (message == WM_LBUTTONDOWN && calendar_) {
            QWidget* days = calendar_->findChild<QAbstractItemView*>();
            QWidget* target = days ? days : calendar_.data();
            if (calendar_->isVisible() && calendar_->window()->isActiveWindow()) {
                target->setFocus(Qt::MouseFocusReason);
            } else if (auto* form = dynamic_cast<FormWidget*>(calendar_->window())) {
                form->setFirstFocus(target);  // a form that loads is not shown yet
            }
        }
        return 0;
    }

    QtWindows& windows_;
    QPointer<QCalendarWidget> calendar_;  // a child of the form's window
    std::shared_ptr<WindowLife> life_;
    QMetaObject::Connection picked_;
    int32_t hWnd_ = 0;
};

// --- Timer ----------------------------------------------------------------------------------------

class QtTimer final : public Timer {
public:
    QtTimer(QtHost& host, QWidget* form, std::shared_ptr<WindowLife> life, const TimerDesign& design,
            TimerEvents& events)
        : timer_(new QTimer(form)) {
        timer_->setTimerType(Qt::PreciseTimer);
        tick_ = QObject::connect(timer_, &QTimer::timeout, [&host, &events, life = std::move(life)] {
            const InHandler handling(life);
            host.guard([&] { events.onTimer(); });
        });
        setInterval(design.interval);
    }

    // The QTimer goes with the form's window; it may be the one whose tick is running.
    ~QtTimer() override {
        QObject::disconnect(tick_);
        if (timer_) timer_->stop();
    }

    void setInterval(int32_t milliseconds) override {
        if (milliseconds < 0 || milliseconds > 65535) {
            tamlor::raise(ErrorKind::InvalidPropertyValue, "a timer's interval is 0 to 65,535 milliseconds");
        }
        if (!timer_) return;  // gone with the form's window
        if (milliseconds == 0) {
            timer_->stop();
        } else {
            timer_->start(milliseconds);
        }
    }

private:
    QPointer<QTimer> timer_;
    QMetaObject::Connection tick_;
};

// --- Form -------------------------------------------------------------------------------------------

class QtFormWindow final : public Form {
public:
    QtFormWindow(QtWindows& windows, const FormDesign& design, FormEvents& events)
        : windows_(windows), window_(new FormWidget(windows, events, windows.owner())),
          life_(std::make_shared<WindowLife>()) {
        life_->window = window_.data();
        window_->setLife(life_);
        window_->setWindowTitle(toQString(design.caption));
        window_->setFixedSize(pixelsOf(design.clientWidth), pixelsOf(design.clientHeight));
        hWnd_ = windows.registerWindow(window_);
        window_->setHandle(hWnd_);
        windows.formLoaded(this);
    }

    ~QtFormWindow() override { Unload(); }

    Dispatchable& createMonthCalendar(const MonthCalendarDesign& design, MonthCalendarEvents& events) override {
        calendars_.push_back(std::make_unique<QtMonthCalendar>(windows_, window_, life_, design, events));
        return *calendars_.back();
    }

    Timer& createTimer(const TimerDesign& design, TimerEvents& events) override {
        timers_.push_back(std::make_unique<QtTimer>(windows_.qtHost(), window_, life_, design, events));
        return *timers_.back();
    }

    void createLine(const LineDesign& design) override { window_->lines.push_back(design); }
    void createShape(const ShapeDesign& design) override { window_->shapes.push_back(design); }

    int32_t hWnd() const override { return hWnd_; }
    bool loaded() const override { return !unloaded_; }

    void Show() override {
        if (!window_) return;
        window_->move(windows_.placementFor(window_->size()));
        window_->show();
        window_->raise();
        windows_.activationRequested(hWnd_);
        window_->activateWindow();
    }

    // The window itself goes at the next turn of the event loop once no handler of its events
    // is running: this may run inside one of them.
    void Unload() override {
        if (unloaded_) return;
        unloaded_ = true;
        timers_.clear();
        calendars_.clear();
        windows_.unregisterWindow(hWnd_);
        windows_.formUnloaded(this);
        if (window_) {
            window_->stopEvents();
            window_->hide();
        }
        life_->unloaded = true;
        life_->releaseWhenIdle();
    }

    QWidget* widget() const { return window_; }

private:
    QtWindows& windows_;
    QPointer<FormWidget> window_;
    std::shared_ptr<WindowLife> life_;
    int32_t hWnd_ = 0;
    bool unloaded_ = false;
    std::vector<std::unique_ptr<QtMonthCalendar>> calendars_;
    std::vector<std::unique_ptr<QtTimer>> timers_;
};

}  // namespace

// --- Window system ----------------------------------------------------------------------------------

QtWindows::QtWindows(QtHost& host) : host_(host), previous_(installWindowSystem(this)) {}

QtWindows::~QtWindows() {
    unloadAllForms();
    installWindowSystem(previous_);
}

void QtWindows::unloadAllForms() {
    // Each unload takes its form off the list.
    while (!forms_.empty()) forms_.back()->Unload();
}

void QtWindows::formUnloaded(Form* form) { std::erase(forms_, form); }

std::unique_ptr<Form> QtWindows::createForm(const FormDesign& design, FormEvents& events) {
    return std::make_unique<QtFormWindow>(*this, design, events);
}

HostServices& QtWindows::host() { return host_; }

int32_t QtWindows::registerWindow(QWidget* window, MessageHandler handler) {
    const int32_t hWnd = nextHandle_++;
    windows_[hWnd] = {window, std::move(handler)};
    return hWnd;
}

void QtWindows::unregisterWindow(int32_t hWnd) {
    windows_.erase(hWnd);
    if (pendingActivation_ == hWnd) pendingActivation_ = 0;
}

int32_t QtWindows::handleOf(QWidget* window) const {
    if (!window) return 0;
    for (const auto& [hWnd, entry] : windows_) {
        if (entry.widget == window) return hWnd;
    }
    // Windows met only as the active one are forgotten once they are gone.
    std::erase_if(windows_, [](const auto& entry) { return !entry.second.widget && !entry.second.handler; });
    const int32_t hWnd = nextHandle_++;
    windows_[hWnd] = {window, {}};
    return hWnd;
}

QWidget* QtWindows::windowOf(int32_t hWnd) const {
    const auto found = windows_.find(hWnd);
    return found == windows_.end() ? nullptr : found->second.widget.data();
}

int32_t QtWindows::sendMessage(int32_t hWnd, int32_t message, int32_t wParam, int32_t lParam) {
    const auto found = windows_.find(hWnd);
    if (found == windows_.end() || !found->second.widget || !found->second.handler) return 0;
    const MessageHandler handler = found->second.handler;
    return handler(message, wParam, lParam);
}

void QtWindows::activationRequested(int32_t hWnd) {
    pendingActivation_ = hWnd;
    activationDeadline_.setRemainingTime(kActivationGraceMs);
}

void QtWindows::activationSettled(int32_t hWnd) {
    if (pendingActivation_ == hWnd) pendingActivation_ = 0;
}

int32_t QtWindows::activeWindow() const {
    if (pendingActivation_ != 0 && !activationDeadline_.hasExpired()) return pendingActivation_;
    return handleOf(QApplication::activeWindow());
}

QPoint QtWindows::placementFor(QSize size) const {
    if (placement_) return placement_(size);
    if (owner_) return owner_->mapToGlobal(owner_->rect().center()) - QPoint(size.width() / 2, size.height() / 2);
    return {0, 0};
}

}  // namespace tamlor::qt
