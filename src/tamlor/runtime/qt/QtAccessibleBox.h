// What assistive technology sees of a control's box: an editable text named after the control.
#pragma once

#include <QString>

#include "tamlor/value/Export.h"

class QAccessibleInterface;
class QObject;

namespace tamlor::qt {

// The factory Qt's accessibility asks for each object; it answers for the boxes of controls and
// for the day tables of month calendars (QtAccessibleCalendar.h).
TAMLOR_QT_API QAccessibleInterface* accessibleBoxFactory(const QString& className, QObject* object);

}  // namespace tamlor::qt
