// The typing fuzzer's entry: one byte string is one typing session on a fresh control, with
// every invariant checked after every action. A broken invariant is reported with the session
// in words and the input in hex, then the process aborts, as a fuzzer expects of a crash.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <span>

#include "fuzz/TypingScenario.h"
#include "fuzz/TypingSession.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::span<const uint8_t> bytes(data, size);
    const tamlor::fuzz::Scenario scenario = tamlor::fuzz::decode(bytes);
    if (const auto finding = tamlor::fuzz::play(scenario)) {
        std::fprintf(stderr, "%s\ninput %s\n", tamlor::fuzz::report(scenario, *finding).c_str(),
                     tamlor::fuzz::hex(bytes).c_str());
        std::fflush(stderr);
        std::abort();
    }
    return 0;
}
