// Typing into the real widget. Every row is played twice: by real Qt key events on the widget and
// by the headless user on the headless runtime. The widget must show the row's result, on screen
// and to the control, and the host must hear exactly what the headless host heard.
#include <gtest/gtest.h>

#include <QApplication>
#include <QClipboard>
#include <QKeyEvent>
#include <QTest>

#include "QtFormFixture.h"
#include "tamlor/platform/DateSerial.h"
#include "tamlor/runtime/headless/HeadlessTextBox.h"
#include "support/ControlFixture.h"

using namespace tamlor;
using namespace tamlor::testing;

namespace {

template <typename Row>
std::string rowName(const ::testing::TestParamInfo<Row>& info) {
    return info.param.name;
}

enum class Setup { Single, Multi, Phone, NumericNoMask, Money2, Money0, DateSlash, DateNoSeparator };

void configure(ctlTolvek& control, Setup setup) {
    switch (setup) {
    case Setup::Single: control.setEditStyle(esSingleLineText); break;
    case Setup::Multi: control.setEditStyle(esMultiLineText); break;
    case Setup::Phone:
        control.setEditStyle(esNumeric);
        control.setMask(u"###-####");
        break;
    case Setup::NumericNoMask: control.setEditStyle(esNumeric); break;
    case Setup::Money2:
        control.setEditStyle(esMoney);
        control.setDecPlace(2);
        break;
    case Setup::Money0: control.setEditStyle(esMoney); break;
    case Setup::DateSlash: control.setEditStyle(esDate); break;
    case Setup::DateNoSeparator:
        control.setEditStyle(esDate);
        control.setSeparator(u"");
        break;
    }
}

struct TypingRow {
    const char* name;
    Setup setup;
    const char* before;
    const char* keys;  // the fixture's key script
    const char* after;
};

void PrintTo(const TypingRow& row, std::ostream* out) {
    *out << row.name << ": " << row.before << " + " << row.keys << " -> " << row.after;
}

class QtTyping : public ::testing::TestWithParam<TypingRow> {};

TEST_P(QtTyping, TheWidgetShowsWhatTheHeadlessRuntimeDoes) {
    const TypingRow& row = GetParam();

    Form headlessForm;
    headlessForm.host.setToday(2002, 4, 10);
    configure(headlessForm.control, row.setup);
    headlessForm.show(row.before);
    playKeys(headlessForm.box(), row.keys);

    QtForm form;
    form.host().setNow(dateSerial({2002, 4, 10}));
    configure(form.field().control(), row.setup);
    form.focusField();
    form.show(row.before);
    form.keys(row.keys);

    EXPECT_EQ(form.state(), row.after);
    EXPECT_EQ(form.screen(), row.after);
    EXPECT_EQ(headlessForm.state(), row.after) << "the row does not hold on the headless runtime";
    EXPECT_EQ(withoutModifierKeys(form.events()), headlessForm.events());
    EXPECT_EQ(form.errors(), std::vector<std::string>{});
}

const TypingRow kTextRows[] = {
    {"SingleLineLetters", Setup::Single, "|", "abc", "abc|"},
    {"SingleLineUpperCaseWithShift", Setup::Single, "|", "Ab", "Ab|"},
    {"SingleLinePunctuation", Setup::Single, "|", "a.b-c,d/e", "a.b-c,d/e|"},
    {"SingleLineReplacesSelection", Setup::Single, "[ab]c", "x", "x|c"},
    {"SingleLineEnterKeptOut", Setup::Single, "ab|", "{Enter}", "ab|"},
    {"SingleLineBackspace", Setup::Single, "abc|", "{BS}{BS}", "a|"},
    {"SingleLineDeleteByBox", Setup::Single, "a|bc", "{Del}", "a|c"},
    {"SingleLineHangulCharacters", Setup::Single, "|", "홍길동", "홍길동|"},
    {"SingleLineArrowsAndShift", Setup::Single, "abc|", "{Left}{S-Left}", "a[b]c"},
    {"SingleLineHomeEnd", Setup::Single, "a|bc", "{Home}x{End}y", "xabcy|"},
    {"MultiLineEnterBreaksTheLine", Setup::Multi, "ab|", "{Enter}c", "ab\r\nc|"},
    {"MultiLineBackspaceJoinsLines", Setup::Multi, "ab\r\n|c", "{BS}", "ab|c"},
    {"MultiLineDeleteJoinsLines", Setup::Multi, "ab|\r\nc", "{Del}", "ab|c"},
    {"MultiLineArrowsCrossTheBreak", Setup::Multi, "ab\r\n|c", "{Left}x", "abx|\r\nc"},
    {"MultiLineHomeAndEndStayOnTheLine", Setup::Multi, "ab\r\nc|d\r\nef", "{Home}x{End}y", "ab\r\nxcdy|\r\nef"},
    {"MultiLineShiftHomeSelectsToTheLineStart", Setup::Multi, "ab\r\ncd|", "{S-Home}", "ab\r\n[cd]"},
    // Control characters other than backspace, Tab and Enter type nothing into a text box.
    {"SingleLineEscTypesNothing", Setup::Single, "ab|", "{Esc}", "ab|"},
    {"MultiLineEscTypesNothing", Setup::Multi, "ab|", "{Esc}", "ab|"},
    {"SingleLineCtrlLetterTypesNothing", Setup::Single, "ab|", "{C-B}{C-Q}", "ab|"},
    {"SingleLineCtrlASelectsAll", Setup::Single, "a|bc", "{C-A}", "[abc]"},
};
INSTANTIATE_TEST_SUITE_P(Text, QtTyping, ::testing::ValuesIn(kTextRows), rowName<TypingRow>);

const TypingRow kNumericRows[] = {
    {"DigitsFillFromTheLeft", Setup::Phone, "|␣␣␣-␣␣␣␣", "1234567", "123-4567|"},
    {"DigitOvertypesPlace", Setup::Phone, "|123-4567", "9", "9|23-4567"},
    {"DigitStepsOverLiteral", Setup::Phone, "123|-4567", "9", "123-9|567"},
    {"DigitAtEndOfMaskTypesNothing", Setup::Phone, "123-4567|", "9", "123-4567|"},
    {"LettersAndMinusSwallowed", Setup::Phone, "12|3-4567", "a-.␣", "12␣|-4567"},
    {"BackspaceBlanksDigitPlace", Setup::Phone, "123-45|67", "{BS}", "123-4|␣67"},
    {"BackspaceStepsOverLiteral", Setup::Phone, "123-|4567", "{BS}", "123|-4567"},
    {"BackspaceBeforeSelection", Setup::Phone, "1[23]-4567", "{BS}", "|␣23-4567"},
    {"DeleteBlanksDigitPlace", Setup::Phone, "12|3-4567", "{Del}", "12␣|-4567"},
    {"DeleteStepsOverLiteral", Setup::Phone, "123|-4567", "{Del}", "123-␣|567"},
    {"DeleteAtEndChangesNothing", Setup::Phone, "123-4567|", "{Del}", "123-4567|"},
    {"ArrowsMoveTheCaretOfTheLockedBox", Setup::Phone, "123-4567|", "{Left}{Left}{Home}", "|123-4567"},
    {"NoMaskDigitOvertypes", Setup::NumericNoMask, "12|345", "9", "129|5"},
    {"NoMaskBackspace", Setup::NumericNoMask, "123|45", "{BS}", "1|245"},
};
INSTANTIATE_TEST_SUITE_P(Numeric, QtTyping, ::testing::ValuesIn(kNumericRows), rowName<TypingRow>);

const TypingRow kMoneyRows[] = {
    {"DigitRegroups", Setup::Money2, "1,2|34.00", "7", "12,7|34.00"},
    {"AmountTypedFromEmpty", Setup::Money2, "|.00", "1234567", "1,234,567|.00"},
    {"PeriodJumpsBehindThePoint", Setup::Money2, "1,2|34.56", ".", "1,234.|56"},
    {"DecimalOvertyped", Setup::Money2, "1,234.|00", "5", "1,234.5|0"},
    {"DigitAtEndDropped", Setup::Money2, "1,234.00|", "5", "1,234.00|"},
    {"MinusAtStart", Setup::Money2, "|1,234.00", "-", "-|1,234.00"},
    {"MinusInsideGoesToTheFront", Setup::Money2, "1,2|34.00", "-", "-1,2|34.00"},
    {"MinusInTheDecimalsSwallowed", Setup::Money2, "1,234,567.50|", "{Left}-", "1,234,567.5|0"},
    {"SelectionReplaced", Setup::Money2, "[1,234.00]", "5", "5|.00"},
    {"BackspaceZeroesDecimal", Setup::Money2, "1,234.56|", "{BS}", "1,234.5|0"},
    {"BackspaceStepsOverThePoint", Setup::Money2, "1,234.|56", "{BS}", "1,234|.56"},
    {"BackspaceRemovesDigitAndRegroups", Setup::Money2, "1,234|.56", "{BS}", "123|.56"},
    {"BackspaceRemovesMinus", Setup::Money2, "-|1,234.00", "{BS}", "|1,234.00"},
    {"DeleteRemovesDigit", Setup::Money2, "1,2|34.00", "{Del}", "12|4.00"},
    {"DeleteZeroesDecimal", Setup::Money2, "1,234.|56", "{Del}", "1,234.0|6"},
    {"DeleteStepsOverComma", Setup::Money2, "12|,345.00", "{Del}", "1,|245.00"},
    {"SpaceBarRemovesDigit", Setup::Money2, "1,2|34.00", "{Space}", "12|4.00"},
    {"LettersSwallowed", Setup::Money2, "1,2|34.00", "ab", "1,2|34.00"},
    {"NoDecimalsBackspace", Setup::Money0, "1,234|", "{BS}", "123|"},
    {"NoDecimalsLastDigitRemoved", Setup::Money0, "5|", "{BS}", "|"},
};
INSTANTIATE_TEST_SUITE_P(Money, QtTyping, ::testing::ValuesIn(kMoneyRows), rowName<TypingRow>);

const TypingRow kDateRows[] = {
    {"YearMustBeginWithOneOrTwo", Setup::DateSlash, "|2016/04/10", "3", "|2016/04/10"},
    {"YearFirstDigit", Setup::DateSlash, "|2016/04/10", "1", "1|016/04/10"},
    {"LastYearDigitJumpsToTheMonth", Setup::DateSlash, "201|6/04/10", "5", "2015/|04/10"},
    {"DigitOnTheSeparator", Setup::DateSlash, "2016|/04/10", "1", "2016/01/|10"},
    {"HighMonthDigitGetsALeadingZero", Setup::DateSlash, "2016/|04/10", "7", "2016/07/|10"},
    {"MonthThirteenRefused", Setup::DateSlash, "2016/|04/10", "13", "2016/1|4/10"},
    {"MonthTwelve", Setup::DateSlash, "2016/|04/10", "12", "2016/12/|10"},
    {"DayDigits", Setup::DateSlash, "2016/04/|10", "321", "2016/04/31|"},
    {"HighDayDigitGetsALeadingZero", Setup::DateSlash, "2016/04/|10", "5", "2016/04/05|"},
    {"WholeDateTyped", Setup::DateSlash, "|␣␣␣␣/␣␣/␣␣", "20160410", "2016/04/10|"},
    {"BackspaceRewritesSeparator", Setup::DateSlash, "2016/|04/10", "{BS}", "2016|/04/10"},
    {"BackspaceBlanksDigit", Setup::DateSlash, "2016/0|4/10", "{BS}", "2016/|␣4/10"},
    {"LettersSwallowed", Setup::DateSlash, "2016/|04/10", "a/", "2016/|04/10"},
    {"NoSeparatorLayout", Setup::DateNoSeparator, "|20020410", "1999", "1999|0410"},
};
INSTANTIATE_TEST_SUITE_P(Date, QtTyping, ::testing::ValuesIn(kDateRows), rowName<TypingRow>);

// --- Key codes ------------------------------------------------------------------------------------

struct KeyCodeRow {
    const char* name;
    const char* keys;
    std::vector<std::string> events;
};

void PrintTo(const KeyCodeRow& row, std::ostream* out) { *out << row.name; }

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
    QTest::keyClick(&form.box(), Qt::Key_7, Qt::KeypadModifier);
    QTest::keyClick(&form.box(), Qt::Key_Period, Qt::KeypadModifier);
    EXPECT_EQ(form.events(), (std::vector<std::string>{"KeyDown(103,0)", "KeyPress(55)", "Change", "KeyUp(103,0)",
                                                       "KeyDown(110,0)", "KeyPress(46)", "Change", "KeyUp(110,0)"}));
    EXPECT_EQ(form.state(), "7.|");
}

TEST(QtKeyCodes, AHeldKeyRepeatsWithoutKeyUps) {
    QtForm form;
    form.configure(esSingleLineText);
    form.focusField();
    form.show("|");
    QTest::keyPress(&form.box(), 'x');
    QKeyEvent repeatRelease(QEvent::KeyRelease, Qt::Key_X, Qt::NoModifier, QStringLiteral("x"), true);
    QApplication::sendEvent(&form.box(), &repeatRelease);
    QKeyEvent repeatPress(QEvent::KeyPress, Qt::Key_X, Qt::NoModifier, QStringLiteral("x"), true);
    QApplication::sendEvent(&form.box(), &repeatPress);
    QTest::keyRelease(&form.box(), 'x');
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
    QObject::connect(&form.field(), &qt::Tolvek::KeyPress, [](qint16& keyAscii) { keyAscii = 'Z'; });
    form.keys("12");
    EXPECT_EQ(form.state(), "12|␣");
}

TEST(QtHostKeys, AKeyCodeChangedInKeyDownGoesBackToTheBoxAndChangesNothingElse) {
    QtForm form;
    form.configure(esSingleLineText);
    form.focusField();
    form.show("|");
    QObject::connect(&form.field(), &qt::Tolvek::KeyDown, [](qint16& keyCode, qint16&) { keyCode = 0; });
    form.keys("a");
    EXPECT_EQ(form.state(), "a|");
}

TEST(QtHostKeys, TheControlsMaxLengthDoesNotLimitTheBox) {
    QtForm form;
    form.configure(esSingleLineText);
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
    EXPECT_EQ(form.state(), "123,499|.00");
}

}  // namespace
