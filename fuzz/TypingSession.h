// Plays a decoded typing scenario on a control sited on the headless runtime and checks, after
// every action, what the user and the host must see.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

#include "fuzz/TypingScenario.h"

namespace tamlor::fuzz {

inline constexpr size_t kDuringSetup = size_t(-1);

struct Finding {
    std::string invariant;  // a stable name, so a shrunk scenario can be told to fail the same way
    std::string detail;     // before and after in caret notation, the host's events
    size_t action = kDuringSetup;
};

// The first invariant the scenario breaks, if any. An overflow of a money text of 32,767
// characters or more ends the scenario early without a finding.
// With a trace, each action adds a line: the action, the box after it in caret notation, and
// the events the host received.
std::optional<Finding> play(const Scenario& scenario, std::vector<std::string>* trace = nullptr);

std::string report(const Scenario& scenario, const Finding& finding);

}  // namespace tamlor::fuzz
