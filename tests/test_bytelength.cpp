#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <thread>
#include <vector>

#include <unicode/ucnv.h>

#include "tamlor/common/Global.h"
#include "tamlor/value/Error.h"

namespace tamlor {
namespace {

std::u16string repeat(std::u16string_view piece, std::size_t times) {
    std::u16string text;
    text.reserve(piece.size() * times);
    for (std::size_t i = 0; i < times; ++i) text += piece;
    return text;
}

// Every test starts and ends in the Korean code page, whatever it chose in between.
class ByteLengthTest : public ::testing::Test {
protected:
    void SetUp() override { SetAnsiCodePage(949); }
    // Runs after a failed assertion too, so a test that chose another page cannot hand it on to
    // the next one.
    void TearDown() override { SetAnsiCodePage(949); }
};

struct MeasureCase {
    const char* name;
    int codePage;
    // Carries its own length, which the rows with a NUL inside need: a literal passed as a bare
    // pointer would end at the first NUL.
    std::u16string text;
    int expected;
};

// A unit counts two when the page has a two-byte code of its own for it, and NUL counts two as
// well; the rest count one, even those the page cannot write. So a, NUL, b is 1 + 2 + 1 = 4.
// LookupAtBlockEdges puts wide characters at indexes 31 and 63: 62 + 2 + 31 + 2 + 1 = 98.
// FullBytesInSyllables reaches the largest result, 16,383 * 2 + 1 = 32,767.
const MeasureCase kMeasureCases[] = {
    {"Empty", 949, u"", 0},
    {"Ascii", 949, u"abc", 3},
    {"TwoSyllables", 949, u"한글", 4},
    {"LetterThenSyllable", 949, u"a가", 3},
    {"NulCountsTwo", 949, std::u16string(u"a\0b", 3), 4},
    {"OnlyNul", 949, std::u16string(1, u'\0'), 2},
    {"ThaiLetterCannotBeWritten", 949, u"\u0E01", 1},
    {"LastSyllable", 949, u"힣", 2},
    {"ExtendedSyllable", 949, u"갂", 2},
    {"CompatibilityJamo", 949, u"ㄱㅏ", 4},
    {"Hanja", 949, u"漢字", 4},
    {"EuroSign", 949, u"€", 2},
    {"FullwidthWon", 949, u"￦", 2},
    {"UserDefinedArea", 949, u"\uE000", 2},
    {"BackslashIsOneByte", 949, u"\\", 1},
    {"CentHasOnlyABestFit", 949, u"¢", 1},
    {"ConjoiningJamoCannotBeWritten", 949, u"\u1100\u1161", 2},
    {"LoneLeadSurrogate", 949, u"a\xD800", 2},
    {"LoneTrailSurrogate", 949, std::u16string(1, char16_t(0xDC00)), 1},
    {"SurrogatePairCountsOnePerUnit", 949, u"😀", 2},
    {"LongestAscii", 949, repeat(u"a", 32766), 32766},
    {"FullBytesInSyllables", 949, repeat(u"가", 16383) + u"a", 32767},
    {"MixedKoreanAndAscii", 949, repeat(u"금액 12,500원; ", 100), 1500},
    {"LookupAtBlockEdges", 949, repeat(u"가", 31) + u"€" + repeat(u"a", 31) + u"一" + u"b", 98},
    {"LookupInTail", 949, repeat(u"a", 64) + u"ㄱ", 66},
    {"SingleByteCountsCharacters", 1252, u"abc한글€é", 7},
    {"SingleByteNulCountsTwo", 1252, std::u16string(u"a\0", 2), 3},
    {"ThaiCodePageThaiLetter", 874, u"\u0E01\u0E02", 2},
    {"JapaneseKana", 932, u"カナ", 4},
    {"JapaneseHalfwidthKana", 932, u"ｶﾅ", 2},
    {"JapaneseHasNoHangul", 932, u"a가", 2},
    {"JapaneseFullwidthTilde", 932, u"～", 2},
    {"SimplifiedChinese", 936, u"中文", 4},
    {"SimplifiedChineseEuroIsOneByte", 936, u"€", 1},
    {"TraditionalChinese", 950, u"中文a", 5},
};

// GoogleTest finds this by argument-dependent lookup and names the row with it in messages;
// otherwise it would dump the row as raw bytes.
void PrintTo(const MeasureCase& row, std::ostream* os) { *os << row.name; }

class ByteLengthMeasure : public ByteLengthTest,
                          public ::testing::WithParamInterface<MeasureCase> {};

TEST_P(ByteLengthMeasure, GivesBytesOfTheCodePage) {
    const MeasureCase& row = GetParam();
    SetAnsiCodePage(row.codePage);
    EXPECT_EQ(ByteLength(row.text), row.expected);
}

INSTANTIATE_TEST_SUITE_P(Rows, ByteLengthMeasure, ::testing::ValuesIn(kMeasureCases),
                         [](const auto& info) { return std::string(info.param.name); });

// What a column in the code page can store as it was typed: a character of its own, not one it
// writes only by a best fit.
struct WritesCase {
    const char* name;
    int codePage;
    char16_t unit;
    bool written;
};

const WritesCase kWritesCases[] = {
    {"AsciiLetter", 949, u'a', true},
    {"Syllable", 949, u'한', true},
    {"Hanja", 949, u'漢', true},
    {"FullwidthDigit", 949, u'１', true},
    {"Nul", 949, u'\0', true},
    {"CentOnlyByABestFit", 949, u'¢', false},
    {"AccentedLetterOnlyByABestFit", 949, u'é', false},
    {"DegreeSignOfItsOwn", 949, u'°', true},
    {"ThaiLetter", 949, u'\u0E01', false},
    {"ConjoiningJamoOnlyByABestFit", 949, u'\u1161', false},
    {"LeadSurrogate", 949, char16_t(0xD83D), false},
    {"TrailSurrogate", 949, char16_t(0xDE00), false},
    {"JapaneseHasNoHangul", 932, u'가', false},
    {"JapaneseKana", 932, u'か', true},
    {"JapaneseYenOnlyByABestFit", 932, u'¥', false},
    {"ThaiCodePageThaiLetter", 874, u'\u0E01', true},
    {"SingleByteHasNoSyllable", 1252, u'가', false},
};

void PrintTo(const WritesCase& row, std::ostream* os) { *os << row.name; }

class CodePageWritesUnit : public ByteLengthTest, public ::testing::WithParamInterface<WritesCase> {};

TEST_P(CodePageWritesUnit, TellsWhatAColumnCanStore) {
    const WritesCase& row = GetParam();
    SetAnsiCodePage(row.codePage);
    EXPECT_EQ(CodePageWrites(row.unit), row.written);
}

INSTANTIATE_TEST_SUITE_P(Rows, CodePageWritesUnit, ::testing::ValuesIn(kWritesCases),
                         [](const auto& info) { return std::string(info.param.name); });

struct OverflowCase {
    const char* name;
    std::u16string text;
};

// Two limits apply. 32,767 characters are too many whatever they are, although as ASCII they would
// come to just 32,767 bytes. A shorter text fails once its bytes pass 32,767: 16,384 syllables or
// NULs make 32,768, and so do 16,383 syllables with two letters.
const OverflowCase kOverflowCases[] = {
    {"TooManyAsciiCharacters", repeat(u"a", 32767)},
    {"TooManyNuls", std::u16string(32767, u'\0')},
    {"TooManyCharactersOfAnyKind", repeat(u"\u0E01", 40000)},
    {"SyllablesPastTheLimit", repeat(u"가", 16384)},
    {"OneByteTooMany", repeat(u"가", 16383) + u"ab"},
    {"NulsPastTheLimit", std::u16string(16384, u'\0')},
};

void PrintTo(const OverflowCase& row, std::ostream* os) { *os << row.name; }

class ByteLengthOverflow : public ByteLengthTest,
                           public ::testing::WithParamInterface<OverflowCase> {};

TEST_P(ByteLengthOverflow, FailsWithOverflow) {
    try {
        // FAIL leaves the test by returning, not by throwing, so the handler below sees nothing
        // but what ByteLength raises.
        ByteLength(GetParam().text);
        FAIL() << "no error";
    } catch (const Error& error) {
        EXPECT_EQ(error.kind(), ErrorKind::Overflow);
        EXPECT_EQ(error.number(), 6);
    }
}

INSTANTIATE_TEST_SUITE_P(Rows, ByteLengthOverflow, ::testing::ValuesIn(kOverflowCases),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(ByteLengthTest, KoreanIsTheDefaultCodePage) { EXPECT_EQ(AnsiCodePage(), 949); }

TEST_F(ByteLengthTest, ChoosingACodePageIsReported) {
    SetAnsiCodePage(932);
    EXPECT_EQ(AnsiCodePage(), 932);
}

struct RefusedCodePage {
    const char* name;
    int codePage;
};

const RefusedCodePage kRefusedCodePages[] = {
    {"Unknown", 1234},
    {"Zero", 0},
    {"Negative", -949},
    {"Utf8", 65001},
    {"Utf16", 1200},
};

void PrintTo(const RefusedCodePage& row, std::ostream* os) { *os << row.name; }

class ByteLengthRefusedCodePage : public ByteLengthTest,
                                  public ::testing::WithParamInterface<RefusedCodePage> {};

TEST_P(ByteLengthRefusedCodePage, NamesItAndKeepsTheCurrentOne) {
    const int codePage = GetParam().codePage;
    // Starts from Japanese and not from the fixture's Korean, so that keeping the current page can
    // be told from falling back to Korean.
    SetAnsiCodePage(932);
    try {
        SetAnsiCodePage(codePage);
        FAIL() << "no error";
    } catch (const Error& error) {
        EXPECT_EQ(error.kind(), ErrorKind::InvalidArgument);
        EXPECT_NE(std::string(error.what()).find("code page " + std::to_string(codePage)),
                  std::string::npos)
            << error.what();
    }
    EXPECT_EQ(AnsiCodePage(), 932);
    // The kept page must still measure, not just be reported: カ is two bytes and a is one.
    EXPECT_EQ(ByteLength(u"カa"), 3);
}

INSTANTIATE_TEST_SUITE_P(Rows, ByteLengthRefusedCodePage, ::testing::ValuesIn(kRefusedCodePages),
                         [](const auto& info) { return std::string(info.param.name); });

// The measure of every code unit, alone and in long runs (which take the lookup-free scan),
// agrees with what the converter writes for it without best-fit mappings.
class ByteLengthAgreesWithConverter : public ByteLengthTest,
                                      public ::testing::WithParamInterface<int> {};

TEST_P(ByteLengthAgreesWithConverter, ForEveryCodeUnit) {
    const int codePage = GetParam();
    SetAnsiCodePage(codePage);
    UErrorCode status = U_ZERO_ERROR;
    UConverter* converter = ucnv_open(("windows-" + std::to_string(codePage)).c_str(), &status);
    ASSERT_TRUE(U_SUCCESS(status));
    // With fallbacks off, a unit that has no more than a best fit ends in an error, which counts
    // as one byte below.
    ucnv_setFallback(converter, false);
    // Stopping turns an unwritable unit into an error. The default callback would write a
    // substitution character, whose length would be taken for the unit's own.
    ucnv_setFromUCallBack(converter, UCNV_FROM_U_CALLBACK_STOP, nullptr, nullptr, nullptr, &status);

    std::u16string run;
    int runExpected = 0;
    int mismatches = 0;
    for (unsigned unit = 0; unit < 0x10000; ++unit) {
        const char16_t c = static_cast<char16_t>(unit);
        char bytes[8];
        // ICU functions return at once when handed a failed status, so one unwritable unit would
        // otherwise fail all that follow.
        status = U_ZERO_ERROR;
        ucnv_resetFromUnicode(converter);
        const int written = ucnv_fromUChars(converter, bytes, sizeof bytes, &c, 1, &status);
        // NUL is set apart because the converter writes it as one byte while ByteLength counts
        // two.
        const int expected = c == 0 || (U_SUCCESS(status) && written == 2) ? 2 : 1;
        // Mismatches after the fifth are counted but not reported, which keeps the output readable
        // when a whole range is wrong.
        if (ByteLength(std::u16string_view(&c, 1)) != expected && ++mismatches <= 5)
            ADD_FAILURE() << "U+" << std::hex << unit << " expected " << expected;
        run += c;
        runExpected += expected;
        // 16,000 units come to at most 32,000 bytes, below both limits of ByteLength. The last
        // unit closes the remaining run of 1,536.
        if (run.size() == 16000 || unit == 0xFFFF) {
            EXPECT_EQ(ByteLength(run), runExpected) << "run ending at U+" << std::hex << unit;
            run.clear();
            runExpected = 0;
        }
    }
    ucnv_close(converter);
}

INSTANTIATE_TEST_SUITE_P(CodePages, ByteLengthAgreesWithConverter,
                         ::testing::Values(949, 932, 936, 950, 1252, 874),
                         [](const auto& info) { return "CodePage" + std::to_string(info.param); });

TEST_F(ByteLengthTest, TwoThreadsReadingACodePageForTheFirstTimeAgree) {
    const std::u16string text = u"中文" + repeat(u"台北 abc ", 200);
    std::vector<int> results(8, -1);
    std::vector<std::thread> threads;
    // The threads write to different elements, and the elements are read after the joins, so the
    // results need no lock. The -1 they start with is no possible measure.
    for (int& result : results)
        threads.emplace_back([&result, &text] {
            SetAnsiCodePage(950);
            result = ByteLength(text);
        });
    for (std::thread& thread : threads) thread.join();
    // 中文 gives 4 bytes and one repeat gives 4 + 1 + 3 + 1 = 9, so the sum is 1,804.
    for (int result : results) EXPECT_EQ(result, 4 + 200 * 9);
}

}  // namespace
}  // namespace tamlor
