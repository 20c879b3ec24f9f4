// The in-memory class registry: what libraries register, and how a host creates their controls.
#pragma once

#include <map>
#include <memory>
#include <optional>
#include <string>

#include "tamlor/platform/ClassRegistry.h"
#include "tamlor/value/Export.h"

namespace tamlor::headless {

class TAMLOR_HEADLESS_API HeadlessRegistry : public ClassRegistry {
public:
    void registerClass(const ClassRegistration& entry) override;
    void unregisterClass(const Guid& clsid) override;

    bool isRegistered(const Guid& clsid) const { return classes_.count(clsid) > 0; }
    // Prog ids are looked up without regard to case.
    std::optional<Guid> clsidOf(std::u16string_view progId) const;

    // Creates a control of a registered class on surface through its library's class-object entry
    // point. A class that is not registered fails with CannotCreateObject.
    std::unique_ptr<Dispatchable> createControl(const Guid& clsid, ControlSurface& surface) const;
    std::unique_ptr<Dispatchable> createControl(std::u16string_view progId, ControlSurface& surface) const;

private:
    std::map<Guid, ClassRegistration> classes_;
    std::map<std::u16string, Guid> progIds_;  // keyed in lower case
};

}  // namespace tamlor::headless
