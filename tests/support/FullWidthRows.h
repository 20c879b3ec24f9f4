// Full-width digits and signs, typed and pasted: the table played by the headless user
// (test_fullwidth.cpp) and by real Qt key events on the widget and the Qt Quick window
// (support/TablePlayers.h).
#pragma once

#include <ostream>
#include <string_view>

#include "support/ByteBudgetRows.h"
#include "support/ControlFixture.h"
#include "support/EditTables.h"

namespace tamlor::testing {

enum class Entry { Typed, Pasted };

struct FullWidthRow {
    const char* name;
    Setup setup;
    const char* before;
    Entry entry;
    const char* text;   // the characters typed one by one, or the clipboard for Ctrl+V
    const char* after;
    const char* heard;  // heardKeys of the host's events ("^V" first for a paste)
};

inline void PrintTo(const FullWidthRow& row, std::ostream* out) {
    *out << row.name << ": " << row.before << (row.entry == Entry::Pasted ? " + paste \"" : " + \"")
         << row.text << "\" -> " << row.after;
}

// The key script that enters the row's text on either runtime (the clipboard is set apart).
inline std::string_view fullWidthScript(const FullWidthRow& row) {
    return row.entry == Entry::Pasted ? std::string_view("{C-V}") : std::string_view(row.text);
}

// The row's start on the headless runtime: set up, the box focused and shown `before`, the
// clipboard holding a pasted row's text.
inline void prepareFullWidth(Form& form, const FullWidthRow& row) {
    configure(form, row.setup);
    form.box().gainFocus();
    form.show(row.before);
    if (row.entry == Entry::Pasted) form.host.setClipboard(u16(row.text));
}

inline const Setup kMoney2{esMoney, "", 2};

inline const FullWidthRow kFullWidthRows[] = {
    {"NumericDigits", Setup::NumericMask, "|␣␣␣-␣␣␣␣", Entry::Typed, "１２３４", "123-4|␣␣␣", "1234"},
    // A full-width minus is the minus key, which a mask's place does not take.
    {"NumericMinusIsSwallowed", Setup::NumericMask, "123|-4567", Entry::Typed, "－", "123|-4567", "-"},
    {"NumericFullWidthLetterIsSwallowed", Setup::NumericMask, "|␣␣␣-␣␣␣␣", Entry::Typed, "Ａ１",
     "1|␣␣-␣␣␣␣", "Ａ1"},
    {"NumericPastedPhone", kPhone, "|␣␣␣-␣␣␣␣-␣␣␣␣", Entry::Pasted, "０１０－１２３４－５６７８",
     "010-1234-5678|", "^V010-1234-5678"},
    {"NumericPasteMixesBothWidths", kPhone, "|␣␣␣-␣␣␣␣-␣␣␣␣", Entry::Pasted, "０1０－12３４",
     "010-1234|-␣␣␣␣", "^V010-1234"},
    {"MoneyDigitsRegroup", kMoney2, "[0.00]", Entry::Typed, "１２３４", "1,234|.00", "1234"},
    {"MoneyFullStopJumpsBehindThePoint", kMoney2, "1,234|.00", Entry::Typed, "．５", "1,234.5|0", ".5"},
    {"MoneyMinusMakesItNegative", kMoney2, "1,2|34.00", Entry::Typed, "－", "-1,2|34.00", "-"},
    {"MoneyPastedGroupedAmount", kMoney2, "[0.00]", Entry::Pasted, "－１，２３４．５", "-1,234.5|0",
     "^V-1,234.5"},
    {"DateDigits", Setup::DateSlash, "|2016/04/10", Entry::Typed, "２０２４０２２９", "2024/02/29|",
     "20240229"},
    // The ASCII digit's rules hold: a year never begins with 3, and the host hears 0.
    {"DateYearBeginningWithThreeRefused", Setup::DateSlash, "|2016/04/10", Entry::Typed, "３",
     "|2016/04/10", "✗"},
    {"DatePastedWithFullWidthMinus", kDateDash, "|␣␣␣␣-␣␣-␣␣", Entry::Pasted, "２０２４－０２－２９",
     "2024-02-29|", "^V2024-02-29"},
    // The text styles keep what the user typed.
    {"SingleLineKeepsFullWidth", Setup::SingleLine, "|", Entry::Typed, "１２－３", "１２－３|", "１２－３"},
    {"MultiLinePasteKeepsFullWidth", Setup::MultiLine, "|", Entry::Pasted, "１，２", "１，２|", "^V"},
};

}  // namespace tamlor::testing
