// Late-bound access to an object: members by dispatch identifier or by name.
#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <string_view>

#include "tamlor/value/Export.h"
#include "tamlor/value/Variant.h"

namespace tamlor {

enum class InvokeKind { Method, PropertyGet, PropertyPut };

class TAMLOR_ENGINE_API Dispatchable {
public:
    Dispatchable() = default;
    // A copy is an object of its own, with a lifetime of its own.
    Dispatchable(const Dispatchable&) : Dispatchable() {}
    Dispatchable& operator=(const Dispatchable&) { return *this; }
    virtual ~Dispatchable() = default;

    // For code that holds the object without owning it: the token expires once the object is
    // destroyed, so a pointer kept beside it can be checked before it is used.
    std::weak_ptr<const void> lifetime() const { return life_; }

    // Case-insensitive, as dispatch names are; fails with the member-not-found error.
    virtual int32_t GetIDOfName(std::u16string_view name) const = 0;
    // Arguments in declaration order; a by-reference argument may be written back into its
    // variant. A property write takes its value as the last argument.
    virtual Variant Invoke(int32_t dispid, InvokeKind kind, std::span<Variant> args) = 0;

private:
    std::shared_ptr<const char> life_ = std::make_shared<const char>('\0');
};

// Writes a named property on any dispatchable object, looking the name up at the time of the call.
TAMLOR_ENGINE_API void PutPropertyByName(Dispatchable& object, std::u16string_view name,
                                         const Variant& value);

}  // namespace tamlor
