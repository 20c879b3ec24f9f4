#include "tamlor/calendar/frmCalendar.h"

#include <algorithm>
#include <cmath>
#include <span>

#include "tamlor/common/WinAPI.h"
#include "tamlor/value/DateSerial.h"
#include "tamlor/value/Error.h"

namespace tamlor {

namespace {

constexpr int16_t keyReturn = 13;
constexpr int16_t keyEscape = 27;

// The number with leading zeros to at least `width` digits, as the patterns "0000" and "00" give.
std::u16string padded(int value, size_t width) {
    std::u16string digits;
    for (long long rest = std::llabs(static_cast<long long>(value)); rest > 0 || digits.empty();
         rest /= 10) {
        digits.insert(digits.begin(), char16_t(u'0' + rest % 10));
    }
    if (digits.size() < width) digits.insert(0, width - digits.size(), u'0');
    return value < 0 ? u"-" + digits : digits;
}

frmCalendarLayout makeLayout() {
    frmCalendarLayout layout;
    layout.form = {u"Form1", 2385, 2355};

    // Wider than the client area by 75 twips: the calendar's own right border falls outside.
    layout.objMView.left = 30;
    layout.objMView.top = 30;
    layout.objMView.width = 2430;
    layout.objMView.height = 2310;
    layout.objMView.font.face = u"굴림";
    layout.objMView.font.points = 9.75;
    layout.objMView.font.weight = 400;
    layout.objMView.font.charset = 129;  // Hangul
    layout.objMView.minDate = dateSerial({1753, 1, 1});
    layout.objMView.maxDate = dateSerial({9999, 12, 31});

    layout.objTimer.interval = 1;

    // The right and bottom edges in the inactive-title-bar colour over a light grey outline.
    constexpr Color inactiveTitleBar = 0x80000003;
    layout.Line1 = {2370, 2340, 2370, 0, inactiveTitleBar};
    layout.Line2 = {0, 2340, 2370, 2340, inactiveTitleBar};
    layout.Shape1 = {0, 0, 2385, 2355, 0x00E0E0E0, false};
    return layout;
}

}  // namespace

frmCalendar::frmCalendar(FormFactory& forms) : forms_(forms) {}

frmCalendar::~frmCalendar() {
    if (form_) closePopup();
}

const frmCalendarLayout& frmCalendar::Layout() {
    static const frmCalendarLayout layout = makeLayout();
    return layout;
}

bool frmCalendar::SetControl(Dispatchable* Source, const std::u16string& Separa, const Date& vDate) {
    loadOnFirstUse();
    m_Source = Source;
    m_SourceLife = Source ? Source->lifetime() : std::weak_ptr<const void>();
    m_Separa = Separa;
    showDay(vDate != 0 ? vDate : forms_.host().Now());
    return true;
}

void frmCalendar::Show() {
    loadOnFirstUse();
    form_->Show();
}

void frmCalendar::loadOnFirstUse() {
    if (form_ && !form_->loaded()) closePopup();
    if (!form_) Load();
}

void frmCalendar::Load() {
    const frmCalendarLayout& layout = Layout();
    form_ = forms_.createForm(layout.form, *this);
    form_->createShape(layout.Shape1);
    form_->createLine(layout.Line1);
    form_->createLine(layout.Line2);
    objMView = &form_->createMonthCalendar(layout.objMView, *this);
    objTimer = &form_->createTimer(layout.objTimer, *this);

    objTimer->setInterval(1);
    // A press and release at the calendar's corner gives it the keyboard focus.
    const int32_t calendarWindow = calendarNumber(monthcalendar::dispidHWnd);
    SendMessageA(calendarWindow, WM_LBUTTONDOWN, 0, 0);
    SendMessageA(calendarWindow, WM_LBUTTONUP, 0, 0);
    showDay(dateSerial(forms_.host().Today()));
}

void frmCalendar::closePopup() {
    const bool loaded = form_->loaded();
    if (loaded) objTimer->setInterval(0);
    // Release everything before unloading: the form may be gone when Unload returns to us.
    std::unique_ptr<Form> form = std::move(form_);
    objMView = nullptr;
    objTimer = nullptr;
    m_Source = nullptr;
    m_SourceLife.reset();
    m_Separa.clear();
    if (loaded) form->Unload();
}

// The whole part of a date value names its day, so midnight of that day is its truncation; the
// calendar refuses a day outside its range.
void frmCalendar::showDay(Date day) {
    Variant value = Variant::date(std::trunc(day));
    objMView->Invoke(monthcalendar::dispidValue, InvokeKind::PropertyPut, std::span<Variant>(&value, 1));
}

int32_t frmCalendar::calendarNumber(int32_t dispid) {
    return objMView->Invoke(dispid, InvokeKind::PropertyGet, {}).toLong();
}

void frmCalendar::handBack(int year, int month, int day) {
    const std::u16string text =
        padded(year, 4) + m_Separa + padded(month, 2) + m_Separa + padded(day, 2);
    const Watch self = lifetime_.watch();
    if (m_Source && !m_SourceLife.expired()) {
        try {
            PutPropertyByName(*m_Source, u"Text", Variant::string(text));
        } catch (const Error& error) {
            // A target without a writable "Text" gets nothing; any other failure of the write is
            // the target's own and leaves the popup open.
            if (error.kind() != ErrorKind::MemberNotFound && error.kind() != ErrorKind::ReadOnlyProperty) {
                throw;
            }
        }
    }
    // The target's write may have closed the popup already, by way of its own host, or destroyed
    // it with the form that held it.
    if (!self.alive()) return;
    if (form_) closePopup();
}

void frmCalendar::onDateClick(Date picked) {
    const CivilDate day = civilFromSerial(picked);
    handBack(day.year, day.month, day.day);
}

void frmCalendar::onKeyDown(int16_t& keyCode, int16_t&) {
    if (keyCode == keyEscape) {
        closePopup();
    } else if (keyCode == keyReturn) {
        handBack(calendarNumber(monthcalendar::dispidYear), calendarNumber(monthcalendar::dispidMonth),
                 calendarNumber(monthcalendar::dispidDay));
    }
}

void frmCalendar::onTimer() {
    if (GetActiveWindow() != form_->hWnd()) closePopup();
}

Date dayShownBy(const std::u16string& text) {
    int digits[8];
    int count = 0;
    for (char16_t c : text) {
        if (c < u'0' || c > u'9') continue;
        if (count == 8) return 0;
        digits[count++] = c - u'0';
    }
    if (count != 8) return 0;
    const auto number = [&](int from, int length) {
        int value = 0;
        for (int i = from; i < from + length; ++i) value = value * 10 + digits[i];
        return value;
    };
    const CivilDate day{number(0, 4), number(4, 2), number(6, 2)};
    if (!isValidCivilDate(day)) return 0;
    // A real day the calendar cannot show (year 1000) opens on the nearest day it can.
    const MonthCalendarDesign& calendar = frmCalendar::Layout().objMView;
    return std::clamp(dateSerial(day), calendar.minDate, calendar.maxDate);
}

bool opensCalendar(int16_t keyCode, int16_t shift) {
    constexpr int16_t keyDown = 40, keyF4 = 115, altMask = 4;
    return (keyCode == keyF4 && shift == 0) || (keyCode == keyDown && shift == altMask);
}

}  // namespace tamlor
