// The colour value of boxes, surfaces and forms.
#pragma once

#include <cstdint>

namespace tamlor {

// 0x00BBGGRR; a value with the top bit set names a system colour.
using Color = uint32_t;

}  // namespace tamlor
