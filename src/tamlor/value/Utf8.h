// UTF-8 <-> UTF-16 at the edges of the library (file formats, consoles, toolkits).
#pragma once

#include <string>
#include <string_view>

#include "tamlor/value/Export.h"

namespace tamlor {

// Ill-formed input becomes U+FFFD (one for each maximal ill-formed part, and one for each lone
// surrogate) rather than failing.
TAMLOR_ENGINE_API std::u16string fromUtf8(std::string_view text);
TAMLOR_ENGINE_API std::string toUtf8(std::u16string_view text);

}  // namespace tamlor
