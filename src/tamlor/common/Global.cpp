#include "tamlor/common/Global.h"

#include <array>
#include <atomic>
#include <cstddef>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <utility>

#include <unicode/ucnv.h>

#include "tamlor/platform/Error.h"

namespace tamlor {

namespace {

constexpr int kKoreanCodePage = 949;
// Lengths and counters of the text routines are 16-bit signed integers.
constexpr std::size_t kMaxLength = 32767;

// The ranges that need no lookup where the code page allows: ASCII without NUL, which single-
// and double-byte code pages write with one byte, and the Hangul syllables, which 949 writes
// with two.
constexpr char16_t kAsciiFirst = 0x0001, kAsciiCount = 0x7F;
constexpr char16_t kHangulFirst = 0xAC00, kHangulCount = 0xD7A4 - 0xAC00;

// Which UTF-16 code units count two in one code page: those that its converter writes with two
// bytes, plus NUL. A code unit the converter cannot write (no mapping, no best fit, a lone
// surrogate) is written as the one-byte default character and counts one.
struct CodePageTable {
    int codePage = 0;
    std::array<std::uint64_t, 65536 / 64> countsTwo{};
    // The code units that the code page writes, with a mapping of its own or a best fit; the
    // others would be stored as the default character.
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

    std::size_t countTwos(const char16_t* p, std::size_t n) const {
        std::size_t twos = 0;
        for (std::size_t i = 0; i < n; ++i) twos += twoAt(p[i]);
        return twos;
    }
};

struct ConverterCloser {
    void operator()(UConverter* converter) const { ucnv_close(converter); }
};
using Converter = std::unique_ptr<UConverter, ConverterCloser>;

// Opens ICU's converter for a Windows ANSI code page: "windows-NNN", without best-fit
// (fallback) mappings, and stopping at a character it cannot write instead of substituting one.
// Raises the invalid-argument error for a number ICU does not know or for one that names a
// code page that is neither single- nor double-byte (UTF-8, UTF-16, GB 18030).
Converter openConverter(int codePage) {
    // ICU ignores '-' when it matches names, so "windows--949" would open code page 949.
    if (codePage <= 0)
        raise(ErrorKind::InvalidArgument,
              "code page " + std::to_string(codePage) + " is not known to the converter");
    const std::string name = "windows-" + std::to_string(codePage);
    UErrorCode status = U_ZERO_ERROR;
    Converter converter(ucnv_open(name.c_str(), &status));
    if (U_FAILURE(status) || !converter)
        raise(ErrorKind::InvalidArgument,
              "code page " + std::to_string(codePage) + " is not known to the converter (" + name +
                  ": " + u_errorName(status) + ")");
    if (ucnv_getMinCharSize(converter.get()) != 1 || ucnv_getMaxCharSize(converter.get()) > 2)
        raise(ErrorKind::InvalidArgument,
              "code page " + std::to_string(codePage) +
                  " is not a single- or double-byte ANSI code page (" +
                  ucnv_getName(converter.get(), &status) + ")");
    ucnv_setFallback(converter.get(), false);
    ucnv_setFromUCallBack(converter.get(), UCNV_FROM_U_CALLBACK_STOP, nullptr, nullptr, nullptr,
                          &status);
    if (U_FAILURE(status))
        raise(ErrorKind::InvalidArgument, "code page " + std::to_string(codePage) +
                                              ": converter refused its settings (" +
                                              u_errorName(status) + ")");
    return converter;
}

// The bytes that the converter writes for one code unit; 0 when it cannot write it.
int32_t bytesWritten(UConverter* converter, char16_t c) {
    char bytes[8];
    UErrorCode status = U_ZERO_ERROR;
    ucnv_resetFromUnicode(converter);
    const int32_t written = ucnv_fromUChars(converter, bytes, sizeof bytes, &c, 1, &status);
    return U_SUCCESS(status) ? written : 0;
}

std::unique_ptr<CodePageTable> readTable(int codePage) {
    Converter converter = openConverter(codePage);
    auto table = std::make_unique<CodePageTable>();
    table->codePage = codePage;
    table->setTwo(u'\0');
    table->setWrites(u'\0');
    for (unsigned unit = 1; unit < 65536; ++unit) {
        const char16_t c = static_cast<char16_t>(unit);
        const int32_t written = bytesWritten(converter.get(), c);
        if (written == 2) table->setTwo(c);
        if (written > 0) table->setWrites(c);
    }
    // The count leaves best fits out (they count as the default character); what the code page
    // writes takes them in, since a column stores the best fit and not the default character.
    ucnv_setFallback(converter.get(), true);
    for (unsigned unit = 1; unit < 65536; ++unit) {
        const char16_t c = static_cast<char16_t>(unit);
        if (!table->writesAt(c) && bytesWritten(converter.get(), c) > 0) table->setWrites(c);
    }
    if (table->rangeCounts(kAsciiFirst, kAsciiCount, false)) table->oneCount = kAsciiCount;
    if (table->rangeCounts(kHangulFirst, kHangulCount, true)) table->twoCount = kHangulCount;
    return table;
}

// Each code page's table is read once, on first use, and kept for the life of the process so
// that a measure in progress on another thread never sees it go away.
const CodePageTable& tableFor(int codePage) {
    static std::mutex mutex;
    static auto* tables = new std::map<int, std::unique_ptr<const CodePageTable>>;
    std::lock_guard lock(mutex);
    auto found = tables->find(codePage);
    if (found == tables->end()) found = tables->emplace(codePage, readTable(codePage)).first;
    return *found->second;
}

const CodePageTable& koreanTable() {
    static const CodePageTable& table = tableFor(kKoreanCodePage);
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
    chosenTable.store(&tableFor(codePage), std::memory_order_release);
}

bool CodePageWrites(char16_t c) { return currentTable().writesAt(c); }

int AnsiCodePage() {
    const CodePageTable* table = chosenTable.load(std::memory_order_acquire);
    return table ? table->codePage : kKoreanCodePage;
}

}  // namespace tamlor
