// The window-system backend behind the window functions of common/WinAPI.h. A runtime installs
// one for the user-interface thread; the functions call whichever is installed on the calling
// thread.
#pragma once

#include <cstdint>

#include "tamlor/value/Export.h"

namespace tamlor {

class TAMLOR_ENGINE_API WindowSystem {
public:
    virtual ~WindowSystem() = default;
    // Delivers a message to a window at once and returns its result; 0 for an unknown window.
    virtual int32_t sendMessage(int32_t hWnd, int32_t message, int32_t wParam, int32_t lParam) = 0;
    // The active window of the calling thread; 0 when none of its windows is active.
    virtual int32_t activeWindow() const = 0;
};

// Installs the backend for the calling thread (nullptr removes it) and returns the one it
// replaces.
TAMLOR_ENGINE_API WindowSystem* installWindowSystem(WindowSystem* system);
TAMLOR_ENGINE_API WindowSystem* installedWindowSystem();

}  // namespace tamlor
