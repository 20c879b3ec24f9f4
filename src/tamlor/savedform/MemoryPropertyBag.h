// An in-memory property bag: a host keeps one per control of a saved form.
#pragma once

#include <map>
#include <string>

#include "tamlor/platform/PropertyBag.h"
#include "tamlor/value/Export.h"

namespace tamlor {

class TAMLOR_SAVEDFORM_API MemoryPropertyBag : public PropertyBag {
public:
    Variant ReadProperty(std::u16string_view key, const Variant& defaultValue) const override;
    // A value equal to its default is left out, as saved forms do.
    void WriteProperty(std::u16string_view key, const Variant& value, const Variant& defaultValue) override;

    void set(std::u16string_view key, const Variant& value) { values_[std::u16string(key)] = value; }
    bool contains(std::u16string_view key) const { return values_.count(std::u16string(key)) > 0; }
    const std::map<std::u16string, Variant>& values() const { return values_; }

private:
    std::map<std::u16string, Variant> values_;
};

}  // namespace tamlor
