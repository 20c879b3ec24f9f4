/*
 * Keeps classes by clsid and a second map from lower-case prog id to clsid. Creating by prog id
 * first resolves the clsid, then takes the same path as creating by clsid, which asks the class's
 * registered server for an instance. Registering and unregistering must keep both maps in step.
 */
#include "tamlor/runtime/headless/HeadlessRegistry.h"

#include "tamlor/value/Error.h"
#include "tamlor/value/Utf8.h"

namespace tamlor::headless {

namespace {
// Folds only A to Z, by adding 32 (65 becomes 97); other letters, such as accented ones, still
// differ by case.
std::u16string folded(std::u16string_view name) {
    std::u16string key(name);
    for (char16_t& c : key) {
        if (c >= u'A' && c <= u'Z') c = char16_t(c + 32);
    }
    return key;
}
}  // namespace

void HeadlessRegistry::registerClass(const ClassRegistration& entry) {
    // Drops the class's earlier prog id, which would otherwise still resolve after registering
    // again under a new one.
    unregisterClass(entry.clsid);
    classes_[entry.clsid] = entry;
    if (!entry.progId.empty()) progIds_[folded(entry.progId)] = entry.clsid;
}

void HeadlessRegistry::unregisterClass(const Guid& clsid) {
    const auto found = classes_.find(clsid);
    if (found == classes_.end()) return;
    const auto progId = progIds_.find(folded(found->second.progId));
    // Another class may have registered the same prog id since; the entry is then that class's and
    // stays.
    if (progId != progIds_.end() && progId->second == clsid) progIds_.erase(progId);
    classes_.erase(found);
}

std::optional<Guid> HeadlessRegistry::clsidOf(std::u16string_view progId) const {
    const auto found = progIds_.find(folded(progId));
    if (found == progIds_.end()) return std::nullopt;
    return found->second;
}

std::unique_ptr<Dispatchable> HeadlessRegistry::createControl(const Guid& clsid, ControlSurface& surface) const {
    const auto found = classes_.find(clsid);
    if (found == classes_.end()) {
        raise(ErrorKind::CannotCreateObject, "class " + clsid.toString() + " is not registered");
    }
    return found->second.server(clsid).CreateInstance(surface);
}

std::unique_ptr<Dispatchable> HeadlessRegistry::createControl(std::u16string_view progId,
                                                              ControlSurface& surface) const {
    const std::optional<Guid> clsid = clsidOf(progId);
    if (!clsid) raise(ErrorKind::CannotCreateObject, "class \"" + toUtf8(progId) + "\" is not registered");
    return createControl(*clsid, surface);
}

}  // namespace tamlor::headless
