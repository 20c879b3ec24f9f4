// The byte budget of the text styles: what the user types never makes the text larger than the
// budget in bytes of the code page, while what code writes is never cut.
#include <gtest/gtest.h>

#include <random>
#include <span>
#include <string>
#include <vector>

#include "tamlor/control/ByteBudget.h"
#include "tamlor/value/Error.h"
#include "support/ByteBudgetRows.h"
#include "support/ControlFixture.h"

using namespace tamlor;
using namespace tamlor::testing;

namespace {

void setBudget(Form& form, int32_t style, int16_t maxBytes) {
    form.control.setEditStyle(style);
    form.control.setMaxBytes(maxBytes);
    form.clearLog();
}

class BudgetTable : public ::testing::TestWithParam<BudgetRow> {};

TEST_P(BudgetTable, TypingStaysWithinTheBudget) {
    const BudgetRow& row = GetParam();
    const CodePageScope codePage(row.codePage);
    Form form;
    prepareBudget(form, row);

    playKeys(form.box(), row.keys);

    EXPECT_EQ(form.state(), row.after);
    EXPECT_EQ(heardKeys(form.events()), row.heard);
}

INSTANTIATE_TEST_SUITE_P(Headless, BudgetTable, ::testing::ValuesIn(kBudgetRows), rowName<BudgetRow>);

class BudgetPaste : public ::testing::TestWithParam<BudgetPasteRow> {};

TEST_P(BudgetPaste, KeepsTheLongestFrontThatFits) {
    const BudgetPasteRow& row = GetParam();
    const CodePageScope codePage(row.codePage);
    Form form;
    setBudget(form, row.style, row.maxBytes);
    form.show(row.before);
    form.host.setClipboard(u16(row.pasted));

    playKeys(form.box(), "{C-V}");

    EXPECT_EQ(form.state(), row.after);
    EXPECT_EQ(heardKeys(form.events()), "^V");
}

INSTANTIATE_TEST_SUITE_P(Headless, BudgetPaste, ::testing::ValuesIn(kBudgetPasteRows), rowName<BudgetPasteRow>);

TEST(BudgetPaste, TheOtherStylesIgnoreTheBudget) {
    Form form;
    configure(form, Setup::NumericMask);
    form.control.setMaxBytes(1);
    form.show("|␣␣␣-␣␣␣␣");
    form.host.setClipboard(u"1234");
    form.box().type(22);
    EXPECT_EQ(form.state(), "123-4|␣␣␣");
}

TEST(BudgetPaste, TheMenusPasteIsCutToo) {
    Form form;
    setBudget(form, esSingleLineText, 4);
    form.show("가|");
    form.host.setClipboard(u"나다");
    form.box().chooseFromMenu(headless::HeadlessTextBox::MenuEntry::Paste);
    EXPECT_EQ(form.state(), "가나|");
}

// A lone half of a surrogate pair is nothing a column can store, wherever it comes from.
TEST(MaxBytes, ALoneSurrogateIsRefused) {
    Form form;
    setBudget(form, esSingleLineText, 10);
    form.show("|");
    form.box().type(char16_t(0xDE00));
    form.box().type(char16_t(0xD83D));
    form.box().type(u'a');
    EXPECT_EQ(form.state(), "a|");
    EXPECT_EQ(heardKeys(form.events()), "✗✗a");
}

// What code writes is the host's value: it is not filtered, and GetLength counts each character
// the code page cannot write as one byte, its default character.
TEST(MaxBytes, GetLengthCountsWhatTheCodePageCannotWriteAsOneByte) {
    Form form;
    setBudget(form, esSingleLineText, 4);
    form.control.setText(u"a😀ก가");
    EXPECT_EQ(form.state(), "|a😀ก가");
    EXPECT_EQ(form.control.GetLength(), 6);
}

// --- The host's say over a key ------------------------------------------------------------------

struct HostRow {
    const char* name;
    const char* before;
    char16_t key;
    int hostCode;  // what the host's KeyPress handler leaves in KeyAscii
    const char* after;
    const char* heard;  // what the handler received
};

void PrintTo(const HostRow& row, std::ostream* out) { *out << row.name; }

class BudgetHostKeyAscii : public ::testing::TestWithParam<HostRow> {};

// With a budget of 4 bytes: a character that the host puts in place of the typed one is held to
// the budget as well.
TEST_P(BudgetHostKeyAscii, IsHeldToTheBudgetToo) {
    const HostRow& row = GetParam();
    Form form;
    setBudget(form, esSingleLineText, 4);
    form.show(row.before);
    std::vector<std::string> received;
    form.surface.onEvent(evKeyPress, [&](std::span<Variant> args) {
        received.push_back("KeyPress(" + std::to_string(args[0].toInteger()) + ")");
        args[0] = Variant::integer(int16_t(row.hostCode));
    });

    form.box().type(row.key);

    EXPECT_EQ(form.state(), row.after);
    EXPECT_EQ(heardKeys(received), row.heard);
}

const HostRow kHostRows[] = {
    {"ALetterTurnedIntoASyllableThatFits", "ab|", u'x', u'가', "ab가|", "x"},
    {"ALetterTurnedIntoASyllableThatDoesNot", "abc|", u'x', u'가', "abc|", "x"},
    // The host hears 0 for the refused syllable and may still type a letter that fits.
    {"ARefusedSyllableTurnedIntoALetter", "abc|", u'가', 'x', "abcx|", "✗"},
};
INSTANTIATE_TEST_SUITE_P(Budget, BudgetHostKeyAscii, ::testing::ValuesIn(kHostRows), rowName<HostRow>);

// The host's KeyPress handler may write the text itself; the character is then measured against
// what the handler left.
TEST(BudgetHostKeyAscii, ATextWrittenByTheHostInKeyPressIsWhatTheCharacterMustFit) {
    Form form;
    setBudget(form, esSingleLineText, 4);
    form.show("ab|");
    form.surface.onEvent(evKeyPress, [&](std::span<Variant>) { form.control.setText(u"abcd"); });
    form.box().type(u'x');
    EXPECT_EQ(form.state(), "|abcd");
}

// --- Any edit of the user's --------------------------------------------------------------------

// A long run of the user's keys, drawn from a fixed seed: typing, Enter, backspace, Delete, the
// arrows with and without Shift, select-all, paste, undo and redo, in both text styles. After
// every key the text is within the budget, as it was at the start.
TEST(BudgetSession, NoKeyOfTheUsersTakesTheTextPastTheBudget) {
    std::mt19937 random(20261223);
    const std::u16string characters = u"a가漢ｶ ";
    const std::u16string clipboards[] = {u"abc", u"가나다라", u"x\r\ny", u"😀😀", u"漢a\r\n가"};
    for (int session = 0; session < 40; ++session) {
        Form form;
        const int16_t budget = int16_t(1 + random() % 12);
        setBudget(form, session % 2 ? esMultiLineText : esSingleLineText, budget);
        for (int key = 0; key < 60; ++key) {
            switch (random() % 9) {
            case 0: form.box().type(characters[random() % characters.size()]); break;
            case 1: form.box().type(13); break;
            case 2: form.box().type(8); break;
            case 3: form.box().press(headless::vk::Delete); break;
            case 4: form.box().press(headless::vk::Left, random() % 2 ? headless::kShiftMask : 0); break;
            case 5: form.box().type(1); break;  // Ctrl+A
            case 6:
                form.host.setClipboard(clipboards[random() % std::size(clipboards)]);
                form.box().type(22);
                break;
            case 7: form.box().type(26); break;  // Ctrl+Z
            case 8: form.box().type(25); break;  // Ctrl+Y
            }
            ASSERT_LE(byteCount(form.box().Text()), size_t(budget))
                << "session " << session << ", key " << key << ": " << form.state();
        }
    }
}

// --- The setting ----------------------------------------------------------------------------------

TEST(MaxBytes, IsNoBudgetUntilWrittenAndRefusesANegativeValue) {
    Form form;
    EXPECT_EQ(form.control.MaxBytes(), 0);
    form.control.setMaxBytes(40);
    EXPECT_EQ(errorKindOf([&] { form.control.setMaxBytes(-1); }), ErrorKind::InvalidPropertyValue);
    EXPECT_EQ(form.control.MaxBytes(), 40);
    form.control.setMaxBytes(32767);
    EXPECT_EQ(form.control.MaxBytes(), 32767);
}

// The value is the host's: what code writes is never cut, and GetLength tells the host its size.
TEST(MaxBytes, WritesByCodeAreNotCut) {
    Form form;
    setBudget(form, esSingleLineText, 4);
    form.control.setText(u"가나다라");
    EXPECT_EQ(form.control.Text(), u"가나다라");
    EXPECT_EQ(form.control.GetLength(), 8);
    form.control.setSelStart(4);
    form.control.setSelText(u"마바");
    EXPECT_EQ(form.control.Text(), u"가나다라마바");
    EXPECT_EQ(form.control.GetLength(), 12);
}

// A step is put back under the code page in force at the undo: ° is one byte of the Western code
// page but two of the Korean one. A refused step is not offered, and waits until it fits again.
TEST(MaxBytes, UndoCountsInTheCodePageOfTheMomentItReplays) {
    using MenuEntry = headless::HeadlessTextBox::MenuEntry;
    const CodePageScope western(1252);
    Form form;
    setBudget(form, esSingleLineText, 3);
    form.show("|");
    playKeys(form.box(), "°°°{BS}");
    ASSERT_EQ(form.state(), "°°|");
    {
        const CodePageScope korean(949);
        EXPECT_FALSE(form.box().menuEntryEnabled(MenuEntry::Undo));
        form.box().type(26);
        EXPECT_EQ(form.state(), "°°|");
        EXPECT_EQ(form.control.GetLength(), 4);
    }
    EXPECT_TRUE(form.box().menuEntryEnabled(MenuEntry::Undo));
    form.box().type(26);
    EXPECT_EQ(form.state(), "°°°|");
    // A budget written by code forgets the steps: nothing is undone past it.
    form.control.setMaxBytes(2);
    playKeys(form.box(), "{C-Z}{C-Z}{C-Z}{C-Y}{C-Y}");
    EXPECT_EQ(form.state(), "°°°|");
    EXPECT_FALSE(form.box().menuEntryEnabled(MenuEntry::Undo));
    EXPECT_FALSE(form.box().menuEntryEnabled(MenuEntry::Redo));
}

// A text of 32,767 characters or more is past what ByteLength measures; the budget still
// measures it and refuses the character instead of failing.
TEST(MaxBytes, ATextTooLongForByteLengthRefusesTheCharacter) {
    Form form;
    setBudget(form, esMultiLineText, 32767);
    form.show(std::string(40000, 'a') + "|");
    form.box().type(u'b');
    EXPECT_EQ(form.box().Text().size(), 40000u);
    EXPECT_EQ(heardKeys(form.events()), "✗");
}

TEST(MaxBytes, TheLastByteOfTheLargestBudgetCanBeTyped) {
    Form form;
    setBudget(form, esMultiLineText, 32767);
    form.show(std::string(32766, 'a') + "|");
    form.box().type(u'b');
    form.box().type(u'c');
    EXPECT_EQ(form.box().Text().size(), 32767u);
    EXPECT_EQ(heardKeys(form.events()), "b✗");
}

// --- The cut of a pasted text ----------------------------------------------------------------------

struct CutRow {
    const char* name;
    int16_t budget;
    const char* text;  // caret notation: the pasted text goes in place of the selection
    const char* pasted;
    const char* kept;  // the front of `pasted` that fits
    int codePage = 949;
};

void PrintTo(const CutRow& row, std::ostream* out) { *out << row.name; }

class BudgetCut : public ::testing::TestWithParam<CutRow> {};

TEST_P(BudgetCut, KeepsTheLongestFrontThatFits) {
    const CutRow& row = GetParam();
    const CodePageScope codePage(row.codePage);
    const CaretText text = parseCaretText(row.text);
    const std::u16string pasted = u16(row.pasted);
    const ByteBudget budget(row.budget);
    const std::u16string_view kept =
        budget.frontThatFits(text.text, size_t(text.selStart), size_t(text.selLength), pasted);
    EXPECT_EQ(u8(kept), row.kept);
    EXPECT_TRUE(budget.fits(text.text, size_t(text.selStart), size_t(text.selLength), kept));
}

const CutRow kCuts[] = {
    {"AllFits", 10, "ab|", "cde", "cde"},
    {"CutAtTheLastWholeLetter", 5, "ab|", "cdefg", "cde"},
    {"CutBeforeASyllableWithOneByteLeft", 4, "ab|", "c가나", "c"},
    {"CutAfterTheLastWholeSyllable", 6, "ab|", "가나다", "가나"},
    {"ASelectionFreesItsBytes", 6, "a[가나]b", "다라마", "다라"},
    {"ALineBreakIsNeverSplit", 4, "ab|", "c\r\nd", "c"},
    {"ALineBreakThatFitsWhole", 4, "a|", "b\r\nc", "b\r\n"},
    {"ASurrogatePairIsNeverSplit", 4, "ab|", "c😀", "c"},
    {"ASurrogatePairThatFitsWhole", 5, "ab|", "c😀d", "c😀"},
    {"NothingFits", 2, "ab|", "c", ""},
    {"ATextOverItsBudgetTakesNothing", 2, "abc|", "d", ""},
    {"NoBudgetTakesEverything", 0, "abc|", "가나다", "가나다"},
    {"TheJapaneseCodePageCountsKanaTwo", 5, "a|", "かなa", "かな", 932},
};
INSTANTIATE_TEST_SUITE_P(Budget, BudgetCut, ::testing::ValuesIn(kCuts), rowName<CutRow>);

TEST(ByteCount, MeasuresTextsPastWhatByteLengthMeasures) {
    EXPECT_EQ(byteCount(u""), 0u);
    EXPECT_EQ(byteCount(std::u16string(40000, u'a')), 40000u);
    EXPECT_EQ(byteCount(std::u16string(20000, u'가')), 40000u);
    EXPECT_EQ(byteCount(u"a\r\n가"), 5u);
}

}  // namespace
