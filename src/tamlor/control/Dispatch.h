// The control's dispatch interface _ctlTolvek and event interface __ctlTolvek, as tables.
//
// The tables are the one statement of slot order, dispatch identifiers, parameter modes and
// types; Invoke and GetIDOfName read them, and the type description (Tamlor.idl) says the same.
#pragma once

#include <cstdint>
#include <span>
#include <string_view>
#include <vector>

#include "tamlor/platform/Dispatch.h"
#include "tamlor/value/Export.h"
#include "tamlor/value/Variant.h"

namespace tamlor {

class ctlTolvek;

// The types of the interfaces, in the platform's terms. None is a member without a result.
// (GCC's -Wshadow takes the scoped enumerator Date for a second tamlor::Date; it is none.)
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wshadow"
#endif
enum class ValueType { None, Boolean, Integer, Long, Single, Date, String, EditStyle, Alignment };
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic pop
#endif

TAMLOR_ENGINE_API const char* valueTypeName(ValueType type);

struct ParameterInfo {
    std::u16string_view name;
    ValueType type = ValueType::None;
    bool byReference = false;
    bool optional = false;
    Variant defaultValue;  // what an optional parameter left out stands for
};

struct MemberInfo {
    std::u16string_view name;
    int32_t dispid = 0;
    InvokeKind kind = InvokeKind::Method;
    std::vector<ParameterInfo> parameters;
    ValueType result = ValueType::None;
    // Converts the arguments (all present, in declaration order) and calls the typed accessor.
    Variant (*call)(ctlTolvek& control, std::span<Variant> args) = nullptr;
};

struct EventInfo {
    std::u16string_view name;
    int32_t dispid = 0;
    std::vector<ParameterInfo> arguments;  // every one by reference
};

// The 30 members of _ctlTolvek in slot order (a property's read and write are two slots).
TAMLOR_ENGINE_API const std::vector<MemberInfo>& ctlTolvekMembers();
// The 9 events of __ctlTolvek in slot order.
TAMLOR_ENGINE_API const std::vector<EventInfo>& ctlTolvekEvents();

}  // namespace tamlor
