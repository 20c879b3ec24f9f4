/*
 * Trims blanks, groups and increments digit runs, and narrows lengths to 16 bits, keeping no state
 * between calls.
 */
#include "tamlor/control/TextRoutines.h"

#include <limits>

#include "tamlor/value/Error.h"

namespace tamlor {

// The result is a view into the caller's characters, so it must not outlive them.
std::u16string_view trimBlanks(std::u16string_view text) {
    const size_t first = text.find_first_not_of(u' ');
    if (first == std::u16string_view::npos) return {};
    const size_t last = text.find_last_not_of(u' ');
    return text.substr(first, last - first + 1);
}

std::u16string_view trimTrailingBlanks(std::u16string_view text) {
    const size_t last = text.find_last_not_of(u' ');
    return last == std::u16string_view::npos ? std::u16string_view() : text.substr(0, last + 1);
}

void appendGrouped(std::u16string& out, std::u16string_view digits) {
    out.reserve(out.size() + digits.size() + digits.size() / 3);
    for (size_t i = 0; i < digits.size(); ++i) {
        // For 1234567 commas go in at i = 1 and 4, with 6 and 3 digits left; i > 0 keeps 123456
        // from starting with one.
        if (i > 0 && (digits.size() - i) % 3 == 0) out += u',';
        out += digits[i];
    }
}

std::u16string incremented(std::u16string digits) {
    for (size_t i = digits.size(); i-- > 0;) {
        if (digits[i] != u'9') {
            ++digits[i];
            return digits;
        }
        digits[i] = u'0';
    }
    // The carry passed every digit: 999 is 000 here and becomes 1000.
    return u'1' + digits;
}

int16_t moneyCount(size_t value) {
    if (value > size_t(std::numeric_limits<int16_t>::max())) {
        raise(ErrorKind::Overflow, "a money text longer than 32,767 characters");
    }
    return static_cast<int16_t>(value);
}

}  // namespace tamlor
