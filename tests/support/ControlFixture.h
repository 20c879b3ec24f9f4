// A control sited on the headless runtime, with the caret notation the tables use:
// "12,7|34.00" is the text with the caret before the 7, "1[23]-4567" selects 23, and "␣" stands
// for one blank.
#pragma once

#include <functional>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "tamlor/control/ctlTolvek.h"
#include "tamlor/runtime/headless/HeadlessHost.h"
#include "tamlor/runtime/headless/HeadlessSurface.h"
#include "tamlor/value/Error.h"
#include "tamlor/value/Variant.h"

namespace tamlor::testing {

// UTF-8 test text to the engine's UTF-16, and back; "␣" and " " both mean a blank.
std::u16string u16(std::string_view utf8);
std::string u8(std::u16string_view text);
// The text with blanks shown as "␣".
std::string shown(std::u16string_view text);

struct CaretText {
    std::u16string text;
    int32_t selStart = 0;
    int32_t selLength = 0;
};
CaretText parseCaretText(std::string_view notation);
std::string renderCaretText(std::u16string_view text, int32_t selStart, int32_t selLength);

struct Form {
    headless::HeadlessHost host;
    headless::HeadlessSurface surface{host, headless::Recording::On};
    ctlTolvek control{surface};

    headless::HeadlessTextBox& box() { return surface.box(); }

    // Puts the text and selection into the box directly (no control logic), then forgets the
    // events that caused.
    void show(std::string_view notation);
    // The box's text and selection in caret notation.
    std::string state();
    std::vector<std::string> events() const { return surface.eventLog(); }
    void clearLog() {
        surface.clearEvents();
        surface.clearChangedProperties();
        host.clearMessages();
    }
};

// How a table row sets the control up: EditStyle first, then the writes that style takes.
struct Setup {
    int32_t style = esSingleLineText;
    const char* mask = "";        // numeric style
    int16_t decPlace = 0;         // money style
    const char* separator = "/";  // date style

    static const Setup SingleLine, MultiLine, NumericMask, NumericNoMask, Money2, Money0, DateSlash,
        DateNoSeparator, Unknown;
};
inline const Setup Setup::SingleLine{esSingleLineText};
inline const Setup Setup::MultiLine{esMultiLineText};
inline const Setup Setup::NumericMask{esNumeric, "###-####"};
inline const Setup Setup::NumericNoMask{esNumeric};
inline const Setup Setup::Money2{esMoney, "", 2};
inline const Setup Setup::Money0{esMoney, "", 0};
inline const Setup Setup::DateSlash{esDate};
inline const Setup Setup::DateNoSeparator{esDate, "", 0, ""};
inline const Setup Setup::Unknown{7};
// Masks with literals side by side: a digit, Delete and the space bar step over the whole run.
inline const Setup kPhoneMask{esNumeric, "(###) ##-#####"};
inline const Setup kSlashedMask{esNumeric, "###-/####"};

// Fixes today at 2002-04-10, applies the setup and forgets the events it caused.
void configure(Form& form, const Setup& setup);
// The setup's writes alone, on a control of any runtime.
void applySetup(ctlTolvek& control, const Setup& setup);

// The headless user plays a key script, the notation the Qt tests play by real key events:
// characters are typed; {BS} {Enter} {Esc} {Space} type those keys; {Del} {Ins} {Left} {Right}
// {Up} {Down} {Home} {End} {PgUp} {PgDn} press them; a prefix S- holds Shift and C- holds Ctrl ({C-V}, {C-S-Z}, {S-Ins});
// {Out} moves the focus away from the box and {In} gives it back.
void playKeys(headless::HeadlessTextBox& box, std::string_view script);
// The codes of the KeyPress events in an event log, in order.
std::vector<int> keyPressCodes(const std::vector<std::string>& events);

// The kind of the error that action raises; no value when it raises none.
std::optional<ErrorKind> errorKindOf(const std::function<void()>& action);

// Parameterised tests are named by their rows' names.
template <typename Row>
std::string rowName(const ::testing::TestParamInfo<Row>& info) {
    return info.param.name;
}

}  // namespace tamlor::testing

namespace tamlor {
// Failures name the error kind rather than its bytes.
inline void PrintTo(ErrorKind kind, std::ostream* out) { *out << errorKindName(kind); }
}  // namespace tamlor
