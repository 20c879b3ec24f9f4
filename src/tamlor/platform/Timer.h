// A timer that ticks on the user-interface thread.
#pragma once

#include <cstdint>

#include "tamlor/value/Export.h"

namespace tamlor {

struct TimerDesign {
    int32_t interval = 0;  // milliseconds; 0 means stopped
};

class TAMLOR_ENGINE_API TimerEvents {
public:
    virtual ~TimerEvents() = default;
    // One tick. A handler may unload the form that owns the timer.
    virtual void onTimer() = 0;
};

class TAMLOR_ENGINE_API Timer {
public:
    virtual ~Timer() = default;
    // Milliseconds between ticks, 0 to 65,535; a positive interval (re)starts the timer from
    // now, 0 stops it. A value outside that range is refused with the invalid-property-value
    // error and leaves the timer as it was.
    virtual void setInterval(int32_t milliseconds) = 0;
};

}  // namespace tamlor
