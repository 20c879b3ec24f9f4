/*
 * Ties the control to the class registry: registering enters its class id and prog id together
 * with DllGetClassObject, whose factory builds a new control on the surface handed to it.
 */
#include "tamlor/control/Registration.h"

#include <memory>

#include "tamlor/control/TypeInfo.h"
#include "tamlor/control/ctlTolvek.h"
#include "tamlor/value/Error.h"

namespace tamlor {

namespace {

class ctlTolvekFactory final : public ClassFactory {
public:
    std::unique_ptr<Dispatchable> CreateInstance(ControlSurface& surface) override {
        return std::make_unique<ctlTolvek>(surface);
    }
};

}  // namespace

void DllRegisterServer(ClassRegistry& registry) {
    registry.registerClass({CLSID_ctlTolvek, std::u16string(kProgId_ctlTolvek), &DllGetClassObject});
}

void DllUnregisterServer(ClassRegistry& registry) { registry.unregisterClass(CLSID_ctlTolvek); }

ClassFactory& DllGetClassObject(const Guid& clsid) {
    // Built on the first call and shared by later ones; callers get a reference and do not own it.
    static ctlTolvekFactory factory;
    if (clsid != CLSID_ctlTolvek) {
        raise(ErrorKind::CannotCreateObject, "Tamlor serves no class " + clsid.toString());
    }
    return factory;
}

bool DllCanUnloadNow() { return ctlTolvek::liveCount() == 0; }

}  // namespace tamlor
