// The hosting Qt Quick application's services: the modal message box, the message pump and the
// clock; and where the errors of event handlers go, since a Qt event cannot carry one back.
#pragma once

#include <exception>
#include <functional>
#include <optional>
#include <stdexcept>
#include <string>

#include <QString>

#include "tamlor/value/Export.h"
#include "tamlor/platform/Host.h"
#include "tamlor/platform/Lifetime.h"

class QQuickWindow;

namespace tamlor::quick {

class TAMLOR_QUICK_API QuickHost : public HostServices {
public:
    // The host of every field that is not given one.
    static QuickHost& shared();

    // A modal Qt Quick Controls dialog with an OK button only, captioned with the application's
    // name, over the window that has the focus; returns when the user has closed it. Without a
    // window (or without the Controls module) the prompt goes to Qt's warning log.
    void MsgBox(const std::u16string& prompt) override;
    void DoEvents() override;
    // The system clock's local date and time, unless a clock was fixed.
    Date Now() const override;

    static QString caption();

    // Takes over the message boxes, for an application that shows its own or a test that records
    // them; an empty handler brings the dialog back.
    using MessageHandler = std::function<void(const QString& prompt, const QString& caption)>;
    void setMessageHandler(MessageHandler handler) { messageHandler_ = std::move(handler); }
    void setNow(std::optional<Date> now) { fixedNow_ = now; }

    // An error that ended an event handler. By default it is written to Qt's warning log.
    using ErrorHandler = std::function<void(const std::exception& error)>;
    void setErrorHandler(ErrorHandler handler) { errorHandler_ = std::move(handler); }
    void reportError(const std::exception& error);

    // Runs work for an event of the platform, handing an error it raises to reportError; returns
    // false when it failed, or when a handler destroyed the field it worked on.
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
    void showDialog(QQuickWindow& window, const QString& text);

    MessageHandler messageHandler_;
    ErrorHandler errorHandler_;
    std::optional<Date> fixedNow_;
};

// UTF-16 at the toolkit's edge.
inline QString toQString(const std::u16string& text) { return QString::fromStdU16String(text); }
inline std::u16string fromQString(const QString& text) { return text.toStdU16String(); }

}  // namespace tamlor::quick
