// The shared tables on Qt Quick: typing, paste, clipboard, undo, the byte budget and the
// read-only field, each row played twice, by real key and input-method events sent to a
// QQuickWindow and by the headless user; the field must show the row's result, on screen and to
// the control, and the host must hear what the headless host heard.
#include <gtest/gtest.h>

#include <QClipboard>
#include <QGuiApplication>

#include "QuickFormFixture.h"
#include "support/ByteBudgetRows.h"
#include "support/ClipboardTables.h"
#include "support/ControlFixture.h"
#include "support/EditTables.h"
#include "support/ReadOnlyRows.h"
#include "support/TypingRows.h"
#include "tamlor/value/DateSerial.h"

using namespace tamlor;
using namespace tamlor::testing;

namespace {

template <typename Row>
std::string rowName(const ::testing::TestParamInfo<Row>& info) {
    return info.param.name;
}

void setClipboard(const char* text) { QGuiApplication::clipboard()->setText(QString::fromStdU16String(u16(text))); }

// --- Typing -------------------------------------------------------------------------------------------

class QuickTyping : public ::testing::TestWithParam<TypingRow> {};

TEST_P(QuickTyping, TheFieldShowsWhatTheHeadlessRuntimeDoes) {
    const TypingRow& row = GetParam();

    Form headlessForm;
    headlessForm.host.setToday(2002, 4, 10);
    applySetup(headlessForm.control, row.setup);
    headlessForm.show(row.before);
    playKeys(headlessForm.box(), row.keys);

    QuickForm form;
    applySetup(form.field().control(), row.setup);
    form.focusField();
    form.show(row.before);
    form.keys(row.keys);

    EXPECT_EQ(form.state(), row.after);
    EXPECT_EQ(form.screen(), row.after);
    EXPECT_EQ(headlessForm.state(), row.after) << "the row does not hold on the headless runtime";
    EXPECT_EQ(withoutModifierKeys(form.events()), headlessForm.events());
    EXPECT_EQ(form.errors(), std::vector<std::string>{});
}

INSTANTIATE_TEST_SUITE_P(Text, QuickTyping, ::testing::ValuesIn(kTextRows), rowName<TypingRow>);
INSTANTIATE_TEST_SUITE_P(Numeric, QuickTyping, ::testing::ValuesIn(kNumericRows), rowName<TypingRow>);
INSTANTIATE_TEST_SUITE_P(Money, QuickTyping, ::testing::ValuesIn(kMoneyRows), rowName<TypingRow>);
INSTANTIATE_TEST_SUITE_P(Date, QuickTyping, ::testing::ValuesIn(kDateRows), rowName<TypingRow>);

// --- Paste, clipboard, undo -----------------------------------------------------------------------------

// Both runtimes, from the same start: the box focused, then shown as `before`.
struct BothRuntimes {
    Form headless;
    QuickForm quick;

    BothRuntimes(const Setup& setup, const char* before, const char* clipboard) {
        configure(headless, setup);
        headless.box().gainFocus();
        headless.show(before);
        headless.host.setClipboard(u16(clipboard));

        applySetup(quick.field().control(), setup);
        quick.focusField();
        quick.show(before);
        setClipboard(clipboard);
    }

    void play(const char* keys) {
        playKeys(headless.box(), keys);
        quick.keys(keys);
    }

    void expect(const char* after) {
        EXPECT_EQ(quick.state(), after);
        EXPECT_EQ(quick.screen(), after);
        EXPECT_EQ(headless.state(), after) << "the row does not hold on the headless runtime";
        EXPECT_EQ(withoutModifierKeys(quick.events()), headless.events());
        EXPECT_EQ(quick.errors(), std::vector<std::string>{});
    }
};

class QuickPasteTable : public ::testing::TestWithParam<PasteRow> {};

TEST_P(QuickPasteTable, CtrlVPastesAsOnTheHeadlessRuntime) {
    const PasteRow& row = GetParam();
    BothRuntimes both(row.setup, row.before, row.pasted);
    both.play("{C-V}");
    both.expect(row.after);
    EXPECT_EQ(keyPressCodes(both.quick.events()), row.keyPresses);
}

INSTANTIATE_TEST_SUITE_P(Numeric, QuickPasteTable, ::testing::ValuesIn(kNumericPasteRows), rowName<PasteRow>);
INSTANTIATE_TEST_SUITE_P(Money, QuickPasteTable, ::testing::ValuesIn(kMoneyPasteRows), rowName<PasteRow>);
INSTANTIATE_TEST_SUITE_P(Date, QuickPasteTable, ::testing::ValuesIn(kDatePasteRows), rowName<PasteRow>);
INSTANTIATE_TEST_SUITE_P(Text, QuickPasteTable, ::testing::ValuesIn(kTextPasteRows), rowName<PasteRow>);

class QuickClipboardTable : public ::testing::TestWithParam<ClipboardRow> {};

TEST_P(QuickClipboardTable, TheKeysDoWhatTheyDoOnTheHeadlessRuntime) {
    const ClipboardRow& row = GetParam();
    BothRuntimes both(row.setup, row.before, kOldClipboard);
    std::vector<int> heard, heardHeadless;
    QObject::connect(&both.quick.field(), &quick::TolvekField::keyPress, [&](quick::KeyPressEvent* event) {
        heard.push_back(event->keyAscii);
        if (row.hostCancels) event->keyAscii = 0;
    });
    both.headless.surface.onEvent(evKeyPress, [&](std::span<Variant> args) {
        heardHeadless.push_back(args[0].toInteger());
        if (row.hostCancels) args[0] = Variant::integer(0);
    });
    both.play(row.keys);
    if (row.hostCancels) {
        EXPECT_EQ(both.quick.state(), row.after);
        EXPECT_EQ(both.quick.screen(), row.after);
        EXPECT_EQ(both.headless.state(), row.after);
    } else {
        both.expect(row.after);
    }
    EXPECT_EQ(heard, row.keyPresses);
    EXPECT_EQ(heardHeadless, row.keyPresses);
    QString clipboard = QString::fromStdU16String(u16(row.clipboard));
    clipboard.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    EXPECT_EQ(QGuiApplication::clipboard()->text(), clipboard);
}

INSTANTIATE_TEST_SUITE_P(Text, QuickClipboardTable, ::testing::ValuesIn(kTextClipboardRows), rowName<ClipboardRow>);
INSTANTIATE_TEST_SUITE_P(Numeric, QuickClipboardTable, ::testing::ValuesIn(kNumericClipboardRows),
                         rowName<ClipboardRow>);
INSTANTIATE_TEST_SUITE_P(Money, QuickClipboardTable, ::testing::ValuesIn(kMoneyClipboardRows),
                         rowName<ClipboardRow>);
INSTANTIATE_TEST_SUITE_P(Date, QuickClipboardTable, ::testing::ValuesIn(kDateClipboardRows), rowName<ClipboardRow>);

class QuickUndoTable : public ::testing::TestWithParam<UndoRow> {};

TEST_P(QuickUndoTable, TheKeysUndoAndRedoAsOnTheHeadlessRuntime) {
    const UndoRow& row = GetParam();
    BothRuntimes both(row.setup, row.before, row.clipboard);
    both.play(row.keys);
    both.expect(row.after);
}

INSTANTIATE_TEST_SUITE_P(Sequences, QuickUndoTable, ::testing::ValuesIn(kUndoRows), rowName<UndoRow>);

// --- The byte budget --------------------------------------------------------------------------------------

class QuickBudgetTable : public ::testing::TestWithParam<BudgetRow> {};

TEST_P(QuickBudgetTable, TypingStaysWithinTheBudget) {
    const BudgetRow& row = GetParam();
    const CodePageScope codePage(row.codePage);

    Form headlessForm;
    prepareBudget(headlessForm, row);
    playKeys(headlessForm.box(), row.keys);

    QuickForm form;
    form.configure(row.style, row.mask);
    form.focusField();
    form.show(row.before);
    form.keys(row.typedEarlier);
    form.field().setMaxBytes(row.maxBytes);
    form.clearLog();
    form.keys(row.keys);

    EXPECT_EQ(form.state(), row.after);
    EXPECT_EQ(form.screen(), row.after);
    EXPECT_EQ(heardKeys(form.events()), row.heard);
    EXPECT_EQ(withoutModifierKeys(form.events()), headlessForm.events());
    EXPECT_EQ(form.errors(), std::vector<std::string>{});
}

INSTANTIATE_TEST_SUITE_P(Quick, QuickBudgetTable, ::testing::ValuesIn(kBudgetRows), rowName<BudgetRow>);

class QuickBudgetPaste : public ::testing::TestWithParam<BudgetPasteRow> {};

TEST_P(QuickBudgetPaste, KeepsTheLongestFrontThatFits) {
    const BudgetPasteRow& row = GetParam();
    const CodePageScope codePage(row.codePage);
    QuickForm form;
    form.configure(row.style);
    form.field().setMaxBytes(row.maxBytes);
    form.focusField();
    form.show(row.before);
    QGuiApplication::clipboard()->setText(QString::fromStdU16String(u16(row.pasted)));
    form.keys("{C-V}");

    EXPECT_EQ(form.state(), row.after);
    EXPECT_EQ(form.screen(), row.after);
    EXPECT_EQ(heardKeys(form.events()), "^V");
    EXPECT_EQ(form.errors(), std::vector<std::string>{});
}

INSTANTIATE_TEST_SUITE_P(Quick, QuickBudgetPaste, ::testing::ValuesIn(kBudgetPasteRows), rowName<BudgetPasteRow>);

// The input method at the budget's edge: a commit is typed like keys; a composition goes on only
// while the budget has room for a double-byte character, and is ended uncommitted otherwise.
struct ImeEvent {
    const char* commit;
    const char* preedit;
};

struct CompositionRow {
    const char* name;
    int16_t maxBytes;
    const char* before;
    std::vector<ImeEvent> events;
    const char* after;
    const char* composing;
    const char* heard;
};

void PrintTo(const CompositionRow& row, std::ostream* out) { *out << row.name; }

class QuickBudgetComposition : public ::testing::TestWithParam<CompositionRow> {};

TEST_P(QuickBudgetComposition, NeverShowsASyllableTheFieldWillNotKeep) {
    const CompositionRow& row = GetParam();
    QuickForm form;
    form.configure(esSingleLineText);
    form.field().setMaxBytes(row.maxBytes);
    form.focusField();
    form.show(row.before);

    for (const ImeEvent& event : row.events) form.commit(event.commit, event.preedit);

    EXPECT_EQ(form.state(), row.after);
    EXPECT_EQ(form.screen(), row.after);
    EXPECT_EQ(form.box().shownComposition().toStdString(), row.composing);
    EXPECT_EQ(heardKeys(form.events()), row.heard);
    EXPECT_EQ(form.errors(), std::vector<std::string>{});
}

const CompositionRow kCompositions[] = {
    {"ComposingWithRoomForASyllable", 6, "ab가|", {{"", "ㅎ"}, {"", "하"}}, "ab가|", "하", ""},
    {"TheSyllableCommittedIntoTheLastTwoBytes", 6, "ab가|", {{"", "ㅎ"}, {"", "한"}, {"한", ""}}, "ab가한|", "", "한"},
    {"NoCompositionWithOneByteLeft", 5, "ab가|", {{"", "ㅎ"}}, "ab가|", "", ""},
    {"ACommitThatFillsTheBudgetEndsTheNextComposition", 6, "ab가|", {{"한", "ㄱ"}}, "ab가한|", "", "한"},
    {"ACommitThatDoesNotFitIsRefused", 5, "ab가|", {{"한", ""}}, "ab가|", "", "✗"},
    {"NoBudgetComposesFreely", 0, "ab가|", {{"한", "ㄱ"}}, "ab가한|", "ㄱ", "한"},
};
INSTANTIATE_TEST_SUITE_P(Quick, QuickBudgetComposition, ::testing::ValuesIn(kCompositions), rowName<CompositionRow>);

// --- Read only ---------------------------------------------------------------------------------------------

class QuickReadOnlyTable : public ::testing::TestWithParam<ReadOnlyRow> {};

TEST_P(QuickReadOnlyTable, NoEditOfTheUsersChangesTheText) {
    const ReadOnlyRow& row = GetParam();
    QuickForm form;
    form.configure(row.setup.style, row.setup.mask, row.setup.decPlace);
    if (row.setup.style == esDate) form.field().setSeparator(QString::fromUtf8(row.setup.separator));
    form.field().setReadOnly(true);
    form.focusField();
    form.show(row.before);
    form.screen();  // the text shown is announced now, before the keys
    form.clearLog();
    QGuiApplication::clipboard()->setText(QString::fromUtf8(kReadOnlyClipboard));
    int changes = 0;
    QObject::connect(&form.field(), &quick::TolvekField::textChanged, [&] { ++changes; });

    form.keys(row.script);

    const std::string before = u8(parseCaretText(row.before).text);
    EXPECT_EQ(u8(form.box().Text()), before);
    form.renderFrame();
    EXPECT_EQ(u8(form.box().shownText()), before);
    EXPECT_EQ(keyPressCodes(form.events()), row.keyPresses);
    EXPECT_EQ(changes, 0);
    EXPECT_EQ(QGuiApplication::clipboard()->text().toStdString(), kReadOnlyClipboard) << "nothing was cut";
    EXPECT_EQ(form.errors(), std::vector<std::string>{});
}

INSTANTIATE_TEST_SUITE_P(EditPaths, QuickReadOnlyTable, ::testing::ValuesIn(kReadOnlyRows), rowName<ReadOnlyRow>);

}  // namespace
