// Typing into the real widget. Every row is played twice: by real Qt key events on the widget and
// by the headless user on the headless runtime. The widget must show the row's result, on screen
// and to the control, and the host must hear exactly what the headless host heard.
#include <gtest/gtest.h>

#include <QApplication>
#include <QClipboard>
#include <QKeyEvent>
#include <QTest>

#include "QtFormFixture.h"
#include "tamlor/runtime/headless/HeadlessTextBox.h"
#include "tamlor/value/DateSerial.h"
#include "support/ControlFixture.h"
#include "support/NavigationRows.h"
#include "support/TablePlayers.h"
#include "support/TypingRows.h"

using namespace tamlor;
using namespace tamlor::testing;

namespace {

class QtTyping : public ::testing::TestWithParam<TypingRow> {};

// The player is a template over the form, so the rows are run here with real widgets and no
// expectation is written a second time.
TEST_P(QtTyping, TheWidgetShowsWhatTheHeadlessRuntimeDoes) { playTypingRow<QtForm>(GetParam()); }

// Each table gets its own prefix, so the same row name in two tables still makes two distinct test
// names.
INSTANTIATE_TEST_SUITE_P(Text, QtTyping, ::testing::ValuesIn(kTextRows), rowName<TypingRow>);
INSTANTIATE_TEST_SUITE_P(Numeric, QtTyping, ::testing::ValuesIn(kNumericRows), rowName<TypingRow>);
INSTANTIATE_TEST_SUITE_P(Money, QtTyping, ::testing::ValuesIn(kMoneyRows), rowName<TypingRow>);
INSTANTIATE_TEST_SUITE_P(Date, QtTyping, ::testing::ValuesIn(kDateRows), rowName<TypingRow>);
INSTANTIATE_TEST_SUITE_P(CaretKeys, QtTyping, ::testing::ValuesIn(kNavigationRows), rowName<TypingRow>);

// --- Key codes ------------------------------------------------------------------------------------

struct KeyCodeRow {
    const char* name;
    const char* keys;
    // The complete list in order, compared as a whole: an extra event fails the row just as a
    // missing one does.
    std::vector<std::string> events;
};

void PrintTo(const KeyCodeRow& row, std::ostream* out) { *out << row.name; }

// KeyDown and KeyUp carry the key, KeyPress the character: q is key 81 but character 113. The
// character is a signed 16-bit number, so the syllable U+AC00, 44032, is heard as 44032 - 65536 =
// -21504. Each row starts with an empty box, which is why Backspace and Delete raise no Change.
const KeyCodeRow kKeyCodes[] = {
    // Qt's key for "." is 46, the virtual-key code of Delete: the host must hear 190.
    {"PeriodIs190NotDelete", ".", {"KeyDown(190,0)", "KeyPress(46)", "Change", "KeyUp(190,0)"}},
    {"DeleteIs46", "{Del}", {"KeyDown(46,0)", "KeyUp(46,0)"}},
    {"MinusIs189", "-", {"KeyDown(189,0)", "KeyPress(45)", "Change", "KeyUp(189,0)"}},
    {"CommaIs188", ",", {"KeyDown(188,0)", "KeyPress(44)", "Change", "KeyUp(188,0)"}},
    {"SlashIs191", "/", {"KeyDown(191,0)", "KeyPress(47)", "Change", "KeyUp(191,0)"}},
    {"LetterIsItsCapital", "q", {"KeyDown(81,0)", "KeyPress(113)", "Change", "KeyUp(81,0)"}},
    {"ShiftedLetterCarriesShift", "Q",
     {"KeyDown(16,1)", "KeyDown(81,1)", "KeyPress(81)", "Change", "KeyUp(81,1)", "KeyUp(16,0)"}},
    {"SpaceIs32", "{Space}", {"KeyDown(32,0)", "KeyPress(32)", "Change", "KeyUp(32,0)"}},
    {"EnterIs13", "{Enter}", {"KeyDown(13,0)", "KeyPress(13)", "KeyUp(13,0)"}},
    {"BackspaceIs8", "{BS}", {"KeyDown(8,0)", "KeyPress(8)", "KeyUp(8,0)"}},
    {"ArrowsHaveNoCharacter", "{Left}{Right}{Home}{End}",
     {"KeyDown(37,0)", "KeyUp(37,0)", "KeyDown(39,0)", "KeyUp(39,0)", "KeyDown(36,0)", "KeyUp(36,0)",
      "KeyDown(35,0)", "KeyUp(35,0)"}},
    {"HangulIsAComposedKey", "가", {"KeyDown(229,0)", "KeyPress(-21504)", "Change", "KeyUp(229,0)"}},
};

class QtKeyCodes : public ::testing::TestWithParam<KeyCodeRow> {};

TEST_P(QtKeyCodes, TheHostHearsTheVirtualKeyCodes) {
    QtForm form;
    form.configure(esSingleLineText);
    form.focusField();
    form.show("|");
    form.keys(GetParam().keys);
    EXPECT_EQ(form.events(), GetParam().events);
}

INSTANTIATE_TEST_SUITE_P(Keys, QtKeyCodes, ::testing::ValuesIn(kKeyCodes), rowName<KeyCodeRow>);

TEST(QtKeyCodes, KeypadKeysHaveTheirOwnCodes) {
    QtForm form;
    form.configure(esSingleLineText);
    form.focusField();
    form.show("|");
    // The keypad modifier alone makes the difference: 7 is heard as 103 and the point as 110, not
    // 190, while the characters stay 55 and 46.
    QTest::keyClick(&form.field(), Qt::Key_7, Qt::KeypadModifier);
    QTest::keyClick(&form.field(), Qt::Key_Period, Qt::KeypadModifier);
    EXPECT_EQ(form.events(), (std::vector<std::string>{"KeyDown(103,0)", "KeyPress(55)", "Change", "KeyUp(103,0)",
                                                       "KeyDown(110,0)", "KeyPress(46)", "Change", "KeyUp(110,0)"}));
    EXPECT_EQ(form.state(), "7.|");
}

TEST(QtKeyCodes, AHeldKeyRepeatsWithoutKeyUps) {
    QtForm form;
    form.configure(esSingleLineText);
    form.focusField();
    form.show("|");
    QTest::keyPress(&form.field(), 'x');
    // The last argument marks the event as an auto-repeat. Qt reports a held key as pairs of
    // release and press, and the host must not hear those releases: two KeyDowns, but a single
    // KeyUp at the true release.
    QKeyEvent repeatRelease(QEvent::KeyRelease, Qt::Key_X, Qt::NoModifier, QStringLiteral("x"), true);
    QApplication::sendEvent(&form.field(), &repeatRelease);
    QKeyEvent repeatPress(QEvent::KeyPress, Qt::Key_X, Qt::NoModifier, QStringLiteral("x"), true);
    QApplication::sendEvent(&form.field(), &repeatPress);
    QTest::keyRelease(&form.field(), 'x');
    EXPECT_EQ(form.state(), "xx|");
    EXPECT_EQ(form.events(), (std::vector<std::string>{"KeyDown(88,0)", "KeyPress(120)", "Change", "KeyDown(88,0)",
                                                       "KeyPress(120)", "Change", "KeyUp(88,0)"}));
}

// --- The host's say over a key ----------------------------------------------------------------------

TEST(QtHostKeys, ZeroKeyAsciiCancelsAndAnotherCodeIsInsertedInstead) {
    QtForm form;
    form.configure(esSingleLineText);
    form.focusField();
    form.show("|");
    // The argument is a reference, and what the handler leaves in it decides what is inserted. The
    // x becomes 0 and is dropped; b becomes 98 - 32 = 66, a capital B. A zeroed x falls outside
    // the range of the second test.
    QObject::connect(&form.field(), &qt::Tolvek::KeyPress, [](qint16& keyAscii) {
        if (keyAscii == 'x') keyAscii = 0;
        if (keyAscii >= 'a' && keyAscii <= 'z') keyAscii = qint16(keyAscii - 32);
    });
    form.keys("axb");
    EXPECT_EQ(form.state(), "AB|");
}

TEST(QtHostKeys, InTheLockedStylesTheHostsCodeHasNoEffect) {
    QtForm form;
    form.configure(esNumeric, "###");
    form.focusField();
    form.show("|␣␣␣");
    // A code that would replace each digit in a plain text style. Here the digits go through the
    // mask's own rules, so 1 and 2 fill the first two places and no Z appears.
    QObject::connect(&form.field(), &qt::Tolvek::KeyPress, [](qint16& keyAscii) { keyAscii = 'Z'; });
    form.keys("12");
    EXPECT_EQ(form.state(), "12|␣");
}

TEST(QtHostKeys, AKeyCodeChangedInKeyDownGoesBackToTheBoxAndChangesNothingElse) {
    QtForm form;
    form.configure(esSingleLineText);
    form.focusField();
    form.show("|");
    // Zero in KeyDown does not cancel the key, unlike zero in KeyPress: the character still
    // arrives.
    QObject::connect(&form.field(), &qt::Tolvek::KeyDown, [](qint16& keyCode, qint16&) { keyCode = 0; });
    form.keys("a");
    EXPECT_EQ(form.state(), "a|");
}

TEST(QtHostKeys, TheControlsMaxLengthDoesNotLimitTheBox) {
    QtForm form;
    form.configure(esSingleLineText);
    // The control keeps this number and gives it back when read, but does not pass it on to the
    // box, so all eight letters go in.
    form.field().setMaxLength(5);
    form.focusField();
    form.show("|");
    form.keys("abcdefgh");
    EXPECT_EQ(form.field().MaxLength(), 5);
    EXPECT_EQ(form.state(), "abcdefgh|");
}

TEST(QtHostKeys, TheBoxsOwnMaxLengthLimitsTypingOnly) {
    QtForm form;
    form.configure(esSingleLineText);
    // Set on the box itself the limit does hold: the fourth typed letter is refused. A write by
    // code is not cut, and all six characters stay.
    form.box().setMaxLength(3);
    form.focusField();
    form.show("|");
    form.keys("abcd");
    EXPECT_EQ(form.state(), "abc|");
    form.box().setText(u"abcdef");
    EXPECT_EQ(form.box().Text(), u"abcdef");
}

// --- Input methods --------------------------------------------------------------------------------

TEST(QtInputMethod, ACommittedSyllableIsTypedLikeAKey) {
    QtForm form;
    form.configure(esSingleLineText);
    form.focusField();
    form.show("|");
    form.commit("", "ㅎ");  // composing: shown by Qt, not yet the control's text
    EXPECT_EQ(form.state(), "|");
    EXPECT_TRUE(form.events().empty());
    form.commit("한", "ㄱ");
    form.commit("글");
    EXPECT_EQ(form.state(), "한글|");
    EXPECT_EQ(form.screen(), "한글|");
    // The committed syllables are typed one by one, with key code 229 and their UTF-16 code as a
    // signed number: U+D55C is 54620 - 65536 = -10916, U+AE00 is 44544 - 65536 = -20992.
    EXPECT_EQ(form.events(), (std::vector<std::string>{"KeyDown(229,0)", "KeyPress(-10916)", "Change", "KeyUp(229,0)",
                                                       "KeyDown(229,0)", "KeyPress(-20992)", "Change",
                                                       "KeyUp(229,0)"}));
}

TEST(QtInputMethod, TheHostMayCancelACommittedCharacter) {
    QtForm form;
    form.configure(esSingleLineText);
    form.focusField();
    form.show("|");
    QObject::connect(&form.field(), &qt::Tolvek::KeyPress, [](qint16& keyAscii) { keyAscii = 0; });
    form.commit("한");
    EXPECT_EQ(form.state(), "|");
}

TEST(QtInputMethod, InALockedStyleACommitIsFilteredLikeAKey) {
    QtForm form;
    form.configure(esNumeric, "###");
    form.focusField();
    form.show("|␣␣␣");
    // One commit with two characters, each judged by itself: the syllable is dropped because the
    // mask takes digits, and the 1 still lands in the first place.
    form.commit("한1");
    EXPECT_EQ(form.state(), "1|␣␣");
}

// --- Paste --------------------------------------------------------------------------------------------

TEST(QtPaste, PastingGoesThroughTheBoxAndRaisesOneChange) {
    QtForm form;
    form.configure(esMultiLineText);
    form.focusField();
    form.show("a|b");
    QGuiApplication::clipboard()->setText(QStringLiteral("x\ny"));
    form.keys("{C-V}");
    // The lone line feed of the clipboard is stored as CR LF, the box's own form of a break.
    // However many characters are pasted, there is one Change, and the KeyPress before it carries
    // 22, the control character of Ctrl+V.
    EXPECT_EQ(form.state(), "ax\r\ny|b");
    EXPECT_EQ(form.events(), (std::vector<std::string>{"KeyDown(17,2)", "KeyDown(86,2)", "KeyPress(22)", "Change",
                                                       "KeyUp(86,2)", "KeyUp(17,0)"}));
}

// The locked styles type a pasted text through their rules, as the keys would.
TEST(QtPaste, TheLockedStylesTypeThePastedCharacters) {
    QtForm form;
    form.configure(esMoney, "", 2);
    form.focusField();
    form.show("1,234|.00");
    QGuiApplication::clipboard()->setText(QStringLiteral("99"));
    form.keys("{C-V}");
    // The two nines enter before the point as if typed, so 1234 grows to 123499 and is grouped
    // anew, with the caret still before the point.
    EXPECT_EQ(form.state(), "123,499|.00");
}

}  // namespace
