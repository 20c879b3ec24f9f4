// Numbers and their digits in the C locale, whatever locale the application runs under: what
// printf's "%.0f" and "%.*g" write there, with a lower-case exponent ("1.5e+20"), and what strtod
// reads there.
#pragma once

#include <string>

namespace tamlor {

std::string fixedDigits(double value);
std::string generalDigits(double value, int significantDigits);
// The nearest double to an ASCII number: an optional sign, digits with an optional point, an
// optional exponent (checked by the caller); infinite past the range of a double.
double numberOfDigits(const std::string& ascii);

}  // namespace tamlor
