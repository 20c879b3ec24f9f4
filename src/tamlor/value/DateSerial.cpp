/*
 * Turns calendar dates into day counts from 30 December 1899 and back, by way of day counts from
 * 1970-01-01. Both directions shift by the same epochDays, so whole days survive the round trip.
 */
#include "tamlor/value/DateSerial.h"

#include <cmath>

namespace tamlor {

bool isLeapYear(int year) { return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0; }

int daysInMonth(int year, int month) {
    static constexpr int lengths[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    if (month < 1 || month > 12) return 0;
    return month == 2 && isLeapYear(year) ? 29 : lengths[month - 1];
}

bool isValidCivilDate(const CivilDate& date) {
    return date.month >= 1 && date.month <= 12 && date.day >= 1 &&
           date.day <= daysInMonth(date.year, date.month);
}

namespace {

// Days from 1970-01-01 in the proleptic Gregorian calendar, counted in 400-year eras so that
// the arithmetic holds for any year.
constexpr long long daysFromCivil(long long y, long long m, long long d) {
    // Years start in March here, so the leap day comes last and shifts no later month.
    y -= m <= 2;
    // Division truncates towards zero; without the -399, year -1 would land in era 0.
    const long long era = (y >= 0 ? y : y - 399) / 400;
    const long long yearOfEra = y - era * 400;
    // With March as month 0, 1 April gives (153 * 1 + 2) / 5 = 31.
    const long long dayOfYear = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
    const long long dayOfEra = yearOfEra * 365 + yearOfEra / 4 - yearOfEra / 100 + dayOfYear;
    return era * 146097 + dayOfEra - 719468;
}

CivilDate civilFromDays(long long z) {
    z += 719468;
    const long long era = (z >= 0 ? z : z - 146096) / 146097;
    const long long dayOfEra = z - era * 146097;
    // Takes out the leap days before dividing: the era's last day, 146096, gives 145999 / 365 =
    // 399, not 400.
    const long long yearOfEra =
        (dayOfEra - dayOfEra / 1460 + dayOfEra / 36524 - dayOfEra / 146096) / 365;
    const long long dayOfYear = dayOfEra - (365 * yearOfEra + yearOfEra / 4 - yearOfEra / 100);
    const long long mp = (5 * dayOfYear + 2) / 153;
    const int day = static_cast<int>(dayOfYear - (153 * mp + 2) / 5 + 1);
    const int month = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
    const long long year = yearOfEra + era * 400 + (month <= 2);
    return {static_cast<int>(year), month, day};
}

constexpr long long epochDays = daysFromCivil(1899, 12, 30);

}  // namespace

Date dateSerial(const CivilDate& date) {
    return static_cast<Date>(daysFromCivil(date.year, date.month, date.day) - epochDays);
}

CivilDate civilFromSerial(Date value) {
    // Floor would turn -1.25 into -2, a day too early.
    return civilFromDays(static_cast<long long>(std::trunc(value)) + epochDays);
}

}  // namespace tamlor
