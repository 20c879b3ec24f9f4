/*
 * Gives a host its clock, its handover of message prompts to an installed handler and its outlet
 * for errors of event handlers; an installed clock value or handler takes precedence, and without
 * one the system clock, a false return or Qt's warning log stands in.
 */
#include "tamlor/runtime/qtview/QtHostBase.h"

#include <QDateTime>
#include <QGuiApplication>
#include <QtDebug>

#include "tamlor/value/DateSerial.h"
#include "tamlor/value/Error.h"

namespace tamlor::qt {

QString QtHostBase::caption() { return QGuiApplication::applicationDisplayName(); }

bool QtHostBase::handOverMessage(const QString& prompt) const {
    if (!messageHandler_) return false;
    messageHandler_(prompt, caption());
    return true;
}

Date QtHostBase::Now() const {
    if (fixedNow_) return *fixedNow_;
    const QDateTime now = QDateTime::currentDateTime();
    const QDate day = now.date();
    const Date midnight = dateSerial({day.year(), day.month(), day.day()});
    // The time of day is added as a fraction of a day: noon is 43,200,000 ms and adds 0.5. The
    // divisor must stay floating point, since an integer division would give 0 all day.
    return midnight + now.time().msecsSinceStartOfDay() / 86'400'000.0;
}

void QtHostBase::reportError(const std::exception& error) {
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
