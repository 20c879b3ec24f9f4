// The replay drivers' corpus: every file of the given directories, in name order within each.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace tamlor::fuzz {

std::vector<std::vector<uint8_t>> corpusInputs(const std::vector<std::string>& directories);

}  // namespace tamlor::fuzz
