// What a form asks of a field before it takes the value: is it whole, is it blank.
#include <algorithm>

#include "tamlor/control/DateLayout.h"
#include "tamlor/control/ctlTolvek.h"
#include "tamlor/value/DateSerial.h"

namespace tamlor {

namespace {

// The month calendar's first day is 1 January 1753; a four-digit year ends with 9999.
constexpr int kFirstCalendarYear = 1753;

bool isDigit(char16_t c) { return c >= u'0' && c <= u'9'; }

bool hasDigit(std::u16string_view text) { return std::any_of(text.begin(), text.end(), isDigit); }

// A field of the date layout that is all digits, as a number; -1 otherwise.
int fieldNumber(const std::u16string& field, size_t width) {
    if (field.size() != width || !std::all_of(field.begin(), field.end(), isDigit)) return -1;
    int value = 0;
    for (char16_t c : field) value = value * 10 + (c - u'0');
    return value;
}

}  // namespace

bool ctlTolvek::hasAcceptableInput() const {
    const std::u16string text = objEdit.Text();
    switch (m_EditStyle) {
    case esNumeric:
        if (text.size() < m_Mask.size()) return false;
        for (size_t i = 0; i < m_Mask.size(); ++i) {
            if (m_Mask[i] == u'#' && !isDigit(text[i])) return false;
        }
        return true;
    case esDate: {
        const DateLayout layout(m_Separator);
        if (text.size() != layout.length) return false;
        const DateLayout::Fields fields = layout.fieldsOf(text);
        const CivilDate day{fieldNumber(fields.year, 4), fieldNumber(fields.month, 2), fieldNumber(fields.day, 2)};
        return day.year >= kFirstCalendarYear && isValidCivilDate(day);
    }
    default: return true;
    }
}

bool ctlTolvek::isBlank() const {
    const std::u16string text = objEdit.Text();
    switch (m_EditStyle) {
    case esNumeric:
    case esDate: return !hasDigit(text);
    case esMoney: return !hasDigit(std::u16string_view(text).substr(0, text.find(u'.')));
    default: return text.empty();
    }
}

}  // namespace tamlor
