// The date style's layout: year, separator, month, separator, day.
#pragma once

#include <string>

#include "tamlor/value/Export.h"

namespace tamlor {

// Positions (0-based) of the fields for a separator of any length. With a one-character
// separator this is the ten-character layout ####/##/##; with an empty one, eight digits.
struct TAMLOR_ENGINE_API DateLayout {
    explicit DateLayout(const std::u16string& separator);

    std::u16string separator;
    size_t yearAt = 0;
    size_t firstSeparatorAt = 4;
    size_t monthAt;
    size_t secondSeparatorAt;
    size_t dayAt;
    size_t length;  // of a whole date

    // "####", separator, "##", separator, "##".
    std::u16string mask() const;
    // Four blanks, separator, two blanks, separator, two blanks.
    std::u16string blankDate() const;

    struct Fields {
        std::u16string year, month, day;
    };
    // The fields of text at their places. With a one-character separator the day is the last two
    // characters, whatever the text's length; otherwise every field is taken at its place.
    Fields fieldsOf(const std::u16string& text) const;
    std::u16string compose(const Fields& fields) const;
};

// A field that reads as a number (digits, blanks allowed around them) written with leading zeros
// to width digits; any other field comes back unchanged.
TAMLOR_ENGINE_API std::u16string normalisedDateField(const std::u16string& field, size_t width);
// Each field so written: the year to four digits, month and day to two.
TAMLOR_ENGINE_API DateLayout::Fields normalisedDateFields(DateLayout::Fields fields);

}  // namespace tamlor
