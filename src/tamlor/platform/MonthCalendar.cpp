/*
 * Answers name and identifier lookups for the calendar from one table, so a member added there is
 * known to both.
 */
#include "tamlor/platform/MonthCalendar.h"

#include <algorithm>
#include <iterator>
#include <utility>

namespace tamlor::monthcalendar {

namespace {

constexpr std::pair<std::u16string_view, int32_t> kMembers[] = {
    {u"Value", dispidValue}, {u"Year", dispidYear}, {u"Month", dispidMonth},
    {u"Day", dispidDay},     {u"hWnd", dispidHWnd},
};

// Folds ASCII letters only, which is enough for the names in the table and depends on no locale.
char16_t folded(char16_t c) { return c >= u'A' && c <= u'Z' ? char16_t(c - u'A' + u'a') : c; }

}  // namespace

// The comparison covers both lengths, so "Mon" does not match "Month", while "HWND" does match
// "hWnd".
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
