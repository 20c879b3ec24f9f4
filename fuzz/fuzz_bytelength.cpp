// The byte-length fuzzer: ByteLength and the code-page setting against a reference built on
// ICU's converters, over random UTF-16 (lone surrogates, pairs, long runs) and random code page
// numbers. The reference asks the converter about each code unit on its own, as the measure
// defines it: two for NUL and for what the code page writes with two bytes, one for the rest.
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include <unicode/ucnv.h>

#include "fuzz/FuzzInput.h"
#include "tamlor/common/Global.h"
#include "tamlor/value/Error.h"

namespace {

using namespace tamlor;
using tamlor::fuzz::FuzzInput;

struct Closer {
    void operator()(UConverter* converter) const { ucnv_close(converter); }
};
using Converter = std::unique_ptr<UConverter, Closer>;

// The code pages hosts choose, and numbers next to them that are none.
constexpr int kCodePages[] = {949, 932, 936, 950, 874, 1250, 1251, 1252, 1253, 1254,
                              1255, 1256, 1257, 1258, 437, 850, 866, 65001, 1200, 54936,
                              0, -949, 1234, 20949, 51949, 10003};

// A converter for a code page the measure accepts (single- or double-byte), or null.
UConverter* referenceFor(int codePage) {
    static std::map<int, Converter> converters;
    if (auto found = converters.find(codePage); found != converters.end()) return found->second.get();
    Converter converter;
    if (codePage > 0) {
        UErrorCode status = U_ZERO_ERROR;
        converter.reset(ucnv_open(("windows-" + std::to_string(codePage)).c_str(), &status));
        if (U_FAILURE(status) || !converter || ucnv_getMinCharSize(converter.get()) != 1 ||
            ucnv_getMaxCharSize(converter.get()) > 2) {
            converter.reset();
        } else {
            ucnv_setFallback(converter.get(), false);
            ucnv_setFromUCallBack(converter.get(), UCNV_FROM_U_CALLBACK_STOP, nullptr, nullptr, nullptr, &status);
        }
    }
    return converters.emplace(codePage, std::move(converter)).first->second.get();
}

int convertedBytes(UConverter* converter, char16_t c) {
    if (c == 0) return 2;
    char bytes[8];
    UErrorCode status = U_ZERO_ERROR;
    ucnv_resetFromUnicode(converter);
    const int32_t written = ucnv_fromUChars(converter, bytes, sizeof bytes, &c, 1, &status);
    return U_SUCCESS(status) && written == 2 ? 2 : 1;
}

// The converter's answers, kept per code page as they are asked for.
int unitBytes(int codePage, UConverter* converter, char16_t c) {
    static std::map<int, std::vector<int8_t>> answers;
    std::vector<int8_t>& known = answers[codePage];
    if (known.empty()) known.assign(65536, 0);
    if (known[c] == 0) known[c] = int8_t(convertedBytes(converter, c));
    return known[c];
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::span<const uint8_t> input(data, size);
    FuzzInput in(input);
    static int current = 949;
    for (int step = 0; step < 8 && !in.empty(); ++step) {
        if (in.oneIn(3)) {
            const int wanted = in.oneIn(4) ? int(int16_t(in.u16())) : kCodePages[in.byte() % std::size(kCodePages)];
            const bool known = referenceFor(wanted) != nullptr;
            try {
                SetAnsiCodePage(wanted);
                if (!known) fuzz::reportFinding("bytelength", "code page " + std::to_string(wanted) + " was taken", input);
                current = wanted;
            } catch (const Error& error) {
                if (known || error.kind() != ErrorKind::InvalidArgument) {
                    fuzz::reportFinding("bytelength", "code page " + std::to_string(wanted) + ": " + error.what(), input);
                }
            }
            if (AnsiCodePage() != current) fuzz::reportFinding("bytelength", "the code page in force changed", input);
            continue;
        }
        const std::u16string text = in.text(12, 40000);
        UConverter* reference = referenceFor(current);
        std::size_t expected = 0;
        for (const char16_t c : text) expected += unitBytes(current, reference, c);
        const bool overflows = text.size() >= 32767 || expected > 32767;
        try {
            const int16_t measured = ByteLength(text);
            if (overflows || std::size_t(measured) != expected) {
                fuzz::reportFinding("bytelength",
                                    "code page " + std::to_string(current) + ", " + std::to_string(text.size()) +
                                        " code units: measured " + std::to_string(measured) + ", expected " +
                                        (overflows ? std::string("the overflow error") : std::to_string(expected)),
                                    input);
            }
        } catch (const Error& error) {
            if (!overflows || error.kind() != ErrorKind::Overflow) {
                fuzz::reportFinding("bytelength", "code page " + std::to_string(current) + ": " + error.what(), input);
            }
        }
    }
    return 0;
}
