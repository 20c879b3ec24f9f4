// What assistive technology sees of a month calendar's days: a table whose day cells are named by
// their whole date ("2024년 5월 17일 금요일" in Korean), not by the day's number alone, so that a
// screen reader tells the 30th of the shown month from the 30th of the month before.
#pragma once

#include <QDate>
#include <QString>

#include "tamlor/value/Export.h"

class QAccessibleInterface;
class QCalendarWidget;
class QObject;

namespace tamlor::qt {

// Answers for the day table inside a QCalendarWidget; null for any other object.
QAccessibleInterface* accessibleCalendarDays(const QString& className, QObject* object);

// The date that a cell of the calendar's day table shows; invalid for the header row, the week
// numbers and any place outside the table.
TAMLOR_QT_API QDate dateAtCell(const QCalendarWidget& calendar, int row, int column);

}  // namespace tamlor::qt
