#include "tamlor/platform/WindowSystem.h"

#include "tamlor/common/WinAPI.h"

namespace tamlor {

namespace {
// Per thread, as the active window is.
thread_local WindowSystem* installed = nullptr;
}  // namespace

WindowSystem* installWindowSystem(WindowSystem* system) {
    WindowSystem* previous = installed;
    installed = system;
    return previous;
}

WindowSystem* installedWindowSystem() { return installed; }

// The window functions of common/WinAPI.h go to whichever backend the calling thread installed.

int32_t SendMessageA(int32_t hWnd, int32_t wMsg, int32_t wParam, int32_t lParam) {
    WindowSystem* system = installedWindowSystem();
    return system ? system->sendMessage(hWnd, wMsg, wParam, lParam) : 0;
}

int32_t GetActiveWindow() {
    WindowSystem* system = installedWindowSystem();
    return system ? system->activeWindow() : 0;
}

}  // namespace tamlor
