// The library's registration and class-object entry points, as the runtime calls them.
#pragma once

#include "tamlor/platform/ClassRegistry.h"
#include "tamlor/value/Export.h"

namespace tamlor {

// Enters ctlTolvek into the registry under its class id and its prog id "Tamlor.ctlTolvek".
TAMLOR_ENGINE_API void DllRegisterServer(ClassRegistry& registry);
// Removes what DllRegisterServer entered; controls that live stay alive.
TAMLOR_ENGINE_API void DllUnregisterServer(ClassRegistry& registry);
// The factory of a class this library serves; any other class id fails with CannotCreateObject.
TAMLOR_ENGINE_API ClassFactory& DllGetClassObject(const Guid& clsid);
// True when no control of this library lives, so the runtime may let the library go.
TAMLOR_ENGINE_API bool DllCanUnloadNow();

}  // namespace tamlor
