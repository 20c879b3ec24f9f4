// Shared text routines of the library.
#pragma once

#include <cstdint>
#include <string_view>

#include "tamlor/value/Export.h"

namespace tamlor {

// The length of s in bytes of the runtime's ANSI code page: a character that the code page
// writes with two bytes counts two, the NUL character counts two, every other character one.
// Fails with the overflow error for 32,767 characters or more, or a byte length past 32,767.
TAMLOR_ENGINE_API int16_t ByteLength(std::u16string_view s);

// Whether the ANSI code page in force writes the code unit c as itself, by a mapping that reads
// back as c. A character outside the code page, an emoji and a lone half of a surrogate pair are
// not written: a column in that code page would store the default character "?" in their place;
// nor is a character the code page writes only by a best fit (é, which 949 stores as "e"): the
// column would keep another character than the user typed.
TAMLOR_ENGINE_API bool CodePageWrites(char16_t c);

// The ANSI code page that ByteLength measures in; 949 (Korean) unless a host chooses another.
// Choosing a code page that the converter does not know fails with the invalid-argument error
// naming it, and leaves the current one in force.
TAMLOR_ENGINE_API void SetAnsiCodePage(int codePage);
TAMLOR_ENGINE_API int AnsiCodePage();

}  // namespace tamlor
