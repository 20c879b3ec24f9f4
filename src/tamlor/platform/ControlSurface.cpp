/*
 * Forwards a property write by name to the sited control, refusing it while dispatch_ is null.
 */
#include "tamlor/platform/ControlSurface.h"

#include "tamlor/value/Error.h"

namespace tamlor {

void SitedSurface::assign(std::u16string_view name, const Variant& value) {
    if (!dispatch_) raise(ErrorKind::InvalidArgument, "no control is sited on this surface");
    PutPropertyByName(*dispatch_, name, value);
}

}  // namespace tamlor
