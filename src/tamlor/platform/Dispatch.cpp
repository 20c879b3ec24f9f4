/*
 * Writes a property by name through a copy, since Invoke may alter its argument.
 */
#include "tamlor/platform/Dispatch.h"

namespace tamlor {

void PutPropertyByName(Dispatchable& object, std::u16string_view name, const Variant& value) {
    Variant argument = value;
    object.Invoke(object.GetIDOfName(name), InvokeKind::PropertyPut, std::span<Variant>(&argument, 1));
}

}  // namespace tamlor
