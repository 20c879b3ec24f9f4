// The hosting Qt application's services: the modal message box, the message pump and the clock;
// and where the errors of event handlers go, since a Qt event cannot carry one back.
#pragma once

#include <exception>
#include <functional>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include <QString>

#include "tamlor/platform/Host.h"
#include "tamlor/platform/Lifetime.h"
#include "tamlor/value/Export.h"

namespace tamlor::qt {

// A view that shows what a box holds and brings itself up to date once per operation. Until
// then the host keeps it, so that an event loop the host runs inside a handler (DoEvents, a
// message box) never shows a stale view.
class DeferredView {
public:
    virtual void renderView() = 0;
    // Whether the view is in the middle of one of the user's events, which renders it when it ends.
    virtual bool renderingLater() const { return false; }

protected:
    virtual ~DeferredView() = default;

private:
    friend class QtHost;
    static constexpr size_t kNotHeld = size_t(-1);
    size_t heldAt_ = kNotHeld;  // its place in the host's list, while the host holds it
};

class TAMLOR_QT_API QtHost : public HostServices {
public:
    // The host of every control that is not given one.
    static QtHost& shared();

    // A modal QMessageBox with an OK button only, captioned with the application's name, over the
    // active window; returns when the user has closed it.
    void MsgBox(const std::u16string& prompt) override;
    // Processes the events waiting for the user-interface thread.
    void DoEvents() override;
    // Whether DoEvents is processing them now.
    bool doingEvents() const { return doingEvents_ > 0; }
    // The system clock's local date and time, unless a clock was fixed.
    Date Now() const override;

    // The caption of message boxes: the application's display name.
    static QString caption();

    // Takes over the message boxes: every MsgBox of the controls on this host (a refusal such as
    // SetDate on a field not in the date style) goes to the handler instead of a modal box, for
    // an application that shows its own or a test that records them. An empty handler brings
    // the modal box back.
    using MessageHandler = std::function<void(const QString& prompt, const QString& caption)>;
    void setMessageHandler(MessageHandler handler) { messageHandler_ = std::move(handler); }

    void setNow(std::optional<Date> now) { fixedNow_ = now; }

    // An error that ended an event handler. By default it is written to Qt's warning log.
    using ErrorHandler = std::function<void(const std::exception& error)>;
    void setErrorHandler(ErrorHandler handler) { errorHandler_ = std::move(handler); }
    void reportError(const std::exception& error);

    // A view that has changes to show; kept until it renders or cancels.
    // Holding and letting go cost the same however many views wait: a form of many fields built
    // by code holds every one of them until its first paint.
    void deferRender(DeferredView* view) {
        if (view->heldAt_ != DeferredView::kNotHeld) return;
        view->heldAt_ = deferred_.size();
        deferred_.push_back(view);
        ++held_;
    }
    void cancelRender(DeferredView* view);
    // Renders every deferred view now; called before the host runs an event loop. For DoEvents,
    // a view in the middle of one of the user's events is left to render when the event ends:
    // the events that DoEvents runs must not draw a frame of a state the event is still making.
    void renderDeferred(bool heldByInputToo = true);

    // Runs work for an event of the platform, handing an error it raises to reportError; returns
    // false when it failed, or when a handler destroyed the control it worked on (which is no
    // error: the work just ends there). Nothing it raises goes on into Qt's event handling.
    template <typename Work>
    bool guard(Work&& work) {
        try {
            work();
            return true;
        } catch (const std::exception& error) {
            reportError(error);
        } catch (const OperationAbandoned&) {
        } catch (...) {
            reportError(std::runtime_error("an event handler threw something that is no std::exception"));
        }
        return false;
    }

private:
    MessageHandler messageHandler_;
    ErrorHandler errorHandler_;
    std::optional<Date> fixedNow_;
    std::vector<DeferredView*> deferred_;  // a view let go of leaves an empty place
    size_t held_ = 0;                      // the places not empty
    int doingEvents_ = 0;
};

// UTF-16 at the toolkit's edge.
inline QString toQString(const std::u16string& text) { return QString::fromStdU16String(text); }
inline std::u16string fromQString(const QString& text) { return text.toStdU16String(); }

}  // namespace tamlor::qt
