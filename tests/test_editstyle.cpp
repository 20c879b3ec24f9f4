// The edit-style configuration writes: how each sets up the inner box, which fields it resets,
// what it does to the text, and what the host sees of it (Change events, the refusal message,
// errors). Each row arranges a control with the public writes, clears the host's log, runs the
// writes under test, and then compares everything a host can observe.
#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "tamlor/value/Error.h"
#include "support/ControlFixture.h"

using namespace tamlor;
using namespace tamlor::testing;

namespace {

// The prompt compared after conversion to UTF-8, so the text must match the control's message
// character for character. Rows that expect a refusal list it once for each refused write.
const std::string kRefusal = "현재 모드에서는 선택할 수 없는 항목입니다.";

// The four properties read from the inner box itself. The control has an Align and a MaxLength of
// its own, and the rows show that these can differ from the box's values.
struct BoxSettings {
    int32_t imeMode;
    int32_t alignment;
    int32_t maxLength;
    bool locked;
};

// The box as each style sets it up; the Align read may realign it afterwards.
constexpr BoxSettings kUntouchedBox = {0, 0, 0, false};
// Both text styles share this setup. Of the five setups, this and the untouched box are the ones
// left unlocked.
constexpr BoxSettings kTextBox = {10, 0, 0, false};
// Differs from the money box in alignment alone, which is how a row can tell a switch to Numeric
// from one to Money by looking at the box.
constexpr BoxSettings kNumericBox = {8, 0, 0, true};
// Alignment 1 is set as soon as the style is written. A later setAlign(eaLeft) leaves it at 1
// until Align is read, which is why AlignInMoneyBeforeMaskKeepsAmount pairs this box with eaLeft.
constexpr BoxSettings kMoneyBox = {8, 1, 0, true};
// The limit of 10 is the length of a date with separators, 4+1+2+1+2. It stays 10 when the
// separator is empty and the date takes 8 characters.
constexpr BoxSettings kDateBox = {8, 0, 10, true};

// Everything the host can observe after the writes.
struct Observed {
    std::string text;  // "␣" for a blank
    // Held wider than the control's 16-bit range. A write of 32767 is stored, while 70000 and
    // -32769 raise Overflow and the style from before remains.
    int32_t editStyle;
    std::string separator;
    std::string mask;
    // Can be negative: Money stores -2 or -5 as given and shows the amount without decimals. A
    // write in any of the other styles tested leaves 0 here.
    int16_t decPlace;
    std::string money;
    // The control's own field, apart from box.maxLength. It is stored without a range check on
    // sign, so -7 reads back as -7, and it survives a change of style.
    int16_t maxLength;
    BoxSettings box;  // before Align is read
    int32_t align;    // the Align read, which then aligns the box to it
    // Message prompts in the order shown. A refused write adds an entry here instead of raising an
    // error.
    std::vector<std::string> messages;
    std::vector<std::string> events;
    // Empty means the writes must not throw. The default lets the rows without an error leave the
    // field out.
    std::optional<ErrorKind> error = std::nullopt;
};

// One case of the table. The arrangement may touch the box directly, but the writes under test get
// the control alone, so they go through its public setters.
struct Row {
    const char* name;
    // Gets the box as well, so that text can be placed there without a control write rendering it.
    // Whatever this step logs is cleared before the act.
    std::function<void(ctlTolvek&, headless::HeadlessTextBox&)> arrange;
    std::function<void(ctlTolvek&)> act;
    Observed expected;
    // Set before the arrangement runs. Rows that leave it out therefore see 2002/04/10 whenever
    // the Date style is entered.
    CivilDate today = {2002, 4, 10};  // the runtime's clock
};

// Exactly one event. The whole list is compared, so a second Change from the same write would fail
// the row.
const std::vector<std::string> kChange = {"Change"};
const std::vector<std::string> kNone = {};
const std::vector<std::string> kRefused = {kRefusal};

// Arrangements used by many rows.
void numericWithMask(ctlTolvek& control, headless::HeadlessTextBox& box) {
    // The style must come before the mask, because entering Numeric clears the mask and a text
    // style does not take one. The text goes in last, already in the shape of the mask.
    control.setEditStyle(esNumeric);
    control.setMask(u"###-####");
    box.setText(u"123-4567");
}

void moneyWithDecimals(ctlTolvek& control, headless::HeadlessTextBox& box) {
    // Entering Money resets the decimals to 0, and a DecPlace write outside Money also ends at 0,
    // so the style has to be written first. No mask is written here, so Mask reads empty until a
    // row writes one.
    control.setEditStyle(esMoney);
    control.setDecPlace(2);
    box.setText(u"1,234.50");
}

// Entering the style is enough to fill the box with today's date. MoneyFromDateClearsSeparator
// starts from this text and gets 20,020,410, the digits of 2002/04/10 read as one amount.
void dateStyle(ctlTolvek& control, headless::HeadlessTextBox&) { control.setEditStyle(esDate); }

void dateWithSeparator(const std::u16string& separator, ctlTolvek& control,
                       headless::HeadlessTextBox&) {
    // The Date style comes first because a separator written in another style is dropped. The
    // separator write then renders the date again, so "-" gives 2002-04-10 and an empty one gives
    // 20020410.
    control.setEditStyle(esDate);
    control.setSeparator(separator);
}

// Leaves the control as created: EditStyle reads 0, the box is empty, and no style has set the box
// up yet.
void nothing(ctlTolvek&, headless::HeadlessTextBox&) {}

// The braces after the act follow Observed: text, style, separator, mask, decimals, money symbol,
// MaxLength, box, align, messages, events and, where one is expected, the error. Row names become
// test names, so each must be unique and made of characters GoogleTest accepts.
const Row kRows[] = {
    // --- EditStyle ---------------------------------------------------------------------------
    {"SingleLineFromMoney",
     [](ctlTolvek& c, headless::HeadlessTextBox& b) {
         // Leaving Money for text clears the symbol and returns Align to left, but DecPlace stays
         // 2 and the amount stays as typed, so no Change is raised.
         moneyWithDecimals(c, b);
         c.setMoney(u"$");
     },
     [](ctlTolvek& c) { c.setEditStyle(esSingleLineText); },
     {"1,234.50", esSingleLineText, "", "", 2, "", 0, kTextBox, eaLeft, {}, kNone}},
    {"MultiLineFromDate", dateStyle, [](ctlTolvek& c) { c.setEditStyle(esMultiLineText); },
     {"2002/04/10", esMultiLineText, "", "", 0, "", 0, kTextBox, eaLeft, {}, kNone}},
    {"NumericFromMoneyKeepsDecPlace", moneyWithDecimals,
     [](ctlTolvek& c) { c.setEditStyle(esNumeric); },
     {"1,234.50", esNumeric, "", "", 2, "", 0, kNumericBox, eaLeft, {}, kNone}},
    {"NumericAgainClearsMask", numericWithMask, [](ctlTolvek& c) { c.setEditStyle(esNumeric); },
     {"123-4567", esNumeric, "", "", 0, "", 0, kNumericBox, eaLeft, {}, kNone}},
    {"MoneyFromAmountWithDecimals",
     [](ctlTolvek& c, headless::HeadlessTextBox& b) {
         // The amount is read from plain text and rendered with 0 decimals: 1234.5 becomes 1,234,
         // not 1,235. The symbol was empty, so it becomes a single backslash.
         c.setEditStyle(esNumeric);
         b.setText(u"1234.5");
     },
     [](ctlTolvek& c) { c.setEditStyle(esMoney); },
     {"1,234", esMoney, "", "", 0, "\\", 0, kMoneyBox, eaRight, {}, kChange}},
    {"MoneyFromEmptyBox", nothing, [](ctlTolvek& c) { c.setEditStyle(esMoney); },
     {"0", esMoney, "", "", 0, "\\", 0, kMoneyBox, eaRight, {}, kChange}},
    {"MoneyKeepsSymbolSetBefore",
     [](ctlTolvek& c, headless::HeadlessTextBox&) {
         // Numeric stores the symbol without using it. Entering Money fills in the backslash just
         // when the symbol is empty, so "$" is kept.
         c.setEditStyle(esNumeric);
         c.setMoney(u"$");
     },
     [](ctlTolvek& c) { c.setEditStyle(esMoney); },
     {"0", esMoney, "", "", 0, "$", 0, kMoneyBox, eaRight, {}, kChange}},
    {"MoneyAgainDropsDecimalsAndMask",
     [](ctlTolvek& c, headless::HeadlessTextBox& b) {
         // Writing even an empty mask in Money stores the money mask, here "###,##0.00". Entering
         // Money again must clear that mask and set the decimals back to 0, which turns 1,234.50
         // into 1,234.
         moneyWithDecimals(c, b);
         c.setMask(u"");
     },
     [](ctlTolvek& c) { c.setEditStyle(esMoney); },
     {"1,234", esMoney, "", "", 0, "\\", 0, kMoneyBox, eaRight, {}, kChange}},
    {"MoneyFromDateClearsSeparator", dateStyle, [](ctlTolvek& c) { c.setEditStyle(esMoney); },
     {"20,020,410", esMoney, "", "", 0, "\\", 0, kMoneyBox, eaRight, {}, kChange}},
    {"DateShowsToday",
     [](ctlTolvek& c, headless::HeadlessTextBox& b) {
         // The old text is not read as a date. It is replaced by today's date whatever it holds.
         c.setEditStyle(esSingleLineText);
         b.setText(u"hello");
     },
     [](ctlTolvek& c) { c.setEditStyle(esDate); },
     {"2002/04/10", esDate, "/", "####/##/##", 0, "", 0, kDateBox, eaLeft, {}, kChange}},
    {"DateAgainShowsTodayAgain",
     [](ctlTolvek& c, headless::HeadlessTextBox& b) {
         // Even a complete date is replaced: writing the style the control already has runs the
         // whole setup again, so 1999/12/31 is lost.
         c.setEditStyle(esDate);
         b.setText(u"1999/12/31");
     },
     [](ctlTolvek& c) { c.setEditStyle(esDate); },
     {"2002/04/10", esDate, "/", "####/##/##", 0, "", 0, kDateBox, eaLeft, {}, kChange}},
    {"DateKeepsChosenSeparator",
     [](ctlTolvek& c, headless::HeadlessTextBox& b) { dateWithSeparator(u"-", c, b); },
     [](ctlTolvek& c) { c.setEditStyle(esDate); },
     {"2002-04-10", esDate, "-", "####-##-##", 0, "", 0, kDateBox, eaLeft, {}, kChange}},
    {"DateAfterRoundTripUsesSlash",
     [](ctlTolvek& c, headless::HeadlessTextBox& b) {
         // The hyphen does not survive the visit to Numeric, so the second entry into Date finds
         // no separator and falls back to the slash.
         dateWithSeparator(u"-", c, b);
         c.setEditStyle(esNumeric);
     },
     [](ctlTolvek& c) { c.setEditStyle(esDate); },
     {"2002/04/10", esDate, "/", "####/##/##", 0, "", 0, kDateBox, eaLeft, {}, kChange}},
    {"DateAfterEmptySeparatorUsesSlash",
     [](ctlTolvek& c, headless::HeadlessTextBox& b) { dateWithSeparator(u"", c, b); },
     [](ctlTolvek& c) { c.setEditStyle(esDate); },
     {"2002/04/10", esDate, "/", "####/##/##", 0, "", 0, kDateBox, eaLeft, {}, kChange}},
    {"DateKeepsDecPlaceAndClearsMoney",
     [](ctlTolvek& c, headless::HeadlessTextBox& b) {
         // The switch to Date clears the symbol and leaves the decimals and Align alone. That is
         // why this row expects 2 and eaRight together with a left-aligned box.
         moneyWithDecimals(c, b);
         c.setMoney(u"$");
     },
     [](ctlTolvek& c) { c.setEditStyle(esDate); },
     {"2002/04/10", esDate, "/", "####/##/##", 2, "", 0, kDateBox, eaRight, {}, kChange}},
    // After money the field keeps eaRight while the box is left-aligned, until Align is read.
    {"DateFromMoneyKeepsRightAlign",
     [](ctlTolvek& c, headless::HeadlessTextBox&) { c.setEditStyle(esMoney); },
     [](ctlTolvek& c) { c.setEditStyle(esDate); },
     {"2002/04/10", esDate, "/", "####/##/##", 0, "", 0, kDateBox, eaRight, {}, kChange}},
    {"DateOnAnotherDayPadsMonthAndDay",
     [](ctlTolvek&, headless::HeadlessTextBox&) {},
     [](ctlTolvek& c) { c.setEditStyle(esDate); },
     {"1999/01/05", esDate, "/", "####/##/##", 0, "", 0, kDateBox, eaLeft, {}, kChange},
     {1999, 1, 5}},
    {"StyleSevenStoresOnlyTheStyle",
     [](ctlTolvek& c, headless::HeadlessTextBox& b) {
         // A number outside the known styles is accepted, and nothing else moves: symbol,
         // decimals, box setup and text stay those of Money, and no Change is raised.
         moneyWithDecimals(c, b);
         c.setMoney(u"$");
     },
     [](ctlTolvek& c) { c.setEditStyle(7); },
     {"1,234.50", 7, "", "", 2, "$", 0, kMoneyBox, eaRight, {}, kNone}},
    {"StyleMinusOneStoresOnlyTheStyle", dateStyle, [](ctlTolvek& c) { c.setEditStyle(-1); },
     {"2002/04/10", -1, "/", "####/##/##", 0, "", 0, kDateBox, eaLeft, {}, kNone}},
    {"StyleLargestStoresOnlyTheStyle", numericWithMask,
     [](ctlTolvek& c) { c.setEditStyle(32767); },
     {"123-4567", 32767, "", "###-####", 0, "", 0, kNumericBox, eaLeft, {}, kNone}},
    {"Style70000Overflows", numericWithMask, [](ctlTolvek& c) { c.setEditStyle(70000); },
     {"123-4567", esNumeric, "", "###-####", 0, "", 0, kNumericBox, eaLeft, {}, kNone,
      ErrorKind::Overflow}},
    {"StyleBelowInt16Overflows", dateStyle, [](ctlTolvek& c) { c.setEditStyle(-32769); },
     {"2002/04/10", esDate, "/", "####/##/##", 0, "", 0, kDateBox, eaLeft, {}, kNone,
      ErrorKind::Overflow}},

    // --- Separator ---------------------------------------------------------------------------
    {"SeparatorHyphen", dateStyle, [](ctlTolvek& c) { c.setSeparator(u"-"); },
     {"2002-04-10", esDate, "-", "####-##-##", 0, "", 0, kDateBox, eaLeft, {}, kChange}},
    {"SeparatorTwoHyphensIsOne", dateStyle, [](ctlTolvek& c) { c.setSeparator(u"--"); },
     {"2002-04-10", esDate, "-", "####-##-##", 0, "", 0, kDateBox, eaLeft, {}, kChange}},
    {"SeparatorFirstOfSeveral", dateStyle, [](ctlTolvek& c) { c.setSeparator(u".-/"); },
     {"2002.04.10", esDate, ".", "####.##.##", 0, "", 0, kDateBox, eaLeft, {}, kChange}},
    {"SeparatorDoubleByteCharacter", dateStyle, [](ctlTolvek& c) { c.setSeparator(u"년"); },
     {"2002년04년10", esDate, "년", "####년##년##", 0, "", 0, kDateBox, eaLeft, {}, kChange}},
    {"SeparatorFirstOfTwoDoubleByte", dateStyle, [](ctlTolvek& c) { c.setSeparator(u"년월"); },
     {"2002년04년10", esDate, "년", "####년##년##", 0, "", 0, kDateBox, eaLeft, {}, kChange}},
    // "#" is the mask's digit place: as a separator it would make ten digit places of the date.
    {"SeparatorMaskCharacterRefused", dateStyle, [](ctlTolvek& c) { c.setSeparator(u"#"); },
     {"2002/04/10", esDate, "/", "####/##/##", 0, "", 0, kDateBox, eaLeft, {}, kNone,
      ErrorKind::InvalidPropertyValue}},
    {"SeparatorCutToTheMaskCharacterRefused", dateStyle, [](ctlTolvek& c) { c.setSeparator(u"#-"); },
     {"2002/04/10", esDate, "/", "####/##/##", 0, "", 0, kDateBox, eaLeft, {}, kNone,
      ErrorKind::InvalidPropertyValue}},
    {"SeparatorEmptyRunsDigitsTogether", dateStyle, [](ctlTolvek& c) { c.setSeparator(u""); },
     {"20020410", esDate, "", "########", 0, "", 0, kDateBox, eaLeft, {}, kChange}},
    {"SeparatorAfterEmptyKeepsMonthAndDay",
     [](ctlTolvek& c, headless::HeadlessTextBox& b) { dateWithSeparator(u"", c, b); },
     [](ctlTolvek& c) { c.setSeparator(u"/"); },
     {"2002/04/10", esDate, "/", "####/##/##", 0, "", 0, kDateBox, eaLeft, {}, kChange}},
    {"SeparatorEmptyTwice",
     [](ctlTolvek& c, headless::HeadlessTextBox& b) { dateWithSeparator(u"", c, b); },
     [](ctlTolvek& c) { c.setSeparator(u""); },
     {"20020410", esDate, "", "########", 0, "", 0, kDateBox, eaLeft, {}, kChange}},
    {"SeparatorOnBlankDate",
     [](ctlTolvek& c, headless::HeadlessTextBox& b) {
         // Blank fields stay blank. They are not padded to zeros or replaced by today; the two
         // separators alone change.
         c.setEditStyle(esDate);
         b.setText(u"    /  /  ");
     },
     [](ctlTolvek& c) { c.setSeparator(u"-"); },
     {"␣␣␣␣-␣␣-␣␣", esDate, "-", "####-##-##", 0, "", 0, kDateBox, eaLeft, {}, kChange}},
    {"SeparatorOnBlankDateWithoutSeparators",
     [](ctlTolvek& c, headless::HeadlessTextBox& b) {
         // With no separators to split at, the eight places are cut by position into 4, 2 and 2,
         // so the new separators land after the fourth and sixth place even when all are blank.
         dateWithSeparator(u"", c, b);
         b.setText(u"        ");
     },
     [](ctlTolvek& c) { c.setSeparator(u"/"); },
     {"␣␣␣␣/␣␣/␣␣", esDate, "/", "####/##/##", 0, "", 0, kDateBox, eaLeft, {}, kChange}},
    {"SeparatorPadsShortFields",
     [](ctlTolvek& c, headless::HeadlessTextBox& b) {
         // Each field is trimmed and then padded with zeros to its width: "  12" gives 0012, " 4"
         // gives 04 and "5 " gives 05.
         c.setEditStyle(esDate);
         b.setText(u"  12/ 4/5 ");
     },
     [](ctlTolvek& c) { c.setSeparator(u"-"); },
     {"0012-04-05", esDate, "-", "####-##-##", 0, "", 0, kDateBox, eaLeft, {}, kChange}},
    {"SeparatorLeavesFieldsThatAreNoNumbers",
     [](ctlTolvek& c, headless::HeadlessTextBox& b) {
         // Fields that are not numbers are carried over as they stand and joined with the new
         // separator. No error is raised, and the text is not checked as a date.
         c.setEditStyle(esDate);
         b.setText(u"20a2/0x/1y");
     },
     [](ctlTolvek& c) { c.setSeparator(u"-"); },
     {"20a2-0x-1y", esDate, "-", "####-##-##", 0, "", 0, kDateBox, eaLeft, {}, kChange}},
    {"SeparatorIgnoredInNumeric", numericWithMask, [](ctlTolvek& c) { c.setSeparator(u"-"); },
     {"123-4567", esNumeric, "", "###-####", 0, "", 0, kNumericBox, eaLeft, {}, kNone}},
    {"SeparatorFromNumericNotKeptForDate",
     [](ctlTolvek& c, headless::HeadlessTextBox&) {
         // The write in Numeric is dropped, not remembered for later. Otherwise the date would
         // come out as 2002-04-10.
         c.setEditStyle(esNumeric);
         c.setSeparator(u"-");
     },
     [](ctlTolvek& c) { c.setEditStyle(esDate); },
     {"2002/04/10", esDate, "/", "####/##/##", 0, "", 0, kDateBox, eaLeft, {}, kChange}},
    {"SeparatorIgnoredInMoney", moneyWithDecimals, [](ctlTolvek& c) { c.setSeparator(u"-"); },
     {"1,234.50", esMoney, "", "", 2, "\\", 0, kMoneyBox, eaRight, {}, kNone}},
    {"SeparatorIgnoredInText",
     [](ctlTolvek& c, headless::HeadlessTextBox& b) {
         // The text looks like a date on purpose: the style decides whether a separator applies,
         // not the content of the box.
         c.setEditStyle(esSingleLineText);
         b.setText(u"2002/04/10");
     },
     [](ctlTolvek& c) { c.setSeparator(u"-"); },
     {"2002/04/10", esSingleLineText, "", "", 0, "", 0, kTextBox, eaLeft, {}, kNone}},
    {"SeparatorIgnoredInOtherStyle",
     [](ctlTolvek& c, headless::HeadlessTextBox&) {
         // Style 9 keeps the separator and mask of Date, so both are still filled in. The write
         // must be ignored all the same, since the style is no longer esDate.
         c.setEditStyle(esDate);
         c.setEditStyle(9);
     },
     [](ctlTolvek& c) { c.setSeparator(u"-"); },
     {"2002/04/10", 9, "/", "####/##/##", 0, "", 0, kDateBox, eaLeft, {}, kNone}},

    // --- Mask --------------------------------------------------------------------------------
    {"MaskInTextStyleStaysEmpty",
     [](ctlTolvek& c, headless::HeadlessTextBox& b) {
         // The text has as many digits as the mask has places, so a mask wrongly applied here
         // would show as 123-4567.
         c.setEditStyle(esSingleLineText);
         b.setText(u"1234567");
     },
     [](ctlTolvek& c) { c.setMask(u"###-####"); },
     {"1234567", esSingleLineText, "", "", 0, "", 0, kTextBox, eaLeft, {}, kNone}},
    {"MaskInNumericFitsAtOnce",
     [](ctlTolvek& c, headless::HeadlessTextBox& b) {
         // The digits fill the mask's places from the left as soon as it is written: 1234567 gives
         // 123-4567. The next row writes "(##)##", which has four places, so 1234 stays as (12)34
         // and 567 is dropped.
         c.setEditStyle(esNumeric);
         b.setText(u"1234567");
     },
     [](ctlTolvek& c) { c.setMask(u"###-####"); },
     {"123-4567", esNumeric, "", "###-####", 0, "", 0, kNumericBox, eaLeft, {}, kChange}},
    {"MaskInNumericReplacesMask", numericWithMask, [](ctlTolvek& c) { c.setMask(u"(##)##"); },
     {"(12)34", esNumeric, "", "(##)##", 0, "", 0, kNumericBox, eaLeft, {}, kChange}},
    {"MaskInNumericEmptyKeepsText", numericWithMask, [](ctlTolvek& c) { c.setMask(u""); },
     {"123-4567", esNumeric, "", "", 0, "", 0, kNumericBox, eaLeft, {}, kChange}},
    {"MaskInMoneyIsTheMoneyMask", moneyWithDecimals, [](ctlTolvek& c) { c.setMask(u"###-####"); },
     {"1,234.50", esMoney, "", "###,##0.00", 2, "\\", 0, kMoneyBox, eaRight, {}, kChange}},
    {"MaskInMoneyWithoutDecimals",
     [](ctlTolvek& c, headless::HeadlessTextBox& b) {
         // The given "x" is not used in Money. The mask comes from the decimals, "###,##0" for 0,
         // and the amount is rendered again, so 1234.5 becomes 1,234.
         c.setEditStyle(esMoney);
         b.setText(u"1234.5");
     },
     [](ctlTolvek& c) { c.setMask(u"x"); },
     {"1,234", esMoney, "", "###,##0", 0, "\\", 0, kMoneyBox, eaRight, {}, kChange}},
    {"MaskInMoneyNegativeDecPlaceFails",
     [](ctlTolvek& c, headless::HeadlessTextBox& b) {
         // The first mask write stores "###,##0.00" while DecPlace is still 2. Writing -1 keeps
         // that mask but renders the amount, so the text is put back last. The failing write must
         // then leave both the older mask and 1,234.5 in place and raise no Change.
         moneyWithDecimals(c, b);
         c.setMask(u"");
         c.setDecPlace(-1);
         b.setText(u"1,234.5");
     },
     [](ctlTolvek& c) { c.setMask(u"x"); },
     {"1,234.5", esMoney, "", "###,##0.00", -1, "\\", 0, kMoneyBox, eaRight, {}, kNone,
      ErrorKind::InvalidArgument}},
    {"MaskInMoneyNegativeDecPlaceBeforeAnyMask",
     [](ctlTolvek& c, headless::HeadlessTextBox&) {
         // The same failure with no mask stored yet: Mask stays empty. The DecPlace write itself
         // accepts -5, and the error comes from the mask write that has to build from it.
         c.setEditStyle(esMoney);
         c.setDecPlace(-5);
     },
     [](ctlTolvek& c) { c.setMask(u"x"); },
     {"0", esMoney, "", "", -5, "\\", 0, kMoneyBox, eaRight, {}, kNone,
      ErrorKind::InvalidArgument}},
    {"MaskInDateIsTheDateMask",
     [](ctlTolvek& c, headless::HeadlessTextBox& b) { dateWithSeparator(u"-", c, b); },
     [](ctlTolvek& c) { c.setMask(u"###"); },
     {"2002-04-10", esDate, "-", "####-##-##", 0, "", 0, kDateBox, eaLeft, {}, kNone}},
    {"MaskInDateWithoutSeparator",
     [](ctlTolvek& c, headless::HeadlessTextBox& b) { dateWithSeparator(u"", c, b); },
     [](ctlTolvek& c) { c.setMask(u"###"); },
     {"20020410", esDate, "", "########", 0, "", 0, kDateBox, eaLeft, {}, kNone}},
    {"MaskInOtherStyleChangesNothing",
     [](ctlTolvek& c, headless::HeadlessTextBox& b) {
         // Style 7 keeps the mask of Numeric. The write neither replaces it nor fits the text, and
         // raises no error.
         numericWithMask(c, b);
         c.setEditStyle(7);
     },
     [](ctlTolvek& c) { c.setMask(u"##"); },
     {"123-4567", 7, "", "###-####", 0, "", 0, kNumericBox, eaLeft, {}, kNone}},

    // --- DecPlace ----------------------------------------------------------------------------
    {"DecPlaceInMoneyFormats",
     [](ctlTolvek& c, headless::HeadlessTextBox& b) {
         // Writing the decimals renders the amount at once, yet Mask stays empty because no mask
         // was written before.
         c.setEditStyle(esMoney);
         b.setText(u"1,234");
     },
     [](ctlTolvek& c) { c.setDecPlace(2); },
     {"1,234.00", esMoney, "", "", 2, "\\", 0, kMoneyBox, eaRight, {}, kChange}},
    {"DecPlaceInMoneyKeepsTheMoneyMask",
     [](ctlTolvek& c, headless::HeadlessTextBox& b) {
         // The mask was built for 0 decimals, and the DecPlace write does not rebuild it. The text
         // shows three decimals, 1,234.000, while Mask still reads "###,##0".
         c.setEditStyle(esMoney);
         c.setMask(u"");
         b.setText(u"1,234");
     },
     [](ctlTolvek& c) { c.setDecPlace(3); },
     {"1,234.000", esMoney, "", "###,##0", 3, "\\", 0, kMoneyBox, eaRight, {}, kChange}},
    {"DecPlaceNegativeInMoneyTruncates", moneyWithDecimals, [](ctlTolvek& c) { c.setDecPlace(-2); },
     {"1,234", esMoney, "", "", -2, "\\", 0, kMoneyBox, eaRight, {}, kChange}},
    {"DecPlaceInNumericReadsZero", numericWithMask, [](ctlTolvek& c) { c.setDecPlace(3); },
     {"123-4567", esNumeric, "", "###-####", 0, "", 0, kNumericBox, eaLeft, {}, kNone}},
    {"DecPlaceInNumericResetsKeptValue",
     [](ctlTolvek& c, headless::HeadlessTextBox& b) {
         // Numeric keeps the 2 from Money until DecPlace is written. The write then leaves 0,
         // neither the old 2 nor the given 3.
         moneyWithDecimals(c, b);
         c.setEditStyle(esNumeric);
     },
     [](ctlTolvek& c) { c.setDecPlace(3); },
     {"1,234.50", esNumeric, "", "", 0, "", 0, kNumericBox, eaLeft, {}, kNone}},
    {"DecPlaceInTextReadsZero",
     [](ctlTolvek& c, headless::HeadlessTextBox&) { c.setEditStyle(esMultiLineText); },
     [](ctlTolvek& c) { c.setDecPlace(2); },
     {"", esMultiLineText, "", "", 0, "", 0, kTextBox, eaLeft, {}, kNone}},
    {"DecPlaceInDateReadsZero", dateStyle, [](ctlTolvek& c) { c.setDecPlace(2); },
     {"2002/04/10", esDate, "/", "####/##/##", 0, "", 0, kDateBox, eaLeft, {}, kNone}},
    {"DecPlaceInOtherStyleReadsZero",
     [](ctlTolvek& c, headless::HeadlessTextBox& b) {
         // A style outside the known ones treats the write as Numeric does: the kept 2 becomes 0.
         // The amount is not rendered again and its two decimals stay visible.
         moneyWithDecimals(c, b);
         c.setEditStyle(7);
     },
     [](ctlTolvek& c) { c.setDecPlace(4); },
     {"1,234.50", 7, "", "", 0, "\\", 0, kMoneyBox, eaRight, {}, kNone}},

    // --- Align -------------------------------------------------------------------------------
    {"AlignCentredRefusedInNumeric", numericWithMask, [](ctlTolvek& c) { c.setAlign(esMiddle); },
     {"123-4567", esNumeric, "", "###-####", 0, "", 0, kNumericBox, eaLeft, kRefused, kNone}},
    {"AlignCentredRefusedInMoney", moneyWithDecimals, [](ctlTolvek& c) { c.setAlign(esMiddle); },
     {"1,234.50", esMoney, "", "", 2, "\\", 0, kMoneyBox, eaRight, kRefused, kNone}},
    {"AlignCentredRefusedTwice", numericWithMask,
     [](ctlTolvek& c) {
         // Each refused write shows its own message; a repeat is not swallowed. Align stays left
         // and no Change is raised.
         c.setAlign(esMiddle);
         c.setAlign(esMiddle);
     },
     {"123-4567", esNumeric, "", "###-####", 0, "", 0, kNumericBox, eaLeft, {kRefusal, kRefusal},
      kNone}},
    {"AlignRightRefitsNumeric",
     [](ctlTolvek& c, headless::HeadlessTextBox& b) {
         // Realigning collects the digits and lays them out from the right end of the mask, so 12
         // moves to the last two of the seven places and the hyphen stays put.
         c.setEditStyle(esNumeric);
         c.setMask(u"###-####");
         b.setText(u"12 -    ");
     },
     [](ctlTolvek& c) { c.setAlign(eaRight); },
     {"␣␣␣-␣␣12", esNumeric, "", "###-####", 0, "", 0, kNumericBox, eaRight, {}, kChange}},
    {"AlignLeftRefitsNumeric",
     [](ctlTolvek& c, headless::HeadlessTextBox& b) {
         // The alignment is written before the text, because an Align write would fit the text
         // again. Going back to left moves 12 from the last two places to the first two.
         c.setEditStyle(esNumeric);
         c.setMask(u"###-####");
         c.setAlign(eaRight);
         b.setText(u"   -  12");
     },
     [](ctlTolvek& c) { c.setAlign(eaLeft); },
     {"12␣-␣␣␣␣", esNumeric, "", "###-####", 0, "", 0, kNumericBox, eaLeft, {}, kChange}},
    {"AlignInTextStyleKeepsText",
     [](ctlTolvek& c, headless::HeadlessTextBox& b) {
         // Text styles have nothing to fit, so the blanks at both ends must survive. Change is
         // raised even though the text stays the same.
         c.setEditStyle(esSingleLineText);
         b.setText(u"  x1 ");
     },
     [](ctlTolvek& c) { c.setAlign(eaRight); },
     {"␣␣x1␣", esSingleLineText, "", "", 0, "", 0, kTextBox, eaRight, {}, kChange}},
    {"AlignCentredInTextStyle",
     [](ctlTolvek& c, headless::HeadlessTextBox& b) {
         // Centring is refused in Numeric and Money but taken here. The box still reports
         // alignment 0 after the write and is centred when Align is read.
         c.setEditStyle(esSingleLineText);
         b.setText(u"hello");
     },
     [](ctlTolvek& c) { c.setAlign(esMiddle); },
     {"hello", esSingleLineText, "", "", 0, "", 0, kTextBox, esMiddle, {}, kChange}},
    {"AlignCentredTakenInDate", dateStyle, [](ctlTolvek& c) { c.setAlign(esMiddle); },
     {"2002/04/10", esDate, "/", "####/##/##", 0, "", 0, kDateBox, esMiddle, {}, kChange}},
    {"AlignRightInDateKeepsDate", dateStyle, [](ctlTolvek& c) { c.setAlign(eaRight); },
     {"2002/04/10", esDate, "/", "####/##/##", 0, "", 0, kDateBox, eaRight, {}, kChange}},
    {"AlignInMoneyBeforeMaskKeepsAmount", moneyWithDecimals,
     [](ctlTolvek& c) { c.setAlign(eaLeft); },
     {"1,234.50", esMoney, "", "", 2, "\\", 0, kMoneyBox, eaLeft, {}, kChange}},
    // Fitting the amount's digits into "###,##0.00" would show 123,450.00 here.
    {"AlignInMoneyAfterMaskKeepsAmount",
     [](ctlTolvek& c, headless::HeadlessTextBox& b) {
         // The mask write gives Money a stored mask that the Align write could mistake for one to
         // fit digits into, as it does in Numeric.
         moneyWithDecimals(c, b);
         c.setMask(u"");
     },
     [](ctlTolvek& c) { c.setAlign(eaLeft); },
     {"1,234.50", esMoney, "", "###,##0.00", 2, "\\", 0, kMoneyBox, eaLeft, {}, kChange}},
    {"AlignInMoneyAfterMaskLargeAmount",
     [](ctlTolvek& c, headless::HeadlessTextBox& b) {
         // The amount has eight digits and a sign, more than the seven characters of "###,##0"
         // could hold. Fitting it into the mask would lose part of it, so the text must pass
         // through unchanged.
         c.setEditStyle(esMoney);
         c.setMask(u"");
         b.setText(u"-12,345,678");
     },
     [](ctlTolvek& c) { c.setAlign(eaRight); },
     {"-12,345,678", esMoney, "", "###,##0", 0, "\\", 0, kMoneyBox, eaRight, {}, kChange}},
    {"Align70000Overflows", numericWithMask, [](ctlTolvek& c) { c.setAlign(70000); },
     {"123-4567", esNumeric, "", "###-####", 0, "", 0, kNumericBox, eaLeft, {}, kNone,
      ErrorKind::Overflow}},
    {"AlignMinus70000OverflowsInDate", dateStyle, [](ctlTolvek& c) { c.setAlign(-70000); },
     {"2002/04/10", esDate, "/", "####/##/##", 0, "", 0, kDateBox, eaLeft, {}, kNone,
      ErrorKind::Overflow}},

    // --- Money and MaxLength -----------------------------------------------------------------
    {"MoneyStoredInNumeric", numericWithMask, [](ctlTolvek& c) { c.setMoney(u"$"); },
     {"123-4567", esNumeric, "", "###-####", 0, "$", 0, kNumericBox, eaLeft, {}, kNone}},
    {"MoneyStoredAsGivenInMoney", moneyWithDecimals, [](ctlTolvek& c) { c.setMoney(u""); },
     {"1,234.50", esMoney, "", "", 2, "", 0, kMoneyBox, eaRight, {}, kNone}},
    {"MoneyClearedBySwitchToOtherStyle",
     [](ctlTolvek& c, headless::HeadlessTextBox& b) {
         // Numeric stores "$" without showing it. The switch to a text style clears both the
         // symbol and the mask, while the formatted text 123-4567 stays.
         numericWithMask(c, b);
         c.setMoney(u"$");
     },
     [](ctlTolvek& c) { c.setEditStyle(esSingleLineText); },
     {"123-4567", esSingleLineText, "", "", 0, "", 0, kTextBox, eaLeft, {}, kNone}},
    {"MaxLengthStoredOnly",
     [](ctlTolvek& c, headless::HeadlessTextBox& b) {
         // Eight characters against a limit of 5: the text is not cut, and the box's own MaxLength
         // stays 0, so the setting is not passed on to it.
         c.setEditStyle(esSingleLineText);
         b.setText(u"abcdefgh");
     },
     [](ctlTolvek& c) { c.setMaxLength(5); },
     {"abcdefgh", esSingleLineText, "", "", 0, "", 5, kTextBox, eaLeft, {}, kNone}},
    {"MaxLengthLeavesDateBoxLimit", dateStyle, [](ctlTolvek& c) { c.setMaxLength(3); },
     {"2002/04/10", esDate, "/", "####/##/##", 0, "", 3, kDateBox, eaLeft, {}, kNone}},
    {"MaxLengthKeptAcrossStyles",
     [](ctlTolvek& c, headless::HeadlessTextBox&) { c.setMaxLength(-7); },
     [](ctlTolvek& c) { c.setEditStyle(esMoney); },
     {"0", esMoney, "", "", 0, "\\", -7, kMoneyBox, eaRight, {}, kChange}},
    {"MaxLengthBeforeAnyStyle", nothing, [](ctlTolvek& c) { c.setMaxLength(12); },
     {"", 0, "", "", 0, "", 12, kUntouchedBox, eaLeft, {}, kNone}},
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of Row.
// Failures then name the row instead of dumping its bytes.
void PrintTo(const Row& row, std::ostream* out) { *out << row.name; }

class EditStyleWrites : public ::testing::TestWithParam<Row> {};

// The checks are expectations, not assertions, so one run reports all the differences of a row.
// They also run after an expected error and so pin down what a failed write leaves behind.
TEST_P(EditStyleWrites, LeaveWhatTheHostSees) {
    const Row& row = GetParam();
    const Observed& want = row.expected;
    Form form;
    // Must come before the arrangement, because entering the Date style renders today's date at
    // that moment.
    form.host.setToday(row.today.year, row.today.month, row.today.day);
    row.arrange(form.control, form.box());
    // Drops the messages and events of the arrangement, so that what is counted below comes from
    // the writes under test.
    form.clearLog();

    std::optional<ErrorKind> error;
    try {
        // An Error is recorded by its kind, and the checks go on. An exception of another type is
        // not caught here and fails the test.
        row.act(form.control);
    } catch (const Error& raised) {
        error = raised.kind();
    }

    // Comparing the optionals catches both directions: an error that was not expected and an
    // expected one that did not come.
    EXPECT_EQ(error, want.error);
    EXPECT_EQ(shown(form.box().Text()), want.text);
    EXPECT_EQ(form.control.EditStyle(), want.editStyle);
    EXPECT_EQ(u8(form.control.Separator()), want.separator);
    EXPECT_EQ(u8(form.control.Mask()), want.mask);
    EXPECT_EQ(form.control.DecPlace(), want.decPlace);
    EXPECT_EQ(u8(form.control.Money()), want.money);
    EXPECT_EQ(form.control.MaxLength(), want.maxLength);
    EXPECT_EQ(form.box().IMEMode(), want.box.imeMode);
    // Has to be read before the Align call at the end, which realigns the box. After
    // DateFromMoney, for example, this is 0 although Align is eaRight.
    EXPECT_EQ(form.box().Alignment(), want.box.alignment);
    EXPECT_EQ(form.box().MaxLength(), want.box.maxLength);
    EXPECT_EQ(form.box().Locked(), want.box.locked);

    std::vector<std::string> prompts;
    for (const auto& message : form.host.messages()) {
        prompts.push_back(u8(message.prompt));
        EXPECT_EQ(message.caption, u"Tamlor");  // the application's default caption
    }
    // Number and order count: two refusals must give two entries.
    EXPECT_EQ(prompts, want.messages);
    EXPECT_EQ(form.events(), want.events);
    // Holds for the whole table: none of these writes may report a changed property to the host,
    // not even those that raise Change.
    EXPECT_TRUE(form.surface.changedProperties().empty());

    // Reading Align aligns the box to the field.
    EXPECT_EQ(form.control.Align(), want.align);
    // The second reading of the same box property. A row whose box setup and align differ passes
    // both checks only if the Align read did the realigning.
    EXPECT_EQ(form.box().Alignment(), want.align);
}

// Uses the row's own name in place of an index, so a single row can be picked with a test filter.
INSTANTIATE_TEST_SUITE_P(Rows, EditStyleWrites, ::testing::ValuesIn(kRows),
                         [](const ::testing::TestParamInfo<Row>& info) { return info.param.name; });

// --- What the host sees from inside the Change event --------------------------------------------

struct DuringChangeRow {
    const char* name;
    // Runs before the handler is attached, so any Change it raises is not recorded.
    std::function<void(ctlTolvek&, headless::HeadlessTextBox&)> arrange;
    // Must raise Change exactly once; a row whose writes raise none or several fails before the
    // values are compared.
    std::function<void(ctlTolvek&)> act;
    // Text, separator, mask, decimals and money symbol as the Change handler read them.
    std::vector<std::string> seen;
};

// The order of the steps inside a setter becomes visible here. In the Separator row the handler
// reads the text 2002-04-10 while Separator still gives "/"; in the NumericMask and MoneyDecPlace
// rows the new mask and decimals are already in place.
const DuringChangeRow kDuringChangeRows[] = {
    // The fields are set before the text is rendered.
    {"SwitchToMoney",
     [](ctlTolvek& c, headless::HeadlessTextBox& b) {
         // Starting from Date gives the control a separator and a mask to lose. The handler must
         // already find both empty and the backslash set when the text turns into 1,234.
         c.setEditStyle(esDate);
         b.setText(u"1234.5");
     },
     [](ctlTolvek& c) { c.setEditStyle(esMoney); },
     {"1,234", "", "", "0", "\\"}},
    {"SwitchToDate", nothing, [](ctlTolvek& c) { c.setEditStyle(esDate); },
     {"2002/04/10", "/", "####/##/##", "0", ""}},
    // The separator and the mask follow the text.
    {"Separator", dateStyle, [](ctlTolvek& c) { c.setSeparator(u"-"); },
     {"2002-04-10", "/", "####/##/##", "0", ""}},
    {"NumericMask",
     [](ctlTolvek& c, headless::HeadlessTextBox& b) {
         // The third place of "(###)" has no digit and shows as a blank: 12 becomes (12␣).
         c.setEditStyle(esNumeric);
         b.setText(u"12");
     },
     [](ctlTolvek& c) { c.setMask(u"(###)"); },
     {"(12␣)", "", "(###)", "0", ""}},
    {"MoneyDecPlace", [](ctlTolvek& c, headless::HeadlessTextBox&) { c.setEditStyle(esMoney); },
     [](ctlTolvek& c) { c.setDecPlace(2); }, {"0.00", "", "", "2", "\\"}},
};

void PrintTo(const DuringChangeRow& row, std::ostream* out) { *out << row.name; }

class DuringChange : public ::testing::TestWithParam<DuringChangeRow> {};

TEST_P(DuringChange, TheHostSeesTheFieldsAsFarAsSet) {
    const DuringChangeRow& row = GetParam();
    Form form;
    // These rows carry no date of their own, so this fixed day stands behind each 2002 date in the
    // table.
    form.host.setToday(2002, 4, 10);
    row.arrange(form.control, form.box());
    form.clearLog();
    // One inner list for each Change, in the field order of DuringChangeRow::seen.
    std::vector<std::vector<std::string>> seen;
    // Attached after the arrangement, so its events do not count. The handler holds references to
    // form and seen, which both live until the test ends.
    form.surface.onEvent(evChange, [&](std::span<Variant>) {
        // The values are copied into strings while the event is running. Read after the write has
        // returned, the separator would already be the new one.
        seen.push_back({shown(form.box().Text()), u8(form.control.Separator()),
                        u8(form.control.Mask()), std::to_string(form.control.DecPlace()),
                        u8(form.control.Money())});
    });

    row.act(form.control);

    // An assertion, because seen[0] below would be out of bounds if no Change came.
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_EQ(seen[0], row.seen);
}

INSTANTIATE_TEST_SUITE_P(Rows, DuringChange, ::testing::ValuesIn(kDuringChangeRows),
                         [](const ::testing::TestParamInfo<DuringChangeRow>& info) {
                             return info.param.name;
                         });

}  // namespace
