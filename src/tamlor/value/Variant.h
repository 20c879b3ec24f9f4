// The platform's variant: the value type of dispatch calls, events and the property bag.
#pragma once

#include <cstdint>
#include <string>

#include "tamlor/value/Export.h"

namespace tamlor {

// Days from 30 December 1899; the fraction is the time of day (for dates before the epoch the
// fraction still counts the time after midnight, so -1.25 is 29 December 1899, 06:00).
using Date = double;

class TAMLOR_ENGINE_API Variant {
public:
    // GCC's -Wshadow takes the scoped enumerator Date for a second tamlor::Date; it is none.
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wshadow"
#endif
    enum class Kind { Empty, Integer, Long, Single, Double, Boolean, Date, String };
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic pop
#endif

    Variant() = default;
    static Variant integer(int16_t value);
    static Variant longValue(int32_t value);
    static Variant single(float value);
    static Variant doubleValue(double value);
    static Variant boolean(bool value);
    static Variant date(Date value);
    static Variant string(std::u16string value);

    Kind kind() const noexcept { return kind_; }
    bool isEmpty() const noexcept { return kind_ == Kind::Empty; }

    // Conversions as hosts expect them: a number out of range fails with the overflow error, a
    // text that is no number with the type mismatch error, a numeric text converts. Fractions
    // round half to even, as the platform's integer conversions do. Empty converts to 0, "" or
    // false. A date outside the years 100 to 9999 (as a Date, a number or a text) is the overflow
    // error. Numbers in texts use the point, whatever locale the application runs under.
    int16_t toInteger() const;
    int32_t toLong() const;
    float toSingle() const;
    double toDouble() const;
    bool toBoolean() const;
    Date toDate() const;
    std::u16string toString() const;

    friend TAMLOR_ENGINE_API bool operator==(const Variant& a, const Variant& b);

private:
    Variant(Kind kind, double number) : kind_(kind), number_(number) {}

    Kind kind_ = Kind::Empty;
    double number_ = 0;  // every numeric kind, Boolean as -1 or 0, Date as its day count
    std::u16string text_;
};

TAMLOR_ENGINE_API const char* variantKindName(Variant::Kind kind);

}  // namespace tamlor
