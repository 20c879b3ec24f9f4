// A new control's first settings, saving a control into its property bag and loading it back.
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <optional>
#include <ostream>
#include <vector>

#include "tamlor/savedform/MemoryPropertyBag.h"
#include "tamlor/value/Error.h"
#include "support/ControlFixture.h"

using namespace tamlor;
using namespace tamlor::testing;

namespace {

// One value of a bag, as a table row writes it.
struct Saved {
    // A string literal in UTF-8. bagOf converts it to UTF-16 for the bag, so a row can spell its
    // keys and texts as plain literals.
    const char* key;
    Variant value;
};

Variant text(const char* utf8) { return Variant::string(u16(utf8)); }
// The parameter is 16 bits wide, so a row that needs a number above 32767, such as 40000 or 70000,
// has to use longValue. Passed here, the number would be narrowed before the control ever saw it,
// and the overflow rows would test nothing.
Variant integer(int16_t value) { return Variant::integer(value); }
Variant longValue(int32_t value) { return Variant::longValue(value); }
Variant boolean(bool value) { return Variant::boolean(value); }

// Fills the bag in row order, but the control asks for values by key. Which key is read first, and
// so which failure ends a load, is decided by ReadProperties and not by the order within a row.
MemoryPropertyBag bagOf(const std::vector<Saved>& values) {
    MemoryPropertyBag bag;
    for (const Saved& saved : values) bag.set(u16(saved.key), saved.value);
    return bag;
}

// Puts the kind in front of the text, so an Integer 0 and a Long 0 compare as different even
// though both print as 0. An empty string comes out as "String " with a trailing blank.
std::string describe(const Variant& value) {
    return std::string(variantKindName(value.kind())) + " " + shown(value.toString());
}

// Turns keys and values into UTF-8 text, which lets two bags be compared by kind and content and
// lets a failed comparison print readable entries. The result is sorted by key, so it says nothing
// about the order of writing; KeepEveryValueBag records that.
std::map<std::string, std::string> contentsOf(const MemoryPropertyBag& bag) {
    std::map<std::string, std::string> contents;
    for (const auto& [key, value] : bag.values()) contents[u8(key)] = describe(value);
    return contents;
}

// Sends the expected rows through a MemoryPropertyBag as well, so both sides of a comparison have
// gone through the same conversions.
std::map<std::string, std::string> contentsOf(const std::vector<Saved>& values) {
    return contentsOf(bagOf(values));
}

// What the host and the user see of a control: the box's text and selection, the settings the
// host reads back, the box's alignment and whether the control takes input.
struct Seen {
    // Text with the caret drawn in as "|" or the selection in brackets: "ab[cde]fg" is the text
    // abcdefg with three characters selected from position 2, and "abcde|fg" has the caret at
    // position 5.
    std::string state;
    // Wider than the value that can be loaded: a saved style passes through a 16-bit integer, so 9
    // is kept as it is while 40000 ends the load with an overflow.
    int32_t editStyle = 0;
    std::string separator;
    std::string money;
    std::string mask;
    // The control's own property. The limit set on the inner box is a separate value, held in
    // BoxSetup::maxLength, and loading 5 here leaves the box's limit alone.
    int16_t maxLength = 0;
    int16_t decPlace = 0;
    // Read from the inner box, not from the control's Align property, so it shows that a loaded
    // alignment reached the box. Save.ComesBackAsSaved compares Align separately.
    int32_t alignment = 0;
    bool enabled = true;

    // Compares member by member, so a new field takes part at once. The table rows fill Seen by
    // position, however: state, style, separator, money, mask, maximum length, decimals,
    // alignment, enabled. A field inserted among the numbers would shift the values behind it,
    // often without a compile error, so rows, seenOf and PrintTo have to change together.
    friend bool operator==(const Seen&, const Seen&) = default;
    // GoogleTest finds this overload through the argument's type and uses it when an expectation
    // fails; without it the message would show the struct as raw bytes.
    friend void PrintTo(const Seen& seen, std::ostream* out) {
        *out << "{\"" << seen.state << "\", style " << seen.editStyle << ", separator \""
             << seen.separator << "\", money \"" << seen.money << "\", mask \"" << seen.mask
             << "\", max length " << seen.maxLength << ", decimals " << seen.decPlace
             << ", alignment " << seen.alignment << (seen.enabled ? ", enabled}" : ", disabled}");
    }
};

// The initialisers follow the declaration order of Seen and must stay in it. Alignment comes from
// the box and the other settings from the control, so one comparison covers both sides of a load.
Seen seenOf(Form& form) {
    return {form.state(),
            form.control.EditStyle(),
            u8(form.control.Separator()),
            u8(form.control.Money()),
            u8(form.control.Mask()),
            form.control.MaxLength(),
            form.control.DecPlace(),
            form.box().Alignment(),
            form.control.Enabled()};
}

// The inner box's settings that only an EditStyle write changes.
struct BoxSetup {
    // The one member here that a load can change: it becomes true for the loaded styles 2, 3 and 4
    // and stays false for style 0, while the other two wait for a style write.
    bool locked = false;
    int32_t imeMode = 0;
    int32_t maxLength = 0;

    friend bool operator==(const BoxSetup&, const BoxSetup&) = default;
    friend void PrintTo(const BoxSetup& setup, std::ostream* out) {
        *out << "{locked " << setup.locked << ", IME " << setup.imeMode << ", max length "
             << setup.maxLength << "}";
    }
};

BoxSetup boxSetupOf(Form& form) { return {form.box().Locked(), form.box().IMEMode(), form.box().MaxLength()}; }

// As the design-time layout leaves a box, before any life-cycle event.
BoxSetup designTimeBox() {
    // A form on which neither InitProperties nor ReadProperties has run. The settings are returned
    // by value, so they outlive the form, and the load tests compare with them instead of
    // repeating the layout's numbers.
    Form fresh;
    return boxSetupOf(fresh);
}

// --- Load -------------------------------------------------------------------------------------

struct LoadCase {
    const char* name;
    // Prints the row's name alone, which keeps the parameter short in test listings and failure
    // messages.
    friend void PrintTo(const LoadCase& row, std::ostream* out) { *out << row.name; }
    std::vector<Saved> bag;
    Seen expected;
};

// A missing key takes its default, "/" for Separator and "\" for Money, whereas a saved empty
// string stays empty. SelText replaces the selection made by SelStart and SelLength: in abcdefg
// with start 2 and length 3, "cde" leaves the text as it was and the caret at 5, while "XY" gives
// abXYfg with the caret at 4. A SelStart of 10 in abc ends up at 3. Amounts are not formatted
// again, so 1234.5 keeps its form despite two decimals.
const LoadCase kLoadCases[] = {
    {"NoKeysAtAll", {}, {"|", 0, "/", "\\", "", 0, 0, 0, true}},
    {"MoneySavedWithAmountRightAligned",
     {{"Text", text("1,234.50")}, {"EditStyle", integer(3)}, {"Separator", text("")},
      {"DecPlace", integer(2)}, {"Align", integer(1)}},
     {"|1,234.50", 3, "", "\\", "", 0, 2, 1, true}},
    {"MoneyWithoutSavedAlignIsLeftAligned",
     {{"Text", text("1,234.50")}, {"EditStyle", integer(3)}, {"Separator", text("")}, {"DecPlace", integer(2)}},
     {"|1,234.50", 3, "", "\\", "", 0, 2, 0, true}},
    {"MoneyTextIsNotReformatted",
     {{"Text", text("1234.5")}, {"EditStyle", integer(3)}, {"DecPlace", integer(2)}, {"Align", integer(1)}},
     {"|1234.5", 3, "/", "\\", "", 0, 2, 1, true}},
    {"DateWithItsOwnSeparator",
     {{"Text", text("2002-04-10")}, {"EditStyle", integer(4)}, {"Separator", text("-")},
      {"Money", text("")}, {"Mask", text("####-##-##")}},
     {"|2002-04-10", 4, "-", "", "####-##-##", 0, 0, 0, true}},
    {"NumericWithMaskAndBlanks",
     {{"Text", text("12␣-␣␣56")}, {"EditStyle", integer(2)}, {"Separator", text("")},
      {"Money", text("")}, {"Mask", text("###-###")}},
     {"|12␣-␣␣56", 2, "", "", "###-###", 0, 0, 0, true}},
    {"SavedSelectionPutBackBySelText",
     {{"Text", text("abcdefg")}, {"SelStart", longValue(2)}, {"SelLength", longValue(3)}, {"SelText", text("cde")}},
     {"abcde|fg", 0, "/", "\\", "", 0, 0, 0, true}},
    {"DifferingSelTextChangesTheText",
     {{"Text", text("abcdefg")}, {"SelStart", longValue(2)}, {"SelLength", longValue(3)}, {"SelText", text("XY")}},
     {"abXY|fg", 0, "/", "\\", "", 0, 0, 0, true}},
    {"SelTextWithoutSelectionIsInserted",
     {{"Text", text("abc")}, {"SelStart", longValue(1)}, {"SelText", text("Z")}},
     {"aZ|bc", 0, "/", "\\", "", 0, 0, 0, true}},
    {"SelectionBeyondTheTextEndsAtTheEnd",
     {{"Text", text("abc")}, {"SelStart", longValue(10)}, {"SelLength", longValue(5)}},
     {"abc|", 0, "/", "\\", "", 0, 0, 0, true}},
    {"SavedDisabled", {{"Text", text("abc")}, {"Enabled", boolean(false)}}, {"|abc", 0, "/", "\\", "", 0, 0, 0, false}},
    {"CentredAlignment", {{"Text", text("abc")}, {"Align", integer(2)}}, {"|abc", 0, "/", "\\", "", 0, 0, 2, true}},
    {"StyleOutsideTheEnumerationKept", {{"EditStyle", integer(9)}}, {"|", 9, "/", "\\", "", 0, 0, 0, true}},
    {"MaxLengthKeptAsSaved", {{"MaxLength", integer(5)}}, {"|", 0, "/", "\\", "", 5, 0, 0, true}},
    {"NumbersSavedAsTextConvert",
     {{"EditStyle", text("3")}, {"DecPlace", text(" 2 ")}, {"MaxLength", text("12")}, {"Enabled", text("False")}},
     {"|", 3, "/", "\\", "", 12, 2, 0, false}},
    {"NumbersOfOtherKindsConvert",
     {{"EditStyle", longValue(3)}, {"DecPlace", Variant::doubleValue(2)}, {"Align", longValue(1)},
      {"Enabled", integer(0)}},
     {"|", 3, "/", "\\", "", 0, 2, 1, false}},
    {"MultiLineTextWithLineBreak",
     {{"Text", text("one\r\ntwo")}, {"EditStyle", integer(1)}, {"Separator", text("")}, {"Money", text("")}},
     {"|one\r\ntwo", 1, "", "", "", 0, 0, 0, true}},
    {"KoreanText", {{"Text", text("가나다")}, {"SelStart", longValue(1)}, {"SelLength", longValue(1)},
                    {"SelText", text("나")}},
     {"가나|다", 0, "/", "\\", "", 0, 0, 0, true}},
};

class Load : public ::testing::TestWithParam<LoadCase> {};

// Loads one row into a fresh form and compares everything visible, then checks what a load must
// leave alone. The second half matters because the property setters do more than a load does: a
// write of EditStyle, for instance, also sets the box's input mode.
TEST_P(Load, GoesStraightIntoTheFieldsAndTheBox) {
    const LoadCase& row = GetParam();
    Form form;
    MemoryPropertyBag bag = bagOf(row.bag);
    form.control.ReadProperties(bag);

    EXPECT_EQ(seenOf(form), row.expected);
    // No configuration write runs: the box keeps its design-time input mode and maximum length
    // (the lock follows the style, see BoxSetupAfterLoad), and the host hears of no changed
    // property; the inner box's own enabled flag is never touched.
    const BoxSetup box = boxSetupOf(form);
    // Compared with a fresh form rather than with a constant, so a change to the design-time
    // layout does not break this test.
    EXPECT_EQ(box.imeMode, designTimeBox().imeMode);
    EXPECT_EQ(box.maxLength, designTimeBox().maxLength);
    EXPECT_TRUE(form.surface.changedProperties().empty());
    EXPECT_TRUE(form.box().ownEnabled());
    EXPECT_TRUE(form.host.messages().empty());
}

INSTANTIATE_TEST_SUITE_P(Persistence, Load, ::testing::ValuesIn(kLoadCases), rowName<LoadCase>);

// Five keys are loaded but two events arrive, one for Text and one for SelText. The second comes
// even though "cde" replaces the same three letters; the selection writes and Enabled raise
// nothing.
TEST(LoadEvents, TheHostHearsOnlyTheTextWrites) {
    Form form;
    MemoryPropertyBag bag = bagOf({{"Text", text("abcdefg")}, {"SelStart", longValue(2)},
                                   {"SelLength", longValue(3)}, {"SelText", text("cde")},
                                   {"Enabled", boolean(false)}});
    form.control.ReadProperties(bag);

    EXPECT_EQ(form.events(), (std::vector<std::string>{"Change", "Change"}));
    EXPECT_TRUE(form.surface.changedProperties().empty());
}

TEST(LoadEvents, TheFirstChangeAlreadySeesTheLoadedText) {
    Form form;
    std::vector<std::string> seen;
    // The handler has to be in place before ReadProperties, because the events are raised during
    // the load. It reads the box at that moment, so it catches a Change raised before the text had
    // arrived.
    form.surface.onEvent(evChange, [&](std::span<Variant>) { seen.push_back(u8(form.box().Text())); });
    MemoryPropertyBag bag = bagOf({{"Text", text("1,234.50")}, {"EditStyle", integer(3)}});
    form.control.ReadProperties(bag);

    // An ASSERT, since front() on an empty vector is undefined: the test has to stop here when no
    // event came. Later Change events are allowed and not looked at.
    ASSERT_FALSE(seen.empty());
    EXPECT_EQ(seen.front(), "1,234.50");
}

// The typed letters are refused although the box's own enabled flag is still true, so the refusal
// comes from the control's Enabled state. A check of the box's flag alone would miss a disabled
// control.
TEST(LoadDisabled, TakesNoInput) {
    Form form;
    MemoryPropertyBag bag = bagOf({{"Text", text("abc")}, {"Enabled", boolean(false)}});
    form.control.ReadProperties(bag);

    form.box().typeText(u"xyz");
    EXPECT_EQ(form.state(), "|abc");
    EXPECT_FALSE(form.control.Enabled());
    EXPECT_TRUE(form.box().ownEnabled());
}

// --- The box's style setup waits for the next EditStyle write ---------------------------------

struct SetupCase {
    const char* name;
    friend void PrintTo(const SetupCase& row, std::ostream* out) { *out << row.name; }
    std::vector<Saved> bag;
    // The same style that the row's bag loads. The write therefore assigns a value the control
    // already holds, and it must still set up the box; a setter that skipped equal values would
    // fail these rows.
    int32_t style;
    BoxSetup afterLoad;
    BoxSetup afterEditStyleWrite;
};

// The setups read as lock, input mode, maximum length. For the date row the load gives {true, 0,
// 0}, and the style write raises the input mode to 8 and the maximum length to 10, as many
// characters as 2002/04/10 has. Money and numeric fields get the input mode but keep a maximum
// length of 0, and the single-line field stays unlocked throughout.
const SetupCase kSetupCases[] = {
    {"Money", {{"Text", text("1,234.50")}, {"EditStyle", integer(3)}, {"DecPlace", integer(2)}, {"Align", integer(1)}},
     esMoney, {true, 0, 0}, {true, 8, 0}},
    {"Date", {{"Text", text("2002/04/10")}, {"EditStyle", integer(4)}, {"Mask", text("####/##/##")}},
     esDate, {true, 0, 0}, {true, 8, 10}},
    {"Numeric", {{"Text", text("123")}, {"EditStyle", integer(2)}, {"Mask", text("###")}}, esNumeric, {true, 0, 0}, {true, 8, 0}},
    {"SingleLine", {{"Text", text("abc")}}, esSingleLineText, {false, 0, 0}, {false, 10, 0}},
};

class BoxSetupAfterLoad : public ::testing::TestWithParam<SetupCase> {};

// Input mode and maximum length stay as designed; the lock follows the loaded style at once.
TEST_P(BoxSetupAfterLoad, IsTheDesignTimeOneUntilTheNextEditStyleWrite) {
    // Takes two snapshots of one form, because the second one is only meaningful after the first
    // has shown that the load did not already do the setup.
    const SetupCase& row = GetParam();
    Form form;
    MemoryPropertyBag bag = bagOf(row.bag);
    form.control.ReadProperties(bag);
    EXPECT_EQ(boxSetupOf(form), row.afterLoad);

    form.control.setEditStyle(row.style);
    EXPECT_EQ(boxSetupOf(form), row.afterEditStyleWrite);
}

INSTANTIATE_TEST_SUITE_P(Persistence, BoxSetupAfterLoad, ::testing::ValuesIn(kSetupCases), rowName<SetupCase>);

// The first Delete in a loaded amount is the control's alone: one digit goes, as in a field set
// up by its EditStyle write.
TEST(Persistence, TheFirstDeleteAfterALoadRemovesOneDigit) {
    Form form;
    MemoryPropertyBag bag = bagOf({{"Text", text("1,234.00")}, {"EditStyle", integer(3)}, {"DecPlace", integer(2)}});
    form.control.ReadProperties(bag);
    // Position 3 lies between the 2 and the 3 of 1,234.00. Delete removes the 3, and regrouping
    // the remaining 124.00 drops the comma, so the caret moves from 3 to 2. If the box handled the
    // key as well, the 4 would go too.
    form.box().setSelStart(3);
    form.box().press(headless::vk::Delete);
    EXPECT_EQ(form.state(), "12|4.00");
}

// --- A load that fails part way ---------------------------------------------------------------

struct FailedLoadCase {
    const char* name;
    friend void PrintTo(const FailedLoadCase& row, std::ostream* out) { *out << row.name; }
    std::vector<Saved> bag;
    ErrorKind error;
    Seen expected;  // the keys before the failing one applied, the later fields as they were
};

// Keys are read in the order Text, EditStyle, Separator, Money, Mask, MaxLength, DecPlace, Align,
// SelStart, SelLength, SelText, Enabled. When EditStyle fails, Separator and Money have not been
// read and show the fresh control's empty strings; when MaxLength fails, both have already taken
// their defaults "/" and "\". 70000 and 40000 exceed the 16-bit limit of 32767. In the last row
// SelText has been written before Enabled fails, so the caret already stands at 1 + 2 = 3.
const FailedLoadCase kFailedLoadCases[] = {
    {"DecPlaceOverflows",
     {{"Text", text("1,234.50")}, {"EditStyle", integer(3)}, {"Separator", text("-")}, {"Money", text("$")},
      {"Mask", text("m")}, {"MaxLength", integer(7)}, {"DecPlace", longValue(70000)}, {"Align", integer(1)},
      {"SelStart", longValue(2)}, {"SelLength", longValue(1)}, {"SelText", text("x")}, {"Enabled", boolean(false)}},
     ErrorKind::Overflow,
     {"|1,234.50", 3, "-", "$", "m", 7, 0, 0, true}},
    {"EditStyleOverflows",
     {{"Text", text("abc")}, {"EditStyle", longValue(40000)}, {"Separator", text("-")}, {"Money", text("$")}},
     ErrorKind::Overflow,
     {"|abc", 0, "", "", "", 0, 0, 0, true}},
    {"MaxLengthTextIsNoNumber",
     {{"Text", text("abc")}, {"EditStyle", integer(1)}, {"MaxLength", text("twelve")}, {"DecPlace", integer(3)},
      {"Align", integer(1)}},
     ErrorKind::TypeMismatch,
     {"|abc", 1, "/", "\\", "", 0, 0, 0, true}},
    {"AlignRefusedByTheBox",
     {{"Text", text("abc")}, {"DecPlace", integer(2)}, {"Align", integer(7)}, {"SelStart", longValue(1)},
      {"Enabled", boolean(false)}},
     ErrorKind::InvalidPropertyValue,
     {"|abc", 0, "/", "\\", "", 0, 2, 0, true}},
    {"SelStartRefusedByTheBox",
     {{"Text", text("abcdef")}, {"Align", integer(1)}, {"SelStart", longValue(-1)}, {"SelText", text("Z")},
      {"Enabled", boolean(false)}},
     ErrorKind::InvalidPropertyValue,
     {"|abcdef", 0, "/", "\\", "", 0, 0, 1, true}},
    {"EnabledIsNoBoolean",
     {{"Text", text("abcdef")}, {"SelStart", longValue(1)}, {"SelLength", longValue(2)}, {"SelText", text("bc")},
      {"Enabled", text("maybe")}},
     ErrorKind::TypeMismatch,
     {"abc|def", 0, "/", "\\", "", 0, 0, 0, true}},
};

class FailedLoad : public ::testing::TestWithParam<FailedLoadCase> {};

// A failed load is not rolled back: the form stays half loaded, and the row states exactly how far
// it came. Even then no property may be reported as changed.
TEST_P(FailedLoad, EndsAtTheFailingKey) {
    const FailedLoadCase& row = GetParam();
    Form form;
    MemoryPropertyBag bag = bagOf(row.bag);

    EXPECT_EQ(errorKindOf([&] { form.control.ReadProperties(bag); }), row.error);
    EXPECT_EQ(seenOf(form), row.expected);
    EXPECT_TRUE(form.surface.changedProperties().empty());
}

INSTANTIATE_TEST_SUITE_P(Persistence, FailedLoad, ::testing::ValuesIn(kFailedLoadCases), rowName<FailedLoadCase>);

// --- Save, and the way back -------------------------------------------------------------------

struct SaveCase {
    const char* name;
    friend void PrintTo(const SaveCase& row, std::ostream* out) { *out << row.name; }
    // Runs once in each of the two Save tests, each time on a fresh form, so it must build the
    // whole state itself and not rely on an earlier run.
    std::function<void(Form&)> setUp;
    std::vector<Saved> expectedBag;  // what the bag holds; every other key equals its default
};

// The bag drops values equal to their defaults, so a row lists what differs. A control without any
// settings still saves Separator and Money, because its empty strings differ from "/" and "\". The
// rows also show what a style write brings along: the money row saves Align 1 without setting it,
// and the date rows save a mask built around the separator, ####-##-## with a dash and ########
// with none.
const SaveCase kSaveCases[] = {
    {"ControlBeforeAnySettings", [](Form&) {}, {{"Separator", text("")}, {"Money", text("")}}},
    {"MoneyWithDecimals",
     [](Form& form) {
         form.control.setEditStyle(esMoney);
         form.control.setDecPlace(2);
         // The caret behind the last of eight characters is saved as SelStart 8. With nothing
         // selected, SelLength and SelText equal their defaults and stay out of the bag.
         form.show("1,234.50|");
     },
     {{"Text", text("1,234.50")}, {"EditStyle", integer(3)}, {"Separator", text("")}, {"DecPlace", integer(2)},
      {"Align", integer(1)}, {"SelStart", longValue(8)}}},
    {"DateWithDash",
     [](Form& form) {
         form.host.setToday(2002, 4, 10);
         form.control.setEditStyle(esDate);
         form.control.setSeparator(u"-");
         form.show("2002-04|-10");
     },
     {{"Text", text("2002-04-10")}, {"EditStyle", integer(4)}, {"Separator", text("-")}, {"Money", text("")},
      {"Mask", text("####-##-##")}, {"SelStart", longValue(7)}}},
    {"DateWithoutSeparator",
     [](Form& form) {
         // This row never shows a text of its own, so the saved 20020410 comes from the host's
         // date. Without a fixed date the expected bag would be different from one day to the
         // next.
         form.host.setToday(2002, 4, 10);
         form.control.setEditStyle(esDate);
         form.control.setSeparator(u"");
     },
     {{"Text", text("20020410")}, {"EditStyle", integer(4)}, {"Separator", text("")}, {"Money", text("")},
      {"Mask", text("########")}}},
    {"NumericWithMask",
     [](Form& form) {
         form.control.setEditStyle(esNumeric);
         form.control.setMask(u"###-####");
         // The brackets select one character from position 2, so SelStart 2, SelLength 1 and
         // SelText "3" are saved, while Text holds the whole 123-4567.
         form.show("12[3]-4567");
     },
     {{"Text", text("123-4567")}, {"EditStyle", integer(2)}, {"Separator", text("")}, {"Money", text("")},
      {"Mask", text("###-####")}, {"SelStart", longValue(2)}, {"SelLength", longValue(1)}, {"SelText", text("3")}}},
    {"SingleLineWithSelectionAndMaxLength",
     [](Form& form) {
         form.control.setEditStyle(esSingleLineText);
         form.control.setMaxLength(5);
         // Seven characters are shown although MaxLength is 5, and the whole text is saved: the
         // limit does not shorten what is already in the box.
         form.show("ab[cde]fg");
     },
     {{"Text", text("abcdefg")}, {"Separator", text("")}, {"Money", text("")}, {"MaxLength", integer(5)},
      {"SelStart", longValue(2)}, {"SelLength", longValue(3)}, {"SelText", text("cde")}}},
    {"MultiLineWithBlanks",
     [](Form& form) {
         form.control.setEditStyle(esMultiLineText);
         // The line break counts as two characters: 1 + 3 + 2 + 3 + 1 gives the saved SelStart of
         // 10.
         form.show("␣one\r\ntwo␣|");
     },
     {{"Text", text("␣one\r\ntwo␣")}, {"EditStyle", integer(1)}, {"Separator", text("")}, {"Money", text("")},
      {"SelStart", longValue(10)}}},
    {"Disabled",
     [](Form& form) {
         form.control.setEditStyle(esSingleLineText);
         // A backslash is the default for Money, so after this write the key drops out of the bag,
         // unlike in the rows whose Money is empty.
         form.control.setMoney(u"\\");
         form.control.setEnabled(false);
     },
     {{"Separator", text("")}, {"Enabled", boolean(false)}}},
};

class Save : public ::testing::TestWithParam<SaveCase> {};

TEST_P(Save, WritesTheTwelveKeysWithTheirKinds) {
    const SaveCase& row = GetParam();
    Form form;
    row.setUp(form);
    // The set-up raises events of its own. They are cleared here so that whatever is found after
    // the save was caused by the save.
    form.clearLog();

    MemoryPropertyBag bag;
    form.control.WriteProperties(bag);

    EXPECT_EQ(contentsOf(bag), contentsOf(row.expectedBag));
    // Saving changes nothing the host or the user sees.
    EXPECT_TRUE(form.events().empty());
    EXPECT_TRUE(form.surface.changedProperties().empty());
}

// Saves one form and loads the bag into a second, so nothing can survive except through the bag.
TEST_P(Save, ComesBackAsSaved) {
    const SaveCase& row = GetParam();
    Form original;
    row.setUp(original);
    MemoryPropertyBag bag;
    original.control.WriteProperties(bag);
    const Seen before = seenOf(original);

    Form loaded;
    loaded.control.ReadProperties(bag);

    // The selection comes back through SelText, which leaves the caret behind the selected text.
    Seen expected = before;
    // The expected caret is worked out from the state before saving: "ab[cde]fg" has start 2 and
    // length 3, which gives a caret at 5 with nothing selected, "abcde|fg". Without a selection
    // the length is 0 and the caret stays where it was.
    const CaretText saved = parseCaretText(before.state);
    expected.state = renderCaretText(saved.text, saved.selStart + saved.selLength, 0);
    EXPECT_EQ(seenOf(loaded), expected);
    // Seen holds the box's alignment only, so the control's own property needs its own comparison.
    EXPECT_EQ(loaded.control.Align(), original.control.Align());
}

INSTANTIATE_TEST_SUITE_P(Persistence, Save, ::testing::ValuesIn(kSaveCases), rowName<SaveCase>);

// Every key is written with the default that a read of it names, so a bag that leaves out the
// values equal to their defaults loads exactly like one that keeps them.
class KeepEveryValueBag : public PropertyBag {
public:
    Variant ReadProperty(std::u16string_view key, const Variant& defaultValue) const override {
        // The map is keyed by strings and its find takes a string, hence the copy of the view. A
        // missing key yields the caller's default, so a load from this bag follows the same rule
        // as one from a sparse bag.
        const auto found = values.find(std::u16string(key));
        return found == values.end() ? defaultValue : found->second;
    }
    // Stores the value even when it equals the default, so tests can see keys that a
    // MemoryPropertyBag would leave out. A key written twice would overwrite its entries in both
    // maps but show up twice in order.
    void WriteProperty(std::u16string_view key, const Variant& value, const Variant& defaultValue) override {
        order.push_back(u8(key));
        defaults[u8(key)] = describe(defaultValue);
        values[std::u16string(key)] = value;
    }
    std::map<std::u16string, Variant> values;
    // Kept apart from the maps because they sort by key and lose the sequence of the writes.
    std::vector<std::string> order;
    std::map<std::string, std::string> defaults;
};

TEST(SaveOrder, WritesTheKeysInOrderWithTheirDefaults) {
    Form form;
    KeepEveryValueBag bag;
    form.control.WriteProperties(bag);

    EXPECT_EQ(bag.order, (std::vector<std::string>{"Text", "EditStyle", "Separator", "Money", "Mask", "MaxLength",
                                                    "DecPlace", "Align", "SelStart", "SelLength", "SelText",
                                                    "Enabled"}));
    // The defaults are compared with their kinds, so a Long default for MaxLength or an Integer
    // one for SelStart would fail. "String " stands for an empty text.
    EXPECT_EQ(bag.defaults, (std::map<std::string, std::string>{
                                {"Text", "String "},          {"EditStyle", "Integer 0"}, {"Separator", "String /"},
                                {"Money", "String \\"},       {"Mask", "String "},        {"MaxLength", "Integer 0"},
                                {"DecPlace", "Integer 0"},    {"Align", "Integer 0"},     {"SelStart", "Long 0"},
                                {"SelLength", "Long 0"},      {"SelText", "String "},     {"Enabled", "Boolean True"}}));
}

TEST(SaveOrder, ABagKeepingDefaultsLoadsLikeOneLeavingThemOut) {
    Form original;
    original.control.setEditStyle(esMoney);
    original.control.setDecPlace(2);
    // The selection covers positions 3 to 5 of 1,234.50. On loading, SelText replaces 34 with
    // itself and leaves the caret at 5, which gives the "1,234|.50" expected at the end for both
    // bags.
    original.show("1,2[34].50");
    KeepEveryValueBag everything;
    MemoryPropertyBag sparse;
    original.control.WriteProperties(everything);
    original.control.WriteProperties(sparse);

    Form fromEverything;
    Form fromSparse;
    fromEverything.control.ReadProperties(everything);
    fromSparse.control.ReadProperties(sparse);
    EXPECT_EQ(seenOf(fromEverything), seenOf(fromSparse));
    // Pins the result itself, since the comparison above would also pass if both loads went wrong
    // in the same way.
    EXPECT_EQ(fromSparse.state(), "1,234|.50");
}

// --- A new control ----------------------------------------------------------------------------

// A host-side wrapper that records the assignments, and can refuse one of them.
class RecordingExtender : public Extender {
public:
    // Records first and refuses afterwards, so a refused assignment is still the last entry of the
    // list. Nothing is passed on to the control, which means these tests see what InitProperties
    // asks for and not what the control makes of it.
    void assign(std::u16string_view name, const Variant& value) override {
        assigned.push_back(u8(name) + "=" + u8(value.toString()));
        if (refuse && *refuse == name) raise(ErrorKind::InvalidPropertyValue, "refused by the test host");
    }
    std::optional<std::u16string> refuse;
    std::vector<std::string> assigned;
};

class RecordingSurface : public headless::HeadlessSurface {
public:
    using HeadlessSurface::HeadlessSurface;
    // Replaces the surface's own extender, so the assignments made by InitProperties land in the
    // recorder. It is returned by reference and lives as long as the surface.
    tamlor::Extender& extender() override { return recorder; }
    RecordingExtender recorder;
};

// The order of the members matters: the surface is built from the host and the control from the
// surface, and they are destroyed in reverse. Moving the control up would hand it a surface that
// does not exist yet.
struct RecordedForm {
    headless::HeadlessHost host;
    RecordingSurface surface{host};
    ctlTolvek control{surface};
};

struct InitCase {
    const char* name;
    friend void PrintTo(const InitCase& row, std::ostream* out) { *out << row.name; }
    // Name of the assignment the extender refuses; without a value it accepts them all.
    std::optional<std::u16string> refused;
    std::vector<std::string> assigned;
};

// The assignments run in alphabetical order, from Align to Text. Refusing EditStyle, the third,
// leaves three entries and nothing after them. Refusing Text gives the same eight entries as a
// full run, so that row differs only in the error that reaches the caller.
const InitCase kInitCases[] = {
    {"AllEight", std::nullopt,
     {"Align=0", "DecPlace=0", "EditStyle=0", "Mask=", "MaxLength=0", "Money=\\", "Separator=/", "Text=Tamlor"}},
    {"RefusedEditStyleEndsTheSequence", u"EditStyle", {"Align=0", "DecPlace=0", "EditStyle=0"}},
    {"RefusedTextIsTheLast", u"Text",
     {"Align=0", "DecPlace=0", "EditStyle=0", "Mask=", "MaxLength=0", "Money=\\", "Separator=/", "Text=Tamlor"}},
};

class NewControlSettings : public ::testing::TestWithParam<InitCase> {};

TEST_P(NewControlSettings, GoThroughTheExtenderInOrder) {
    const InitCase& row = GetParam();
    RecordedForm form;
    // Has to be set before InitProperties runs, as the recorder looks at it during each
    // assignment.
    form.surface.recorder.refuse = row.refused;
    if (row.refused) {
        EXPECT_EQ(errorKindOf([&] { form.control.InitProperties(); }), ErrorKind::InvalidPropertyValue);
    } else {
        form.control.InitProperties();
    }
    EXPECT_EQ(form.surface.recorder.assigned, row.assigned);
}

INSTANTIATE_TEST_SUITE_P(Persistence, NewControlSettings, ::testing::ValuesIn(kInitCases), rowName<InitCase>);

// These run the control's own writes through its dispatch table.
TEST(NewControl, ShowsTheLibraryNameInTheSingleLineStyle) {
    // InitProperties assigns "/" to Separator, as kInitCases shows, yet the separator reads back
    // empty in the single-line style. The box has input mode 10, the value a style write gives it
    // in kSetupCases, because a new control goes through the setters while a load does not.
    Form form;
    form.control.InitProperties();

    EXPECT_EQ(seenOf(form), (Seen{"|Tamlor", 0, "", "\\", "", 0, 0, 0, true}));
    EXPECT_EQ(form.control.Align(), eaLeft);
    EXPECT_EQ(boxSetupOf(form), (BoxSetup{false, 10, 0}));
    EXPECT_TRUE(form.surface.changedProperties().empty());
    EXPECT_TRUE(form.host.messages().empty());
}

// If the empty separator were left out of the bag, the load would fill in the default "/" and the
// control would come back changed. Money is "\", equal to its default, so Text and Separator are
// the only keys expected.
TEST(NewControl, KeepsItsEmptySeparatorThroughASaveAndALoad) {
    Form original;
    original.control.InitProperties();
    MemoryPropertyBag bag;
    original.control.WriteProperties(bag);

    // The empty separator differs from the default "/", so the bag keeps it.
    EXPECT_EQ(contentsOf(bag), contentsOf({{"Text", text("Tamlor")}, {"Separator", text("")}}));

    Form loaded;
    loaded.control.ReadProperties(bag);
    EXPECT_EQ(seenOf(loaded), (Seen{"|Tamlor", 0, "", "\\", "", 0, 0, 0, true}));
    EXPECT_EQ(loaded.control.Separator(), u"");
}

// --- The byte budget's key ---------------------------------------------------------------------

// "MaxBytes" follows the twelve keys and is written only when a budget is set, so a control
// without one saves what it saved before the key existed (see SaveOrder).
TEST(MaxBytesKey, IsWrittenLastAndOnlyWithABudget) {
    Form form;
    form.control.setMaxBytes(40);
    KeepEveryValueBag bag;
    form.control.WriteProperties(bag);

    EXPECT_EQ(bag.order, (std::vector<std::string>{"Text", "EditStyle", "Separator", "Money", "Mask", "MaxLength",
                                                    "DecPlace", "Align", "SelStart", "SelLength", "SelText",
                                                    "Enabled", "MaxBytes"}));
    // at() throws for a missing key, so an unwritten budget fails the test instead of adding an
    // empty entry to the map.
    EXPECT_EQ(bag.defaults.at("MaxBytes"), "Integer 0");
    EXPECT_EQ(describe(bag.values.at(u"MaxBytes")), "Integer 40");
}

struct BudgetLoadCase {
    const char* name;
    friend void PrintTo(const BudgetLoadCase& row, std::ostream* out) { *out << row.name; }
    std::vector<Saved> bag;
    std::optional<ErrorKind> error;
    // Expected after the load in every row. A refused or unreadable budget leaves it at 0, the
    // value a control has without one.
    int16_t maxBytes;
};

// The three failures have different causes: -3 fits a 16-bit integer but is refused as a budget,
// 40000 does not fit one, and "forty" is no number at all. Text such as "12" converts.
const BudgetLoadCase kBudgetLoads[] = {
    {"NoKeyIsNoBudget", {}, std::nullopt, 0},
    {"SavedBudget", {{"MaxBytes", integer(40)}}, std::nullopt, 40},
    {"BudgetSavedAsText", {{"MaxBytes", text("12")}}, std::nullopt, 12},
    {"NegativeBudgetRefused", {{"MaxBytes", integer(-3)}}, ErrorKind::InvalidPropertyValue, 0},
    {"BudgetBeyondAnInteger", {{"MaxBytes", longValue(40000)}}, ErrorKind::Overflow, 0},
    {"BudgetThatIsNoNumber", {{"MaxBytes", text("forty")}}, ErrorKind::TypeMismatch, 0},
};

class MaxBytesLoad : public ::testing::TestWithParam<BudgetLoadCase> {};

// The key is the last one read: a failure leaves every other key applied.
TEST_P(MaxBytesLoad, ComesBackAsSavedOrFailsAfterTheOtherKeys) {
    const BudgetLoadCase& row = GetParam();
    Form form;
    // Each value differs from its default, so the final comparison can tell an applied key from a
    // skipped one. Enabled is the last key before MaxBytes; finding it false shows that the load
    // got that far.
    std::vector<Saved> saved = {{"Text", text("abc")}, {"EditStyle", integer(1)}, {"Enabled", boolean(false)}};
    saved.insert(saved.end(), row.bag.begin(), row.bag.end());
    MemoryPropertyBag bag = bagOf(saved);

    // One comparison serves both outcomes: a row without an error expects the empty optional,
    // which is what a load that raises nothing gives.
    EXPECT_EQ(errorKindOf([&] { form.control.ReadProperties(bag); }), row.error);
    EXPECT_EQ(form.control.MaxBytes(), row.maxBytes);
    EXPECT_EQ(seenOf(form), (Seen{"|abc", 1, "/", "\\", "", 0, 0, 0, false}));
}

INSTANTIATE_TEST_SUITE_P(Persistence, MaxBytesLoad, ::testing::ValuesIn(kBudgetLoads), rowName<BudgetLoadCase>);

// The two Korean characters leave no room in a budget of 4, so the typed "a" is refused and the
// state stays as loaded. This shows that the loaded number is enforced and not merely readable,
// with no further property write needed after the load.
TEST(MaxBytesLoad, ALoadedBudgetHoldsTheNextCharacter) {
    Form original;
    original.control.setEditStyle(esSingleLineText);
    original.control.setMaxBytes(4);
    original.show("가나|");
    MemoryPropertyBag bag;
    original.control.WriteProperties(bag);

    Form loaded;
    loaded.control.ReadProperties(bag);
    loaded.box().typeText(u"a");
    EXPECT_EQ(loaded.state(), "가나|");
}

}  // namespace

// --- The view mode's key -----------------------------------------------------------------------

// "ReadOnly" comes after "MaxBytes" and only when the field is read-only: an editable field
// saves what it saved before the key existed.
TEST(ReadOnlyKey, IsWrittenLastAndOnlyWhenTrue) {
    Form form;
    // A separate bag for the editable state, so the missing key is checked on a save that never
    // had it and not on leftovers from another one.
    KeepEveryValueBag editable;
    form.control.WriteProperties(editable);
    EXPECT_EQ(editable.values.count(u"ReadOnly"), 0u);

    // Both optional keys are set so that their order can be seen: MaxBytes comes thirteenth and
    // ReadOnly fourteenth.
    form.control.setMaxBytes(40);
    form.control.setReadOnly(true);
    KeepEveryValueBag bag;
    form.control.WriteProperties(bag);
    EXPECT_EQ(bag.order, (std::vector<std::string>{"Text", "EditStyle", "Separator", "Money", "Mask", "MaxLength",
                                                    "DecPlace", "Align", "SelStart", "SelLength", "SelText",
                                                    "Enabled", "MaxBytes", "ReadOnly"}));
    EXPECT_EQ(bag.defaults.at("ReadOnly"), "Boolean False");
    EXPECT_EQ(describe(bag.values.at(u"ReadOnly")), "Boolean True");
}

struct ReadOnlyLoadCase {
    const char* name;
    friend void PrintTo(const ReadOnlyLoadCase& row, std::ostream* out) { *out << row.name; }
    std::vector<Saved> bag;
    std::optional<ErrorKind> error;
    bool readOnly;
};

// A saved -1 loads as true, since a number other than zero converts to true. "perhaps" does not
// convert and ends the load with the field still editable.
const ReadOnlyLoadCase kReadOnlyLoads[] = {
    {"NoKeyIsEditable", {}, std::nullopt, false},
    {"SavedTrue", {{"ReadOnly", boolean(true)}}, std::nullopt, true},
    {"SavedAsNumber", {{"ReadOnly", integer(-1)}}, std::nullopt, true},
    {"SavedFalse", {{"ReadOnly", boolean(false)}}, std::nullopt, false},
    {"NoBoolean", {{"ReadOnly", text("perhaps")}}, ErrorKind::TypeMismatch, false},
};

class ReadOnlyLoad : public ::testing::TestWithParam<ReadOnlyLoadCase> {};

// A loaded read-only field refuses the user's keys at once; the other keys are applied first.
TEST_P(ReadOnlyLoad, ComesBackAsSavedOrFailsAfterTheOtherKeys) {
    const ReadOnlyLoadCase& row = GetParam();
    Form form;
    // The budget of 12 leaves ample room for a fourth letter, so when the key press is refused
    // below, the cause is the read-only state and not the budget.
    std::vector<Saved> saved = {{"Text", text("abc")}, {"EditStyle", integer(0)}, {"MaxBytes", integer(12)}};
    saved.insert(saved.end(), row.bag.begin(), row.bag.end());
    MemoryPropertyBag bag = bagOf(saved);

    EXPECT_EQ(errorKindOf([&] { form.control.ReadProperties(bag); }), row.error);
    EXPECT_EQ(form.control.ReadOnly(), row.readOnly);
    EXPECT_EQ(form.control.MaxBytes(), 12);
    form.box().gainFocus();
    // Without a saved SelStart the caret would stand in front of the text, so it is placed at the
    // end first. This also works on a read-only field, which refuses the user's keys but not a
    // text set by the program.
    form.show("abc|");
    playKeys(form.box(), "x");
    // The key press tests the effect and not just the property: a read-only field keeps abc, an
    // editable one takes the x. The row that fails to load counts as editable and must accept the
    // key.
    EXPECT_EQ(form.state(), row.readOnly ? "abc|" : "abcx|");
}

INSTANTIATE_TEST_SUITE_P(Persistence, ReadOnlyLoad, ::testing::ValuesIn(kReadOnlyLoads), rowName<ReadOnlyLoadCase>);
