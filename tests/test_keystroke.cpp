// The keystroke filter, key by key through the headless user's real input path: key down, the
// character, the box's own insertion, key up. The typing table's rows give the box before the
// keys, the keys, the box after them and, where it matters, everything the host received, in
// order.
#include <gtest/gtest.h>

#include <functional>
#include <ostream>

#include "tamlor/value/Error.h"
#include "support/ControlFixture.h"
#include "support/NavigationRows.h"
#include "support/TypingRows.h"

using namespace tamlor;
using namespace tamlor::testing;

namespace {

// Every row of the typing table, played by the headless user.
class KeystrokeTable : public ::testing::TestWithParam<TypingRow> {};

// The marked strings carry text and caret together: `|` is the caret, `[...]` a selection and `␣`
// a blank. One comparison of `state()` therefore checks what was inserted and where the caret
// ended up.
TEST_P(KeystrokeTable, KeysGiveTextCaretAndHostEvents) {
    const TypingRow& row = GetParam();
    Form form;
    configure(form, row.setup);
    form.show(row.before);

    playKeys(form.box(), row.keys);

    EXPECT_EQ(form.state(), row.after);
    // An empty list means that the row makes no claim about events, not that the host heard
    // nothing. A row that has to prove silence must do so through its text or in a test of its
    // own.
    if (!row.events.empty()) {
        EXPECT_EQ(form.events(), row.events);
    }
}

INSTANTIATE_TEST_SUITE_P(Text, KeystrokeTable, ::testing::ValuesIn(kTextRows), rowName<TypingRow>);
INSTANTIATE_TEST_SUITE_P(Numeric, KeystrokeTable, ::testing::ValuesIn(kNumericRows), rowName<TypingRow>);
INSTANTIATE_TEST_SUITE_P(Money, KeystrokeTable, ::testing::ValuesIn(kMoneyRows), rowName<TypingRow>);
INSTANTIATE_TEST_SUITE_P(Date, KeystrokeTable, ::testing::ValuesIn(kDateRows), rowName<TypingRow>);
INSTANTIATE_TEST_SUITE_P(CaretKeys, KeystrokeTable, ::testing::ValuesIn(kNavigationRows), rowName<TypingRow>);

// --- Whole dates typed into the blank layout ------------------------------------------------------

struct WholeDateRow {
    const char* name;
    Setup setup;
    const char* before;
    const char* typed;
    const char* after;
};

// GoogleTest finds this overload by argument-dependent lookup, so it has to stay in the namespace
// of the row type. Without it a failure would print the raw bytes of the struct.
void PrintTo(const WholeDateRow& row, std::ostream* out) { *out << row.name; }

class DateTyping : public ::testing::TestWithParam<WholeDateRow> {};

// Only digits are typed. The caret has to pass the separators by itself, and each digit takes a
// blank place instead of pushing the rest to the right.
TEST_P(DateTyping, DigitsFillTheLayoutWithoutShiftingIt) {
    const WholeDateRow& row = GetParam();
    Form form;
    configure(form, row.setup);
    form.show(row.before);
    form.box().typeText(u16(row.typed));
    EXPECT_EQ(form.state(), row.after);
}

// In "199975" the 7 cannot begin a two-digit month and the 5 is the last digit typed, yet they end
// as 07 and 05, in the layout with slashes and in the one without. The backspace row takes five
// digits off "20231225" and leaves five blanks behind "202", so the text keeps its eight places.
const WholeDateRow kDateTypingRows[] = {
    {"Slash", Setup::DateSlash, "|␣␣␣␣/␣␣/␣␣", "20231225", "2023/12/25|"},
    {"SlashPaddedMonthAndDay", Setup::DateSlash, "|␣␣␣␣/␣␣/␣␣", "199975", "1999/07/05|"},
    {"NoSeparator", Setup::DateNoSeparator, "|␣␣␣␣␣␣␣␣", "20231225", "20231225|"},
    {"NoSeparatorPaddedMonthAndDay", Setup::DateNoSeparator, "|␣␣␣␣␣␣␣␣", "199975", "19990705|"},
    {"NoSeparatorBackspacesKeepLayout", Setup::DateNoSeparator, "20231225|", "\b\b\b\b\b",
     "202|␣␣␣␣␣"},
};
INSTANTIATE_TEST_SUITE_P(Date, DateTyping, ::testing::ValuesIn(kDateTypingRows),
                         [](const auto& info) { return std::string(info.param.name); });

// --- The host's KeyAscii --------------------------------------------------------------------------

struct HostCodeRow {
    const char* name;
    Setup setup;
    const char* before;
    char16_t key;
    int hostCode;  // what the host writes into KeyAscii
    const char* after;
    // The log is written after the handler has run, so a typed 'x' that the host turns into 'Y'
    // stands here as KeyPress(89), while KeyDown and KeyUp keep the 88 of the key itself.
    Events events;  // as the host left the arguments
};

void PrintTo(const HostCodeRow& row, std::ostream* out) { *out << row.name; }

class HostKeyAscii : public ::testing::TestWithParam<HostCodeRow> {};

// The order of events tells the two kinds of style apart. In the text styles KeyPress comes before
// Change, so the host's code can still decide what goes in; in the locked styles Change comes
// first, and the code arrives too late to alter the text.
TEST_P(HostKeyAscii, TakesEffectOnlyWhereTheBoxInserts) {
    const HostCodeRow& row = GetParam();
    Form form;
    configure(form, row.setup);
    form.show(row.before);
    // The handler overwrites the code whatever key it hears, which is why each row types a single
    // key.
    form.surface.onEvent(evKeyPress, [&](std::span<Variant> args) {
        args[0] = Variant::integer(int16_t(row.hostCode));
    });

    form.box().type(row.key);

    EXPECT_EQ(form.state(), row.after);
    EXPECT_EQ(form.events(), row.events);
}

// The money row shows both rules at once: 7 typed into "1,2|34.00" raises one Change for the
// insertion and one for the regrouping to "12,734.00", and the host's 0 afterwards cancels
// nothing. A swallowed letter or a refused date digit raises no Change, and the host cannot bring
// one in by writing a valid code.
const HostCodeRow kHostCodeRows[] = {
    {"SingleLineCancelled", Setup::SingleLine, "ab|", u'x', 0, "ab|",
     {"KeyDown(88,0)", "KeyPress(0)", "KeyUp(88,0)"}},
    {"SingleLineReplaced", Setup::SingleLine, "ab|", u'x', 'Y', "abY|",
     {"KeyDown(88,0)", "KeyPress(89)", "Change", "KeyUp(88,0)"}},
    {"SingleLineEnterStaysOut", Setup::SingleLine, "ab|", u'\r', 'Z', "ab|",
     {"KeyDown(13,0)", "KeyPress(90)", "KeyUp(13,0)"}},
    {"MultiLineEnterCancelled", Setup::MultiLine, "ab|", u'\r', 0, "ab|",
     {"KeyDown(13,0)", "KeyPress(0)", "KeyUp(13,0)"}},
    {"MultiLineReplaced", Setup::MultiLine, "ab|", u'x', '7', "ab7|",
     {"KeyDown(88,0)", "KeyPress(55)", "Change", "KeyUp(88,0)"}},
    {"NumericIgnoresHost", Setup::NumericMask, "|123-4567", u'9', 'A', "9|23-4567",
     {"KeyDown(57,0)", "Change", "KeyPress(65)", "KeyUp(57,0)"}},
    {"MoneyIgnoresHost", Setup::Money2, "1,2|34.00", u'7', 0, "12,7|34.00",
     {"KeyDown(55,0)", "Change", "Change", "KeyPress(0)", "KeyUp(55,0)"}},
    {"MoneySwallowIgnoresHost", Setup::Money2, "1,2|34.00", u'a', 'b', "1,2|34.00",
     {"KeyDown(65,0)", "KeyPress(98)", "KeyUp(65,0)"}},
    {"DateIgnoresHost", Setup::DateSlash, "|2016/04/10", u'1', '9', "1|016/04/10",
     {"KeyDown(49,0)", "Change", "KeyPress(57)", "KeyUp(49,0)"}},
    {"DateRefusalIgnoresHost", Setup::DateSlash, "|2016/04/10", u'3', '1', "|2016/04/10",
     {"KeyDown(51,0)", "KeyPress(49)", "KeyUp(51,0)"}},
};
INSTANTIATE_TEST_SUITE_P(Styles, HostKeyAscii, ::testing::ValuesIn(kHostCodeRows),
                         [](const auto& info) { return std::string(info.param.name); });

// The handler only reads the code here, so the value is the filter's own. Starting from -1 makes
// the 0 proof that KeyPress was raised at all.
TEST(KeystrokeFilter, RefusedDigitReachesTheHostAsZero) {
    Form form;
    configure(form, Setup::DateSlash);
    form.show("|2016/04/10");
    int heard = -1;
    form.surface.onEvent(evKeyPress, [&](std::span<Variant> args) { heard = args[0].toInteger(); });
    form.box().type(u'3');
    EXPECT_EQ(heard, 0);
}

// --- The lock, set anew at every key --------------------------------------------------------------

TEST(KeystrokeFilter, TextStyleUnlocksTheBoxAndTheBoxInserts) {
    Form form;
    configure(form, Setup::SingleLine);
    form.show("ab|");
    // The wrong lock is set on purpose: with it left in place the box would not insert the 'x'.
    form.box().setLocked(true);
    form.box().type(u'x');
    EXPECT_FALSE(form.box().Locked());
    EXPECT_EQ(form.state(), "abx|");
}

TEST(KeystrokeFilter, LockedStyleRelocksTheBoxSoItInsertsNothing) {
    Form form;
    configure(form, Setup::Money2);
    form.show("1,2|34.00");
    // If the lock were not put back before the box's own insertion, the box could add a second 7
    // to the one the filter has already inserted. The single 7 in the result rules that out.
    form.box().setLocked(false);
    form.box().type(u'7');
    EXPECT_TRUE(form.box().Locked());
    EXPECT_EQ(form.state(), "12,7|34.00");
}

TEST(KeystrokeFilter, UnknownStyleReportsAndLeavesTheLock) {
    for (const bool locked : {false, true}) {
        SCOPED_TRACE(locked ? "locked" : "unlocked");
        Form form;
        // The first style is there for its lock alone. Style 7 then leaves it as it was, so the
        // same key is inserted after the text style and not after the numeric one, while
        // KeyPress(120) reaches the host both times.
        form.control.setEditStyle(locked ? esNumeric : esSingleLineText);
        form.control.setEditStyle(7);
        form.show("ab|");
        form.box().type(u'x');
        EXPECT_EQ(form.box().Locked(), locked);
        EXPECT_EQ(form.state(), locked ? "ab|" : "abx|");
        const Events expected = locked
            ? Events{"KeyDown(88,0)", "KeyPress(120)", "KeyUp(88,0)"}
            : Events{"KeyDown(88,0)", "KeyPress(120)", "Change", "KeyUp(88,0)"};
        EXPECT_EQ(form.events(), expected);
    }
}

TEST(KeystrokeFilter, FirstDigitAfterFocusReplacesTheWholeAmount) {
    Form form;
    configure(form, Setup::Money2);
    form.show("1,234.00|");
    form.box().gainFocus();
    ASSERT_EQ(form.state(), "[1,234.00]");
    // Gaining the focus selects the whole amount. The log is emptied after that, so the expected
    // events are those of the two digits alone, each with one Change for the insertion and one for
    // the formatting.
    form.clearLog();

    form.box().typeText(u"56");

    EXPECT_EQ(form.state(), "56|.00");
    EXPECT_EQ(form.events(), (Events{"KeyDown(53,0)", "Change", "Change", "KeyPress(53)",
                                     "KeyUp(53,0)", "KeyDown(54,0)", "Change", "Change",
                                     "KeyPress(54)", "KeyUp(54,0)"}));
}

// --- The money style's 16-bit range ---------------------------------------------------------------

TEST(KeystrokeFilter, MoneyTextPast32767CharactersFailsWithOverflow) {
    // A digit, a backspace, the point and a letter stand for the different paths a key can take.
    // The length has to stop all four, even the letter, which would change nothing.
    for (const char16_t key : {u'7', u'\b', u'.', u'a'}) {
        SCOPED_TRACE(int(key));
        Form form;
        configure(form, Setup::Money2);
        // 32,765 digits and ".00" make 32,768 characters, one more than a signed 16-bit integer
        // can hold.
        const std::u16string text(32765, u'1');
        form.box().setText(text + u".00");
        form.box().setSelStart(3);
        form.clearLog();

        EXPECT_EQ(errorKindOf([&] { form.box().type(key); }), ErrorKind::Overflow);
        EXPECT_TRUE(form.box().Text() == text + u".00");
        EXPECT_EQ(form.box().SelStart(), 3);
        // The error leaves `type` before KeyPress and KeyUp, so KeyDown is all the host has
        // received.
        EXPECT_EQ(form.events(), Events{"KeyDown(" + std::to_string(
                                     headless::HeadlessTextBox::virtualKeyOf(key)) + ",0)"});
    }
}

TEST(KeystrokeFilter, MoneyTextOf32767CharactersIsInRange) {
    Form form;
    configure(form, Setup::Money2);
    // A minus, 24,573 digits in 8,191 groups and two decimals: 32,767 characters, formatted.
    form.box().setText(u"-" + std::u16string(24573, u'1'));
    // Setting the decimals again formats the raw digits written above: 1 minus, 24,573 digits,
    // 8,190 commas and 3 characters for ".00" make 32,767.
    form.control.setDecPlace(2);
    const std::u16string amount = form.box().Text();
    ASSERT_EQ(amount.size(), 32767u);
    // The caret stands right behind the point, at the first of the two decimals. A digit typed
    // there replaces the 0 and does not lengthen the text, so the key works although the text is
    // full.
    const int32_t firstDecimal = 32765;
    form.box().setSelStart(firstDecimal);
    form.clearLog();

    form.box().type(u'5');
    EXPECT_TRUE(form.box().Text() == amount.substr(0, 32765) + u"50");
    EXPECT_EQ(form.box().SelStart(), firstDecimal + 1);
    form.box().type(u'\b');
    EXPECT_TRUE(form.box().Text() == amount);
    EXPECT_EQ(form.box().SelStart(), firstDecimal);
    EXPECT_EQ(form.events(), (Events{"KeyDown(53,0)", "Change", "KeyPress(53)", "KeyUp(53,0)",
                                     "KeyDown(8,0)", "Change", "Change", "KeyPress(8)",
                                     "KeyUp(8,0)"}));
}

// Typing stops at the 32,767 characters the text routines take, in the styles whose digits grow
// the text: the key is reported and swallowed, and the field's reads still work.
TEST(KeystrokeFilter, ADigitThatWouldPassTheLimitIsSwallowed) {
    struct Case {
        const char* name;
        tamlor::testing::Setup setup;
        std::u16string text;
        int32_t caret;
    };
    const Case cases[] = {
        {"NumericWithoutMask", Setup::NumericNoMask, std::u16string(32767, u'1'), 32767},
        // 24,576 digits in 8,192 groups: 32,767 characters; one digit more needs a comma too.
        {"MoneyWithoutDecimals", Setup::Money0, {}, 5},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Form form;
        configure(form, c.setup);
        // An empty text marks the money case. Its amount goes in through the control, which adds
        // the commas; the other text goes straight into the box as it is.
        if (c.text.empty()) {
            form.control.setText(std::u16string(24576, u'2'));
        } else {
            form.box().setText(c.text);
        }
        const std::u16string before = form.box().Text();
        ASSERT_EQ(before.size(), 32767u);
        form.box().setSelStart(c.caret);
        form.clearLog();

        EXPECT_NO_THROW(form.box().type(u'7'));
        EXPECT_TRUE(form.box().Text() == before);
        EXPECT_EQ(form.events(), (Events{"KeyDown(55,0)", "KeyPress(55)", "KeyUp(55,0)"}));
        EXPECT_NO_THROW(form.control.Text());
    }
}

// --- A typed key, end to end ----------------------------------------------------------------------

TEST(KeystrokeFilter, SevenTypedIntoAnAmountStepByStep) {
    Form form;
    configure(form, Setup::Money2);
    form.show("1,2|34.00");

    // What the host sees at each of its events.
    std::vector<std::string> seen;
    // Each entry is taken while the event is being raised, so the list shows the states in between
    // that a check after the key could not see.
    auto look = [&](const char* event) {
        seen.push_back(std::string(event) + " " + form.state() +
                       (form.box().Locked() ? " locked" : " unlocked"));
    };
    form.surface.onEvent(evKeyDown, [&](std::span<Variant>) { look("KeyDown"); });
    form.surface.onEvent(evChange, [&](std::span<Variant>) { look("Change"); });
    form.surface.onEvent(evKeyPress, [&](std::span<Variant>) { look("KeyPress"); });
    form.surface.onEvent(evKeyUp, [&](std::span<Variant>) { look("KeyUp"); });
    // Starting unlocked makes the moment of locking visible: KeyDown still sees the box unlocked,
    // and the first Change already sees it locked.
    form.box().setLocked(false);

    form.box().type(u'7');

    // Writing the text puts the caret at the start, which is what both Changes show. It is then
    // placed from the growth in length: "1,234.00" has 8 characters, "12,734.00" has 9, and the
    // old caret was 3, so it goes to 4, behind the 7.
    EXPECT_EQ(seen, (std::vector<std::string>{
                        "KeyDown 1,2|34.00 unlocked",
                        "Change |1,2734.00 locked",   // 1: the digit inserted at the caret
                        "Change |12,734.00 locked",   // 2: regrouped by FormatMoney
                        "KeyPress 12,7|34.00 locked", // 3, 4: caret at 9 - 8 + 3, then the host
                        "KeyUp 12,7|34.00 locked",    // 5: relocked, KeyUp
                    }));
    EXPECT_EQ(form.events(),
              (Events{"KeyDown(55,0)", "Change", "Change", "KeyPress(55)", "KeyUp(55,0)"}));
    EXPECT_EQ(form.state(), "12,7|34.00");
}

}  // namespace
