// Small routines on texts and runs of decimal digits that several of the control's modules share.
// A blank is the space character; a digit is "0" to "9".
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "tamlor/platform/TextBox.h"
#include "tamlor/value/Export.h"

namespace tamlor {

inline bool isDigit(char16_t c) { return c >= u'0' && c <= u'9'; }

// The longest text the text routines take: their lengths and positions are 16-bit.
inline constexpr size_t kTextLengthLimit = kLongestUserText;

// The full-width digits and signs that an East Asian input method types in its full-width mode,
// as the ASCII characters they stand for ("１" is "1", "－" is "-"); any other code unchanged.
inline char16_t asciiOfFullWidth(char16_t c) {
    if (c >= u'０' && c <= u'９') return char16_t(u'0' + (c - u'０'));
    switch (c) {
    case u'－': return u'-';
    case u'．': return u'.';
    case u'，': return u',';
    default: return c;
    }
}

// A length or caret of the money style, which counts them in 16 bits: a longer text is out of its
// range and fails with the overflow error.
TAMLOR_ENGINE_API int16_t moneyCount(size_t value);

inline bool isBlankOnly(std::u16string_view text) {
    return text.find_first_not_of(u' ') == std::u16string_view::npos;
}

// The text without the blanks before and after it.
TAMLOR_ENGINE_API std::u16string_view trimBlanks(std::u16string_view text);
// The text without the blanks after it.
TAMLOR_ENGINE_API std::u16string_view trimTrailingBlanks(std::u16string_view text);

// Appends digits with "," between groups of three from the right: "1234567" -> "1,234,567";
// leading zeros are grouped like any digit.
TAMLOR_ENGINE_API void appendGrouped(std::u16string& out, std::u16string_view digits);

// Adds one to a run of decimal digits, growing it when every digit is 9 ("" counts as 0).
TAMLOR_ENGINE_API std::u16string incremented(std::u16string digits);

}  // namespace tamlor
