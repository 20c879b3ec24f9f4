// The browser's module runs on the page's one thread: its tables need no lock, and a page asks
// for a few code pages at most.
#include "tamlor/common/CodePageCache.h"

#include <algorithm>
#include <memory>
#include <vector>

namespace tamlor {

const CodePageTable& cachedCodePageTable(int codePage) {
    static auto* tables = new std::vector<std::unique_ptr<const CodePageTable>>;
    const auto found = std::find_if(tables->begin(), tables->end(),
                                    [codePage](const auto& table) { return table->codePage == codePage; });
    if (found != tables->end()) return **found;
    tables->push_back(readCodePageTable(codePage));
    return *tables->back();
}

}  // namespace tamlor
