/*
 * Decides what the month calendar's properties accept and how clicks and keys move its current
 * day, leaving the display to the derived class through shownDay and showDay. Names resolve to
 * identifiers through one table, and Invoke checks identifier, window and arguments before it
 * touches a day. Year, Month and Day are worked out from the shown day at each read, so no second
 * copy of the date can drift from it. The event handlers may destroy the object, so no member is
 * used after them unchecked.
 */
#include "tamlor/platform/MonthCalendar.h"

#include <algorithm>
#include <cmath>
#include <iterator>
#include <string>
#include <utility>

#include "tamlor/value/Error.h"
#include "tamlor/value/Utf8.h"

namespace tamlor::monthcalendar {

namespace {

constexpr std::pair<std::u16string_view, int32_t> kMembers[] = {
    {u"Value", dispidValue}, {u"Year", dispidYear}, {u"Month", dispidMonth},
    {u"Day", dispidDay},     {u"hWnd", dispidHWnd},
};

// Folds only A to Z; any other character must match exactly.
char16_t folded(char16_t c) { return c >= u'A' && c <= u'Z' ? char16_t(c - u'A' + u'a') : c; }

}  // namespace

std::optional<int32_t> dispidOfName(std::u16string_view name) {
    for (const auto& [memberName, dispid] : kMembers) {
        // Iterator forms: the browser build's standard library has no ranges algorithms.
        if (std::equal(memberName.begin(), memberName.end(), name.begin(), name.end(),
                       [](char16_t x, char16_t y) { return folded(x) == folded(y); }))
            return dispid;
    }
    return std::nullopt;
}

bool isMember(int32_t dispid) {
    return std::any_of(std::begin(kMembers), std::end(kMembers), [&](const auto& member) { return member.second == dispid; });
}

}  // namespace tamlor::monthcalendar

namespace tamlor {

namespace {

constexpr int16_t kPageUp = 33, kPageDown = 34, kLeft = 37, kUp = 38, kRight = 39, kDown = 40;

// The same day a month away, or the month's last day when it has fewer days.
Date monthsAway(Date from, int months) {
    const CivilDate day = civilFromSerial(from);
    // Counts months from zero so that division carries the year. From January, -1 gives month -1:
    // the year changes by (-1 - 11) / 12 = -1, and the next line turns -1 into 12, December.
    int month = day.month - 1 + months;
    const int year = day.year + (month < 0 ? (month - 11) / 12 : month / 12);
    month = ((month % 12) + 12) % 12 + 1;
    return dateSerial({year, month, std::min(day.day, daysInMonth(year, month))});
}

}  // namespace

MonthCalendarDispatch::MonthCalendarDispatch(const MonthCalendarDesign& design, MonthCalendarEvents& events)
    : design_(design), events_(events) {}

int32_t MonthCalendarDispatch::GetIDOfName(std::u16string_view name) const {
    if (const auto dispid = monthcalendar::dispidOfName(name)) return *dispid;
    raise(ErrorKind::MemberNotFound, "the month calendar has no member " + toUtf8(name));
}

Variant MonthCalendarDispatch::Invoke(int32_t dispid, InvokeKind kind, std::span<Variant> args) {
    if (!monthcalendar::isMember(dispid) || kind == InvokeKind::Method) {
        raise(ErrorKind::MemberNotFound, "the month calendar has no member " + std::to_string(dispid));
    }
    if (dispid != monthcalendar::dispidHWnd) checkWindow();
    if (kind == InvokeKind::PropertyPut) {
        if (dispid != monthcalendar::dispidValue) raise(ErrorKind::ReadOnlyProperty, "read-only property");
        if (args.size() != 1) raise(ErrorKind::WrongArgumentCount, "Value takes one value");
        // Dropping the time before the range check lets any hour of the last day pass: with
        // maxDate 100, 100.75 becomes 100.
        const Date day = std::trunc(args[0].toDate());
        if (!inRange(day)) raise(ErrorKind::InvalidPropertyValue, "date outside the calendar's range");
        showDay(day);
        return {};
    }
    if (!args.empty()) raise(ErrorKind::WrongArgumentCount, "a property read takes no arguments");
    if (dispid == monthcalendar::dispidHWnd) return Variant::longValue(windowHandle());
    const Date current = shownDay();
    const CivilDate day = civilFromSerial(current);
    switch (dispid) {
    case monthcalendar::dispidYear: return Variant::integer(int16_t(day.year));
    case monthcalendar::dispidMonth: return Variant::integer(int16_t(day.month));
    case monthcalendar::dispidDay: return Variant::integer(int16_t(day.day));
    // Only Value gets here, as unknown identifiers and hWnd were dealt with above.
    default: return Variant::date(current);
    }
}

void MonthCalendarDispatch::clickDay(const CivilDate& day) {
    if (!isValidCivilDate(day)) return;
    const Date picked = dateSerial(day);
    if (!inRange(picked)) return;
    // Shown before the event, so a handler that reads Value already gets the picked day.
    showDay(picked);
    events_.onDateClick(picked);  // may unload the form and destroy this calendar
}

void MonthCalendarDispatch::pressKey(int16_t keyCode, int16_t shift) {
    // The token must be taken before the handler runs, since a destroyed object cannot be asked
    // for one.
    const std::weak_ptr<const void> life = lifetime();
    events_.onKeyDown(keyCode, shift);
    if (life.expired()) return;  // the handler closed the calendar's form
    // Read after the handler, so the key moves on from any date it wrote.
    const Date current = shownDay();
    Date next = current;
    switch (keyCode) {
    case kLeft: next -= 1; break;
    case kRight: next += 1; break;
    case kUp: next -= 7; break;
    case kDown: next += 7; break;
    case kPageUp: next = monthsAway(current, -1); break;
    case kPageDown: next = monthsAway(current, 1); break;
    default: return;
    }
    // A step past either end stops there: Down three days before maxDate lands on maxDate.
    showDay(std::clamp(next, design_.minDate, design_.maxDate));
}

}  // namespace tamlor
