/*
 * Makes typed values and converts them into one another. Numeric kinds share one double and texts
 * have their own field, so each conversion first looks at the kind. The numeric conversions of a
 * text go through parseNumber, while toDate tries parseDate before it. Conversions to narrower
 * types check the range before they cast, and failures leave through raise. In the other direction
 * toString hands numbers to numberText and dates to dateText, neither of which depends on the
 * locale.
 */
#include "tamlor/value/Variant.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <limits>
#include <optional>

#include "tamlor/value/DateSerial.h"
#include "tamlor/value/Error.h"
#include "tamlor/value/NumberDigits.h"
#include "tamlor/value/Utf8.h"

namespace tamlor {

// A double holds each int16_t, int32_t and float exactly, so widening into the shared field loses
// nothing.
Variant Variant::integer(int16_t value) { return Variant(Kind::Integer, value); }
Variant Variant::longValue(int32_t value) { return Variant(Kind::Long, value); }
Variant Variant::single(float value) { return Variant(Kind::Single, value); }
Variant Variant::doubleValue(double value) { return Variant(Kind::Double, value); }
Variant Variant::boolean(bool value) { return Variant(Kind::Boolean, value ? -1 : 0); }
// The range is not checked here; checkedDate does that when the value is read as a date or written
// as text.
Variant Variant::date(Date value) { return Variant(Kind::Date, value); }

// The number stays 0, so two strings compare equal by their text alone.
Variant Variant::string(std::u16string value) {
    Variant v(Kind::String, 0);
    v.text_ = std::move(value);
    return v;
}

const char* variantKindName(Variant::Kind kind) {
    switch (kind) {
    case Variant::Kind::Empty: return "Empty";
    case Variant::Kind::Integer: return "Integer";
    case Variant::Kind::Long: return "Long";
    case Variant::Kind::Single: return "Single";
    case Variant::Kind::Double: return "Double";
    case Variant::Kind::Boolean: return "Boolean";
    case Variant::Kind::Date: return "Date";
    case Variant::Kind::String: return "String";
    }
    return "?";
}

namespace {

bool isBlank(char16_t c) { return c == u' ' || c == u'\t'; }

std::u16string_view trimmed(std::u16string_view s) {
    while (!s.empty() && isBlank(s.front())) s.remove_prefix(1);
    while (!s.empty() && isBlank(s.back())) s.remove_suffix(1);
    return s;
}

// Folds only A to Z, so "TRUE" matches "True"; characters outside ASCII must be identical.
bool equalsIgnoringCase(std::u16string_view a, std::u16string_view b) {
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i) {
        auto lower = [](char16_t c) { return c >= u'A' && c <= u'Z' ? char16_t(c + 32) : c; };
        if (lower(a[i]) != lower(b[i])) return false;
    }
    return true;
}

// A numeric text: blanks around, an optional sign, digits with an optional point, an optional
// exponent. Anything else is no number.
std::optional<double> parseNumber(std::u16string_view text) {
    const std::u16string_view s = trimmed(text);
    if (s.empty()) return std::nullopt;
    // Only characters already matched as a sign, digit or point are narrowed to char, so the casts
    // lose nothing.
    std::string ascii;
    ascii.reserve(s.size());
    size_t i = 0;
    if (s[i] == u'+' || s[i] == u'-') ascii += char(s[i++]);
    size_t digits = 0;
    while (i < s.size() && s[i] >= u'0' && s[i] <= u'9') ascii += char(s[i++]), ++digits;
    if (i < s.size() && s[i] == u'.') {
        ascii += char(s[i++]);
        while (i < s.size() && s[i] >= u'0' && s[i] <= u'9') ascii += char(s[i++]), ++digits;
    }
    // "5." and ".5" have a digit and pass; "." and "-" have none.
    if (digits == 0) return std::nullopt;
    if (i < s.size() && (s[i] == u'e' || s[i] == u'E')) {
        ascii += 'e';
        ++i;
        if (i < s.size() && (s[i] == u'+' || s[i] == u'-')) ascii += char(s[i++]);
        size_t exponentDigits = 0;
        while (i < s.size() && s[i] >= u'0' && s[i] <= u'9') ascii += char(s[i++]), ++exponentDigits;
        if (exponentDigits == 0) return std::nullopt;
    }
    // Whatever is left over makes the whole text no number: "12a" and "1,234" both stop before
    // their end.
    if (i != s.size()) return std::nullopt;
    const double value = numberOfDigits(ascii);
    // A well-formed number that is too large, such as "1e400", raises here instead of returning
    // nothing, so callers don't go on to try it as another kind of text.
    if (!std::isfinite(value)) {
        raise(ErrorKind::Overflow, "\"" + toUtf8(text) + "\" is out of the range of a number");
    }
    return value;
}

// The platform's dates run from 1 January 100 to 31 December 9999, each day with its time.
double checkedDate(double value) {
    // Before the epoch the time of day is subtracted, so 06:00 on the first day is firstDay -
    // 0.25. The lower bound therefore lies a whole day below firstDay and is itself excluded. The
    // negated test also refuses NaN.
    static const double firstDay = dateSerial({100, 1, 1});
    static const double lastDay = dateSerial({9999, 12, 31});
    if (!(value > firstDay - 1 && value < lastDay + 1)) {
        raise(ErrorKind::Overflow, "value out of range for a Date");
    }
    return value;
}

double numericValue(const Variant& v, Variant::Kind wanted) {
    switch (v.kind()) {
    case Variant::Kind::Empty: return 0;
    case Variant::Kind::String: {
        const std::u16string text = v.toString();
        if (auto number = parseNumber(text)) return *number;
        if (equalsIgnoringCase(trimmed(text), u"True")) return -1;
        if (equalsIgnoringCase(trimmed(text), u"False")) return 0;
        raise(ErrorKind::TypeMismatch, std::string("\"") + toUtf8(text) + "\" is no number for a " +
                                           variantKindName(wanted));
    }
    default: return v.toDouble();
    }
}

template <typename Int>
Int toWhole(const Variant& v, Variant::Kind wanted) {
    // Rounding comes before the range check. In the default rounding mode 2.5 becomes 2 and 3.5
    // becomes 4; for an Integer 32767.4 fits as 32767, while 32767.5 becomes 32768 and overflows.
    const double value = std::nearbyint(numericValue(v, wanted));
    // Casting a double that the integer type cannot hold is undefined, so the check must come
    // first; written negated, it catches NaN as well.
    if (!(value >= double(std::numeric_limits<Int>::min()) &&
          value <= double(std::numeric_limits<Int>::max()))) {
        raise(ErrorKind::Overflow, std::string("value out of range for a ") + variantKindName(wanted));
    }
    return static_cast<Int>(value);
}

// Widens byte by byte, which is right for ASCII only; text in UTF-8 needs fromUtf8.
std::u16string asciiText(const std::string& s) { return std::u16string(s.begin(), s.end()); }

// Fifteen significant digits for a Double and seven for a Single (the digits each holds, so
// that a Single of 0.1 reads "0.1"), an upper-case exponent, and a point whatever the locale.
template <typename Number>
std::u16string numberText(Number value, int significantDigits) {
    if (value == 0) return u"0";  // negative zero too
    // Whole numbers below this limit are written in full. From the limit on the exponent form
    // takes over: a Double of 1e15 reads "1E+15", a Single of 16777216 reads "1.677722E+07".
    const Number wholeLimit = std::pow(Number(10), Number(significantDigits));
    std::string text = value == std::trunc(value) && std::fabs(value) < wholeLimit
                           ? fixedDigits(double(value))
                           : generalDigits(double(value), significantDigits);
    for (char& c : text) {
        if (c == 'e') c = 'E';
    }
    return asciiText(text);
}

// The digits of a field of a date or time that is never negative, with zeros before them up to
// the width.
void appendPadded(std::string& text, long value, int width) {
    char digits[24];
    const char* end = std::to_chars(digits, digits + sizeof digits, value).ptr;
    // A number wider than the field is written whole; without the max, the negative difference
    // would become a huge count.
    text.append(size_t(std::max(0, width - int(end - digits))), '0');
    text.append(digits, size_t(end - digits));
}

// The time to the nearest second: half a second before midnight is the next day, except on the
// last day there is.
std::u16string dateText(Date value) {
    checkedDate(value);
    // Truncating toward zero splits dates before the epoch correctly: -1.25 gives day -1 and 0.25
    // of a day, 21600 seconds, which is 06:00.
    double whole = std::trunc(value);
    long seconds = std::lround(std::fabs(value - whole) * 86400.0);
    if (seconds == 86400) {
        if (whole + 1 < dateSerial({9999, 12, 31}) + 1) {
            whole += 1;
            seconds = 0;
        } else {
            seconds = 86399;
        }
    }
    const CivilDate day = civilFromSerial(whole);
    std::string text;
    appendPadded(text, day.year, 4);
    // The += yields the text itself, so the separator is in place before the digits are appended.
    appendPadded(text += '-', day.month, 2);
    appendPadded(text += '-', day.day, 2);
    // Midnight shows the date alone, so a time of 00:00:00 is not written.
    if (seconds > 0) {
        appendPadded(text += ' ', seconds / 3600, 2);
        appendPadded(text += ':', seconds / 60 % 60, 2);
        appendPadded(text += ':', seconds % 60, 2);
    }
    return asciiText(text);
}

// One field of a date text: blanks, an optional sign, then digits. A field of more digits than
// any date or time has is out of range rather than a number that overflows.
std::optional<long> dateField(std::string_view& s) {
    while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
    bool negative = false;
    if (!s.empty() && (s.front() == '+' || s.front() == '-')) {
        negative = s.front() == '-';
        s.remove_prefix(1);
    }
    size_t digits = 0;
    long value = 0;
    while (digits < s.size() && s[digits] >= '0' && s[digits] <= '9') {
        // Once the value reaches a million, further digits are consumed but not added. It stays at
        // or below 9999999, which also fits the int that parseDate casts it to.
        if (value < 1000000) value = value * 10 + (s[digits] - '0');
        ++digits;
    }
    if (digits == 0) return std::nullopt;
    s.remove_prefix(digits);
    return negative ? -value : value;
}

// Consumes the separator only if it is next; otherwise the view is left unchanged.
bool takeSeparator(std::string_view& s, char separator) {
    if (s.empty() || s.front() != separator) return false;
    s.remove_prefix(1);
    return true;
}

// "yyyy-mm-dd", optionally followed by " hh:mm[:ss]" with a time of day from 00:00:00 to
// 23:59:59; anything else after the time is ignored.
std::optional<Date> parseDate(std::u16string_view text) {
    const std::string whole = toUtf8(trimmed(text));
    std::string_view s = whole;
    const auto year = dateField(s);
    if (!year || !takeSeparator(s, '-')) return std::nullopt;
    const auto month = dateField(s);
    if (!month || !takeSeparator(s, '-')) return std::nullopt;
    const auto day = dateField(s);
    if (!day) return std::nullopt;
    long hour = 0, minute = 0, second = 0;
    if (!s.empty()) {
        const auto h = dateField(s);
        if (!h || !takeSeparator(s, ':')) return std::nullopt;
        const auto m = dateField(s);
        if (!m) return std::nullopt;
        // Works on a copy because seconds are optional: "10:30" and "10:30:" both give second 0.
        std::string_view afterMinutes = s;
        std::optional<long> sec;
        if (takeSeparator(afterMinutes, ':')) sec = dateField(afterMinutes);
        hour = *h;
        minute = *m;
        second = sec.value_or(0);
        // The lower bounds matter because dateField accepts a minus sign.
        if (hour < 0 || hour > 23 || minute < 0 || minute > 59 || second < 0 || second > 59) {
            return std::nullopt;
        }
    }
    const CivilDate civil{int(*year), int(*month), int(*day)};
    if (!isValidCivilDate(civil)) return std::nullopt;
    const Date midnight = dateSerial(civil);
    const double time = double(hour * 3600 + minute * 60 + second) / 86400.0;
    // The time counts away from zero on negative days: 06:00 on 29 December 1899 is -1 - 0.25 =
    // -1.25. Adding it would give -0.75, which is 18:00 on the next day.
    return midnight < 0 ? midnight - time : midnight + time;
}

}  // namespace

int16_t Variant::toInteger() const { return toWhole<int16_t>(*this, Kind::Integer); }

int32_t Variant::toLong() const { return toWhole<int32_t>(*this, Kind::Long); }

float Variant::toSingle() const {
    const double value = numericValue(*this, Kind::Single);
    // Infinity and NaN pass through, as a float has both; only a finite value too large for it
    // overflows.
    if (std::isfinite(value) && std::fabs(value) > std::numeric_limits<float>::max()) {
        raise(ErrorKind::Overflow, "value out of range for a Single");
    }
    return static_cast<float>(value);
}

double Variant::toDouble() const {
    if (kind_ == Kind::String || kind_ == Kind::Empty) return numericValue(*this, Kind::Double);
    return number_;
}

// Any number but zero is true, 0.5 included; a text counts by its number or by True and False, and
// other texts raise a type mismatch.
bool Variant::toBoolean() const { return numericValue(*this, Kind::Boolean) != 0; }

Date Variant::toDate() const {
    if (kind_ == Kind::String) {
        // A number such as "45000.5" fails as a date for want of a '-' and is then read as a day
        // count. The texts True and False are refused here, unlike in numericValue.
        if (auto date = parseDate(text_)) return checkedDate(*date);
        if (auto number = parseNumber(text_)) return checkedDate(*number);
        raise(ErrorKind::TypeMismatch, "\"" + toUtf8(text_) + "\" is no date");
    }
    return checkedDate(numericValue(*this, Kind::Date));
}

std::u16string Variant::toString() const {
    switch (kind_) {
    case Kind::Empty: return {};
    case Kind::String: return text_;
    case Kind::Boolean: return number_ != 0 ? u"True" : u"False";
    case Kind::Date: return dateText(number_);
    // Narrowed back to float so that the limit in numberText is worked out in the Single's own
    // type.
    case Kind::Single: return numberText(static_cast<float>(number_), 7);
    default: return numberText(number_, 15);
    }
}

// No conversion takes place: an Integer 1 and a Long 1 differ, and texts compare with their case.
bool operator==(const Variant& a, const Variant& b) {
    return a.kind_ == b.kind_ && a.number_ == b.number_ && a.text_ == b.text_;
}

}  // namespace tamlor
