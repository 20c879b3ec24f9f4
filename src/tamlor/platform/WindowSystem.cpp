#include "tamlor/platform/WindowSystem.h"

namespace tamlor {

namespace {
// Per thread, as the active window is.
thread_local WindowSystem* installed = nullptr;
}  // namespace

WindowSystem* installWindowSystem(WindowSystem* system) {
    WindowSystem* previous = installed;
    installed = system;
    return previous;
}

WindowSystem* installedWindowSystem() { return installed; }

}  // namespace tamlor
