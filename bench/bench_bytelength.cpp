// The byte-length measure against counting the same text through an ICU conversion, and against
// merely reading its characters.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <string>
#include <vector>

#include <unicode/ucnv.h>

#include "tamlor/common/Global.h"
#include "tamlor/value/Error.h"

namespace {

// Pieces of a business form: names, codes, amounts and dates, and one with Hanja and symbols
// every few characters, so that most blocks of it need the table.
constexpr std::u16string_view kFormPiece = u"거래처 코드 A-1024, 담당 김민수; 금액 12,500원 (2024-03-15)\n";
constexpr std::u16string_view kLookupPiece = u"株式會社 거래처 A-1024 ※ 금액 12,500원 ㈜ 서울\n";

// Repeats piece up to the longest text that still measures: 32,767 bytes in code page 949.
std::u16string fillBytes(std::u16string_view piece) {
    std::u16string text;
    int bytes = 0;
    for (std::size_t i = 0;; i = (i + 1) % piece.size()) {
        const int size = piece[i] < 0x80 ? 1 : 2;  // every character of the pieces is mapped
        if (bytes + size > 32767) break;
        text += piece[i];
        bytes += size;
    }
    return text;
}

// Repeats piece up to 32,766 characters, the most a measure accepts; with Korean in it the
// byte length passes 32,767 and the measure fails with the overflow error.
std::u16string fillCharacters(std::u16string_view piece) {
    std::u16string text;
    while (text.size() < 32766) text += piece;
    text.resize(32766);
    return text;
}

const std::u16string& formText() {
    static const std::u16string text = fillBytes(kFormPiece);
    return text;
}
const std::u16string& longFormText() {
    static const std::u16string text = fillCharacters(kFormPiece);
    return text;
}
const std::u16string& lookupText() {
    static const std::u16string text = fillBytes(kLookupPiece);
    return text;
}

using Text = const std::u16string& (*)();

void ReadCharacters(benchmark::State& state, Text text) {
    const std::u16string& s = text();
    for (auto _ : state) {
        std::uint32_t sum = 0;
        for (char16_t c : s) sum += c;
        benchmark::DoNotOptimize(sum);
    }
    state.SetItemsProcessed(state.iterations() * s.size());
}

// Times the measure; a text past the limit is timed up to and including its overflow error.
void ByteLength(benchmark::State& state, Text text) {
    const std::u16string& s = text();
    bool overflows = false;
    try {
        tamlor::ByteLength(s);  // also reads the code page's table before timing starts
    } catch (const tamlor::Error&) {
        overflows = true;
    }
    for (auto _ : state) {
        std::u16string_view view = s;
        benchmark::DoNotOptimize(view);
        try {
            benchmark::DoNotOptimize(tamlor::ByteLength(view));
        } catch (const tamlor::Error& error) {
            benchmark::DoNotOptimize(&error);
        }
    }
    state.SetItemsProcessed(state.iterations() * s.size());
    state.SetLabel(overflows ? std::to_string(s.size()) + " chars, overflow"
                             : std::to_string(s.size()) + " chars");
}

// Counts the bytes by converting the whole text, as a caller without the table would.
void ConvertWithIcu(benchmark::State& state, Text text) {
    const std::u16string& s = text();
    UErrorCode status = U_ZERO_ERROR;
    UConverter* converter = ucnv_open("windows-949", &status);
    if (U_FAILURE(status)) {
        state.SkipWithError(u_errorName(status));
        return;
    }
    ucnv_setFallback(converter, false);
    std::vector<char> bytes(2 * s.size() + 16);
    const auto toBytes = [&] {
        status = U_ZERO_ERROR;
        ucnv_resetFromUnicode(converter);
        return ucnv_fromUChars(converter, bytes.data(), static_cast<int32_t>(bytes.size()),
                               s.data(), static_cast<int32_t>(s.size()), &status);
    };
    const int32_t count = toBytes();
    bool agrees = U_SUCCESS(status);
    try {
        agrees = agrees && count == tamlor::ByteLength(s);
    } catch (const tamlor::Error&) {
        agrees = agrees && count > 32767;
    }
    if (!agrees) {
        state.SkipWithError("the conversion does not agree with ByteLength");
        ucnv_close(converter);
        return;
    }
    for (auto _ : state) benchmark::DoNotOptimize(toBytes());
    state.SetItemsProcessed(state.iterations() * s.size());
    state.SetLabel(std::to_string(count) + " bytes");
    ucnv_close(converter);
}

BENCHMARK_CAPTURE(ReadCharacters, Form, formText);
BENCHMARK_CAPTURE(ByteLength, Form, formText);
BENCHMARK_CAPTURE(ConvertWithIcu, Form, formText);
BENCHMARK_CAPTURE(ReadCharacters, LongForm, longFormText);
BENCHMARK_CAPTURE(ByteLength, LongForm, longFormText);
BENCHMARK_CAPTURE(ConvertWithIcu, LongForm, longFormText);
BENCHMARK_CAPTURE(ReadCharacters, Lookups, lookupText);
BENCHMARK_CAPTURE(ByteLength, Lookups, lookupText);
BENCHMARK_CAPTURE(ConvertWithIcu, Lookups, lookupText);

}  // namespace
