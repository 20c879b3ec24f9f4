// Whether an object still lives, for code that calls out of it: a host's handler may destroy the
// object whose member is running (a form closed from the field's own KeyPress).
#pragma once

#include <memory>

#include "tamlor/value/Export.h"

namespace tamlor {

// Thrown where a call out to the host returns to an object that the host destroyed meanwhile. It
// unwinds to the entry point that began the operation (a box's event, a member called by code),
// which returns at once: nothing of the destroyed object runs or is touched on the way. It is no
// error, and no std::exception, so that no handler of errors takes it for one.
struct OperationAbandoned {};

class Lifetime;

// Taken before a call out; tells afterwards whether the object it was taken from still lives.
class Watch {
public:
    bool alive() const { return *alive_; }
    // Throws OperationAbandoned once the object is gone.
    void stopIfGone() const {
        if (!alive()) throw OperationAbandoned{};
    }

private:
    friend class Lifetime;
    explicit Watch(std::shared_ptr<const bool> alive) : alive_(std::move(alive)) {}
    std::shared_ptr<const bool> alive_;
};

// A member of the watched object; it ends with the object.
class Lifetime {
public:
    Lifetime() : alive_(std::make_shared<bool>(true)) {}
    ~Lifetime() { *alive_ = false; }
    Lifetime(const Lifetime&) = delete;
    Lifetime& operator=(const Lifetime&) = delete;

    Watch watch() const { return Watch(alive_); }

private:
    std::shared_ptr<bool> alive_;
};

}  // namespace tamlor
