// Where two texts begin and end alike: the part an edit changed, found a block of characters at
// a time (memcmp), so that comparing a long text costs little more than copying it.
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstring>
#include <string>

namespace tamlor {

// The length of the start that two texts share.
inline size_t commonPrefix(std::u16string_view a, std::u16string_view b) {
    constexpr size_t kBlock = 256;
    const size_t shorter = std::min(a.size(), b.size());
    size_t at = 0;
    while (at + kBlock <= shorter && std::memcmp(a.data() + at, b.data() + at, kBlock * sizeof(char16_t)) == 0) {
        at += kBlock;
    }
    while (at < shorter && a[at] == b[at]) ++at;
    return at;
}

// The length of the end that two texts share, at most `limit` (so that it does not overlap a
// common start already counted).
inline size_t commonSuffix(std::u16string_view a, std::u16string_view b, size_t limit) {
    constexpr size_t kBlock = 256;
    limit = std::min({limit, a.size(), b.size()});
    size_t at = 0;
    while (at + kBlock <= limit &&
           std::memcmp(a.data() + a.size() - at - kBlock, b.data() + b.size() - at - kBlock, kBlock * sizeof(char16_t)) == 0) {
        at += kBlock;
    }
    while (at < limit && a[a.size() - 1 - at] == b[b.size() - 1 - at]) ++at;
    return at;
}

inline bool sameText(std::u16string_view a, std::u16string_view b) {
    return a.size() == b.size() && (a.empty() || std::memcmp(a.data(), b.data(), a.size() * sizeof(char16_t)) == 0);
}

}  // namespace tamlor
