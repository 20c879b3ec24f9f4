// The calendar popup on the headless runtime: what the user sees on the calendar, what the target
// receives, and when the popup goes away.
#include <gtest/gtest.h>

#include <limits>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "tamlor/calendar/frmCalendar.h"
#include "tamlor/common/WinAPI.h"
#include "tamlor/runtime/headless/HeadlessForm.h"
#include "tamlor/runtime/headless/HeadlessMonthCalendar.h"
#include "tamlor/runtime/headless/HeadlessTextBox.h"
#include "tamlor/runtime/headless/HeadlessWindows.h"
#include "tamlor/value/DateSerial.h"
#include "tamlor/value/Error.h"
#include "support/ControlFixture.h"

using namespace tamlor;
using namespace tamlor::headless;
using tamlor::testing::u16;
using tamlor::testing::u8;

namespace {

// The day the host reports as today, and so the day the popup is expected to show when it gets no
// start date.
constexpr CivilDate kToday{2002, 4, 10};

// Pads with zeros to year-month-day, so that days can be compared with the plain strings in the
// tables.
std::string shownDay(const CivilDate& day) {
    char text[32];
    std::snprintf(text, sizeof text, "%04d-%02d-%02d", day.year, day.month, day.day);
    return text;
}

// The smallest target: one string property under the name it was given, found case-insensitively.
class TextTarget final : public Dispatchable {
public:
    // Missing fails at the lookup of the name. ReadOnly and Refusing pass the lookup and fail at
    // the write, with different error kinds, which the popup treats differently: it swallows the
    // first and lets the second through.
    enum class Text { Writable, ReadOnly, Missing, Refusing };
    explicit TextTarget(Text kind = Text::Writable, std::u16string name = u"text")
        : kind_(kind), name_(std::move(name)) {}

    int32_t GetIDOfName(std::u16string_view name) const override {
        // Folds ASCII letters alone, by adding 32: T (84) becomes t (116). Other characters are
        // compared as they are.
        auto lower = [](std::u16string_view s) {
            std::u16string out(s);
            for (char16_t& c : out) c = (c >= u'A' && c <= u'Z') ? char16_t(c + 32) : c;
            return out;
        };
        if (kind_ == Text::Missing || lower(name) != lower(name_)) {
            raise(ErrorKind::MemberNotFound, "no such member");
        }
        // There is a single property, so one number is enough and Invoke can ignore the number it
        // gets.
        return 0;
    }
    Variant Invoke(int32_t, InvokeKind kind, std::span<Variant> args) override {
        // Reading comes before the checks on the kind, so it works even for a target that takes no
        // writes.
        if (kind == InvokeKind::PropertyGet) return Variant::string(text);
        if (kind_ == Text::ReadOnly) raise(ErrorKind::ReadOnlyProperty, "read-only");
        if (kind_ == Text::Refusing) raise(ErrorKind::InvalidPropertyValue, "refused");
        // The new value is the last argument of a property write, so args must not be empty here.
        text = args.back().toString();
        return {};
    }

    // A value that no hand-back produces: finding it afterwards proves that nothing was written.
    std::u16string text = u"before";

private:
    Text kind_;
    std::u16string name_;
};

// The application's own main form is active when code opens the popup from it.
struct Desktop {
    // The order of these members matters: windows is built on host and popup on windows, and
    // destruction runs in reverse, so the popup goes while the window system still exists.
    HeadlessHost host;
    HeadlessWindows windows{host};
    frmCalendar popup{windows};
    int32_t mainWindow = 0;

    Desktop() {
        // Today must be set before the popup is first used, because loading reads it.
        host.setToday(kToday.year, kToday.month, kToday.day);
        mainWindow = windows.openWindow();
        windows.activate(mainWindow);
    }

    // Follows the order of real use, target first and then Show. A failed ASSERT returns from this
    // helper alone, so the calling test goes on with a popup that was not shown.
    void open(Dispatchable* target, std::u16string separator, Date start) {
        ASSERT_TRUE(popup.SetControl(target, separator, start));
        popup.Show();
    }
    // Looks the form up anew on each call, so a closed popup gives null and a newly loaded one is
    // found without any stale pointer.
    HeadlessForm* window() const { return windows.formByCaption(u"Form1"); }
    bool isOpen() const { return window() != nullptr; }
    // Needs an open popup: the form is dereferenced without a check, so tests ask isOpen first
    // where it may have closed.
    HeadlessMonthCalendar& calendar() const { return *window()->monthCalendar(); }
    std::string shown() const { return shownDay(calendar().current()); }
};

TEST(CalendarPopup, IsBuiltFromItsLayout) {
    Desktop desktop;
    // Shown without SetControl, since the layout must not depend on a target.
    desktop.popup.Show();
    HeadlessForm& form = *desktop.window();
    EXPECT_EQ(form.design().caption, u"Form1");
    EXPECT_EQ(form.design().clientWidth, 2385);
    EXPECT_EQ(form.design().clientHeight, 2355);
    EXPECT_TRUE(form.visible());
    EXPECT_EQ(desktop.windows.activeWindow(), form.hWnd());

    // The calendar ends at 30 + 2310 = 2340, level with the bottom line, but reaches to 30 + 2430
    // = 2460, past the client width of 2385.
    const MonthCalendarDesign& calendar = form.monthCalendar()->design();
    EXPECT_EQ(calendar.left, 30);
    EXPECT_EQ(calendar.top, 30);
    EXPECT_EQ(calendar.width, 2430);
    EXPECT_EQ(calendar.height, 2310);
    EXPECT_EQ(u8(calendar.font.face), "굴림");
    EXPECT_EQ(calendar.font.points, 9.75);
    EXPECT_EQ(calendar.font.weight, 400);
    EXPECT_EQ(calendar.font.charset, 129);
    EXPECT_EQ(shownDay(civilFromSerial(calendar.minDate)), "1753-01-01");
    EXPECT_EQ(shownDay(civilFromSerial(calendar.maxDate)), "9999-12-31");

    EXPECT_EQ(form.timer()->interval(), 1);
    ASSERT_EQ(form.lines().size(), 2u);
    const LineDesign& line1 = form.lines()[0];
    const LineDesign& line2 = form.lines()[1];
    EXPECT_EQ((std::vector<float>{line1.x1, line1.y1, line1.x2, line1.y2}),
              (std::vector<float>{2370, 2340, 2370, 0}));
    EXPECT_EQ((std::vector<float>{line2.x1, line2.y1, line2.x2, line2.y2}),
              (std::vector<float>{0, 2340, 2370, 2340}));
    EXPECT_EQ(line1.color, 0x80000003u);
    EXPECT_EQ(line2.color, 0x80000003u);
    ASSERT_EQ(form.shapes().size(), 1u);
    const ShapeDesign& shape = form.shapes()[0];
    EXPECT_EQ((std::vector<float>{shape.left, shape.top, shape.width, shape.height}),
              (std::vector<float>{0, 0, 2385, 2355}));
    EXPECT_EQ(shape.color, 0x00E0E0E0u);
}

// --- Loading ------------------------------------------------------------------------------------

struct LoadRow {
    const char* name;
    friend void PrintTo(const LoadRow& row, std::ostream* os) { *os << row.name; }
    bool setControlFirst;
    // Must hold a day when setControlFirst is true, because the test dereferences it then.
    std::optional<CivilDate> start;  // SetControl's date, when it is the first use
    const char* shown;
};

const LoadRow loadRows[] = {
    {"ShowingLoadsOnToday", false, std::nullopt, "2002-04-10"},
    {"SetControlsDateWinsOverToday", true, CivilDate{1999, 9, 9}, "1999-09-09"},
};

class CalendarLoad : public ::testing::TestWithParam<LoadRow> {};

// Shows the popup twice, so a second load would give itself away as two more mouse messages or a
// second form.
TEST_P(CalendarLoad, RunsOnceOnFirstUse) {
    const LoadRow& row = GetParam();
    Desktop desktop;
    TextTarget target;
    // SetControl loads the form by itself. The Show after it must not run the load again, or today
    // would replace 1999-09-09.
    if (row.setControlFirst) desktop.popup.SetControl(&target, u"/", dateSerial(*row.start));
    desktop.popup.Show();
    desktop.popup.Show();

    EXPECT_EQ(desktop.shown(), row.shown);
    // A press and release at the calendar's corner, once: it has the keyboard focus.
    EXPECT_EQ(desktop.calendar().messages(),
              (std::vector<ReceivedMessage>{{WM_LBUTTONDOWN, 0, 0}, {WM_LBUTTONUP, 0, 0}}));
    EXPECT_TRUE(desktop.calendar().hasFocus());
    EXPECT_EQ(desktop.window()->timer()->interval(), 1);
    EXPECT_EQ(desktop.windows.forms().size(), 1u);
}

INSTANTIATE_TEST_SUITE_P(Rows, CalendarLoad, ::testing::ValuesIn(loadRows),
                         [](const auto& info) { return std::string(info.param.name); });

// --- SetControl's start date ---------------------------------------------------------------------

struct StartRow {
    // The name doubles as the suffix of the test's name, so it has to be unique in its table and
    // made of letters, digits or underscores.
    const char* name;
    friend void PrintTo(const StartRow& row, std::ostream* os) { *os << row.name; }
    std::optional<CivilDate> day;  // none: the zero date
    double timeOfDay;              // added to the day's date value
    const char* shown;             // the day on the calendar
    const char* handedBack;        // what Enter writes with the separator "/"

    // Zero stands for no date given. It is also the value of 1899-12-30, so that day shows today
    // as well when it comes without a time.
    Date start() const { return day ? dateSerial(*day) + timeOfDay : 0; }
};

const StartRow startRows[] = {
    {"ZeroDateShowsToday", std::nullopt, 0, "2002-04-10", "2002/04/10"},
    {"PlainDay", CivilDate{2003, 1, 2}, 0, "2003-01-02", "2003/01/02"},
    {"TimeOfDayIsDropped", CivilDate{2003, 1, 2}, 0.75, "2003-01-02", "2003/01/02"},
    // Before the epoch the fraction still counts forward from midnight: -1.25 is 06:00.
    {"BeforeTheEpochWithATime", CivilDate{1899, 12, 30}, -1.25, "1899-12-29", "1899/12/29"},
    {"FirstDayOfTheRange", CivilDate{1753, 1, 1}, 0, "1753-01-01", "1753/01/01"},
    {"LastMomentOfTheRange", CivilDate{9999, 12, 31}, 0.999, "9999-12-31", "9999/12/31"},
};

class CalendarStart : public ::testing::TestWithParam<StartRow> {};

TEST_P(CalendarStart, ShowsTheDayAndHandsBackNoTime) {
    const StartRow& row = GetParam();
    Desktop desktop;
    TextTarget target;
    desktop.open(&target, u"/", row.start());
    EXPECT_EQ(desktop.shown(), row.shown);
    // Enter is pressed without moving first, so what is written is the start day itself, and a
    // leftover time of day would show in the text.
    desktop.calendar().press(vk::Return);
    EXPECT_EQ(u8(target.text), row.handedBack);
    EXPECT_FALSE(desktop.isOpen());
}

INSTANTIATE_TEST_SUITE_P(Rows, CalendarStart, ::testing::ValuesIn(startRows),
                         [](const auto& info) { return std::string(info.param.name); });

// --- The day a date field opens its calendar on -----------------------------------------------

struct OpeningRow {
    const char* name;
    friend void PrintTo(const OpeningRow& row, std::ostream* os) { *os << row.name; }
    const char* shownText;  // the field's text as its box shows it
    const char* shown;      // the day on the calendar, with today 2002-04-10
};

// Whatever a field shows, the calendar opens: on its day, on the nearest day the calendar has, or
// on today where the text reads as no day.
const OpeningRow openingRows[] = {
    {"WholeDay", "2024-05-17", "2024-05-17"},
    {"AnyLayout", "20240517", "2024-05-17"},
    {"YearBeforeTheRangeOpensOnItsFirstDay", "1000-01-01", "1753-01-01"},
    {"YearZeroOpensOnTheFirstDay", "0000-02-10", "1753-01-01"},
    {"LastDayOfTheRange", "9999-12-31", "9999-12-31"},
    {"BlankInTheYearOpensOnToday", "␣027-02-10", "2002-04-10"},
    {"NoRealDayOpensOnToday", "2024-02-30", "2002-04-10"},
    {"EmptyOpensOnToday", "␣␣␣␣-␣␣-␣␣", "2002-04-10"},
    {"MoreThanEightDigitsOpensOnToday", "2024-05-170", "2002-04-10"},
};

class CalendarOpening : public ::testing::TestWithParam<OpeningRow> {};

TEST_P(CalendarOpening, OpensOnADayItCanShow) {
    const OpeningRow& row = GetParam();
    Desktop desktop;
    TextTarget target;
    std::u16string text = u16(row.shownText);
    for (char16_t& c : text) if (c == u'␣') c = u' ';
    desktop.open(&target, u"-", dayShownBy(text));
    EXPECT_EQ(desktop.shown(), row.shown);
}

INSTANTIATE_TEST_SUITE_P(Rows, CalendarOpening, ::testing::ValuesIn(openingRows),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(CalendarPopup, StartDateOutsideTheRangeFailsAfterTakingTheTarget) {
    Desktop desktop;
    TextTarget target;
    try {
        // One day before the calendar's first day, 1753-01-01.
        desktop.popup.SetControl(&target, u"-", dateSerial({1752, 12, 31}));
        FAIL() << "the calendar took a day outside its range";
    } catch (const Error& error) {
        EXPECT_EQ(error.kind(), ErrorKind::InvalidPropertyValue);
    }
    desktop.popup.Show();
    EXPECT_EQ(desktop.shown(), "2002-04-10");
    // The failed call had already stored the target and the separator, so Enter writes to that
    // target with dashes. The day is today, as the refused one never reached the calendar.
    desktop.calendar().press(vk::Return);
    EXPECT_EQ(u8(target.text), "2002-04-10");
}

TEST(CalendarPopup, StartDateThatIsNoNumberFailsAndTheCalendarKeepsToday) {
    Desktop desktop;
    TextTarget target;
    try {
        desktop.popup.SetControl(&target, u"-", std::numeric_limits<double>::quiet_NaN());
        FAIL() << "the calendar took a date that is no number";
    } catch (const Error& error) {
        // The kind differs from that of a day outside the range: a value that is no number fails
        // with Overflow.
        EXPECT_EQ(error.kind(), ErrorKind::Overflow);
    }
    desktop.popup.Show();
    EXPECT_EQ(desktop.shown(), "2002-04-10");
}

// --- Separators ----------------------------------------------------------------------------------

struct SeparatorRow {
    const char* name;
    friend void PrintTo(const SeparatorRow& row, std::ostream* os) { *os << row.name; }
    const char* separator;
    const char* handedBack;
};

// The separator goes in twice, between year and month and between month and day, whatever its
// length. An empty one leaves eight bare digits.
const SeparatorRow separatorRows[] = {
    {"Slash", "/", "2002/04/10"},
    {"Dash", "-", "2002-04-10"},
    {"SeveralCharactersUsedWhole", " / ", "2002 / 04 / 10"},
    {"Empty", "", "20020410"},
    {"Hangul", "년", "2002년04년10"},
};

class CalendarSeparator : public ::testing::TestWithParam<SeparatorRow> {};

TEST_P(CalendarSeparator, PickedDayIsHandedBackWithIt) {
    const SeparatorRow& row = GetParam();
    Desktop desktop;
    TextTarget target;
    desktop.open(&target, u16(row.separator), 0);
    // Clicking the day already shown still counts as a pick: it writes the text and closes the
    // popup.
    desktop.calendar().click({2002, 4, 10});
    EXPECT_EQ(u8(target.text), row.handedBack);
    EXPECT_FALSE(desktop.isOpen());
}

INSTANTIATE_TEST_SUITE_P(Rows, CalendarSeparator, ::testing::ValuesIn(separatorRows),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(CalendarPopup, ClickingAnotherDayHandsThatDayBack) {
    Desktop desktop;
    TextTarget target;
    desktop.open(&target, u"-", 0);
    // The day lies in the month after the one shown, and the text must follow the click, not the
    // day the calendar opened on.
    desktop.calendar().click({2002, 5, 1});
    EXPECT_EQ(u8(target.text), "2002-05-01");
}

// --- Keys ---------------------------------------------------------------------------------------

struct Key {
    // The two places a key can arrive at while the popup is open; Esc and Enter must have the same
    // effect in both.
    bool onForm;  // the form's own key-down rather than the calendar's
    int16_t code;
};
constexpr Key cal(int16_t code) { return {false, code}; }
constexpr Key form(int16_t code) { return {true, code}; }

struct KeyRow {
    const char* name;
    friend void PrintTo(const KeyRow& row, std::ostream* os) { *os << row.name; }
    CivilDate start;
    std::vector<Key> keys;
    const char* targetText;
    bool stillOpen;
};

const KeyRow keyRows[] = {
    {"EscLeavesTheTargetAsItWas", kToday, {cal(vk::Escape)}, "before", false},
    {"EscAfterMovingHandsNothingBack", kToday, {cal(vk::Down), cal(vk::Escape)}, "before", false},
    {"EnterHandsBackTheShownDay", kToday, {cal(vk::Return)}, "2002/04/10", false},
    {"EnterAfterArrowKeys", kToday,
     {cal(vk::Left), cal(vk::Down), cal(vk::Right), cal(vk::Right), cal(vk::Up), cal(vk::Return)},
     "2002/04/11", false},
    {"ArrowsCrossMonthAndYear", {2002, 12, 31}, {cal(vk::Right), cal(vk::Return)}, "2003/01/01", false},
    {"ArrowsStopAtTheLastDay", {9999, 12, 31}, {cal(vk::Right), cal(vk::Down), cal(vk::Return)},
     "9999/12/31", false},
    {"ArrowsStopAtTheFirstDay", {1753, 1, 3}, {cal(vk::Up), cal(vk::Left), cal(vk::Return)},
     "1753/01/01", false},
    {"PageDownGoesToTheSameDayAMonthOn", {2002, 4, 10}, {cal(vk::PageDown), cal(vk::Return)}, "2002/05/10", false},
    {"PageDownStopsAtAShorterMonthsLastDay", {2004, 1, 31}, {cal(vk::PageDown), cal(vk::Return)}, "2004/02/29",
     false},
    {"PageUpCrossesTheYear", {2002, 1, 15}, {cal(vk::PageUp), cal(vk::Return)}, "2001/12/15", false},
    {"PageDownStopsAtTheLastDay", {9999, 12, 20}, {cal(vk::PageDown), cal(vk::Return)}, "9999/12/31", false},
    {"PageUpStopsAtTheFirstDay", {1753, 1, 20}, {cal(vk::PageUp), cal(vk::Return)}, "1753/01/01", false},
    {"FormEscCloses", kToday, {form(vk::Escape)}, "before", false},
    {"FormEnterHandsBackTheMovedDay", kToday, {cal(vk::Down), form(vk::Return)}, "2002/04/17", false},
    {"OtherKeysAreTheCalendarsOwn", kToday, {cal('A'), cal(vk::Space), form('B'), cal(vk::Tab)},
     "before", true},
};

class CalendarKeys : public ::testing::TestWithParam<KeyRow> {};

TEST_P(CalendarKeys, HandBackOrNot) {
    const KeyRow& row = GetParam();
    Desktop desktop;
    TextTarget target;
    desktop.open(&target, u"/", dateSerial(row.start));
    for (const Key& key : row.keys) {
        // A key may close the popup, and then there is no form left to press the next one on. The
        // check ends the test before calendar() would dereference null.
        ASSERT_TRUE(desktop.isOpen()) << "a key after the popup closed";
        if (key.onForm) {
            desktop.window()->press(key.code);
        } else {
            desktop.calendar().press(key.code);
        }
    }
    EXPECT_EQ(u8(target.text), row.targetText);
    EXPECT_EQ(desktop.isOpen(), row.stillOpen);
}

INSTANTIATE_TEST_SUITE_P(Rows, CalendarKeys, ::testing::ValuesIn(keyRows),
                         [](const auto& info) { return std::string(info.param.name); });

// Which key on a date field opens the calendar: every runtime asks this of the calendar module.
TEST(CalendarOpeningKeys, F4AloneAndAltDownOpenNothingElseDoes) {
    struct Row {
        int16_t keyCode;
        int16_t shift;
        bool opens;
    };
    const Row rows[] = {
        {115, 0, true},                                  // F4
        {vk::Down, kAltMask, true},                      // Alt+Down
        {115, kShiftMask, false},                        // Shift+F4
        {115, kAltMask, false},                          // Alt+F4 closes windows elsewhere
        {vk::Down, 0, false},                            // Down alone
        {vk::Down, int16_t(kAltMask | kCtrlMask), false},
        {vk::Up, kAltMask, false},
        {114, 0, false},                                 // F3
    };
    for (const Row& row : rows) {
        EXPECT_EQ(opensCalendar(row.keyCode, row.shift), row.opens) << row.keyCode << " with " << row.shift;
    }
}

// --- The activity watch ---------------------------------------------------------------------------

enum class Meanwhile { Nothing, AnotherWindowActivated, ApplicationDeactivated, ShownInactive, NeverShown };

struct WatchRow {
    const char* name;
    friend void PrintTo(const WatchRow& row, std::ostream* os) { *os << row.name; }
    Meanwhile meanwhile;
    // The watch ticks every millisecond, so 1 reaches the first tick and 0 reaches none.
    int64_t milliseconds;
    bool stillOpen;
};

// Losing activation does not close the popup at once; the next tick does. That is why the row with
// no time passed stays open although another window is active.
const WatchRow watchRows[] = {
    {"StaysWhileActive", Meanwhile::Nothing, 500, true},
    {"AnotherWindowActivated", Meanwhile::AnotherWindowActivated, 1, false},
    {"ApplicationDeactivated", Meanwhile::ApplicationDeactivated, 1, false},
    {"ShownWithoutBecomingActive", Meanwhile::ShownInactive, 1, false},
    {"ConfiguredButNeverShown", Meanwhile::NeverShown, 1, false},
    {"NoTickYetNoClose", Meanwhile::AnotherWindowActivated, 0, true},
};

class CalendarWatch : public ::testing::TestWithParam<WatchRow> {};

TEST_P(CalendarWatch, ClosesOnTheFirstTickAfterLosingActivation) {
    const WatchRow& row = GetParam();
    Desktop desktop;
    TextTarget target;
    // Has to come before Show, so that the form appears in an application that is not active and
    // never gets the activation itself.
    if (row.meanwhile == Meanwhile::ShownInactive) desktop.windows.deactivateApplication();
    // Loading starts the watch, so a popup that was given a target but never shown is closed by
    // its first tick too.
    desktop.popup.SetControl(&target, u"/", 0);
    if (row.meanwhile != Meanwhile::NeverShown) desktop.popup.Show();
    if (row.meanwhile == Meanwhile::AnotherWindowActivated) desktop.windows.activate(desktop.mainWindow);
    if (row.meanwhile == Meanwhile::ApplicationDeactivated) desktop.windows.deactivateApplication();

    desktop.windows.advance(row.milliseconds);
    EXPECT_EQ(desktop.isOpen(), row.stillOpen);
    // Closing by the watch is no pick, so the target keeps its text.
    EXPECT_EQ(u8(target.text), "before");
}

INSTANTIATE_TEST_SUITE_P(Rows, CalendarWatch, ::testing::ValuesIn(watchRows),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(CalendarPopup, ClosingGivesActivationBackAndStopsTheWatch) {
    Desktop desktop;
    TextTarget target;
    desktop.open(&target, u"/", 0);
    desktop.calendar().press(vk::Escape);
    // The main window was active before the popup opened and gets the activation back when it
    // goes.
    EXPECT_EQ(desktop.windows.activeWindow(), desktop.mainWindow);
    EXPECT_TRUE(desktop.windows.forms().empty());
    desktop.windows.advance(100);  // no timer of the popup is left to tick
    EXPECT_EQ(u8(target.text), "before");
}

// --- Targets --------------------------------------------------------------------------------------

enum class Gesture { Pick, Enter };

struct TargetRow {
    const char* name;
    friend void PrintTo(const TargetRow& row, std::ostream* os) { *os << row.name; }
    std::optional<TextTarget::Text> target;  // none: SetControl was given no target
    Gesture gesture;
    // Null when there is no target whose text could be checked.
    const char* targetText;
};

// A target without a text property, or with one that cannot be written, is passed over without an
// error. The popup closes as it does after a successful write.
const TargetRow targetRows[] = {
    {"LowercaseTextByPick", TextTarget::Text::Writable, Gesture::Pick, "2002/04/10"},
    {"LowercaseTextByEnter", TextTarget::Text::Writable, Gesture::Enter, "2002/04/10"},
    {"NoTargetByPick", std::nullopt, Gesture::Pick, nullptr},
    {"NoTargetByEnter", std::nullopt, Gesture::Enter, nullptr},
    {"NoTextPropertyByPick", TextTarget::Text::Missing, Gesture::Pick, "before"},
    {"NoTextPropertyByEnter", TextTarget::Text::Missing, Gesture::Enter, "before"},
    {"ReadOnlyTextByPick", TextTarget::Text::ReadOnly, Gesture::Pick, "before"},
    {"ReadOnlyTextByEnter", TextTarget::Text::ReadOnly, Gesture::Enter, "before"},
};

class CalendarTarget : public ::testing::TestWithParam<TargetRow> {};

TEST_P(CalendarTarget, HandBackClosesWithOrWithoutAWritableText) {
    const TargetRow& row = GetParam();
    Desktop desktop;
    // The target is built even for the rows without one, but is handed over just when the row
    // names a kind.
    TextTarget target(row.target.value_or(TextTarget::Text::Writable));
    desktop.open(row.target ? &target : nullptr, u"/", 0);
    if (row.gesture == Gesture::Pick) {
        EXPECT_NO_THROW(desktop.calendar().click(kToday));
    } else {
        EXPECT_NO_THROW(desktop.calendar().press(vk::Return));
    }
    EXPECT_FALSE(desktop.isOpen());
    if (row.targetText) {
        EXPECT_EQ(u8(target.text), row.targetText);
    }
}

INSTANTIATE_TEST_SUITE_P(Rows, CalendarTarget, ::testing::ValuesIn(targetRows),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(CalendarPopup, TextIsLookedUpByNameAtTheTimeOfTheWrite) {
    Desktop desktop;
    // The property is spelled in capitals here and in lower case in the other tests, and the popup
    // must write to both.
    TextTarget target(TextTarget::Text::Writable, u"TEXT");
    desktop.open(&target, u".", 0);
    desktop.calendar().click({2002, 4, 11});
    EXPECT_EQ(u8(target.text), "2002.04.11");
}

TEST(CalendarPopup, TargetRefusingTheTextFailsThePickAndStaysOpen) {
    Desktop desktop;
    TextTarget target(TextTarget::Text::Refusing);
    desktop.open(&target, u"/", 0);
    try {
        desktop.calendar().click(kToday);
        FAIL() << "the refusal did not reach the platform";
    } catch (const Error& error) {
        // Unlike a read-only property, a refused value is an error that reaches the caller of the
        // click.
        EXPECT_EQ(error.kind(), ErrorKind::InvalidPropertyValue);
    }
    // The write comes before the close, so when it throws the form is still there.
    EXPECT_TRUE(desktop.isOpen());
}

// --- Reuse and release ---------------------------------------------------------------------------

TEST(CalendarPopup, NextUseLoadsANewPopupThatHasNoTargetYet) {
    Desktop desktop;
    TextTarget first;
    desktop.open(&first, u"/", dateSerial({2001, 1, 1}));
    desktop.calendar().click({2001, 1, 2});
    ASSERT_EQ(u8(first.text), "2001/01/02");

    // Overwrites the first result, so that a second write by the reused popup could not go
    // unnoticed.
    first.text = u"kept";
    desktop.popup.Show();
    EXPECT_EQ(desktop.shown(), "2002-04-10");
    // Two messages are the press and release of one load, which shows that this is a new calendar
    // and not the first one with its messages kept.
    EXPECT_EQ(desktop.calendar().messages().size(), 2u);
    desktop.calendar().press(vk::Return);
    // The target was dropped with the form it was given to. Enter therefore closes the new popup
    // and writes nowhere.
    EXPECT_EQ(u8(first.text), "kept");
    EXPECT_FALSE(desktop.isOpen());

    TextTarget second;
    // The same popup object takes a new target, separator and day, here a leap day, after two
    // closed forms.
    desktop.open(&second, u"-", dateSerial({2004, 2, 29}));
    desktop.calendar().press(vk::Return);
    EXPECT_EQ(u8(second.text), "2004-02-29");
}

// Other code may unload the popup's form (the application closing every form) or destroy its
// target while it is open. The popup then holds nothing of either: whatever it does next finds
// the form closed, and a destroyed target is simply gone.
enum class NextUse { Destroy, Show, SetControl, Tick };

struct UnloadedRow {
    const char* name;
    friend void PrintTo(const UnloadedRow& row, std::ostream* os) { *os << row.name; }
    NextUse next;
};

const UnloadedRow unloadedRows[] = {
    {"ThenThePopupIsDestroyed", NextUse::Destroy},
    {"ThenItIsShownAgain", NextUse::Show},
    {"ThenItIsGivenATargetAgain", NextUse::SetControl},
    {"ThenTimeGoesBy", NextUse::Tick},
};

class CalendarFormUnloaded : public ::testing::TestWithParam<UnloadedRow> {};

TEST_P(CalendarFormUnloaded, ByOtherCodeLeavesThePopupClosed) {
    HeadlessHost host;
    host.setToday(kToday.year, kToday.month, kToday.day);
    HeadlessWindows windows(host);
    windows.activate(windows.openWindow());
    // Held by pointer so that one row can destroy the popup in the middle of the test, while the
    // window system lives on.
    auto popup = std::make_unique<frmCalendar>(windows);
    TextTarget target;
    popup->SetControl(&target, u"/", 0);
    popup->Show();
    // Closes the form behind the popup's back, which still has a target and a running watch at
    // this point.
    windows.unloadAllForms();
    ASSERT_TRUE(windows.forms().empty());

    switch (GetParam().next) {
    // The destructor must notice that its form is gone and not unload it a second time.
    case NextUse::Destroy: popup.reset(); break;
    case NextUse::Show: popup->Show(); break;
    case NextUse::SetControl: popup->SetControl(&target, u"-", dateSerial({2001, 1, 2})); break;
    // Many ticks' worth of time; a timer left over from the unloaded form would fire here.
    case NextUse::Tick: windows.advance(100); break;
    }
    if (GetParam().next == NextUse::Show || GetParam().next == NextUse::SetControl) {
        // A new popup, working as the first did.
        popup->Show();
        HeadlessForm* form = windows.formByCaption(u"Form1");
        ASSERT_NE(form, nullptr);
        form->monthCalendar()->press(vk::Return);
        // Show alone brings up a form without a target, so Enter leaves the text. SetControl
        // supplies the target again, and the dashes prove that the new separator is in use, not
        // the slash from before.
        EXPECT_EQ(u8(target.text), GetParam().next == NextUse::Show ? "before" : "2001-01-02");
    } else {
        EXPECT_TRUE(windows.forms().empty());
        EXPECT_EQ(u8(target.text), "before");
    }
}

INSTANTIATE_TEST_SUITE_P(Rows, CalendarFormUnloaded, ::testing::ValuesIn(unloadedRows),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(CalendarPopup, ATargetDestroyedWhileOpenIsGoneAndThePickOnlyCloses) {
    for (const Gesture gesture : {Gesture::Pick, Gesture::Enter}) {
        // A fresh desktop for each gesture, because the first one ends with the popup closed.
        Desktop desktop;
        auto target = std::make_unique<TextTarget>();
        desktop.open(target.get(), u"/", 0);
        // The popup was given a plain pointer, so it has to learn of the destruction in some other
        // way; writing through the pointer now would be undefined behaviour.
        target.reset();
        if (gesture == Gesture::Pick) {
            EXPECT_NO_THROW(desktop.calendar().click(kToday));
        } else {
            EXPECT_NO_THROW(desktop.calendar().press(vk::Return));
        }
        EXPECT_FALSE(desktop.isOpen());
    }
}

TEST(CalendarPopup, ReleasingTheFormUnloadsIt) {
    HeadlessHost host;
    HeadlessWindows windows(host);
    {
        // The inner block ends the popup's life before that of windows, so the list of forms can
        // still be looked at afterwards.
        frmCalendar popup(windows);
        popup.Show();
        ASSERT_EQ(windows.forms().size(), 1u);
    }
    EXPECT_TRUE(windows.forms().empty());
    // No other window was opened in this test, so there is none to take the activation back.
    EXPECT_EQ(windows.activeWindow(), 0);
    // Has no expectation of its own: it passes when no timer calls into the destroyed popup.
    windows.advance(10);
}

TEST(WindowFunctions, WithoutAWindowSystemNoWindowIsActive) {
    // Holds just while no HeadlessWindows is alive, so the tests before this one must have
    // destroyed theirs.
    EXPECT_EQ(installedWindowSystem(), nullptr);
    EXPECT_EQ(GetActiveWindow(), 0);
    EXPECT_EQ(SendMessageA(0x1000, WM_LBUTTONDOWN, 0, 0), 0);
    {
        HeadlessHost host;
        HeadlessWindows windows(host);
        const int32_t window = windows.openWindow();
        windows.activate(window);
        // Constructing HeadlessWindows is enough to install it, and the free functions answer from
        // it until it is destroyed.
        EXPECT_EQ(GetActiveWindow(), window);
    }
    EXPECT_EQ(GetActiveWindow(), 0);
}

// --- A date-style control as the target ----------------------------------------------------------

struct ControlTargetRow {
    const char* name;
    friend void PrintTo(const ControlTargetRow& row, std::ostream* os) { *os << row.name; }
    const char* controlSeparator;
    const char* popupSeparator;
    const char* shown;  // the control's text after the hand-back
};

// The control takes the digits out of the text it receives and lays them out with its own
// separator. For EmptyIntoDot the popup writes 20020411 and the control shows 2002.04.11.
const ControlTargetRow controlTargetRows[] = {
    {"SameSeparator", "/", "/", "2002/04/11"},
    {"SlashIntoDash", "-", "/", "2002-04-11"},
    {"SeveralCharactersIntoSlash", "/", " / ", "2002/04/11"},
    {"EmptyIntoDot", ".", "", "2002.04.11"},
    {"SlashIntoBareDigits", "", "/", "20020411"},
};

class CalendarControlTarget : public ::testing::TestWithParam<ControlTargetRow> {};

TEST_P(CalendarControlTarget, FitsThePickedDayIntoItsOwnLayout) {
    const ControlTargetRow& row = GetParam();
    tamlor::testing::Form field;
    field.control.setEditStyle(esDate);
    field.control.setSeparator(u16(row.controlSeparator));
    // Setting the style and the separator may log events, and these must not mix with those of the
    // hand-back.
    field.clearLog();

    Desktop desktop;
    // The control itself is the target, reached through the same by-name write as the small
    // TextTarget.
    desktop.open(&field.control, u16(row.popupSeparator), 0);
    desktop.calendar().click({2002, 4, 11});
    EXPECT_EQ(u8(field.box().Text()), row.shown);
    // The whole date arrives as one write: a single Change and no key events, as typing would
    // give.
    EXPECT_EQ(field.events(), std::vector<std::string>{"Change"});
    EXPECT_FALSE(desktop.isOpen());
}

INSTANTIATE_TEST_SUITE_P(Rows, CalendarControlTarget, ::testing::ValuesIn(controlTargetRows),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
