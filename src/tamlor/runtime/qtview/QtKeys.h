// Qt's keys and buttons in the terms the control's events carry: the platform's virtual-key codes
// (those of the headless runtime), shift states and button numbers.
#pragma once

#include <cstdint>

#include <Qt>

#include "tamlor/value/Export.h"

namespace tamlor::qt {

// Shift states and buttons as the key and mouse events carry them.
inline constexpr int16_t kShiftMask = 1, kCtrlMask = 2, kAltMask = 4;
inline constexpr int16_t kLeftButton = 1, kRightButton = 2, kMiddleButton = 4;
// The key code of a character that an input method composed.
inline constexpr int16_t kProcessKey = 229;

// The virtual-key code of a Qt key. Qt names most keys by the character they type, so "." is
// Qt::Key_Period (46, which is Delete among virtual keys) and must become 190; keys of the numeric
// keypad carry Qt::KeypadModifier. Keys without a virtual-key code give 0.
TAMLOR_QTVIEW_API int16_t virtualKeyOf(int qtKey, Qt::KeyboardModifiers modifiers);

TAMLOR_QTVIEW_API int16_t shiftStateOf(Qt::KeyboardModifiers modifiers);
TAMLOR_QTVIEW_API int16_t buttonOf(Qt::MouseButton button);
TAMLOR_QTVIEW_API int16_t buttonsOf(Qt::MouseButtons buttons);

}  // namespace tamlor::qt
