// A month calendar: a window of its own that shows one month and a current day. Its properties
// are reached through its dispatch interface by the identifiers below; its events arrive at a
// MonthCalendarEvents sink.
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

#include "tamlor/platform/TextBox.h"
#include "tamlor/value/Export.h"
#include "tamlor/value/Variant.h"

namespace tamlor {

// Dispatch identifiers of the month calendar's properties.
namespace monthcalendar {
inline constexpr int32_t dispidValue = 23;  // the current date: read and write, a date value
inline constexpr int32_t dispidYear = 26;   // year of the current date: read, a number
inline constexpr int32_t dispidMonth = 7;   // month of the current date (1..12): read
inline constexpr int32_t dispidDay = 1;     // day of the month of the current date: read
inline constexpr int32_t dispidHWnd = -515; // the calendar's own window handle: read

// The member a name means, in any letter case, as every runtime's GetIDOfName answers; none for
// a name the calendar does not have.
TAMLOR_ENGINE_API std::optional<int32_t> dispidOfName(std::u16string_view name);
TAMLOR_ENGINE_API bool isMember(int32_t dispid);
}  // namespace monthcalendar

// What a form's design asks of a month calendar; lengths in twips.
struct MonthCalendarDesign {
    float left = 0, top = 0, width = 0, height = 0;
    FontSpec font;
    // The first and last day the calendar offers; writing a current date outside them is
    // refused with the invalid-property-value error.
    Date minDate = 0;
    Date maxDate = 0;
};

// Contract every runtime keeps:
// - Writing the current date keeps only its day; the calendar starts on the host's today.
// - The user picking a day makes it the current date, then raises onDateClick with it.
// - A key pressed while the calendar has the keyboard focus raises onKeyDown first; unless the
//   handler left a key code of 0, the calendar then handles the key itself: Left and Right move
//   the current day by one day, Up and Down by seven, never past the calendar's range.
// - A handler may unload the form the calendar sits on; the calendar then does nothing more.
class TAMLOR_ENGINE_API MonthCalendarEvents {
public:
    virtual ~MonthCalendarEvents() = default;
    virtual void onDateClick(Date picked) = 0;
    virtual void onKeyDown(int16_t& keyCode, int16_t& shift) = 0;
};

}  // namespace tamlor
