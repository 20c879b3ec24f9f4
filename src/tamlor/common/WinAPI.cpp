/*
 * Both functions look up the installed window system afresh on each call and keep no pointer to
 * it; a null lookup simply yields 0.
 */
#include "tamlor/common/WinAPI.h"

#include "tamlor/platform/WindowSystem.h"

namespace tamlor {

int32_t SendMessageA(int32_t hWnd, int32_t wMsg, int32_t wParam, int32_t lParam) {
    WindowSystem* system = installedWindowSystem();
    return system ? system->sendMessage(hWnd, wMsg, wParam, lParam) : 0;
}

int32_t GetActiveWindow() {
    WindowSystem* system = installedWindowSystem();
    return system ? system->activeWindow() : 0;
}

}  // namespace tamlor
