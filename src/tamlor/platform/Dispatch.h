// Late-bound access to an object: members by dispatch identifier or by name.
#pragma once

#include <cstdint>
#include <span>
#include <string_view>

#include "tamlor/common/Export.h"
#include "tamlor/platform/Variant.h"

namespace tamlor {

enum class InvokeKind { Method, PropertyGet, PropertyPut };

class TAMLOR_ENGINE_API Dispatchable {
public:
    virtual ~Dispatchable() = default;
    // Case-insensitive, as dispatch names are; fails with the member-not-found error.
    virtual int32_t GetIDOfName(std::u16string_view name) const = 0;
    // Arguments in declaration order; a by-reference argument may be written back into its
    // variant. A property write takes its value as the last argument.
    virtual Variant Invoke(int32_t dispid, InvokeKind kind, std::span<Variant> args) = 0;
};

// Writes a named property on any dispatchable object, looking the name up at the time of the call.
TAMLOR_ENGINE_API void PutPropertyByName(Dispatchable& object, std::u16string_view name,
                                         const Variant& value);

}  // namespace tamlor
