// A top-level window of the library (a form) and the parts it is built from.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "tamlor/platform/Dispatch.h"
#include "tamlor/platform/Host.h"
#include "tamlor/platform/MonthCalendar.h"
#include "tamlor/platform/TextBox.h"
#include "tamlor/platform/Timer.h"
#include "tamlor/value/Export.h"

namespace tamlor {

// Lengths in twips (15 make one pixel at 96 dots per inch).
struct FormDesign {
    std::u16string caption;
    float clientWidth = 0, clientHeight = 0;
};

// A line drawn on the form's client area, from one end point to the other.
struct LineDesign {
    float x1 = 0, y1 = 0, x2 = 0, y2 = 0;
    Color color = 0;
};

// A rectangle drawn on the form's client area; filled with its colour, or only outlined in it.
struct ShapeDesign {
    float left = 0, top = 0, width = 0, height = 0;
    Color color = 0;
    bool filled = false;
};

class TAMLOR_ENGINE_API FormEvents {
public:
    virtual ~FormEvents() = default;
    // A key going down on the form itself. A handler may unload the form.
    virtual void onKeyDown(int16_t& keyCode, int16_t& shift) = 0;
};

// A loaded form. Drawn parts lie beneath the windowed ones (the month calendar) wherever they
// overlap.
class TAMLOR_ENGINE_API Form {
public:
    virtual ~Form() = default;

    // Parts, created while the form loads; the form owns each until it unloads.
    virtual Dispatchable& createMonthCalendar(const MonthCalendarDesign& design,
                                              MonthCalendarEvents& events) = 0;
    virtual Timer& createTimer(const TimerDesign& design, TimerEvents& events) = 0;
    virtual void createLine(const LineDesign& design) = 0;
    virtual void createShape(const ShapeDesign& design) = 0;

    virtual int32_t hWnd() const = 0;
    // False once the form was unloaded, by its holder or by anyone else (the window system
    // closing every form, say): its parts are gone then.
    virtual bool loaded() const = 0;
    // Makes the form visible and, where the window system lets the application take it, the
    // active window.
    virtual void Show() = 0;
    // Destroys the window and every part; the references the create calls gave are dead after it.
    // May be called from inside a handler of the form's or a part's events, and the form object
    // may then be released at once.
    virtual void Unload() = 0;
};

class TAMLOR_ENGINE_API FormFactory {
public:
    virtual ~FormFactory() = default;
    // A new, hidden form with no parts yet.
    virtual std::unique_ptr<Form> createForm(const FormDesign& design, FormEvents& events) = 0;
    virtual HostServices& host() = 0;
};

}  // namespace tamlor
