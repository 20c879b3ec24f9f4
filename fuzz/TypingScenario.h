// A typing session decoded from fuzzer bytes: the control's settings, the text it starts from,
// and the user's actions, in the order the headless user performs them.
//
// Every byte string decodes to a scenario (missing bytes read as 0), and encode() writes the
// canonical bytes of a scenario, so a shrunk scenario can be kept as a corpus file.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace tamlor::fuzz {

// The choices the decoder offers for the settings.
inline constexpr const char16_t* kMasks[] = {u"###-####", u"(###)", u"", u"##가#"};
inline constexpr const char16_t* kSeparators[] = {u"/", u"-", u"", u"가"};
// Style values outside the enumeration; the control keeps the box as the style before left it.
inline constexpr int32_t kUnknownStyles[] = {5, -1, 7};

struct Settings {
    int32_t style = 0;       // 0..4, or one of kUnknownStyles
    int32_t priorStyle = 0;  // set before an unknown style, so the box has some setup
    int maskIndex = 0;
    int16_t decPlace = 0;  // -1..4
    int32_t align = 0;     // 0..2
    int separatorIndex = 0;
};

enum class StartKind {
    TextWrite,     // the host writes `text` through the Text property
    BoxText,       // the box holds `text` as it stands, as a pasted or stale text would
    StyleDefault,  // whatever the style write left (today's date, a formatted amount, ...)
    DateValue,     // the host writes yyyymmdd through the Text property
    Long,          // the box holds an amount "1,111,...,111.00" of 32,766 to 32,768 characters
};

struct Start {
    StartKind kind = StartKind::StyleDefault;
    std::u16string text;               // TextWrite, BoxText
    int year = 0, month = 0, day = 0;  // DateValue
    size_t longLength = 0;             // Long
    uint8_t caret = 0;                 // SelStart = caret % (length + 1)
    uint8_t selection = 0;             // SelLength = selection % (length - SelStart + 1)
};

enum class ActionKind { Type, Press, MouseDown, GainFocus, LoseFocus, SetSelStart, SetSelLength };

struct Action {
    ActionKind kind = ActionKind::Type;
    char16_t character = 0;  // Type
    int16_t keyCode = 0;     // Press
    int16_t shift = 0;       // Press
    uint8_t raw = 0;         // SetSelStart, SetSelLength: the value is raw % (length + 3)
};

struct Scenario {
    Settings settings;
    Start start;
    std::vector<Action> actions;
};

// At most this many actions; a long start text gets a few only, as each key copies it.
inline constexpr size_t kMaxActions = 64;
inline constexpr size_t kMaxActionsOnLongText = 4;

Scenario decode(std::span<const uint8_t> bytes);
std::vector<uint8_t> encode(const Scenario& scenario);

// One line per setting and action, for failure reports and shrunk findings.
std::string describe(const Scenario& scenario);
// The settings and the start only.
std::string describeSetup(const Scenario& scenario);
std::string describe(const Action& action);
// A text in double quotes, blanks shown as "␣".
std::string quoted(std::u16string_view text);
// The text with its selection: "12,7|34.00" for a caret, "1[23]-4567" for a selection.
std::string caretNotation(std::u16string_view text, int32_t selStart, int32_t selLength);
std::string hex(std::span<const uint8_t> bytes);
std::optional<std::vector<uint8_t>> fromHex(std::string_view text);

}  // namespace tamlor::fuzz
