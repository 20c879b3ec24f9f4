#include "tamlor/common/Global.h"

#include <array>
#include <atomic>
#include <cstddef>
#include <string>
#include <utility>

#include "tamlor/common/CodePageCache.h"
#include "tamlor/value/Error.h"

namespace tamlor {

namespace {

constexpr int kKoreanCodePage = 949;
// Lengths and counters of the text routines are 16-bit signed integers.
constexpr std::size_t kMaxLength = 32767;

const CodePageTable& koreanTable() {
    static const CodePageTable& table = cachedCodePageTable(kKoreanCodePage);
    return table;
}

// The code page chosen by the host; null until one is chosen, which means Korean.
std::atomic<const CodePageTable*> chosenTable{nullptr};

const CodePageTable& currentTable() {
    const CodePageTable* table = chosenTable.load(std::memory_order_acquire);
    return table ? *table : koreanTable();
}

// Block size of the lookup-free scan: small enough that a block with one character outside the
// two ranges costs little to redo with lookups, large enough that the sums at the end of each
// block cost little beside the vectorised scan.
constexpr std::size_t kBlock = 64;

}  // namespace

int16_t ByteLength(std::u16string_view s) {
    const std::size_t n = s.size();
    if (n >= kMaxLength)
        raise(ErrorKind::Overflow, "ByteLength: a text of " + std::to_string(n) +
                                       " characters is too long to measure");
    const CodePageTable& table = currentTable();
    // c lies in [first, first + count) when c - first - 0x8000, read as a signed 16-bit number,
    // is below count - 0x8000: one subtraction and one signed compare per character.
    const auto signedRange = [](char16_t first, char16_t count) {
        return std::pair{static_cast<int16_t>(first + 0x8000),
                         static_cast<int16_t>(count - 0x8000)};
    };
    const auto [oneBias, oneLimit] = signedRange(table.oneFirst, table.oneCount);
    const auto [twoBias, twoLimit] = signedRange(table.twoFirst, table.twoCount);
    const char16_t* p = s.data();
    std::size_t twos = 0;
    std::size_t i = 0;
    for (; i + kBlock <= n; i += kBlock) {
        // 16-bit counters keep the scan in 16-bit lanes; the two ranges do not overlap, so the
        // block needs no lookup when every character fell in one of them.
        std::uint16_t ones = 0, fastTwos = 0;
        for (std::size_t k = 0; k < kBlock; ++k) {
            const int16_t c = static_cast<int16_t>(p[i + k]);
            ones += static_cast<int16_t>(c - oneBias) < oneLimit;
            fastTwos += static_cast<int16_t>(c - twoBias) < twoLimit;
        }
        twos += ones + fastTwos == kBlock ? fastTwos : table.countTwos(p + i, kBlock);
    }
    twos += table.countTwos(p + i, n - i);
    const std::size_t bytes = n + twos;
    if (bytes > kMaxLength)
        raise(ErrorKind::Overflow, "ByteLength: a text of " + std::to_string(n) +
                                       " characters takes " + std::to_string(bytes) +
                                       " bytes, more than 32767");
    return static_cast<int16_t>(bytes);
}

void SetAnsiCodePage(int codePage) {
    chosenTable.store(&cachedCodePageTable(codePage), std::memory_order_release);
}

bool CodePageWrites(char16_t c) { return currentTable().writesAt(c); }

int AnsiCodePage() {
    const CodePageTable* table = chosenTable.load(std::memory_order_acquire);
    return table ? table->codePage : kKoreanCodePage;
}

}  // namespace tamlor
