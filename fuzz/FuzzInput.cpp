/*
 * Turns a fuzzer's bytes into texts and variants that crowd the edges of their ranges, and prints
 * the input when a guarantee breaks. Choices are mostly a byte reduced modulo the number of
 * options, so no byte value has to be rejected. variant() calls text() for its string kind, and
 * both advance the same read position, so an added or reordered read gives stored inputs a new
 * meaning. reportFinding() stands apart from the reading and does not return.
 */
#include "fuzz/FuzzInput.h"

#include <limits>

#include "tamlor/value/DateSerial.h"

namespace tamlor::fuzz {

namespace {

constexpr const char16_t* kPieces[] = {
    u"0",       u"7",        u"123",      u"-",         u"+",         u".",          u",",
    u"e",       u"E+5",      u" ",        u"\t",        u"a",         u"Z",          u"가",
    u"힣",      u"ㄱ",       u"漢",       u"€",         u"￦",        u"\r\n",       u"\n",
    u"2002-04-10", u" 10:30", u":",       u"/",         u"True",      u"false",      u"1e308",
    u"99999999999999999999", u"-32768",   u"2147483648", u"9999-12-31", u"0100-01-01", u"\U0001F600",
};

}  // namespace

// Kinds 3 to 7 of the eight draw from kPieces; the others make a single code unit. A piece is
// added whole or not at all, so the result never exceeds longest and the limit cannot split a
// surrogate pair taken from the table.
std::u16string FuzzInput::text(size_t maxPieces, size_t longest) {
    std::u16string out;
    const size_t pieces = below(maxPieces + 1);
    for (size_t i = 0; i < pieces && out.size() < longest; ++i) {
        const uint8_t kind = byte();
        std::u16string piece;
        switch (kind % 8) {
        case 0: piece = std::u16string(1, char16_t(0xD800 + byte() % 0x800)); break;  // a lone surrogate
        case 1: piece = std::u16string(1, char16_t(u16())); break;                     // any code unit
        case 2: piece = std::u16string(1, char16_t(byte() % 0x20)); break;             // NUL and controls
        default: piece = kPieces[byte() % std::size(kPieces)]; break;
        }
        // Now and then a long run, to reach the 16-bit limits of the text routines.
        size_t times = 1;
        // A kind from 0xF8 up reads two more bytes for the count: 0xFF followed by 1000 asks for
        // 1000 * 8 + 1 = 8001 copies. The loop below stops at the first copy that would not fit.
        if (kind >= 0xF8) times = size_t(u16()) * (kind == 0xFF ? 8 : 1) + 1;
        for (size_t t = 0; t < times && out.size() + piece.size() <= longest; ++t) out += piece;
    }
    return out;
}

Variant FuzzInput::variant(size_t longestText) {
    static const double firstDay = dateSerial({100, 1, 1});
    static const double lastDay = dateSerial({9999, 12, 31});
    constexpr double kDoubles[] = {0.0,
                                   -0.0,
                                   0.5,
                                   2.5,
                                   -1.25,
                                   32767.0,
                                   32768.0,
                                   -32769.0,
                                   2147483647.0,
                                   2147483648.0,
                                   1e15,
                                   1e300,
                                   -1e300,
                                   std::numeric_limits<double>::max(),
                                   std::numeric_limits<double>::denorm_min(),
                                   std::numeric_limits<double>::quiet_NaN(),
                                   std::numeric_limits<double>::infinity(),
                                   -std::numeric_limits<double>::infinity()};
    // Remainders 8 and 9 both end in the default branch, so strings come up twice as often as a
    // kind with one remainder.
    switch (byte() % 10) {
    case 0: return Variant();
    case 1: return Variant::integer(int16_t(u16()));
    case 2: return Variant::longValue(int32_t(u32()));
    case 3: {
        const uint32_t bits = u32();
        float value;
        static_assert(sizeof value == sizeof bits);
        // The bits are copied unchanged, so NaN patterns, infinities and denormals turn up as
        // well.
        __builtin_memcpy(&value, &bits, sizeof value);
        return Variant::single(value);
    }
    case 4: return Variant::doubleValue(kDoubles[byte() % std::size(kDoubles)]);
    case 5: return Variant::boolean(byte() & 1);
    case 6: {
        // The ends of the calendar, just inside and just outside, and any day between.
        const double dates[] = {firstDay, lastDay + 0.99999, firstDay - 1, lastDay + 1, 0, -1.5,
                                firstDay + double(u32() % uint32_t(lastDay - firstDay))};
        // The list is built before the pick, so the four bytes of the random day are consumed
        // whichever date is chosen.
        return Variant::date(dates[byte() % std::size(dates)]);
    }
    case 7: {
        uint64_t bits = uint64_t(u32()) | uint64_t(u32()) << 32;
        double value;
        __builtin_memcpy(&value, &bits, sizeof value);
        return Variant::doubleValue(value);
    }
    default: return Variant::string(text(6, longestText));
    }
}

}  // namespace tamlor::fuzz

#include <cstdio>
#include <cstdlib>

namespace tamlor::fuzz {

void reportFinding(const char* target, const std::string& what, std::span<const uint8_t> input) {
    std::fprintf(stderr, "%s: %s\ninput ", target, what.c_str());
    // Two digits a byte without gaps, the form fromHex() reads back.
    for (const uint8_t b : input) std::fprintf(stderr, "%02x", b);
    std::fprintf(stderr, "\n");
    std::fflush(stderr);
    std::abort();
}

}  // namespace tamlor::fuzz
