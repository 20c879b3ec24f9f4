// The browser build writes the digits with snprintf: its C library has no locale but "C", and
// its standard library no floating-point std::to_chars. NumberReading.cpp reads them.
#include "tamlor/value/NumberDigits.h"

#include <cstdio>

namespace tamlor {

std::string fixedDigits(double value) {
    char buffer[400];
    const int written = std::snprintf(buffer, sizeof buffer, "%.0f", value);
    return std::string(buffer, written > 0 ? size_t(written) : 0);
}

std::string generalDigits(double value, int significantDigits) {
    char buffer[64];
    const int written = std::snprintf(buffer, sizeof buffer, "%.*g", significantDigits, value);
    return std::string(buffer, written > 0 ? size_t(written) : 0);
}

}  // namespace tamlor
