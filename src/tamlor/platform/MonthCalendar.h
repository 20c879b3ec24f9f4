// A month calendar: a window of its own that shows one month and a current day. Its properties
// are reached through its dispatch interface by the identifiers below; its events arrive at a
// MonthCalendarEvents sink.
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string_view>

#include "tamlor/platform/Dispatch.h"
#include "tamlor/platform/TextBox.h"
#include "tamlor/value/DateSerial.h"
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

// The month calendar's dispatch interface, its checks and the user's clicks and keys, kept once
// for every runtime. A runtime's calendar supplies the day it shows, shows a day, and names its
// window; what the members take and refuse, and where a key moves the day, are decided here.
class TAMLOR_ENGINE_API MonthCalendarDispatch : public Dispatchable {
public:
    // Value, Year, Month, Day and hWnd, in any letter case.
    int32_t GetIDOfName(std::u16string_view name) const final;
    // Only Value can be written, with one date inside the design's range; its time of day is
    // dropped. A read takes no arguments.
    Variant Invoke(int32_t dispid, InvokeKind kind, std::span<Variant> args) final;

protected:
    MonthCalendarDispatch(const MonthCalendarDesign& design, MonthCalendarEvents& events);

    // The current day, as the calendar shows it.
    virtual Date shownDay() const = 0;
    // Shows a day of the range as the current one.
    virtual void showDay(Date day) = 0;
    virtual int32_t windowHandle() const = 0;
    // Before every member but hWnd: raises where the calendar can no longer answer (its window
    // gone with the form's).
    virtual void checkWindow() const {}

    const MonthCalendarDesign& design() const { return design_; }
    MonthCalendarEvents& events() const { return events_; }
    bool inRange(Date day) const { return day >= design_.minDate && day <= design_.maxDate; }

    // The user clicks a day: a real day of the range becomes the current one and is raised as
    // the pick; any other day is not offered, and clicking there does nothing. The handler may
    // destroy this calendar.
    void clickDay(const CivilDate& day);
    // The user presses a key on the calendar: the key event first, then, unless the handler left
    // a key code of 0 or closed the calendar, the arrows move the current day by one day (Left,
    // Right) or seven (Up, Down), Page Up and Page Down by a month (to the month's last day where
    // it is shorter), never past the range.
    void pressKey(int16_t keyCode, int16_t shift);

private:
    MonthCalendarDesign design_;
    MonthCalendarEvents& events_;
};

}  // namespace tamlor
