// The post-key reformatting: Delete and the space bar on release, the relock, and the host's KeyUp,
// through the headless user's real input path.
#include <gtest/gtest.h>

#include <ostream>

#include "tamlor/runtime/headless/HeadlessTextBox.h"
#include "tamlor/value/Error.h"
#include "support/ControlFixture.h"

using namespace tamlor;
using namespace tamlor::testing;
namespace vk = tamlor::headless::vk;

namespace {

// How the key is given: Delete and the arrows have no character; the space bar has one, which
// the filter sees first.
enum class Key { Delete, SpaceBar, Right };

// One call plays the whole stroke from key down to key up, so the work done on release is finished
// when it returns and the caller can check at once.
void give(Form& form, Key key) {
    switch (key) {
    case Key::Delete: form.box().press(vk::Delete); break;
    case Key::SpaceBar: form.box().type(u' '); break;
    case Key::Right: form.box().press(vk::Right); break;
    }
}

using Events = std::vector<std::string>;

// In before and after, | marks the caret, [ ] the selection and ␣ a blank. The events are compared
// as a whole and in order, so a surplus Change or a lost KeyUp fails the row.
struct ReleaseRow {
    const char* name;
    Setup setup;
    const char* before;
    Key key;
    const char* after;
    Events events;
};

// GoogleTest finds this overload through the row's namespace, so it has to stay beside the struct.
// Without it a failing row would be printed as raw bytes.
void PrintTo(const ReleaseRow& row, std::ostream* out) {
    *out << row.name << ": " << row.before << " -> " << row.after;
}

class PostKeyTable : public ::testing::TestWithParam<ReleaseRow> {};

TEST_P(PostKeyTable, ReleasedKeyGivesTextCaretAndHostEvents) {
    const ReleaseRow& row = GetParam();
    Form form;
    configure(form, row.setup);
    form.show(row.before);

    give(form, row.key);

    EXPECT_EQ(form.state(), row.after);
    EXPECT_EQ(form.events(), row.events);
}


// The tables below copy these lists while the file's globals are initialized, which runs from top
// to bottom. Moved below the tables, the lists would be copied before they exist.
const Events kDeleteNoChange = {"KeyDown(46,0)", "KeyUp(46,0)"};
const Events kDeleteOneChange = {"KeyDown(46,0)", "Change", "KeyUp(46,0)"};
// An edited amount raises Change twice. The money row that ends with an empty text is the
// exception and expects one.
const Events kDeleteTwoChanges = {"KeyDown(46,0)", "Change", "Change", "KeyUp(46,0)"};

// Before the point a digit is removed and the rest regrouped: "1,2|34.00" loses the 3, and the
// caret moves from 3 to 2 because the comma went. Behind the point the digit turns to 0 and the
// caret passes it, so the decimals keep their count. In "12|,345.00" the 3 behind the comma goes;
// the caret keeps index 2, which now lies behind the new comma.
const ReleaseRow kMoneyRows[] = {
    {"DeleteRemovesDigitAndRegroups", Setup::Money2, "1,2|34.00", Key::Delete, "12|4.00",
     kDeleteTwoChanges},
    {"DeleteZeroesDecimalAndMovesRight", Setup::Money2, "1,234.|56", Key::Delete, "1,234.0|6",
     kDeleteTwoChanges},
    {"DeleteBeforePointOnlyMovesCaret", Setup::Money2, "1,234|.56", Key::Delete, "1,234.|56",
     kDeleteNoChange},
    {"DeleteStepsOverComma", Setup::Money2, "12|,345.00", Key::Delete, "1,|245.00",
     kDeleteTwoChanges},
    {"DeleteRemovesMinus", Setup::Money2, "|-1,234.00", Key::Delete, "|1,234.00",
     kDeleteTwoChanges},
    {"DeleteAtEndDoesNothing", Setup::Money2, "1,234.00|", Key::Delete, "1,234.00|",
     kDeleteNoChange},
    {"DeleteCutsSelectionToItsFirstCharacter", Setup::Money2, "1,2[34].00", Key::Delete,
     "12|4.00", kDeleteTwoChanges},
    {"DeleteOnlyDigitLeavesDecimals", Setup::Money2, "|5.00", Key::Delete, "|.00",
     kDeleteTwoChanges},
    {"SpaceBarRemovesDigit", Setup::Money2, "1,2|34.00", Key::SpaceBar, "12|4.00",
     {"KeyDown(32,0)", "KeyPress(32)", "Change", "Change", "KeyUp(32,0)"}},
    {"SpaceBarZeroesDecimal", Setup::Money2, "1,234.5|6", Key::SpaceBar, "1,234.50|",
     {"KeyDown(32,0)", "KeyPress(32)", "Change", "Change", "KeyUp(32,0)"}},
    {"RightArrowOnlyMovesCaret", Setup::Money2, "1,2|34.00", Key::Right, "1,23|4.00",
     {"KeyDown(39,0)", "KeyUp(39,0)"}},
    {"NoDecimalsDeleteOnlyDigitEmptiesText", Setup::Money0, "|5", Key::Delete, "|",
     kDeleteOneChange},
    // The caret would stand one place left of the stepped-over comma, before the start: it is 0.
    {"NoDecimalsDeleteAfterCommaOfShortAmount", Setup::Money0, "1|,234", Key::Delete, "|134",
     kDeleteTwoChanges},
};
// The prefix keeps test names apart: RightArrowOnlyMovesCaret is a row here and in the numeric
// table. Within one table the names have to be unique.
INSTANTIATE_TEST_SUITE_P(Money, PostKeyTable, ::testing::ValuesIn(kMoneyRows), rowName<ReleaseRow>);

// Two digit places with nothing but literals behind them: from "12|-/" there is no further place
// to blank.
const Setup kClosingLiterals{esNumeric, "##-/"};

// Here a digit is blanked, not removed, so the text keeps its length and the literals their
// places. In "123|-4567" the caret at 3 skips the hyphen, the 4 at index 4 becomes a blank and the
// caret ends at 5. One selected place acts like a caret, while two or three are refused and stay
// selected. With the caret at the end of the text the KeyUp is missing from the log, whereas a
// refused selection still reports it.
const ReleaseRow kNumericRows[] = {
    {"DeleteBlanksDigitPlace", Setup::NumericMask, "12|3-4567", Key::Delete, "12␣|-4567",
     kDeleteOneChange},
    {"DeleteStepsOverLiteral", Setup::NumericMask, "123|-4567", Key::Delete, "123-␣|567",
     kDeleteOneChange},
    {"DeleteOnOneSelectedPlace", Setup::NumericMask, "1[2]3-4567", Key::Delete, "1␣|3-4567",
     kDeleteOneChange},
    {"DeleteWithTwoSelectedDoesNothing", Setup::NumericMask, "[12]3-4567", Key::Delete,
     "[12]3-4567", kDeleteNoChange},
    {"DeleteWithThreeSelectedDoesNothing", Setup::NumericMask, "1[23-]4567", Key::Delete,
     "1[23-]4567", kDeleteNoChange},
    {"DeleteAtEndOfTextHasNoKeyUp", Setup::NumericMask, "123-4567|", Key::Delete, "123-4567|",
     {"KeyDown(46,0)"}},
    {"DeleteAtEndOfShortTextHasNoKeyUp", Setup::NumericMask, "12␣|", Key::Delete, "12␣|",
     {"KeyDown(46,0)"}},
    {"SpaceBarBlanksDigitPlace", Setup::NumericMask, "12|3-4567", Key::SpaceBar, "12␣|-4567",
     {"KeyDown(32,0)", "KeyPress(32)", "Change", "KeyUp(32,0)"}},
    {"SpaceBarAtEndOfTextHasNoKeyUp", Setup::NumericMask, "123-4567|", Key::SpaceBar,
     "123-4567|", {"KeyDown(32,0)", "KeyPress(32)"}},
    {"RightArrowOnlyMovesCaret", Setup::NumericMask, "12|3-4567", Key::Right, "123|-4567",
     {"KeyDown(39,0)", "KeyUp(39,0)"}},
    {"NoMaskDeleteBlanksTheNextCharacter", Setup::NumericNoMask, "12|345", Key::Delete, "123␣|5",
     kDeleteOneChange},
    {"NoMaskDeleteAtEndHasNoKeyUp", Setup::NumericNoMask, "12345|", Key::Delete, "12345|",
     {"KeyDown(46,0)"}},
    // Literals side by side: the first digit place behind the whole run is blanked.
    {"DeleteStepsOverHyphenAndSlash", kSlashedMask, "123|-/4567", Key::Delete, "123-/␣|567",
     kDeleteOneChange},
    {"DeleteStepsOverParenthesisAndBlank", kPhoneMask, "(123|)␣45-67890", Key::Delete,
     "(123)␣␣|5-67890", kDeleteOneChange},
    {"SpaceBarStepsOverHyphenAndSlash", kSlashedMask, "123-|/4567", Key::SpaceBar, "123-/␣|567",
     {"KeyDown(32,0)", "KeyPress(32)", "Change", "KeyUp(32,0)"}},
    {"DeleteBeforeClosingLiteralsChangesNothing", kClosingLiterals, "12|-/", Key::Delete, "12|-/",
     kDeleteNoChange},
};
INSTANTIATE_TEST_SUITE_P(Numeric, PostKeyTable, ::testing::ValuesIn(kNumericRows), rowName<ReleaseRow>);

// In these styles the release adds no edit of its own. The date style leaves the text alone for
// both keys, though the host still sees KeyPress and KeyUp; in the others the one Change is the
// box's normal edit.
const ReleaseRow kOtherRows[] = {
    {"DateDeleteDoesNothing", Setup::DateSlash, "2016|/04/10", Key::Delete, "2016|/04/10",
     kDeleteNoChange},
    {"DateSpaceBarSwallowed", Setup::DateSlash, "2016/|04/10", Key::SpaceBar, "2016/|04/10",
     {"KeyDown(32,0)", "KeyPress(32)", "KeyUp(32,0)"}},
    {"TextDeleteIsTheBoxOwn", Setup::SingleLine, "ab|c", Key::Delete, "ab|", kDeleteOneChange},
    {"TextSpaceBarInserted", Setup::SingleLine, "ab|", Key::SpaceBar, "ab␣|",
     {"KeyDown(32,0)", "KeyPress(32)", "Change", "KeyUp(32,0)"}},
    {"UnknownStyleOnlyReports", Setup::Unknown, "ab|c", Key::Delete, "ab|", kDeleteOneChange},
};
INSTANTIATE_TEST_SUITE_P(Other, PostKeyTable, ::testing::ValuesIn(kOtherRows), rowName<ReleaseRow>);

// --- The relock -----------------------------------------------------------------------------------

struct LockRow {
    const char* name;
    Setup setup;
    Key key;
    // The lock as read once the key has been released.
    bool lockedAfter;
};

void PrintTo(const LockRow& row, std::ostream* out) { *out << row.name; }

class Relock : public ::testing::TestWithParam<LockRow> {};

TEST_P(Relock, FollowsTheStyle) {
    const LockRow& row = GetParam();
    Form form;
    configure(form, row.setup);
    // The date style gets a date; the other rows share one text, even the money row, because the
    // lock is all that is checked.
    form.show(row.setup.style == esDate ? "2016|/04/10" : "12|3-4567");
    // Opening the lock by hand makes the relock visible. Otherwise a box still locked from its
    // setup would pass without the key having done anything.
    form.box().setLocked(false);
    // Delete would be the unlocked box's own edit; a key without an edit shows the lock alone.
    give(form, row.key);
    EXPECT_EQ(form.box().Locked(), row.lockedAfter);
}

// Numeric needs two rows because its relock depends on the key: Delete restores the lock, the
// right arrow leaves it open. Money and date relock even after an arrow that edits nothing.
const LockRow kLockRows[] = {
    {"MoneyAfterAnyKey", Setup::Money2, Key::Right, true},
    {"DateAfterAnyKey", Setup::DateSlash, Key::Right, true},
    {"NumericAfterDelete", Setup::NumericMask, Key::Delete, true},
    {"NumericNotAfterOtherKeys", Setup::NumericMask, Key::Right, false},
    {"TextNever", Setup::SingleLine, Key::Right, false},
};
INSTANTIATE_TEST_SUITE_P(Styles, Relock, ::testing::ValuesIn(kLockRows),
                         [](const auto& info) { return std::string(info.param.name); });

// --- The host's KeyUp arguments -------------------------------------------------------------------

TEST(PostKey, HostChangingKeyCodeChangesNothing) {
    Form form;
    configure(form, Setup::Money2);
    form.show("1,2|34.00");
    // The handler writes into the event's own arguments, turning the released right arrow into
    // Shift+Delete.
    form.surface.onEvent(evKeyUp, [](std::span<Variant> args) {
        args[0] = Variant::integer(vk::Delete);
        args[1] = Variant::integer(headless::kShiftMask);
    });

    form.box().press(vk::Right);

    // Had the host's code been used, the 4 behind the caret would be gone. The log below does show
    // the written values, 46 and 1.
    EXPECT_EQ(form.state(), "1,23|4.00");
    EXPECT_EQ(form.events(), (Events{"KeyDown(39,0)", "KeyUp(46,1)"}));
}

TEST(PostKey, ShiftStateReachesTheHost) {
    Form form;
    configure(form, Setup::Money2);
    form.show("1,2|34.00");
    form.box().press(vk::Delete, headless::kShiftMask);
    EXPECT_EQ(form.state(), "12|4.00");
    // The extra parentheses keep the macro from splitting the list at its commas. Shift changes
    // the reported state but not the edit, which matches the plain Delete row.
    EXPECT_EQ(form.events(), (Events{"KeyDown(46,1)", "Change", "Change", "KeyUp(46,1)"}));
}

TEST(PostKey, MoneyTextPast32767CharactersFailsOnDelete) {
    Form form;
    configure(form, Setup::Money2);
    // 32,765 digits and ".00" make 32,768 characters, one more than a signed 16-bit count can
    // hold.
    const std::u16string text = std::u16string(32765, u'1') + u".00";
    // Written to the box directly, the digits stay without commas, so the length is exactly the
    // one built above.
    form.box().setText(text);
    form.box().setSelStart(3);
    form.clearLog();

    try {
        form.box().press(vk::Delete);
        // ADD_FAILURE does not leave the test, so the checks on text and log still run.
        ADD_FAILURE() << "no error";
    } catch (const Error& error) {
        EXPECT_EQ(error.kind(), ErrorKind::Overflow);
    }
    // Comparing inside EXPECT_TRUE keeps a failure from printing both long texts.
    EXPECT_TRUE(form.box().Text() == text);
    // The error comes before any edit: no Change follows the KeyDown, and no KeyUp either.
    EXPECT_EQ(form.events(), Events{"KeyDown(46,0)"});

    // A key that is not Delete or the space bar never reaches the count.
    form.clearLog();
    form.box().press(vk::Right);
    EXPECT_EQ(form.events(), (Events{"KeyDown(39,0)", "KeyUp(39,0)"}));
}

}  // namespace

// --- The numeric style's byte length --------------------------------------------------------------

// Delete and the space bar compare the caret with the text's byte length, a 16-bit measure: from
// 32,767 characters on it fails with the overflow error, and the key with it, before any edit.
struct ByteLengthLimitRow {
    const char* name;
    // Counted in UTF-16 characters of two bytes: 32,766 make 65,532 bytes and still pass, 32,767
    // make 65,534 and fail.
    size_t length;
    Key key;
    bool overflows;
    Events events;
};

void PrintTo(const ByteLengthLimitRow& row, std::ostream* out) { *out << row.name; }

class NumericByteLengthLimit : public ::testing::TestWithParam<ByteLengthLimitRow> {};

TEST_P(NumericByteLengthLimit, DeleteAndSpaceBarMeasureTheText) {
    const ByteLengthLimitRow& row = GetParam();
    Form form;
    configure(form, Setup::NumericNoMask);
    const std::u16string text(row.length, u'1');
    form.control.setText(text);
    form.box().setSelStart(3);
    form.clearLog();

    // The flag lets one body serve both outcomes: a missing error and an unexpected one each fail
    // the comparison after the try block.
    bool overflowed = false;
    try {
        give(form, row.key);
    } catch (const Error& error) {
        EXPECT_EQ(error.kind(), ErrorKind::Overflow);
        overflowed = true;
    }

    EXPECT_EQ(overflowed, row.overflows);
    // Without a mask every place counts as a literal: the character behind the caret's is blanked.
    std::u16string expected = text;
    // With the caret at 3, the character at index 3 is passed over, index 4 is blanked and the
    // caret ends at 5. After an overflow text and caret stay as they were.
    if (!row.overflows) expected[4] = u' ';
    EXPECT_TRUE(form.box().Text() == expected);
    EXPECT_EQ(form.box().SelStart(), row.overflows ? 3 : 5);
    EXPECT_EQ(form.events(), row.events);
}

// The first two rows stand on either side of the limit. The space bar's KeyPress is logged before
// the measuring fails, so its list is one entry longer than Delete's.
const ByteLengthLimitRow kByteLengthLimitRows[] = {
    {"DeleteAt32766Characters", 32766, Key::Delete, false, kDeleteOneChange},
    {"DeleteAt32767CharactersOverflows", 32767, Key::Delete, true, {"KeyDown(46,0)"}},
    {"SpaceBarAt32767CharactersOverflows", 32767, Key::SpaceBar, true,
     {"KeyDown(32,0)", "KeyPress(32)"}},
};
INSTANTIATE_TEST_SUITE_P(Numeric, NumericByteLengthLimit, ::testing::ValuesIn(kByteLengthLimitRows),
                         [](const auto& info) { return std::string(info.param.name); });
