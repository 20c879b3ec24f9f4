#include "tamlor/runtime/qt/QtHost.h"

#include <QApplication>
#include <QMessageBox>
#include <QScopeGuard>

namespace tamlor::qt {

QtHost& QtHost::shared() {
    static QtHost host;
    return host;
}

void QtHost::cancelRender(DeferredView* view) {
    if (view->heldAt_ == DeferredView::kNotHeld) return;
    // Blanking the place instead of erasing it keeps the heldAt_ index of the other views valid.
    // The list shrinks only when its last view leaves.
    deferred_[view->heldAt_] = nullptr;
    view->heldAt_ = DeferredView::kNotHeld;
    if (--held_ == 0) deferred_.clear();
}

void QtHost::renderDeferred(bool heldByInputToo) {
    // By place, not by a copy: a render may hold a view anew (it joins the end) or destroy one
    // through a handler (its place empties).
    for (size_t i = 0; i < deferred_.size(); ++i) {
        if (DeferredView* view = deferred_[i]; view && (heldByInputToo || !view->renderingLater())) {
            cancelRender(view);
            view->renderView();
        }
    }
}

void QtHost::MsgBox(const std::u16string& prompt) {
    renderDeferred();
    const QString text = toQString(prompt);
    if (handOverMessage(text)) return;
    QMessageBox box(QMessageBox::NoIcon, caption(), text, QMessageBox::Ok, QApplication::activeWindow());
    box.setWindowModality(Qt::ApplicationModal);
    box.exec();
}

void QtHost::DoEvents() {
    renderDeferred(false);
    ++doingEvents_;
    const auto done = qScopeGuard([this] { --doingEvents_; });
    QCoreApplication::processEvents();
}

}  // namespace tamlor::qt
