// What the hosts of both Qt runtimes share: the clock (the system's, or one a test fixes), the
// handler that may take over message boxes, and where the errors of event handlers go, since a
// Qt event cannot carry one back. Each runtime's host adds its own message box and message pump.
#pragma once

#include <exception>
#include <functional>
#include <optional>
#include <stdexcept>
#include <string>

#include <QString>

#include "tamlor/platform/Host.h"
#include "tamlor/platform/Lifetime.h"
#include "tamlor/value/Export.h"

namespace tamlor::qt {

class TAMLOR_QTVIEW_API QtHostBase : public HostServices {
public:
    // The system clock's local date and time, unless a clock was fixed.
    Date Now() const override;
    void setNow(std::optional<Date> now) { fixedNow_ = now; }

    // The caption of message boxes: the application's display name.
    static QString caption();

    // Takes over the message boxes: every MsgBox of the controls on this host (a refusal such as
    // SetDate on a field not in the date style) goes to the handler instead of a modal box, for
    // an application that shows its own or a test that records them. An empty handler brings
    // the modal box back.
    using MessageHandler = std::function<void(const QString& prompt, const QString& caption)>;
    void setMessageHandler(MessageHandler handler) { messageHandler_ = std::move(handler); }

    // An error that ended an event handler. By default it is written to Qt's warning log.
    using ErrorHandler = std::function<void(const std::exception& error)>;
    void setErrorHandler(ErrorHandler handler) { errorHandler_ = std::move(handler); }
    void reportError(const std::exception& error);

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

protected:
    // Gives the prompt to the message handler, if one took over the boxes; false when none did.
    bool handOverMessage(const QString& prompt) const;

private:
    MessageHandler messageHandler_;
    ErrorHandler errorHandler_;
    std::optional<Date> fixedNow_;
};

// UTF-16 at the toolkit's edge.
inline QString toQString(const std::u16string& text) { return QString::fromStdU16String(text); }
inline std::u16string fromQString(const QString& text) { return text.toStdU16String(); }

}  // namespace tamlor::qt
