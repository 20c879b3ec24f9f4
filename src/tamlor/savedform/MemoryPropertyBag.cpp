/*
 * Keeps property values in a map by key and answers a missing key with the caller's default.
 */
#include "tamlor/savedform/MemoryPropertyBag.h"

namespace tamlor {

Variant MemoryPropertyBag::ReadProperty(std::u16string_view key, const Variant& defaultValue) const {
    const auto found = values_.find(std::u16string(key));
    return found == values_.end() ? defaultValue : found->second;
}

void MemoryPropertyBag::WriteProperty(std::u16string_view key, const Variant& value,
                                      const Variant& defaultValue) {
    if (value == defaultValue) {
        // Erasing matters when the key was stored earlier: without it, a property set back to its
        // default would still read as the old value.
        values_.erase(std::u16string(key));
    } else {
        values_[std::u16string(key)] = value;
    }
}

}  // namespace tamlor
