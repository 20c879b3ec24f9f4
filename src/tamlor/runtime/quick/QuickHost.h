// The hosting Qt Quick application's services: the modal message box and the message pump; the
// clock and where the errors of event handlers go are every Qt host's (QtHostBase).
#pragma once

#include <string>

#include <QString>

#include "tamlor/runtime/qtview/QtHostBase.h"
#include "tamlor/value/Export.h"

class QQuickWindow;

namespace tamlor::quick {

class TAMLOR_QUICK_API QuickHost : public qt::QtHostBase {
public:
    // The host of every field that is not given one.
    static QuickHost& shared();

    // A modal Qt Quick Controls dialog with an OK button only, captioned with the application's
    // name, over the window that has the focus; returns when the user has closed it. Without a
    // window (or without the Controls module) the prompt goes to Qt's warning log.
    void MsgBox(const std::u16string& prompt) override;
    void DoEvents() override;

private:
    void showDialog(QQuickWindow& window, const QString& text);
};

// UTF-16 at the toolkit's edge.
using qt::fromQString;
using qt::toQString;

}  // namespace tamlor::quick
