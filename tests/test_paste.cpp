// Paste on the headless runtime: the clipboard through Ctrl+V, Shift+Insert and the context
// menu. The tables are shared with the Qt widget's run (support/EditTables.h).
#include <gtest/gtest.h>

#include <functional>

#include "support/ControlFixture.h"
#include "support/EditTables.h"
#include "tamlor/control/TextRoutines.h"

using namespace tamlor;
using namespace tamlor::testing;
using MenuEntry = tamlor::headless::HeadlessTextBox::MenuEntry;

namespace {

using Events = std::vector<std::string>;

void prepare(Form& form, const Setup& setup, const char* before, const char* clipboard) {
    configure(form, setup);
    form.box().gainFocus();
    form.show(before);
    form.host.setClipboard(u16(clipboard));
}

class PasteTable : public ::testing::TestWithParam<PasteRow> {};

TEST_P(PasteTable, PasteGivesTextCaretAndKeyPresses) {
    const PasteRow& row = GetParam();
    Form form;
    prepare(form, row.setup, row.before, row.pasted);

    form.box().type(22);

    EXPECT_EQ(form.state(), row.after);
    EXPECT_EQ(keyPressCodes(form.events()), row.keyPresses);
    EXPECT_EQ(form.host.clipboard(), u16(row.pasted)) << "a paste leaves the clipboard as it was";
}

INSTANTIATE_TEST_SUITE_P(Numeric, PasteTable, ::testing::ValuesIn(kNumericPasteRows), rowName<PasteRow>);
INSTANTIATE_TEST_SUITE_P(Money, PasteTable, ::testing::ValuesIn(kMoneyPasteRows), rowName<PasteRow>);
INSTANTIATE_TEST_SUITE_P(Date, PasteTable, ::testing::ValuesIn(kDatePasteRows), rowName<PasteRow>);
INSTANTIATE_TEST_SUITE_P(Text, PasteTable, ::testing::ValuesIn(kTextPasteRows), rowName<PasteRow>);

// In the locked styles a paste is the characters typed in turn. The one exception: a typed blank
// is the space bar, whose release blanks a place, and a pasted blank is skipped; so the blanks
// are left out of the typing here. A line break is typed as Enter.
class PasteLikeTyping : public ::testing::TestWithParam<PasteRow> {};

TEST_P(PasteLikeTyping, PastingGivesWhatTypingTheCharactersGives) {
    const PasteRow& row = GetParam();
    Form pasted;
    prepare(pasted, row.setup, row.before, row.pasted);
    pasted.box().type(22);

    Form typed;
    prepare(typed, row.setup, row.before, "");
    for (char16_t c : u16(row.pasted)) {
        if (c != u' ' && c != u'\n') typed.box().type(c);
    }

    EXPECT_EQ(pasted.state(), typed.state());
}

INSTANTIATE_TEST_SUITE_P(Numeric, PasteLikeTyping, ::testing::ValuesIn(kNumericPasteRows), rowName<PasteRow>);
INSTANTIATE_TEST_SUITE_P(Money, PasteLikeTyping, ::testing::ValuesIn(kMoneyPasteRows), rowName<PasteRow>);
INSTANTIATE_TEST_SUITE_P(Date, PasteLikeTyping, ::testing::ValuesIn(kDatePasteRows), rowName<PasteRow>);

// --- The host's say -------------------------------------------------------------------------------

struct StyleRow {
    const char* name;
    Setup setup;
    const char* before;
};

void PrintTo(const StyleRow& row, std::ostream* out) { *out << row.name; }

const StyleRow kEveryStyle[] = {
    {"SingleLine", Setup::SingleLine, "a|b"},
    {"MultiLine", Setup::MultiLine, "a|b"},
    {"Numeric", Setup::NumericMask, "|␣␣␣-␣␣␣␣"},
    {"Money", Setup::Money2, "[0.00]"},
    {"Date", Setup::DateSlash, "|␣␣␣␣/␣␣/␣␣"},
};

class PasteCancelled : public ::testing::TestWithParam<StyleRow> {};

TEST_P(PasteCancelled, ZeroForThePasteKeyCancelsIt) {
    Form form;
    prepare(form, GetParam().setup, GetParam().before, "2016");
    form.surface.onEvent(evKeyPress, [](std::span<Variant> args) {
        if (args[0].toInteger() == 22) args[0] = Variant::integer(0);
    });

    form.box().type(22);
    form.box().chooseFromMenu(MenuEntry::Paste);

    EXPECT_EQ(form.state(), GetParam().before);
    // The log shows the code as the host left it.
    EXPECT_EQ(form.events(), (Events{"KeyDown(86,2)", "KeyPress(0)", "KeyUp(86,2)", "KeyPress(0)"}));
    EXPECT_FALSE(form.box().menuEntryEnabled(MenuEntry::Undo));
}

// The paste key is a command, not a character: another code the host leaves lets it go on.
TEST_P(PasteCancelled, AnotherCodeForThePasteKeyPastes) {
    Form changed, plain;
    prepare(changed, GetParam().setup, GetParam().before, "2016");
    prepare(plain, GetParam().setup, GetParam().before, "2016");
    changed.surface.onEvent(evKeyPress, [](std::span<Variant> args) {
        if (args[0].toInteger() == 22) args[0] = Variant::integer('x');
    });

    changed.box().type(22);
    plain.box().type(22);

    EXPECT_NE(plain.state(), GetParam().before);
    EXPECT_EQ(changed.state(), plain.state());
}

INSTANTIATE_TEST_SUITE_P(Styles, PasteCancelled, ::testing::ValuesIn(kEveryStyle), rowName<StyleRow>);

// --- The ways to paste ------------------------------------------------------------------------------

TEST(Paste, ShiftInsertAndTheMenuPasteAsCtrlVDoes) {
    Form form;
    prepare(form, Setup::NumericMask, "|␣␣␣-␣␣␣␣", "12");
    form.box().press(headless::vk::Insert, headless::kShiftMask);
    ASSERT_TRUE(form.box().menuEntryEnabled(MenuEntry::Paste));
    form.box().chooseFromMenu(MenuEntry::Paste);

    EXPECT_EQ(form.state(), "121-2|␣␣␣");
    EXPECT_EQ(form.events(), (Events{"KeyDown(45,1)", "KeyPress(22)", "Change", "KeyPress(49)", "Change",
                                     "KeyPress(50)", "KeyUp(45,1)", "KeyPress(22)", "Change", "KeyPress(49)",
                                     "Change", "Change", "KeyPress(50)"}));
}

TEST(Paste, TheMenuOffersPasteOnlyWithTextOnTheClipboard) {
    Form form;
    prepare(form, Setup::Money2, "[0.00]", "");
    EXPECT_FALSE(form.box().menuEntryEnabled(MenuEntry::Paste));
    form.host.setClipboard(u"5");
    EXPECT_TRUE(form.box().menuEntryEnabled(MenuEntry::Paste));
}

// The text pasted is the clipboard's at the command, as on Qt: a host that rewrites the
// clipboard in the paste key's KeyPress (to clean a copied amount, say) changes a later paste.
TEST(Paste, AHostThatRewritesTheClipboardInKeyPressPastesTheTextOfTheCommand) {
    const std::function<void(headless::HeadlessTextBox&)> ways[] = {
        [](headless::HeadlessTextBox& box) { box.type(22); },
        [](headless::HeadlessTextBox& box) { box.press(headless::vk::Insert, headless::kShiftMask); },
        [](headless::HeadlessTextBox& box) { box.chooseFromMenu(MenuEntry::Paste); },
    };
    for (const auto& paste : ways) {
        Form form;
        prepare(form, Setup::SingleLine, "|", "12,000");
        form.surface.onEvent(evKeyPress, [&](std::span<Variant> args) {
            if (args[0].toInteger() == 22) form.host.setClipboard(u"12000");
        });
        paste(form.box());
        EXPECT_EQ(form.state(), "12,000|");
        EXPECT_EQ(form.host.clipboard(), u"12000");
    }
}

TEST(Paste, TextStylePasteIsOneChangeBeforeTheKeyUp) {
    Form form;
    prepare(form, Setup::MultiLine, "a|b", "x\ny");
    form.box().type(22);
    EXPECT_EQ(form.events(), (Events{"KeyDown(86,2)", "KeyPress(22)", "Change", "KeyUp(86,2)"}));
}

// The box's MaxLength limits what the user puts in: a pasted text is cut to the room left, and
// never inside a line break or a surrogate pair.
struct FitRow {
    const char* name;
    int32_t maxLength;
    const char* before;
    const char* pasted;
    const char* after;
};

void PrintTo(const FitRow& row, std::ostream* out) { *out << row.name; }

const FitRow kFitRows[] = {
    {"CutToTheRoomLeft", 5, "ab|", "cdefg", "abcde|"},
    {"TheSelectionMakesRoom", 5, "a[bcd]e", "xyz", "axyz|e"},
    {"NoRoomPastesNothing", 3, "abc|", "d", "abc|"},
    {"ALineBreakIsNotSplit", 5, "abc|", "d\r\ne", "abcd|"},
    {"ASurrogatePairIsNotSplit", 4, "ab|", "x😀", "abx|"},
    {"FitsWhole", 6, "ab|", "x\r\ny", "abx\r\ny|"},
};

class PasteFit : public ::testing::TestWithParam<FitRow> {};

TEST_P(PasteFit, TheBoxsMaxLengthCutsThePaste) {
    const FitRow& row = GetParam();
    Form form;
    prepare(form, Setup::MultiLine, row.before, row.pasted);
    form.box().setMaxLength(row.maxLength);
    form.box().type(22);
    EXPECT_EQ(form.state(), row.after);
}

INSTANTIATE_TEST_SUITE_P(MaxLength, PasteFit, ::testing::ValuesIn(kFitRows), rowName<FitRow>);

// --- The 16-bit limit -----------------------------------------------------------------------------

// A paste keeps what fits in the 32,767 characters that the text routines take, as typing stops
// there: no paste leaves a text that the field's own reads and reformatting cannot take.
struct LimitRow {
    const char* name;
    Setup setup;
    std::u16string before;
    std::u16string pasted;
    size_t length;  // of the text afterwards
    size_t caret = std::u16string::npos;  // where the paste goes; npos: the end
};

void PrintTo(const LimitRow& row, std::ostream* out) { *out << row.name; }

const std::u16string kFortyThousandDigits(40000, u'7');
// 24,576 digits with their 8,191 commas are 32,767 characters: the longest whole amount. With
// ".00" behind them, 24,573 digits and 8,190 commas are the most.
constexpr size_t kLongestMoneyWithoutDecimals = 32767;
constexpr size_t kLongestMoneyWithTwoDecimals = 24573 + 8190 + 3;

const LimitRow kLimitRows[] = {
    {"NumericWithoutMask", Setup::NumericNoMask, u"", kFortyThousandDigits, 32767},
    {"NumericWithoutMaskBehindAText", Setup::NumericNoMask, std::u16string(30000, u'1'), kFortyThousandDigits,
     32767},
    {"MoneyWithoutDecimals", Setup::Money0, u"0", std::u16string(32000, u'7'), kLongestMoneyWithoutDecimals},
    {"MoneyWithTwoDecimals", Setup::Money2, u"0.00", std::u16string(32000, u'7'), kLongestMoneyWithTwoDecimals, 1},
    {"MoneyNegativeGroupedAmount", Setup::Money0, u"0", u"-1,234,567" + std::u16string(30000, u'9'), 32767},
    {"SingleLineText", Setup::SingleLine, u"ab", std::u16string(40000, u'x'), 32767},
    {"MultiLineCutNotInsideALineBreak", Setup::MultiLine, std::u16string(32765, u'a'), u"b\r\nc", 32766},
};

class PasteAtTheLimit : public ::testing::TestWithParam<LimitRow> {};

TEST_P(PasteAtTheLimit, KeepsWhatFits) {
    const LimitRow& row = GetParam();
    Form form;
    configure(form, row.setup);
    form.box().gainFocus();
    form.box().setText(row.before);
    form.box().setSelStart(int32_t(std::min(row.caret, row.before.size())));
    form.host.setClipboard(row.pasted);

    EXPECT_NO_THROW(form.box().type(22));

    EXPECT_EQ(form.box().Text().size(), row.length);
    // The field takes its own text: its reads and the focus loss's final form work.
    EXPECT_NO_THROW(form.control.Text());
    EXPECT_EQ(form.control.GetLength(true), int32_t(row.length));
    EXPECT_NO_THROW(form.box().loseFocus());
    EXPECT_LE(form.box().Text().size(), 32767u);
}

INSTANTIATE_TEST_SUITE_P(Rows, PasteAtTheLimit, ::testing::ValuesIn(kLimitRows), rowName<LimitRow>);

// A money paste is typed at once where typing would only insert digits: the result is the same
// as typing each character, on amounts long enough to tell (and the host hears each KeyPress).
struct LongPasteRow {
    const char* name;
    const char* before;
    std::u16string pasted;
};

void PrintTo(const LongPasteRow& row, std::ostream* out) { *out << row.name; }

std::u16string repeated(std::u16string_view piece, size_t times) {
    std::u16string text;
    for (size_t i = 0; i < times; ++i) text += piece;
    return text;
}

const LongPasteRow kLongMoneyPastes[] = {
    {"DigitsOverTheSelection", "[0.00]", repeated(u"1234567890", 100)},
    {"GroupedAmountWithDecimals", "[0.00]", u"1" + repeated(u",234", 300) + u".567"},
    {"MinusesAndLettersAmongTheDigits", "[0.00]", repeated(u"12-a b,", 150)},
    {"IntoTheMiddle", "1,2|34.00", repeated(u"98", 400)},
    {"BehindTheMinus", "-|1,234.00", repeated(u"5", 500)},
    {"PointsAndDecimalsBetweenRuns", "[0.00]", repeated(u"123.4", 50) + repeated(u"\r\n9", 20)},
    {"FullWidthAndOtherScripts", "[0.00]", repeated(u"1\uFF12\u3000가3", 80)},
    {"IntoTheDecimals", "1,234.|00", repeated(u"5.6-7x8\uFF19.", 120)},
    {"AtTheStart", "|1,234.00", repeated(u"4-", 200)},
    {"OverASelection", "1,2[34.0]0", repeated(u"5a-", 100)},
    {"ControlCharactersAmongTheDigits", "1|.00", repeated(u"7\t8\x02\x04" "9", 150)},
    {"AtTheStartOfANegativeAmount", "|-1,234.00", repeated(u"43", 200)},
    {"BehindTheLastDecimal", "1,234.00|", repeated(u"98.", 150) + u"\b7"},
    // Over a text the host wrote through SelText, line breaks among the decimals.
    {"OverAHostsLineBreakAmongTheDecimals", "2.a\r\nb0|0", u"1,234.56"},
    {"OverLineBreaksBehindThePoint", "7.|\r\n\r\n1", repeated(u"98", 3) + u".5"},
};

class LongMoneyPaste : public ::testing::TestWithParam<LongPasteRow> {};

TEST_P(LongMoneyPaste, GivesWhatTypingTheCharactersGives) {
    const LongPasteRow& row = GetParam();
    Form pasted;
    prepare(pasted, Setup::Money2, row.before, "");
    pasted.host.setClipboard(row.pasted);
    pasted.box().type(22);

    Form typed;
    prepare(typed, Setup::Money2, row.before, "");
    const std::u16string lineBreaksAsEnter = [&] {
        std::u16string text;
        for (size_t i = 0; i < row.pasted.size(); ++i) {
            text += isLineBreakAt(row.pasted, i) ? u'\r' : row.pasted[i];
            if (isLineBreakAt(row.pasted, i)) ++i;
        }
        return text;
    }();
    for (char16_t c : lineBreaksAsEnter) {
        if (c != u' ') typed.box().type(c);
    }

    EXPECT_EQ(pasted.state(), typed.state());
    // KeyPress of the paste key, then one for each character, in order (a full-width digit as
    // the digit it stands for).
    std::vector<int> codes{22};
    for (char16_t c : lineBreaksAsEnter) codes.push_back(int16_t(asciiOfFullWidth(c)));
    EXPECT_EQ(keyPressCodes(pasted.events()), codes);
}

INSTANTIATE_TEST_SUITE_P(Rows, LongMoneyPaste, ::testing::ValuesIn(kLongMoneyPastes), rowName<LongPasteRow>);

// --- Cut and copy -------------------------------------------------------------------------------------

TEST(Clipboard, CutAndCopyFillTheClipboardAndAPasteElsewhereTakesIt) {
    Form from, to;
    configure(from, Setup::SingleLine);
    configure(to, Setup::NumericMask);
    from.show("tel [010-1234]");
    from.box().type(3);  // Ctrl+C
    EXPECT_EQ(from.host.clipboard(), u"010-1234");
    from.box().type(24);  // Ctrl+X
    EXPECT_EQ(from.state(), "tel␣|");

    to.show("|␣␣␣-␣␣␣␣");
    to.host.setClipboard(from.host.clipboard());
    to.box().type(22);
    EXPECT_EQ(to.state(), "010-1234|");
}

TEST(Clipboard, TheHostCancelsACutWithZero) {
    Form form;
    configure(form, Setup::SingleLine);
    form.show("a[bc]");
    form.surface.onEvent(evKeyPress, [](std::span<Variant> args) { args[0] = Variant::integer(0); });
    form.box().type(24);
    form.box().chooseFromMenu(MenuEntry::Cut);
    EXPECT_EQ(form.state(), "a[bc]");
    EXPECT_EQ(form.host.clipboard(), u"");
}

}  // namespace
