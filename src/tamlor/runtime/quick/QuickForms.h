// The library's forms on Qt Quick: each form is a Qt Quick Controls Popup in the window of the
// item that opens it (the module's FormPopup.qml), with its parts: a month grid as the month
// calendar (QuickMonthCalendar, whose days the popup shows), a QTimer, and the frame of its drawn
// lines and rectangle; and the window system behind common/WinAPI.h.
//
// A form's popup counts as the active window while it is open in the active window; when it
// closes by itself (a press outside it, the window going), the window is the active one again, so
// that frmCalendar's activity watch closes it as it closes on any loss of activation.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <vector>

#include <QDate>
#include <QObject>
#include <QPointer>
#include <QVariant>

#include "tamlor/value/Export.h"
#include "tamlor/platform/Form.h"
#include "tamlor/platform/MonthCalendar.h"
#include "tamlor/platform/WindowSystem.h"

class QQuickItem;

namespace tamlor::quick {

class QuickHost;

// The month calendar as the popup's QML sees it: the current date, the days of its month and
// what a click or a key does.
class TAMLOR_QUICK_API QuickMonthCalendar final : public QObject, public MonthCalendarDispatch {
    Q_OBJECT
    Q_PROPERTY(QDate currentDate READ currentDate NOTIFY currentDateChanged)
    Q_PROPERTY(QString title READ title NOTIFY currentDateChanged)
    Q_PROPERTY(QVariantList days READ days NOTIFY currentDateChanged)
    Q_PROPERTY(QStringList dayNames READ dayNames CONSTANT)
    // The index in days of the current date.
    Q_PROPERTY(int currentIndex READ currentIndex NOTIFY currentDateChanged)

public:
    QuickMonthCalendar(QuickHost& host, const MonthCalendarDesign& design, MonthCalendarEvents& events);
    ~QuickMonthCalendar() override;

    QDate currentDate() const { return current_; }
    QString title() const;
    // The 42 days of six weeks from the Sunday on or before the month's first: each a map of
    // iso (yyyy-MM-dd), day, inMonth, current, and name (the whole date, for a screen reader).
    QVariantList days() const;
    QStringList dayNames() const;
    int currentIndex() const;

    // The user clicked a day (yyyy-MM-dd): it becomes the current date, then the pick event.
    Q_INVOKABLE void pick(const QString& iso);
    // A key while the grid has the focus: the key event first; unless its handler left 0, the
    // calendar's own keys (arrows, Page Up and Down, Home, End). Returns whether it was used.
    Q_INVOKABLE bool key(int key, int modifiers);

    void setHandle(int32_t hWnd) { hWnd_ = hWnd; }
    // The form unloads: nothing of its events is raised any more.
    void stopEvents() { stopped_ = true; }

Q_SIGNALS:
    void currentDateChanged();
    // Asked by a button press sent to the calendar's window: the grid takes the keyboard focus.
    void focusWanted();

private:
    Date shownDay() const override;
    void showDay(Date day) override;
    int32_t windowHandle() const override { return hWnd_; }

    QuickHost& host_;
    bool stopped_ = false;
    QDate current_;
    int32_t hWnd_ = 0;
};

// The forms and windows of the application's Qt Quick windows on the user-interface thread.
// Constructing it installs it as that thread's window system.
class TAMLOR_QUICK_API QuickWindows final : public FormFactory, public WindowSystem {
public:
    explicit QuickWindows(QuickHost& host);
    ~QuickWindows() override;
    QuickWindows(const QuickWindows&) = delete;
    QuickWindows& operator=(const QuickWindows&) = delete;

    // The windows of the calling thread: those installed, or one made at the first use.
    static QuickWindows& shared();

    std::unique_ptr<Form> createForm(const FormDesign& design, FormEvents& events) override;
    HostServices& host() override;
    QuickHost& quickHost() const { return host_; }

    int32_t sendMessage(int32_t hWnd, int32_t message, int32_t wParam, int32_t lParam) override;
    // The open form's handle while its popup is open in the active window; else the active
    // window's.
    int32_t activeWindow() const override;

    // The item the next forms open over (the field that asks for its calendar).
    void setOwner(QQuickItem* owner) { owner_ = owner; }
    QQuickItem* owner() const { return owner_; }

    // What the forms call.
    using MessageHandler = std::function<int32_t(int32_t message)>;
    int32_t registerWindow(QObject* window, MessageHandler handler = {});
    void unregisterWindow(int32_t hWnd);
    void formShown(int32_t hWnd, QObject* popup) { shown_[hWnd] = popup; }

private:
    struct Window {
        QPointer<QObject> object;
        MessageHandler handler;
    };

    QuickHost& host_;
    WindowSystem* previous_;
    mutable std::map<int32_t, Window> windows_;
    mutable int32_t nextHandle_ = 0x40000;
    std::map<int32_t, QPointer<QObject>> shown_;
    QPointer<QQuickItem> owner_;
};

}  // namespace tamlor::quick
