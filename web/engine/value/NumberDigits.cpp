// The browser build writes the digits with the page's BigInt: the double's exact decimal
// expansion, rounded half to even as printf rounds in the C locale, which spares the module the
// C library's printf. NumberReading.cpp reads them.
#include <emscripten.h>

#include <cmath>

#include "tamlor/value/NumberDigits.h"

// Writes a finite value into out: "%.0f" for a precision of 0, else "%.<precision>g". Gives the
// length written (at most 330 characters).
// clang-format off
EM_JS(int32_t, tamlor_write_digits, (double value, int32_t precision, char* out), {
    var view = new DataView(new ArrayBuffer(8));
    view.setFloat64(0, value);
    var high = view.getUint32(0);
    var biased = (high >>> 20) & 2047;
    var mantissa = BigInt(high & 1048575) * BigInt(4294967296) + BigInt(view.getUint32(4));
    if (biased) mantissa += BigInt(4503599627370496); else biased = 1;
    // The value is digits / 10^scale exactly: m * 2^e, or m * 5^-e / 10^-e when e is negative.
    var shift = biased - 1075;
    var scale = 0;
    if (shift >= 0) mantissa <<= BigInt(shift);
    else for (scale = -shift; shift < 0; ++shift) mantissa *= BigInt(5);
    var digits = mantissa.toString();
    // Keeps the first count digits of the expansion, rounded half to even; the carry may make one
    // digit more.
    function rounded(count) {
        var kept = count > 0 ? digits.slice(0, count) : "";
        var rest = count > 0 ? digits.slice(count) : "0".repeat(-count) + digits;
        if (!rest) return kept;
        var half = "5" + "0".repeat(rest.length - 1);
        var odd = kept && kept.charCodeAt(kept.length - 1) & 1;
        return rest > half || (rest == half && odd) ? (BigInt(kept || "0") + BigInt(1)).toString() : kept;
    }
    var text;
    if (mantissa == 0) {
        text = "0";
    } else if (!precision) {
        text = rounded(digits.length - scale) || "0";
    } else {
        var exponent = digits.length - 1 - scale;
        var head = rounded(precision);
        if (head.length > precision) ++exponent;
        head = head.slice(0, precision).replace(/0+$/, "");
        if (exponent < -4 || exponent >= precision) {
            var size = Math.abs(exponent);
            text = head[0] + (head.length > 1 ? "." + head.slice(1) : "") + (exponent < 0 ? "e-" : "e+") +
                   (size < 10 ? "0" : "") + size;
        } else if (exponent >= 0) {
            head = head.padEnd(exponent + 1, "0");
            text = head.slice(0, exponent + 1) + (head.length > exponent + 1 ? "." + head.slice(exponent + 1) : "");
        } else {
            text = "0." + "0".repeat(-exponent - 1) + head;
        }
    }
    if (high >>> 31) text = "-" + text;
    for (var i = 0; i < text.length; ++i) HEAPU8[out + i] = text.charCodeAt(i);
    return text.length;
});
// clang-format on

namespace tamlor {

namespace {

std::string digitsOf(double value, int precision) {
    if (std::isnan(value)) return std::signbit(value) ? "-nan" : "nan";
    if (std::isinf(value)) return value < 0 ? "-inf" : "inf";
    char buffer[400];
    return std::string(buffer, size_t(tamlor_write_digits(value, precision, buffer)));
}

}  // namespace

std::string fixedDigits(double value) { return digitsOf(value, 0); }

std::string generalDigits(double value, int significantDigits) {
    return digitsOf(value, significantDigits > 0 ? significantDigits : 1);
}

}  // namespace tamlor
