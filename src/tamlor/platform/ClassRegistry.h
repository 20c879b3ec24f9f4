// The runtime's table of creatable classes, and what a library registers into it.
#pragma once

#include <memory>
#include <string>

#include "tamlor/platform/ControlSurface.h"
#include "tamlor/platform/Dispatch.h"
#include "tamlor/platform/Guid.h"
#include "tamlor/value/Export.h"

namespace tamlor {

// Makes the instances of one class: what a library's class-object entry point hands out.
class TAMLOR_ENGINE_API ClassFactory {
public:
    virtual ~ClassFactory() = default;
    // A new control sited on surface. The caller owns it and destroys it before the surface.
    virtual std::unique_ptr<Dispatchable> CreateInstance(ControlSurface& surface) = 0;
};

// A library's class-object entry point. Fails with CannotCreateObject for a class it does not serve.
using ClassObjectEntry = ClassFactory& (*)(const Guid& clsid);

struct ClassRegistration {
    Guid clsid;
    std::u16string progId;    // the class's name for hosts, such as "Library.Class"
    ClassObjectEntry server;  // where the runtime gets the class's factory
};

class TAMLOR_ENGINE_API ClassRegistry {
public:
    virtual ~ClassRegistry() = default;
    // Registering a class id again replaces its entry, prog id included.
    virtual void registerClass(const ClassRegistration& entry) = 0;
    // Removes the class and its prog id; removing a class that is not there is no error.
    virtual void unregisterClass(const Guid& clsid) = 0;
};

}  // namespace tamlor
