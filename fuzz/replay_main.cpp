// Runs the typing fuzzer's entry without a fuzzing engine, deterministically: every file of the
// given corpus directories in name order, then a fixed stream of pseudo-random inputs.
//
//   tamlor_fuzz_replay [--corpus DIR]... [--random N] [--seed S]
//       the CI run: the first broken invariant aborts with its session and input;
//   tamlor_fuzz_replay --survey [--corpus DIR]... [--random N] [--seed S]
//       goes on past findings and prints the shortest input that breaks each invariant;
//   tamlor_fuzz_replay --shrink HEX
//       cuts a failing input down to the fewest actions and simplest start that still break
//       the same invariant, and prints it;
//   tamlor_fuzz_replay --show HEX
//       prints the session an input decodes to, with the box and the host's events after each
//       action.
#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <map>
#include <random>
#include <string>
#include <vector>

#include "fuzz/Corpus.h"
#include "fuzz/TypingScenario.h"
#include "fuzz/TypingSession.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size);

namespace {

using namespace tamlor::fuzz;
using Bytes = std::vector<uint8_t>;

struct Options {
    std::vector<std::string> corpora;
    uint64_t random = 0;
    uint64_t seed = 1;
    bool survey = false;
    std::string shrink;
    std::string show;
};

// The raw output of the engine is fixed by the standard for a seed; no distribution is used,
// so the stream is the same with every standard library.
Bytes randomInput(std::mt19937_64& engine) {
    Bytes bytes(6 + engine() % 90);
    for (uint8_t& b : bytes) b = uint8_t(engine() >> 56);
    return bytes;
}

Scenario shrunk(Scenario scenario, const std::string& invariant) {
    const auto breaksTheSame = [&](const Scenario& candidate) {
        const auto finding = play(candidate);
        return finding && finding->invariant == invariant;
    };
    const auto attempt = [&](Scenario candidate) {
        if (!breaksTheSame(candidate)) return false;
        scenario = std::move(candidate);
        return true;
    };
    if (const auto finding = play(scenario); finding && finding->action != kDuringSetup) {
        scenario.actions.resize(std::min(scenario.actions.size(), finding->action + 1));
    }
    for (bool progress = true; progress;) {
        progress = false;
        for (size_t i = scenario.actions.size(); i-- > 0;) {
            Scenario candidate = scenario;
            candidate.actions.erase(candidate.actions.begin() + std::ptrdiff_t(i));
            progress |= attempt(std::move(candidate));
        }
        for (size_t i = scenario.start.text.size(); i-- > 0;) {
            Scenario candidate = scenario;
            candidate.start.text.erase(i, 1);
            progress |= attempt(std::move(candidate));
        }
        if (scenario.start.kind != StartKind::StyleDefault) {
            Scenario candidate = scenario;
            candidate.start.kind = StartKind::StyleDefault;
            progress |= attempt(std::move(candidate));
        }
        for (uint8_t Start::*field : {&Start::caret, &Start::selection}) {
            if (scenario.start.*field == 0) continue;
            Scenario candidate = scenario;
            candidate.start.*field = 0;
            progress |= attempt(std::move(candidate));
        }
        for (int Settings::*field : {&Settings::maskIndex, &Settings::separatorIndex}) {
            if (scenario.settings.*field == 0) continue;
            Scenario candidate = scenario;
            candidate.settings.*field = 0;
            progress |= attempt(std::move(candidate));
        }
        if (scenario.settings.align != 0) {
            Scenario candidate = scenario;
            candidate.settings.align = 0;
            progress |= attempt(std::move(candidate));
        }
    }
    return scenario;
}

int survey(const std::vector<Bytes>& corpus, const Options& options) {
    std::map<std::string, std::pair<Scenario, Finding>> shortest;
    uint64_t broken = 0;
    const auto look = [&](const Bytes& bytes) {
        const Scenario scenario = decode(bytes);
        // A shrunk input is printed through encode(): it must decode to the same session.
        if (describe(decode(encode(scenario))) != describe(scenario)) {
            std::printf("input %s does not survive encoding:\n%s\n", hex(bytes).c_str(),
                        describe(scenario).c_str());
            ++broken;
            return;
        }
        const auto finding = play(scenario);
        if (!finding) return;
        ++broken;
        auto [entry, fresh] = shortest.try_emplace(finding->invariant, scenario, *finding);
        if (!fresh && scenario.actions.size() < entry->second.first.actions.size()) {
            entry->second = {scenario, *finding};
        }
    };
    for (const Bytes& bytes : corpus) look(bytes);
    std::mt19937_64 engine(options.seed);
    for (uint64_t i = 0; i < options.random; ++i) look(randomInput(engine));

    for (const auto& [invariant, example] : shortest) {
        const Scenario small = shrunk(example.first, invariant);
        const auto finding = play(small);
        std::printf("%s\ninput %s\n\n", report(small, *finding).c_str(),
                    hex(encode(small)).c_str());
    }
    std::printf("%llu of %llu inputs broke %zu invariants\n", (unsigned long long)broken,
                (unsigned long long)(corpus.size() + options.random), shortest.size());
    return shortest.empty() ? 0 : 1;
}

int replay(const std::vector<Bytes>& corpus, const Options& options) {
    const auto started = std::chrono::steady_clock::now();
    for (const Bytes& bytes : corpus) LLVMFuzzerTestOneInput(bytes.data(), bytes.size());
    std::mt19937_64 engine(options.seed);
    for (uint64_t i = 0; i < options.random; ++i) {
        const Bytes bytes = randomInput(engine);
        LLVMFuzzerTestOneInput(bytes.data(), bytes.size());
    }
    const auto elapsed = std::chrono::duration_cast<std::chrono::milliseconds>(
        std::chrono::steady_clock::now() - started);
    std::printf(
        "%zu corpus inputs and %llu random inputs (seed %llu): no invariant broken, %lld ms\n",
        corpus.size(), (unsigned long long)options.random, (unsigned long long)options.seed,
        (long long)elapsed.count());
    return 0;
}

int usage() {
    std::fprintf(stderr,
                 "usage: tamlor_fuzz_replay [--survey] [--corpus DIR]... [--random N] [--seed S]\n"
                 "       tamlor_fuzz_replay --shrink HEX | --show HEX\n");
    return 2;
}

}  // namespace

int main(int argc, char** argv) {
    Options options;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        const bool hasValue = i + 1 < argc;
        if (arg == "--survey") {
            options.survey = true;
        } else if (arg == "--corpus" && hasValue) {
            options.corpora.push_back(argv[++i]);
        } else if (arg == "--random" && hasValue) {
            options.random = std::stoull(argv[++i]);
        } else if (arg == "--seed" && hasValue) {
            options.seed = std::stoull(argv[++i]);
        } else if (arg == "--shrink" && hasValue) {
            options.shrink = argv[++i];
        } else if (arg == "--show" && hasValue) {
            options.show = argv[++i];
        } else {
            return usage();
        }
    }

    if (!options.show.empty() || !options.shrink.empty()) {
        const auto bytes = fromHex(options.show.empty() ? options.shrink : options.show);
        if (!bytes) return usage();
        const Scenario scenario = decode(*bytes);
        std::vector<std::string> trace;
        const auto finding = play(scenario, &trace);
        if (!options.show.empty() || !finding) {
            std::printf("%s", describeSetup(scenario).c_str());
            for (const std::string& line : trace) std::printf("  %s\n", line.c_str());
            std::printf("%s\n",
                        finding ? report(scenario, *finding).c_str() : "no invariant broken");
            return finding ? 1 : 0;
        }
        const Scenario small = shrunk(scenario, finding->invariant);
        std::printf("%s\ninput %s\n", report(small, *play(small)).c_str(),
                    hex(encode(small)).c_str());
        return 1;
    }

    const std::vector<Bytes> corpus = corpusInputs(options.corpora);
    return options.survey ? survey(corpus, options) : replay(corpus, options);
}
