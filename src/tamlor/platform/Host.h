// Services of the hosting application: message box, message pump, clock.
#pragma once

#include <string>

#include "tamlor/value/DateSerial.h"
#include "tamlor/value/Export.h"

namespace tamlor {

class TAMLOR_ENGINE_API HostServices {
public:
    virtual ~HostServices() = default;
    // A modal message box with an OK button only and the application's default caption.
    virtual void MsgBox(const std::u16string& prompt) = 0;
    // Lets the user-interface thread process what is waiting for it before the caller goes on.
    virtual void DoEvents() = 0;
    // The current date and time as a date value.
    virtual Date Now() const = 0;
    CivilDate Today() const { return civilFromSerial(Now()); }
};

}  // namespace tamlor
