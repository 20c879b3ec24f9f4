// What a key must do to the box's text and selection, per edit style, worked out from the box
// as it stood before the key. These are the control's documented rules, written as plainly as
// possible and kept apart from its code, so that the two can be compared key by key.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

namespace tamlor::fuzz {

struct BoxState {
    std::u16string text;
    int32_t selStart = 0;
    int32_t selLength = 0;
};

bool operator==(const BoxState& a, const BoxState& b);

// FormatMoney of a text, as the money style's Text write gives it.
using MoneyFormat = std::function<std::u16string(const std::u16string&)>;

struct MoneyEffect {
    BoxState after;
    bool reformatted = false;  // the key ended with a FormatMoney write
};

// A typed character in the money style: digits and "-" are inserted (or overtype a decimal),
// backspace removes or zeroes, "." moves behind the point, the space bar erases on release,
// anything else is swallowed.
MoneyEffect moneyTyped(const BoxState& before, char16_t typed, const MoneyFormat& format);
// Delete (or the space bar) on release in the money style.
MoneyEffect moneyErased(const BoxState& before, const MoneyFormat& format);

// A typed character in the numeric style with the given mask.
BoxState numericTyped(const BoxState& before, char16_t typed, const std::u16string& mask);
// Delete (or the space bar) on release in the numeric style; `keyUpRaised` tells whether the
// host hears KeyUp (not with the caret at the end as ByteLength counts the text).
BoxState numericErased(const BoxState& before, const std::u16string& mask, bool& keyUpRaised);
// Whether Delete or the space bar ends the numeric style's release early, without KeyUp.
bool numericEndsEarly(const BoxState& before);

struct DateEffect {
    BoxState after;
    bool refused = false;  // the host hears 0 for the key
};

// A typed character in the date style, for a text that has the date places of separator (see
// hasDatePlaces): the year begins with 1 or 2; a first month digit of 2 or more and a first day
// digit of 4 or more are written with a leading 0; months 13 to 19 and days 32 to 39 are
// refused; the separators are written again wherever the caret meets them.
DateEffect dateTyped(const BoxState& before, char16_t typed, const std::u16string& separator);

// A character the box inserts itself (text styles): it replaces the selection.
BoxState inserted(const BoxState& before, const std::u16string& typed);

// The text's digits fitted into the "#" places of mask, from the left or, for align 1, from
// the right; a run of no digits or exactly "0" gives the blank form.
std::u16string fittedIntoMask(const std::u16string& text, const std::u16string& mask,
                              int32_t align);

// Whether text has the shape of mask: the same length, every literal in its place, a digit or
// a blank in every "#" place.
bool hasMaskShape(const std::u16string& text, const std::u16string& mask);
// Whether the numeric rules keep a text of the mask's shape in that shape under every key:
// single-byte characters only, and every literal followed by a "#" place.
bool keysKeepMaskShape(const std::u16string& mask);

// The final money form of a focus loss: an optional "-", the integer digits without leading
// zeros (at least one), grouped by three with ",", and "." with exactly `decimals` digits when
// decimals > 0.
bool isFinalAmount(const std::u16string& text, int decimals);
// Whether text spells an amount beyond any doubt: blanks around an optional "-", digits either
// plain or grouped by three, and an optional "." with digits.
bool isPlainAmount(const std::u16string& text);

// The date places: ten characters with the separator at 4 and 7, or eight characters with an
// empty separator, whatever the other places hold.
bool hasDatePlaces(const std::u16string& text, const std::u16string& separator);
// The date layout: four year places, the separator, two month places, the separator, two day
// places; with an empty separator eight places. Places hold digits or blanks.
bool hasDateLayout(const std::u16string& text, const std::u16string& separator);

bool isDigit(char16_t c);
bool isBlank(const std::u16string& text);
std::u16string withoutTrailingBlanks(const std::u16string& text);
// The 1-based position of the first "." of text; 0 when there is none.
int32_t pointPosition(const std::u16string& text);

}  // namespace tamlor::fuzz
