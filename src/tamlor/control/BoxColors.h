// The two colours of the control's inner box, for the control and for a runtime that paints them
// in its own theme.
#pragma once

#include "tamlor/value/Color.h"

namespace tamlor {

inline constexpr Color kRestColor = 0x00FFFFFF;   // white: at rest
inline constexpr Color kFocusColor = 0x00DDFFFF;  // pale yellow: after the box gains the focus or a click

}  // namespace tamlor
