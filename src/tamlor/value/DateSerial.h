// Calendar arithmetic on the platform's date value (days from 30 December 1899).
#pragma once

#include "tamlor/value/Export.h"
#include "tamlor/value/Variant.h"

namespace tamlor {

struct CivilDate {
    int year = 0;
    int month = 0;  // 1..12
    int day = 0;    // 1..31
    friend bool operator==(const CivilDate&, const CivilDate&) = default;
};

// The proleptic Gregorian calendar, any year.
TAMLOR_ENGINE_API bool isLeapYear(int year);
TAMLOR_ENGINE_API int daysInMonth(int year, int month);
TAMLOR_ENGINE_API bool isValidCivilDate(const CivilDate& date);

// The date at midnight of that day.
TAMLOR_ENGINE_API Date dateSerial(const CivilDate& date);
// The day of a date value; the time of day is dropped. For dates before the epoch the whole part
// still names the day (-1.25 is 29 December 1899).
TAMLOR_ENGINE_API CivilDate civilFromSerial(Date value);

}  // namespace tamlor
