/*
 * Works on an amount as strings of digit characters, never as a number. readAmount splits the text
 * into sign, integer digits and fraction digits, or yields nothing; formatMoneyNumber rounds and
 * regroups those parts. plainMoneyAmount goes through the same formatter and then drops the
 * commas, so both forms round alike. No state is kept between calls.
 */
#include "tamlor/control/MoneyNumber.h"
#include "tamlor/control/TextRoutines.h"

#include <optional>

namespace tamlor {

namespace {

struct Amount {
    bool negative = false;
    std::u16string integerDigits;   // without grouping commas; may be empty (".5")
    std::u16string fractionDigits;  // may be empty ("12.")
};

std::optional<Amount> readAmount(std::u16string_view text) {
    const size_t first = text.find_first_not_of(u' ');
    if (first == std::u16string_view::npos) return std::nullopt;
    const size_t last = text.find_last_not_of(u' ');
    // Not empty here, so front() below is valid; only u' ' is trimmed, so a tab makes the text
    // unreadable.
    std::u16string_view rest = text.substr(first, last - first + 1);

    Amount amount;
    if (rest.front() == u'-') {
        amount.negative = true;
        rest.remove_prefix(1);
    }
    size_t i = 0;
    for (; i < rest.size() && rest[i] != u'.'; ++i) {
        if (isDigit(rest[i])) {
            // Group sizes are not checked: "1,23" reads as 123.
            amount.integerDigits += rest[i];
        } else if (rest[i] != u',' || i == 0 || !isDigit(rest[i - 1]) || i + 1 >= rest.size() ||
                   !isDigit(rest[i + 1])) {
            return std::nullopt;  // a comma stands only between two digits
        }
    }
    if (i < rest.size()) {  // the point
        for (++i; i < rest.size(); ++i) {
            if (!isDigit(rest[i])) return std::nullopt;
            amount.fractionDigits += rest[i];
        }
    }
    if (amount.integerDigits.empty() && amount.fractionDigits.empty()) return std::nullopt;
    return amount;
}

}  // namespace

std::u16string formatMoneyNumber(std::u16string_view text, int decimals) {
    std::optional<Amount> amount = readAmount(text);
    if (!amount) return std::u16string(text);

    const size_t places = decimals > 0 ? size_t(decimals) : 0;
    std::u16string integerDigits = amount->integerDigits;
    std::u16string fraction = amount->fractionDigits;
    // Must be read before resize cuts the digit off. The first dropped digit alone decides: 0.149
    // to one place sees the 4 and gives 0.1.
    const bool roundUp = fraction.size() > places && fraction[places] >= u'5';
    fraction.resize(places, u'0');
    if (roundUp) {
        // Rounding the magnitude up is rounding away from zero for either sign.
        fraction = incremented(fraction);
        // With no places the fraction was empty, so 2.5 becomes 3 only if incremented makes one
        // digit of an empty string.
        if (fraction.size() > places) {  // 9.996 -> 10.00: the carry leaves the fraction
            fraction.erase(0, 1);
            integerDigits = incremented(integerDigits);
        }
    }

    // Runs after the carry; "007" becomes "7", and "" or "000" becomes "0".
    const size_t significant = integerDigits.find_first_not_of(u'0');
    integerDigits = significant == std::u16string::npos ? u"0" : integerDigits.substr(significant);
    // Judged on the rounded digits, so -0.004 to two places loses its minus.
    const bool isZero = integerDigits == u"0" && fraction.find_first_not_of(u'0') == std::u16string::npos;

    std::u16string result = amount->negative && !isZero ? u"-" : u"";
    appendGrouped(result, integerDigits);
    if (places > 0) result += u'.' + fraction;
    return result;
}

bool readsAsMoneyAmount(std::u16string_view text) { return readAmount(text).has_value(); }

std::u16string plainMoneyAmount(std::u16string_view text, int decimals) {
    const bool blank = text.find_first_not_of(u' ') == std::u16string_view::npos;
    std::u16string amount = formatMoneyNumber(blank ? std::u16string_view(u"0") : text, decimals);
    // Tests the original text, so an unreadable "1,,2" keeps its commas.
    if (readsAsMoneyAmount(text) || blank) std::erase(amount, u',');
    return amount;
}

}  // namespace tamlor
