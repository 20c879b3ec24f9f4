// The native build writes the digits with std::to_chars, which no locale touches, and reads
// them with strtod in the C locale.
#include "tamlor/value/NumberDigits.h"

#include <charconv>
#include <cstdlib>

#include <locale.h>

namespace tamlor {

std::string fixedDigits(double value) {
    char buffer[400];
    const auto written = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed, 0);
    return std::string(buffer, written.ptr);
}

std::string generalDigits(double value, int significantDigits) {
    char buffer[64];
    const auto written =
        std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::general, significantDigits);
    return std::string(buffer, written.ptr);
}

double numberOfDigits(const std::string& ascii) {
    // The point is the decimal separator whatever locale the application runs under.
    static const locale_t classic = newlocale(LC_ALL_MASK, "C", locale_t{});
    return strtod_l(ascii.c_str(), nullptr, classic);
}

}  // namespace tamlor
