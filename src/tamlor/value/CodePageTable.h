// What the byte-length measure knows of one ANSI code page, and where a build reads it from.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>

namespace tamlor {

// The ranges that need no lookup where the code page allows: ASCII without NUL, which single-
// and double-byte code pages write with one byte, and the Hangul syllables, which 949 writes
// with two.
inline constexpr char16_t kAsciiFirst = 0x0001, kAsciiCount = 0x7F;
inline constexpr char16_t kHangulFirst = 0xAC00, kHangulCount = 0xD7A4 - 0xAC00;

// Which UTF-16 code units count two in one code page: those that its converter writes with two
// bytes, plus NUL. A code unit the converter cannot write as itself (no mapping, only a best fit,
// a lone surrogate) is written as a one-byte character in its place and counts one.
struct CodePageTable {
    int codePage = 0;
    std::array<std::uint64_t, 65536 / 64> countsTwo{};
    // The code units that the code page writes as themselves, by a mapping that reads back as the
    // same character; a column in the code page stores another character for the others (its
    // default character, or the best fit: "e" for é).
    std::array<std::uint64_t, 65536 / 64> writes{};

    // Two ranges whose members need no lookup: [oneFirst, oneFirst + oneCount) all count one and
    // [twoFirst, twoFirst + twoCount) all count two. They are taken from the table itself, so a
    // code page where a range does not hold gets a count of 0 and every character is looked up.
    char16_t oneFirst = kAsciiFirst, oneCount = 0;
    char16_t twoFirst = kHangulFirst, twoCount = 0;

    bool twoAt(char16_t c) const { return (countsTwo[c >> 6] >> (c & 63)) & 1; }
    void setTwo(char16_t c) { countsTwo[c >> 6] |= std::uint64_t{1} << (c & 63); }
    bool writesAt(char16_t c) const { return (writes[c >> 6] >> (c & 63)) & 1; }
    void setWrites(char16_t c) { writes[c >> 6] |= std::uint64_t{1} << (c & 63); }

    bool rangeCounts(char16_t first, char16_t count, bool two) const {
        for (unsigned c = first; c < unsigned{first} + count; ++c)
            if (twoAt(static_cast<char16_t>(c)) != two) return false;
        return true;
    }

    // Sets the two lookup-free ranges where the table allows them.
    void findRanges() {
        if (rangeCounts(kAsciiFirst, kAsciiCount, false)) oneCount = kAsciiCount;
        if (rangeCounts(kHangulFirst, kHangulCount, true)) twoCount = kHangulCount;
    }

    std::size_t countTwos(const char16_t* p, std::size_t n) const {
        std::size_t twos = 0;
        for (std::size_t i = 0; i < n; ++i) twos += twoAt(p[i]);
        return twos;
    }
};

// The table of a Windows ANSI code page. The native build reads it from ICU's converter; the
// browser build from tables generated from the same converter when it was built. Raises the
// invalid-argument error, naming the number, for a code page the source does not know or one
// that is neither single- nor double-byte.
std::unique_ptr<CodePageTable> readCodePageTable(int codePage);

}  // namespace tamlor
