// The number format of a finished money amount: "###,##0" with a fixed count of decimals.
#pragma once

#include <string>
#include <string_view>

#include "tamlor/value/Export.h"

namespace tamlor {

// The amount that text spells, rounded to `decimals` places (none when decimals <= 0), halves
// away from zero, written with "," between groups of three integer digits, at least one integer
// digit, and "." with exactly `decimals` digits when decimals > 0; a negative amount keeps its
// "-" unless it rounds to zero.
//
// text reads as an amount when it is, between optional blanks: an optional "-", digits in which
// single "," may stand between digits, and an optional "." followed by decimal digits, with at
// least one digit in all ("12." and ".5" read; "-", "." and "1,,2" do not). Any other text comes
// back unchanged. Exact decimal arithmetic on the digits: no length limit, no precision lost.
TAMLOR_ENGINE_API std::u16string formatMoneyNumber(std::u16string_view text, int decimals);

// Whether text reads as an amount, as formatMoneyNumber reads it.
TAMLOR_ENGINE_API bool readsAsMoneyAmount(std::u16string_view text);

// The amount of a money text in plain notation: formatMoneyNumber's amount without group
// separators ("2500000.00", "-12.50"); a blank text is 0. A text that is no amount comes back
// unchanged.
TAMLOR_ENGINE_API std::u16string plainMoneyAmount(std::u16string_view text, int decimals);

}  // namespace tamlor
