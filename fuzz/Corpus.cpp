/*
 * Reads each regular, non-hidden file of the given directories whole, as raw bytes, into one
 * input; an empty file gives an empty input.
 */
#include "fuzz/Corpus.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>

namespace tamlor::fuzz {

// Hidden files (an editor's, a libFuzzer merge's) are not inputs.
std::vector<std::vector<uint8_t>> corpusInputs(const std::vector<std::string>& directories) {
    std::vector<std::vector<uint8_t>> inputs;
    for (const std::string& directory : directories) {
        std::vector<std::filesystem::path> files;
        for (const auto& entry : std::filesystem::directory_iterator(directory)) {
            if (entry.is_regular_file() && entry.path().filename().string().front() != '.')
                files.push_back(entry.path());
        }
        // A directory iterator has no fixed order; sorting makes a replay run its inputs in the
        // same sequence each time. The directories themselves stay in the caller's order.
        std::sort(files.begin(), files.end());
        for (const auto& file : files) {
            std::ifstream in(file, std::ios::binary);
            inputs.emplace_back(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
        }
    }
    return inputs;
}

}  // namespace tamlor::fuzz
