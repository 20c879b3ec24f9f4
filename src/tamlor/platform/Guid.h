// A globally unique identifier, as class, interface and library identities are written.
#pragma once

#include <array>
#include <compare>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace tamlor {

// The fields follow the written groups: data1 to data3 are the first three as numbers, data4 holds
// the last two as bytes in written order.
struct Guid {
    uint32_t data1 = 0;
    uint16_t data2 = 0;
    uint16_t data3 = 0;
    std::array<uint8_t, 8> data4{};

    // "XXXXXXXX-XXXX-XXXX-XXXX-XXXXXXXXXXXX" in either case, with or without braces.
    static constexpr std::optional<Guid> fromString(std::string_view text);
    // The registry form: braces, upper case.
    std::string toString() const;

    // Compares in the order the fields are declared, which is also the order of the upper-case
    // text; moving a field would change how identifiers sort.
    friend constexpr auto operator<=>(const Guid&, const Guid&) = default;
};

// For identifiers fixed in source: a malformed literal does not compile.
consteval Guid guid(std::string_view text) { return Guid::fromString(text).value(); }

constexpr std::optional<Guid> Guid::fromString(std::string_view text) {
    // A brace on one side only leaves 37 characters, which the next check refuses.
    if (text.size() == 38 && text.front() == '{' && text.back() == '}') text = text.substr(1, 36);
    if (text.size() != 36) return std::nullopt;
    auto hexDigit = [](char c) -> int {
        if (c >= '0' && c <= '9') return c - '0';
        if (c >= 'a' && c <= 'f') return c - 'a' + 10;
        if (c >= 'A' && c <= 'F') return c - 'A' + 10;
        return -1;
    };
    uint8_t bytes[16] = {};
    size_t next = 0;
    for (size_t i = 0; i < text.size(); ++i) {
        if (i == 8 || i == 13 || i == 18 || i == 23) {
            if (text[i] != '-') return std::nullopt;
            continue;
        }
        const int high = hexDigit(text[i]);
        const int low = i + 1 < text.size() ? hexDigit(text[i + 1]) : -1;
        if (high < 0 || low < 0) return std::nullopt;
        bytes[next++] = uint8_t(high * 16 + low);
        // Steps over the low digit. Each group has an even number of digits, so a pair never
        // straddles a hyphen and exactly 16 bytes are filled.
        ++i;
    }
    Guid id;
    // Shifts make the value independent of the machine's byte order; the casts keep a first byte
    // of 0x80 or more out of the sign bit of an int.
    id.data1 = uint32_t(bytes[0]) << 24 | uint32_t(bytes[1]) << 16 | uint32_t(bytes[2]) << 8 | bytes[3];
    id.data2 = uint16_t(bytes[4] << 8 | bytes[5]);
    id.data3 = uint16_t(bytes[6] << 8 | bytes[7]);
    for (size_t i = 0; i < 8; ++i) id.data4[i] = bytes[8 + i];
    return id;
}

inline std::string Guid::toString() const {
    static constexpr char digits[] = "0123456789ABCDEF";
    std::string text = "{";
    // Writes exactly count digits with leading zeros: 0x1F with a count of 4 gives "001F".
    auto put = [&](uint64_t value, int count) {
        for (int shift = (count - 1) * 4; shift >= 0; shift -= 4) text += digits[(value >> shift) & 0xF];
    };
    put(data1, 8);
    text += '-';
    put(data2, 4);
    text += '-';
    put(data3, 4);
    text += '-';
    put(data4[0], 2);
    put(data4[1], 2);
    text += '-';
    for (size_t i = 2; i < 8; ++i) put(data4[i], 2);
    return text + "}";
}

}  // namespace tamlor
