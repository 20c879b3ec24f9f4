// The host's store of a control's saved settings.
#pragma once

#include <string_view>

#include "tamlor/value/Export.h"
#include "tamlor/value/Variant.h"

namespace tamlor {

class TAMLOR_ENGINE_API PropertyBag {
public:
    virtual ~PropertyBag() = default;
    // The value stored under key, or defaultValue when the key is missing.
    virtual Variant ReadProperty(std::u16string_view key, const Variant& defaultValue) const = 0;
    // A value equal to defaultValue may be left out of the saved form.
    virtual void WriteProperty(std::u16string_view key, const Variant& value,
                               const Variant& defaultValue) = 0;
};

}  // namespace tamlor
