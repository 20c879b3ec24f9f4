// A field's typed value, for every Qt runtime: what a field's `value` reads and what a write of
// it means in each style.
//   text styles    the text, a QString ('' when empty, never a null QString);
//   numeric        what Text reads, a QString ("123-45-67890"), '' while every place is blank;
//   money          the amount in plain notation, a QString with the set decimals and no group
//                  separators ("2500000.00", "-12.50"), exact at any length;
//   date           a QDate; a null QDate for the blank date or a date the calendar has not.
// A write takes the same types, and besides: in the money style a QString with group
// separators, an integer or a double (rounded to the set decimals), a null or empty value for 0;
// in the date style a null QDate, an empty QVariant or an empty text for the blank date, a
// QDateTime, or a text in ISO form (2024-05-17) or with the field's own separators; a number is
// no date and a date or a truth value no amount.
#pragma once

#include <string>

#include <QDate>
#include <QString>
#include <QVariant>

#include "tamlor/value/Export.h"

namespace tamlor {
class ctlTolvek;
}

namespace tamlor::qt {

// The value of a field whose box holds boxText.
TAMLOR_QTVIEW_API QVariant fieldValue(const ctlTolvek& control, const std::u16string& boxText);

// What a write of a value does: write a text (through the field's Text write) or set a date
// (SetDate; a null date blanks the date style's field).
struct ValueWrite {
    bool isDate = false;
    QString text;
    QDate date;
};
// A value the style cannot take (a text that is no amount, a date outside the years 100 to 9999,
// a number that is not finite) is refused with the control's error before anything changes.
TAMLOR_QTVIEW_API ValueWrite valueWrite(const ctlTolvek& control, const QVariant& value);

}  // namespace tamlor::qt
