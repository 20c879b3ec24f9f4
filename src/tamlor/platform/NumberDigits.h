// The digits of a number in the C locale, whatever locale the application runs under: what
// printf's "%.0f" and "%.*g" write there, with a lower-case exponent ("1.5e+20").
#pragma once

#include <string>

namespace tamlor {

std::string fixedDigits(double value);
std::string generalDigits(double value, int significantDigits);

}  // namespace tamlor
