// frmCalendar: a small popup with one month calendar. Given a target and a separator, it writes
// the day the user picks into the target's "Text" as year, separator, month, separator, day, and
// closes itself; it also closes on Esc and as soon as it stops being the active window.
//
// Code that opens it calls SetControl, then Show with the popup becoming the active window.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "tamlor/platform/Dispatch.h"
#include "tamlor/platform/Form.h"
#include "tamlor/platform/Lifetime.h"
#include "tamlor/platform/MonthCalendar.h"
#include "tamlor/platform/Timer.h"
#include "tamlor/value/Export.h"

namespace tamlor {

// The popup's design-time layout, in twips.
struct frmCalendarLayout {
    FormDesign form;
    MonthCalendarDesign objMView;
    TimerDesign objTimer;
    LineDesign Line1;
    LineDesign Line2;
    ShapeDesign Shape1;
};

class TAMLOR_ENGINE_API frmCalendar final : private FormEvents, private MonthCalendarEvents,
                                             private TimerEvents {
public:
    // The popup starts unloaded; its first use (SetControl or Show) loads it from forms.
    explicit frmCalendar(FormFactory& forms);
    // Closes the popup if it is loaded.
    ~frmCalendar() override;
    frmCalendar(const frmCalendar&) = delete;
    frmCalendar& operator=(const frmCalendar&) = delete;

    static const frmCalendarLayout& Layout();

    // Takes the target and the separator, and shows the day of vDate (today for the zero date)
    // on the calendar. The target is not owned: one destroyed while the popup is open is simply
    // gone, and a pick then closes the popup without writing. Always returns true; a start date outside the
    // calendar's range fails with the calendar's error after the target and separator are taken.
    bool SetControl(Dispatchable* Source, const std::u16string& Separa, const Date& vDate);

    // Loads the popup if needed and shows it.
    void Show();

private:
    // The calendar's key-down and the form's own key-down both arrive here.
    void onKeyDown(int16_t& keyCode, int16_t& shift) override;
    void onDateClick(Date picked) override;
    // The activity watch.
    void onTimer() override;

    // Loads the popup unless it is loaded; a form that other code unloaded counts as closed.
    void loadOnFirstUse();
    void Load();
    // Stops the timer and unloads; the next use starts from a new popup. A form that other code
    // unloaded has no parts left to stop: it is only released.
    void closePopup();
    void showDay(Date day);
    int32_t calendarNumber(int32_t dispid);
    // Writes year, separator, month, separator, day into the target's "Text", then closes.
    void handBack(int year, int month, int day);

    FormFactory& forms_;
    Lifetime lifetime_;  // the target's write may destroy the popup's owner, and the popup with it
    std::unique_ptr<Form> form_;  // null while not loaded
    Dispatchable* objMView = nullptr;
    Timer* objTimer = nullptr;

    Dispatchable* m_Source = nullptr;
    std::weak_ptr<const void> m_SourceLife;  // expired once the target is destroyed
    std::u16string m_Separa;
};

// The day a date field's text shows (its eight digits, in any layout), or 0 when it shows no
// whole, real day (a blank in it, 30 February): the value SetControl takes to open the month on
// today. A real day outside the calendar's range gives the nearest day the calendar shows.
TAMLOR_ENGINE_API Date dayShownBy(const std::u16string& dateText);

// Whether a key going down on a date field opens its calendar: F4 alone, or Down with Alt, as a
// drop-down list opens. The key is the platform's virtual-key code with the key event's shift
// state.
TAMLOR_ENGINE_API bool opensCalendar(int16_t keyCode, int16_t shift);

}  // namespace tamlor
