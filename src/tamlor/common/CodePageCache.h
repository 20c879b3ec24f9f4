// The code pages' tables as the byte-length measure uses them: each read once, on first use,
// and kept for the life of the process.
#pragma once

#include "tamlor/value/CodePageTable.h"

namespace tamlor {

const CodePageTable& cachedCodePageTable(int codePage);

}  // namespace tamlor
