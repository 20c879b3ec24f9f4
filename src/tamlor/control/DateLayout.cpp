/*
 * Places the year, month and day of a date text around a separator of any length. The constructor
 * derives the positions once, fieldsOf cuts a text at them, and compose joins the fields again
 * without checking or padding them. The normalising functions work on the cut fields alone, so
 * they belong between the two.
 */
#include "tamlor/control/DateLayout.h"

namespace tamlor {

// For "/" this gives month 5, second separator 7, day 8 and length 10. Assigning separator later
// would leave these positions stale.
DateLayout::DateLayout(const std::u16string& separator_)
    : separator(separator_),
      monthAt(4 + separator_.size()),
      secondSeparatorAt(6 + separator_.size()),
      dayAt(6 + 2 * separator_.size()),
      length(8 + 2 * separator_.size()) {}

std::u16string DateLayout::mask() const { return u"####" + separator + u"##" + separator + u"##"; }

std::u16string DateLayout::blankDate() const {
    return u"    " + separator + u"  " + separator + u"  ";
}

namespace {
std::u16string slice(const std::u16string& text, size_t at, size_t count) {
    // substr throws when the start lies past the end, so a text too short for a field yields an
    // empty one.
    return at < text.size() ? text.substr(at, count) : std::u16string();
}
}  // namespace

DateLayout::Fields DateLayout::fieldsOf(const std::u16string& text) const {
    Fields fields;
    fields.year = slice(text, yearAt, 4);
    fields.month = slice(text, monthAt, 2);
    if (separator.size() == 1) {
        // Counting from the end still finds the day when an earlier field is short: "2024/1/05"
        // gives "05".
        fields.day = text.size() >= 2 ? text.substr(text.size() - 2) : text;
    } else {
        fields.day = slice(text, dayAt, 2);
    }
    return fields;
}

std::u16string DateLayout::compose(const Fields& fields) const {
    return fields.year + separator + fields.month + separator + fields.day;
}

std::u16string normalisedDateField(const std::u16string& field, size_t width) {
    const size_t first = field.find_first_not_of(u' ');
    // A blank field stays blank instead of turning into zeros.
    if (first == std::u16string::npos) return field;
    const size_t last = field.find_last_not_of(u' ');
    const std::u16string digits = field.substr(first, last - first + 1);
    for (char16_t c : digits) {
        if (c < u'0' || c > u'9') return field;
    }
    // As a number: leading zeros beyond the width go, short numbers are padded.
    const size_t significant = digits.find_first_not_of(u'0');
    std::u16string number = significant == std::u16string::npos ? u"0" : digits.substr(significant);
    // Only padding happens here, no cutting: for width 2, "007" becomes "07" and "00" becomes
    // "00", while "123" stays as it is.
    if (number.size() < width) number.insert(0, width - number.size(), u'0');
    return number;
}

DateLayout::Fields normalisedDateFields(DateLayout::Fields fields) {
    fields.year = normalisedDateField(fields.year, 4);
    fields.month = normalisedDateField(fields.month, 2);
    fields.day = normalisedDateField(fields.day, 2);
    return fields;
}

}  // namespace tamlor
