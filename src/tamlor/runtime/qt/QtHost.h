// The hosting Qt application's services: the modal message box, the message pump and the views
// it renders before running an event loop; the clock and where the errors of event handlers go
// are every Qt host's (QtHostBase).
#pragma once

#include <string>
#include <vector>

#include "tamlor/runtime/qtview/QtHostBase.h"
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

class TAMLOR_QT_API QtHost : public QtHostBase {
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

private:
    std::vector<DeferredView*> deferred_;  // a view let go of leaves an empty place
    size_t held_ = 0;                      // the places not empty
    int doingEvents_ = 0;
};

}  // namespace tamlor::qt
