#include "tamlor/runtime/qt/QtHost.h"

#include <QApplication>
#include <QDateTime>
#include <QMessageBox>
#include <QScopeGuard>
#include <QtDebug>

#include "tamlor/value/DateSerial.h"
#include "tamlor/value/Error.h"

namespace tamlor::qt {

QtHost& QtHost::shared() {
    static QtHost host;
    return host;
}

QString QtHost::caption() { return QGuiApplication::applicationDisplayName(); }

void QtHost::cancelRender(DeferredView* view) {
    if (view->heldAt_ == DeferredView::kNotHeld) return;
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
    if (messageHandler_) {
        messageHandler_(text, caption());
        return;
    }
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

Date QtHost::Now() const {
    if (fixedNow_) return *fixedNow_;
    const QDateTime now = QDateTime::currentDateTime();
    const QDate day = now.date();
    const Date midnight = dateSerial({day.year(), day.month(), day.day()});
    return midnight + now.time().msecsSinceStartOfDay() / 86'400'000.0;
}

void QtHost::reportError(const std::exception& error) {
    if (errorHandler_) {
        errorHandler_(error);
        return;
    }
    if (const auto* tamlorError = dynamic_cast<const Error*>(&error)) {
        qWarning("Tamlor: error %d (%s) in an event handler: %s", tamlorError->number(),
                 errorKindName(tamlorError->kind()), tamlorError->what());
    } else {
        qWarning("Tamlor: an event handler failed: %s", error.what());
    }
}

}  // namespace tamlor::qt
