// Module WinAPI: the window functions the calendar popup calls. They are the library's own,
// defined beside the window-system backend that each runtime installs (platform/WindowSystem.h).
// On a thread without one there are no windows: no window is active and every message returns 0.
#pragma once

#include <cstdint>

#include "tamlor/value/Export.h"

namespace tamlor {

inline constexpr int32_t WM_LBUTTONDOWN = 0x0201;
inline constexpr int32_t WM_LBUTTONUP = 0x0202;

// Sends a message to a window and waits for its result.
TAMLOR_ENGINE_API int32_t SendMessageA(int32_t hWnd, int32_t wMsg, int32_t wParam, int32_t lParam);
// The active window of the calling thread, or 0.
TAMLOR_ENGINE_API int32_t GetActiveWindow();

}  // namespace tamlor
