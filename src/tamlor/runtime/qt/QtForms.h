// The library's forms on Qt: top-level windows with their parts (a QCalendarWidget as the month
// calendar, a QTimer, drawn lines and rectangles), and the window system behind common/WinAPI.h.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <vector>

#include <QDeadlineTimer>
#include <QPoint>
#include <QPointer>
#include <QWidget>

#include "tamlor/platform/Form.h"
#include "tamlor/platform/WindowSystem.h"
#include "tamlor/value/Export.h"

namespace tamlor::qt {

class QtHost;

// The forms and windows of the application on the user-interface thread. Constructing it
// installs it as that thread's window system. Destroying it unloads the forms it made that are
// still loaded (a date field's popup, say, whose field a host's form deletes after its members);
// whoever holds one keeps the unloaded form object.
//
// Window handles are numbers the application's top-level windows receive the first time the
// window functions meet them; a form's handle is fixed when it loads.
class TAMLOR_QT_API QtWindows final : public FormFactory, public WindowSystem {
public:
    explicit QtWindows(QtHost& host);
    ~QtWindows() override;
    QtWindows(const QtWindows&) = delete;
    QtWindows& operator=(const QtWindows&) = delete;

    std::unique_ptr<Form> createForm(const FormDesign& design, FormEvents& events) override;
    HostServices& host() override;
    QtHost& qtHost() const { return host_; }

    // A message to a window: a form's part (the month calendar) handles it, any other window
    // returns 0.
    int32_t sendMessage(int32_t hWnd, int32_t message, int32_t wParam, int32_t lParam) override;
    // The active top-level window. A form that was just shown counts as active until the window
    // system has answered its request for activation, as a form of the platform is active as soon
    // as it is shown.
    int32_t activeWindow() const override;

    // Where forms appear: the caller places a popup (under the field it serves, say). The
    // function gets the form's size and returns the global position of its top-left corner.
    using Placement = std::function<QPoint(QSize size)>;
    void setPlacement(Placement placement) { placement_ = std::move(placement); }
    const Placement& placement() const { return placement_; }
    // The window the forms stay above, if any.
    void setOwner(QWidget* owner) { owner_ = owner; }
    QWidget* owner() const { return owner_; }

    // The handle of a top-level window, given one if it has none yet.
    int32_t handleOf(QWidget* window) const;
    QWidget* windowOf(int32_t hWnd) const;

    // Unloads every loaded form it made, as an application shutting down does.
    void unloadAllForms();

    // What the forms call.
    using MessageHandler = std::function<int32_t(int32_t message, int32_t wParam, int32_t lParam)>;
    int32_t registerWindow(QWidget* window, MessageHandler handler = {});
    void unregisterWindow(int32_t hWnd);
    void activationRequested(int32_t hWnd);
    void activationSettled(int32_t hWnd);
    void formLoaded(Form* form) { forms_.push_back(form); }
    void formUnloaded(Form* form);
    QPoint placementFor(QSize size) const;

private:
    struct Window {
        QPointer<QWidget> widget;
        MessageHandler handler;
    };

    QtHost& host_;
    WindowSystem* previous_;
    mutable std::map<int32_t, Window> windows_;
    mutable int32_t nextHandle_ = 0x20000;
    int32_t pendingActivation_ = 0;
    QDeadlineTimer activationDeadline_;
    Placement placement_;
    QPointer<QWidget> owner_;
    std::vector<Form*> forms_;  // loaded, in the order they loaded
};

}  // namespace tamlor::qt
