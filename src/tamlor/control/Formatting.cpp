// The two display forms: digits fitted into a mask, and money amounts.
//
// Both routines are pure functions of their argument and the fields they name; they are total
// for every text within the 16-bit length limit, and round by decimal string arithmetic so that
// an amount of any length keeps every digit.
#include <algorithm>
#include <iterator>
#include <string_view>

#include "tamlor/control/TextRoutines.h"
#include "tamlor/control/ctlTolvek.h"
#include "tamlor/value/Error.h"

namespace tamlor {

namespace {

constexpr size_t kMaxTextLength = 32767;

void checkLength(const std::u16string& text, const char* what) {
    if (text.size() > kMaxTextLength) {
        raise(ErrorKind::Overflow, std::string(what) + " longer than 32,767 characters");
    }
}

std::u16string digitRun(const std::u16string& text) {
    std::u16string digits;
    digits.reserve(text.size());
    std::copy_if(text.begin(), text.end(), std::back_inserter(digits), isDigit);
    return digits;
}

}  // namespace

std::u16string ctlTolvek::ApplyMask(std::u16string text) const {
    checkLength(text, "text");
    checkLength(m_Mask, "mask");
    if (m_Mask.empty()) return text;

    std::u16string digits = digitRun(text);
    if (digits == u"0") digits.clear();  // zero shows as the blank form of the mask

    // Any alignment but eaRight fills from the left: a centred date box must still show its date.
    std::u16string result = m_Mask;
    if (m_Align == eaRight) {
        size_t next = digits.size();
        for (size_t i = result.size(); i-- > 0;) {
            if (result[i] == u'#') result[i] = next > 0 ? digits[--next] : u' ';
        }
    } else {
        size_t next = 0;
        for (char16_t& place : result) {
            if (place == u'#') place = next < digits.size() ? digits[next++] : u' ';
        }
    }
    return result;
}

std::u16string ctlTolvek::FormatMoney(std::u16string text) const {
    checkLength(text, "text");
    const int decimals = m_DecPlace;

    std::u16string_view trimmed = trimBlanks(text);
    const bool negative = trimmed.find(u'-') != std::u16string_view::npos;
    if (trimmed.empty()) trimmed = u"0";

    std::u16string number;
    number.reserve(trimmed.size());
    std::copy_if(trimmed.begin(), trimmed.end(), std::back_inserter(number),
                 [](char16_t c) { return isDigit(c) || c == u'.'; });

    const size_t point = number.find(u'.');
    std::u16string_view integerDigits = std::u16string_view(number).substr(0, point);

    std::u16string fraction;
    std::u16string carried;  // the integer digits plus one, when the fraction rounds up past .99...
    if (decimals > 0) {
        // The fraction piece: the point and at most decimals + 1 further characters.
        std::u16string_view piece;
        if (point != std::u16string::npos) {
            piece = std::u16string_view(number).substr(point, size_t(decimals) + 2);
        }
        const bool readsAsNumber =
            piece.size() > 1 && piece.find(u'.', 1) == std::u16string_view::npos;

        fraction.assign(size_t(decimals), u'0');
        bool roundUp = false;
        if (readsAsNumber) {
            const std::u16string_view spelled = piece.substr(1);
            std::copy_n(spelled.begin(), std::min(spelled.size(), fraction.size()), fraction.begin());
            roundUp = spelled.size() > fraction.size() && spelled[fraction.size()] >= u'5';
        }
        if (roundUp) {
            fraction = incremented(std::move(fraction));
            if (fraction.size() > size_t(decimals)) {  // .999 -> 1.00: carry into the integer digits
                fraction.erase(0, 1);
                carried = incremented(std::u16string(integerDigits));
                integerDigits = carried;
            }
        }
    }

    std::u16string result;
    result.reserve(1 + integerDigits.size() + integerDigits.size() / 3 + 1 + fraction.size());
    if (negative) result += u'-';
    appendGrouped(result, integerDigits);
    if (decimals > 0) {
        result += u'.';
        result += fraction;
    }
    return result;
}

}  // namespace tamlor
