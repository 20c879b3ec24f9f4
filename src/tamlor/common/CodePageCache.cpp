#include "tamlor/common/CodePageCache.h"

#include <map>
#include <memory>
#include <mutex>

namespace tamlor {

// Kept for the life of the process so that a measure in progress on another thread never sees
// a table go away.
const CodePageTable& cachedCodePageTable(int codePage) {
    static std::mutex mutex;
    static auto* tables = new std::map<int, std::unique_ptr<const CodePageTable>>;
    std::lock_guard lock(mutex);
    auto found = tables->find(codePage);
    if (found == tables->end()) found = tables->emplace(codePage, readCodePageTable(codePage)).first;
    return *found->second;
}

}  // namespace tamlor
