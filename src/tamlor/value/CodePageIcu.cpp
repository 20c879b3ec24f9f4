// The native build's code pages: ICU's converters for the Windows ANSI code pages.
#include "tamlor/value/CodePageTable.h"

#include <string>

#include <unicode/ucnv.h>

#include "tamlor/value/Error.h"

namespace tamlor {

namespace {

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

}  // namespace

std::unique_ptr<CodePageTable> readCodePageTable(int codePage) {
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
    // Best fits are left out of both: a column stores another character for them (é as "e"), so
    // they count as the default character and are not written as themselves.
    table->findRanges();
    return table;
}

}  // namespace tamlor
