// The browser build reads numbers with the page's own Number(), which rounds to the nearest
// double as strtod does, and spares the module the C library's long-double reader.
#include <emscripten.h>

#include "tamlor/value/NumberDigits.h"

// clang-format off
EM_JS(double, tamlor_number_of_digits, (const char* ascii), {
    let text = "";
    for (let i = ascii; HEAPU8[i]; ++i) text += String.fromCharCode(HEAPU8[i]);
    return Number(text);
});
// clang-format on

namespace tamlor {

double numberOfDigits(const std::string& ascii) { return tamlor_number_of_digits(ascii.c_str()); }

}  // namespace tamlor
