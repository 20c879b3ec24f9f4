// Runs an entry-point fuzzer's entry without a fuzzing engine, deterministically: every file of
// the given corpus directories in name order, then a fixed stream of pseudo-random inputs, half
// of them fresh bytes and half corpus files with a few bytes changed, inserted or cut.
//
//   tamlor_fuzz_<target>_replay [--corpus DIR]... [--random N] [--seed S] [--max-size BYTES]
//                               [--seconds T]
//
// With --seconds, random inputs go on until T seconds have passed (and at most N of them, when
// --random is given too): a long run outside the test suite, which counts its inputs on stderr
// every thousand. --save-current FILE writes each input there before it runs, so that an input
// that crashes the process (a sanitizer's report) is left in FILE.
//
// A finding aborts the process with a report from the entry itself, as under libFuzzer.
#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <random>
#include <string>
#include <vector>

#include "fuzz/Corpus.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size);

namespace {

using Bytes = std::vector<uint8_t>;

// Only the engine's raw output is used, which the standard fixes for a seed.
Bytes randomInput(std::mt19937_64& engine, const std::vector<Bytes>& corpus, size_t maxSize) {
    if (corpus.empty() || engine() % 2 == 0) {
        Bytes bytes(1 + engine() % maxSize);
        for (uint8_t& b : bytes) b = uint8_t(engine() >> 56);
        return bytes;
    }
    Bytes bytes = corpus[engine() % corpus.size()];
    for (uint64_t edits = 1 + engine() % 4; edits > 0; --edits) {
        const size_t at = bytes.empty() ? 0 : engine() % bytes.size();
        switch (engine() % 3) {
        case 0:
            if (!bytes.empty()) bytes[at] = uint8_t(engine() >> 56);
            break;
        case 1: bytes.insert(bytes.begin() + std::ptrdiff_t(at), uint8_t(engine() >> 56)); break;
        default:
            if (!bytes.empty()) bytes.erase(bytes.begin() + std::ptrdiff_t(at), bytes.begin() + std::ptrdiff_t(std::min(bytes.size(), at + 1 + engine() % 8)));
            break;
        }
    }
    return bytes;
}

int usage() {
    std::fprintf(stderr, "usage: replay [--corpus DIR]... [--random N] [--seed S] [--max-size BYTES] [--seconds T]"
                         " [--save-current FILE]\n");
    return 2;
}

}  // namespace

int main(int argc, char** argv) {
    std::vector<std::string> corpora;
    uint64_t random = 0, seed = 1, maxSize = 256, seconds = 0;
    std::string current;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        const bool hasValue = i + 1 < argc;
        if (arg == "--corpus" && hasValue) {
            corpora.push_back(argv[++i]);
        } else if (arg == "--random" && hasValue) {
            random = std::stoull(argv[++i]);
        } else if (arg == "--seed" && hasValue) {
            seed = std::stoull(argv[++i]);
        } else if (arg == "--save-current" && hasValue) {
            current = argv[++i];
        } else if (arg == "--seconds" && hasValue) {
            seconds = std::stoull(argv[++i]);
        } else if (arg == "--max-size" && hasValue) {
            maxSize = std::max<uint64_t>(1, std::stoull(argv[++i]));
        } else {
            return usage();
        }
    }
    const auto started = std::chrono::steady_clock::now();
    const std::vector<Bytes> corpus = tamlor::fuzz::corpusInputs(corpora);
    for (const Bytes& bytes : corpus) LLVMFuzzerTestOneInput(bytes.data(), bytes.size());
    std::mt19937_64 engine(seed);
    const auto deadline = started + std::chrono::seconds(seconds);
    const uint64_t most = seconds > 0 && random == 0 ? UINT64_MAX : random;
    uint64_t done = 0;
    for (; done < most; ++done) {
        if (seconds > 0 && done % 64 == 0 && std::chrono::steady_clock::now() >= deadline) break;
        const Bytes bytes = randomInput(engine, corpus, maxSize);
        if (!current.empty()) {
            if (std::FILE* file = std::fopen(current.c_str(), "wb")) {
                std::fwrite(bytes.data(), 1, bytes.size(), file);
                std::fclose(file);
            }
        }
        LLVMFuzzerTestOneInput(bytes.data(), bytes.size());
        if (seconds > 0 && (done + 1) % 1000 == 0) std::fprintf(stderr, "%llu inputs\n", (unsigned long long)(done + 1));
    }
    random = done;
    const auto elapsed =
        std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - started);
    std::printf("%zu corpus inputs and %llu random inputs (seed %llu): nothing found, %lld ms\n", corpus.size(),
                (unsigned long long)random, (unsigned long long)seed, (long long)elapsed.count());
    return 0;
}
