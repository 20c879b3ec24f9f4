// The shared tables on Qt Quick: typing and the caret keys, paste, clipboard, undo, the byte
// budget and its input-method rows, full-width characters and the read-only field, each played
// by the table's player (support/TablePlayers.h) with real key and input-method events sent to a
// QQuickWindow, beside the headless user where the row says what the headless runtime does.
#include <gtest/gtest.h>

#include "QuickFormFixture.h"
#include "support/NavigationRows.h"
#include "support/TablePlayers.h"

using namespace tamlor;
using namespace tamlor::testing;

namespace {

// --- Typing -------------------------------------------------------------------------------------------

class QuickTyping : public ::testing::TestWithParam<TypingRow> {};

// The player is a template over the form, so the row holds all that is expected and this suite
// adds only the Qt Quick form. A row added to a shared table runs here without a change to this
// file.
TEST_P(QuickTyping, TheFieldShowsWhatTheHeadlessRuntimeDoes) { playTypingRow<QuickForm>(GetParam()); }

// The row's name becomes the last part of the test's name, so within one table the names have to
// be unique and made of characters GoogleTest accepts.
INSTANTIATE_TEST_SUITE_P(Text, QuickTyping, ::testing::ValuesIn(kTextRows), rowName<TypingRow>);
INSTANTIATE_TEST_SUITE_P(Numeric, QuickTyping, ::testing::ValuesIn(kNumericRows), rowName<TypingRow>);
INSTANTIATE_TEST_SUITE_P(Money, QuickTyping, ::testing::ValuesIn(kMoneyRows), rowName<TypingRow>);
INSTANTIATE_TEST_SUITE_P(Date, QuickTyping, ::testing::ValuesIn(kDateRows), rowName<TypingRow>);
// The caret keys need no suite of their own: their rows are TypingRows too and go through the same
// player.
INSTANTIATE_TEST_SUITE_P(CaretKeys, QuickTyping, ::testing::ValuesIn(kNavigationRows), rowName<TypingRow>);

// --- Paste, clipboard, undo -----------------------------------------------------------------------------

class QuickPasteTable : public ::testing::TestWithParam<PasteRow> {};

TEST_P(QuickPasteTable, CtrlVPastesAsOnTheHeadlessRuntime) { playPasteRow<QuickForm>(GetParam()); }

// A prefix has to be unique only within its suite, so Numeric, Money, Date and Text can be used
// again after QuickTyping.
INSTANTIATE_TEST_SUITE_P(Numeric, QuickPasteTable, ::testing::ValuesIn(kNumericPasteRows), rowName<PasteRow>);
INSTANTIATE_TEST_SUITE_P(Money, QuickPasteTable, ::testing::ValuesIn(kMoneyPasteRows), rowName<PasteRow>);
INSTANTIATE_TEST_SUITE_P(Date, QuickPasteTable, ::testing::ValuesIn(kDatePasteRows), rowName<PasteRow>);
INSTANTIATE_TEST_SUITE_P(Text, QuickPasteTable, ::testing::ValuesIn(kTextPasteRows), rowName<PasteRow>);

// Each kind of row has its own fixture class, because a fixture's parameter type is fixed and each
// player takes its own row type.
class QuickClipboardTable : public ::testing::TestWithParam<ClipboardRow> {};

TEST_P(QuickClipboardTable, TheKeysDoWhatTheyDoOnTheHeadlessRuntime) { playClipboardRow<QuickForm>(GetParam()); }

INSTANTIATE_TEST_SUITE_P(Text, QuickClipboardTable, ::testing::ValuesIn(kTextClipboardRows), rowName<ClipboardRow>);
INSTANTIATE_TEST_SUITE_P(Numeric, QuickClipboardTable, ::testing::ValuesIn(kNumericClipboardRows),
                         rowName<ClipboardRow>);
INSTANTIATE_TEST_SUITE_P(Money, QuickClipboardTable, ::testing::ValuesIn(kMoneyClipboardRows),
                         rowName<ClipboardRow>);
INSTANTIATE_TEST_SUITE_P(Date, QuickClipboardTable, ::testing::ValuesIn(kDateClipboardRows), rowName<ClipboardRow>);

class QuickUndoTable : public ::testing::TestWithParam<UndoRow> {};

TEST_P(QuickUndoTable, TheKeysUndoAndRedoAsOnTheHeadlessRuntime) { playUndoRow<QuickForm>(GetParam()); }

INSTANTIATE_TEST_SUITE_P(Sequences, QuickUndoTable, ::testing::ValuesIn(kUndoRows), rowName<UndoRow>);

// --- The byte budget --------------------------------------------------------------------------------------

class QuickBudgetTable : public ::testing::TestWithParam<BudgetRow> {};

// A refused character leaves the text alone but is still heard, as a KeyPress of 0. With a budget
// of 5, "abc" and the keys d, e, f give "abcde", and the row expects "de✗".
TEST_P(QuickBudgetTable, TypingStaysWithinTheBudget) { playBudgetRow<QuickForm>(GetParam()); }

// Rows that name no code page count in 949, where a syllable takes two bytes; the Japanese rows
// name 932, so the same text can fit in one row and be refused in another.
INSTANTIATE_TEST_SUITE_P(Quick, QuickBudgetTable, ::testing::ValuesIn(kBudgetRows), rowName<BudgetRow>);

class QuickBudgetPaste : public ::testing::TestWithParam<BudgetPasteRow> {};

// The cut never splits a character. With a budget of 5, pasting "d가나" after "abc" takes the d for
// 4 bytes; 가 needs two and one is left, so the text ends as "abcd". When nothing at all fits, a
// selection stays as it was.
TEST_P(QuickBudgetPaste, KeepsTheLongestFrontThatFits) { playBudgetPasteRow<QuickForm>(GetParam()); }

INSTANTIATE_TEST_SUITE_P(Quick, QuickBudgetPaste, ::testing::ValuesIn(kBudgetPasteRows), rowName<BudgetPasteRow>);

class QuickBudgetComposition : public ::testing::TestWithParam<CompositionRow> {};

// Room is judged with the selection taken as freed: "ab[가]" fills its budget of 4, yet a
// composition may start, since replacing 가 gives two bytes back. At "ab가" with a budget of 5 one
// byte is left, and the composition is ended without a commit.
TEST_P(QuickBudgetComposition, NeverShowsASyllableTheFieldWillNotKeep) { playCompositionRow<QuickForm>(GetParam()); }

INSTANTIATE_TEST_SUITE_P(Quick, QuickBudgetComposition, ::testing::ValuesIn(kCompositionRows),
                         rowName<CompositionRow>);

// --- Full-width characters ----------------------------------------------------------------------------------

class QuickFullWidthTable : public ::testing::TestWithParam<FullWidthRow> {};

TEST_P(QuickFullWidthTable, IsTakenAsTheAsciiCharacter) { playFullWidthRow<QuickForm>(GetParam()); }

INSTANTIATE_TEST_SUITE_P(Quick, QuickFullWidthTable, ::testing::ValuesIn(kFullWidthRows), rowName<FullWidthRow>);

// --- Read only ---------------------------------------------------------------------------------------------

class QuickReadOnlyTable : public ::testing::TestWithParam<ReadOnlyRow> {};

TEST_P(QuickReadOnlyTable, NoEditOfTheUsersChangesTheText) { playReadOnlyRow<QuickForm>(GetParam()); }

INSTANTIATE_TEST_SUITE_P(EditPaths, QuickReadOnlyTable, ::testing::ValuesIn(kReadOnlyRows), rowName<ReadOnlyRow>);

}  // namespace
