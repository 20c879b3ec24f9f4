// The browser build's stand-ins for ICU, natively, against ICU itself: the generated code-page
// tables for every UTF-16 code unit, and the UTF-8 transcoding of the variants.
#include <gtest/gtest.h>

#include <unicode/ucnv.h>
#include <unicode/ustring.h>

#include <memory>
#include <string>

#include "GeneratedCodePages.h"
#include "tamlor/value/CodePageTable.h"
#include "tamlor/value/Error.h"
#include "tamlor/value/Utf8.h"

using namespace tamlor;

namespace {

// --- Code pages -----------------------------------------------------------------------------------

struct ConverterCloser {
    // unique_ptr calls this only for a pointer that is not null, so a failed open closes nothing.
    void operator()(UConverter* converter) const { ucnv_close(converter); }
};

// ICU's converter as the native build opens it.
std::unique_ptr<UConverter, ConverterCloser> nativeConverter(int codePage) {
    UErrorCode status = U_ZERO_ERROR;
    std::unique_ptr<UConverter, ConverterCloser> converter(
        ucnv_open(("windows-" + std::to_string(codePage)).c_str(), &status));
    EXPECT_TRUE(U_SUCCESS(status)) << u_errorName(status);
    ucnv_setFallback(converter.get(), false);
    // With the stop callback a character the code page lacks ends in an error instead of a
    // substitute byte. nativeByteCount relies on this to tell "cannot write" from "writes one
    // byte".
    ucnv_setFromUCallBack(converter.get(), UCNV_FROM_U_CALLBACK_STOP, nullptr, nullptr, nullptr, &status);
    return converter;
}

// Bytes ICU writes for one code unit without best-fit mappings; 0 when it cannot write it.
int nativeByteCount(UConverter* converter, char16_t unit) {
    char bytes[8];
    UErrorCode status = U_ZERO_ERROR;
    ucnv_setFallback(converter, false);
    // Starts from the initial state, so the count depends on this unit alone and not on a
    // surrogate seen before it.
    ucnv_resetFromUnicode(converter);
    const int32_t written = ucnv_fromUChars(converter, bytes, sizeof bytes, &unit, 1, &status);
    // A warning still counts as success in ICU; only a real error gives 0.
    return U_SUCCESS(status) ? written : 0;
}

// Serves both the checks of the list and the instantiation below, so a newly generated page is
// tested without naming it here.
std::vector<int> generatedNumbers() {
    std::vector<int> numbers;
    for (const GeneratedCodePage& page : generatedCodePages()) numbers.push_back(page.codePage);
    return numbers;
}

TEST(GeneratedCodePages, CarryTheKoreanCodePageAndTheOtherAnsiCodePages) {
    const std::vector<int> numbers = generatedNumbers();
    for (int codePage : {949, 932, 936, 950, 874, 1252})
        EXPECT_NE(std::find(numbers.begin(), numbers.end(), codePage), numbers.end()) << codePage;
    // Checks the order only: is_sorted accepts two equal neighbours.
    EXPECT_TRUE(std::is_sorted(numbers.begin(), numbers.end()));
}

// The parameter is the code page's number.
class GeneratedCodePage : public ::testing::TestWithParam<int> {};

// Both the count and what the code page writes leave best fits out (NUL counting two).
TEST_P(GeneratedCodePage, CountsAndWritesEveryCodeUnitAsTheConverterDoes) {
    const int codePage = GetParam();
    auto converter = nativeConverter(codePage);
    // An ASSERT, so a missing page ends the test here, before its table is read.
    ASSERT_NE(findGeneratedCodePage(codePage), nullptr);
    const std::unique_ptr<CodePageTable> table = readCodePageTable(codePage);
    EXPECT_EQ(table->codePage, codePage);
    int mismatches = 0;
    for (unsigned unit = 0; unit < 0x10000; ++unit) {
        const char16_t c = char16_t(unit);
        const int exact = nativeByteCount(converter.get(), c);
        // ICU's count decides except for NUL, which the table counts as two and as written. A
        // count of 1 gives false and true, a count of 2 gives true for both, and a count of 0
        // gives false for both.
        const bool countsTwo = c == 0 || exact == 2;
        const bool writes = c == 0 || exact > 0;
        // The counter rises only when a flag differs. The first five are described and the rest
        // only counted, so a badly wrong table does not flood the log.
        if ((table->twoAt(c) != countsTwo || table->writesAt(c) != writes) && ++mismatches <= 5)
            ADD_FAILURE() << "U+" << std::hex << unit << ": the converter writes " << exact << " bytes"
;
    }
    EXPECT_EQ(mismatches, 0);
}

TEST_P(GeneratedCodePage, TakesTheLookupFreeRangesWhereTheyHold) {
    const std::unique_ptr<CodePageTable> table = readCodePageTable(GetParam());
    EXPECT_EQ(table->oneCount, kAsciiCount);  // ASCII is one byte in every ANSI code page
    // twoCount must be set exactly when the whole Hangul range counts two, so the shortcut agrees
    // with the table's own entries. The next check ties it to code page 949 alone.
    EXPECT_EQ(table->twoCount != 0, table->rangeCounts(kHangulFirst, kHangulCount, true));
    EXPECT_EQ(table->twoCount != 0, GetParam() == 949);
}

// Names the tests by number, as in CodePage949; gtest allows only letters, digits and underscores
// there.
INSTANTIATE_TEST_SUITE_P(CodePages, GeneratedCodePage, ::testing::ValuesIn(generatedNumbers()),
                         [](const auto& info) { return "CodePage" + std::to_string(info.param); });

TEST(GeneratedCodePages, AnUnknownNumberIsRefusedAndNamed) {
    // Zero, a negative number, a number in the usual range and UTF-8's own 65001 must all be
    // refused.
    for (int codePage : {0, -949, 1234, 65001}) {
        try {
            readCodePageTable(codePage);
            // Reached only when the call returns without throwing.
            ADD_FAILURE() << codePage << ": no error";
        } catch (const Error& error) {
            EXPECT_EQ(error.kind(), ErrorKind::InvalidArgument);
            EXPECT_NE(std::string(error.what()).find("code page " + std::to_string(codePage)), std::string::npos);
        }
    }
}

// --- UTF-8 ----------------------------------------------------------------------------------------

std::u16string icuFromUtf8(std::string_view text) {
    // One unit per byte is enough: four bytes become at most two units, and a broken sequence
    // gives no more replacement characters than it has bytes.
    std::u16string out(text.size(), u'\0');
    int32_t length = 0;
    UErrorCode status = U_ZERO_ERROR;
    u_strFromUTF8WithSub(out.data(), int32_t(out.size()), &length, text.data(), int32_t(text.size()), 0xFFFD,
                         nullptr, &status);
    // A failed conversion gives an empty string, which then shows up as a mismatch for input that
    // should give text.
    out.resize(U_SUCCESS(status) ? size_t(length) : 0);
    return out;
}

std::string icuToUtf8(std::u16string_view text) {
    // Three bytes per unit is the most needed: a surrogate pair takes four for two units, and the
    // replacement character for a lone surrogate takes three.
    std::string out(text.size() * 3, '\0');
    int32_t length = 0;
    UErrorCode status = U_ZERO_ERROR;
    u_strToUTF8WithSub(out.data(), int32_t(out.size()), &length, text.data(), int32_t(text.size()), 0xFFFD,
                       nullptr, &status);
    out.resize(U_SUCCESS(status) ? size_t(length) : 0);
    return out;
}

struct Utf8Row {
    const char* name;
    // A std::string and not a char pointer, so that a row can hold a NUL. Such a row must give its
    // length, as AsciiWithNul does with 3.
    std::string bytes;
};

// The names become test names, so they must be unique and free of spaces and punctuation.
const Utf8Row kUtf8Rows[] = {
    {"Empty", ""},
    {"AsciiWithNul", std::string("a\0b", 3)},
    {"Hangul", "\xea\xb0\x80\xed\x9e\xa3"},
    {"FourByteEmoji", "\xf0\x9f\x98\x80"},
    {"LoneTrailByte", "a\x80z"},
    {"OverlongTwoBytes", "\xc0\xaf"},
    {"OverlongThreeBytes", "\xe0\x80\xaf"},
    {"EncodedSurrogate", "\xed\xa0\x80"},
    {"PastTheLastCodePoint", "\xf4\x90\x80\x80"},
    {"TruncatedThreeBytes", "\xe2\x82"},
    {"TruncatedFourBytesThenAscii", "\xf0\x9f\x98x"},
    {"LeadF5", "\xf5\x80"},
    {"LeadFF", "\xff"},
    {"TwoLeadsInARow", "\xe2\xe2\x82\xac"},
};

class Utf8Transcoding : public ::testing::TestWithParam<Utf8Row> {};

TEST_P(Utf8Transcoding, GivesWhatIcuGives) {
    EXPECT_EQ(fromUtf8(GetParam().bytes), icuFromUtf8(GetParam().bytes));
}

INSTANTIATE_TEST_SUITE_P(Rows, Utf8Transcoding, ::testing::ValuesIn(kUtf8Rows),
                         [](const auto& info) { return std::string(info.param.name); });

// Every sequence of up to three bytes, each with an ASCII letter behind it so that a sequence
// broken at its end shows where decoding starts again.
TEST(Utf8Transcoding, EveryShortByteSequenceGivesWhatIcuGives) {
    int mismatches = 0;
    std::string bytes;
    // Reads bytes by reference, so each loop sets bytes first and then calls it.
    const auto check = [&] {
        if (fromUtf8(bytes) != icuFromUtf8(bytes) && ++mismatches <= 5) {
            std::string shown;
            // Prints the bytes as decimal numbers, since a broken sequence may not be printable.
            for (unsigned char b : bytes) shown += std::to_string(b) + " ";
            ADD_FAILURE() << shown;
        }
    };
    for (unsigned a = 0; a < 256; ++a) {
        bytes = {char(a), 'x'};
        check();
        // Second bytes below 0x80 are left out, because the letter x above already stands for an
        // ASCII byte after the lead.
        for (unsigned b = 0x80; b < 256; ++b) {
            bytes = {char(a), char(b), 'x'};
            check();
            // Only leads from 0xE0 up can take a third byte; for lower ones the sequence is
            // already over.
            if (a < 0xE0) continue;
            // Starts one below 0x80, the first continuation byte, to include the ASCII value at
            // the border.
            for (unsigned c = 0x7F; c < 256; ++c) {
                bytes = {char(a), char(b), char(c), 'x'};
                check();
            }
        }
    }
    EXPECT_EQ(mismatches, 0);
}

TEST(Utf8Transcoding, EveryCodeUnitAndSurrogateCombinationGivesWhatIcuGives) {
    int mismatches = 0;
    for (unsigned unit = 0; unit < 0x10000; ++unit) {
        // The letter behind the unit shows that a lone surrogate is replaced without swallowing
        // what follows.
        const std::u16string text{char16_t(unit), u'a'};
        if (toUtf8(text) != icuToUtf8(text) && ++mismatches <= 5) ADD_FAILURE() << "U+" << std::hex << unit;
    }
    // The first and last lead and the first and last trail surrogate, in either order or before a
    // letter: 20 combinations, of which the four with a lead before a trail are valid pairs.
    for (char16_t first : {u'\xD800', u'\xDBFF', u'\xDC00', u'\xDFFF'})
        for (char16_t second : {u'\xD800', u'\xDBFF', u'\xDC00', u'\xDFFF', u'a'}) {
            const std::u16string text{first, second};
            // These failures are reported one by one and do not add to mismatches.
            EXPECT_EQ(toUtf8(text), icuToUtf8(text)) << int(first) << " " << int(second);
        }
    EXPECT_EQ(mismatches, 0);
}

}  // namespace
