// The native build writes the digits with std::to_chars, which no locale touches.
#include "tamlor/platform/NumberDigits.h"

#include <charconv>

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

}  // namespace tamlor
