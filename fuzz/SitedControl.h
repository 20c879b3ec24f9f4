// What the entry-point fuzzers share on the headless runtime: a control sited as a form holds
// one, and a bound on how deeply a host's handler may re-enter.
#pragma once

#include "tamlor/control/ctlTolvek.h"
#include "tamlor/runtime/headless/HeadlessHost.h"
#include "tamlor/runtime/headless/HeadlessSurface.h"

namespace tamlor::fuzz {

struct SitedControl {
    headless::HeadlessHost host;
    headless::HeadlessSurface surface{host};
    ctlTolvek control{surface};
};

// Counts one level of re-entry for as long as it lives.
class Reentry {
public:
    explicit Reentry(int& depth) : depth_(depth) { ++depth_; }
    ~Reentry() { --depth_; }
    Reentry(const Reentry&) = delete;
    Reentry& operator=(const Reentry&) = delete;

private:
    int& depth_;
};

}  // namespace tamlor::fuzz
