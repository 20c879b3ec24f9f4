// The library's registration and class-object entry points, as the runtime calls them.
#pragma once

#include "tamlor/platform/ClassRegistry.h"

namespace tamlor {

// Enters ctlTolvek into the registry under its class id and its prog id "Tamlor.ctlTolvek".
void DllRegisterServer(ClassRegistry& registry);
// Removes what DllRegisterServer entered; controls that live stay alive.
void DllUnregisterServer(ClassRegistry& registry);
// The factory of a class this library serves; any other class id fails with CannotCreateObject.
ClassFactory& DllGetClassObject(const Guid& clsid);
// True when no control of this library lives, so the runtime may let the library go.
bool DllCanUnloadNow();

}  // namespace tamlor
