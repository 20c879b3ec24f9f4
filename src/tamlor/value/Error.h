// The one error type of the library and its hosts: a named kind plus the platform's error number.
#pragma once

#include <stdexcept>
#include <string>

#include "tamlor/value/Export.h"

namespace tamlor {

enum class ErrorKind {
    InvalidArgument,       // invalid procedure call or argument
    Overflow,              // a number outside the range of its type
    TypeMismatch,          // a value of a kind that does not convert
    FileError,             // a saved form that cannot be read or written
    InvalidPropertyValue,  // a value the object refuses for a property
    ReadOnlyProperty,      // a write to a property that has no write
    MemberNotFound,        // a name or dispatch identifier the object does not have
    WrongArgumentCount,    // a call with too many or too few arguments
    CannotCreateObject,    // a class that is not registered, or that a library does not serve
};

// The platform's number for each kind, as hosts know them from their own runtime.
constexpr int errorNumber(ErrorKind kind) {
    switch (kind) {
    case ErrorKind::InvalidArgument: return 5;
    case ErrorKind::Overflow: return 6;
    case ErrorKind::TypeMismatch: return 13;
    case ErrorKind::FileError: return 75;
    case ErrorKind::InvalidPropertyValue: return 380;
    case ErrorKind::ReadOnlyProperty: return 383;
    case ErrorKind::MemberNotFound: return 438;
    case ErrorKind::WrongArgumentCount: return 450;
    case ErrorKind::CannotCreateObject: return 429;
    }
    return 0;
}

TAMLOR_ENGINE_API const char* errorKindName(ErrorKind kind);

class TAMLOR_ENGINE_API Error : public std::runtime_error {
public:
    Error(ErrorKind kind, const std::string& message);

    ErrorKind kind() const noexcept { return kind_; }
    int number() const noexcept { return errorNumber(kind_); }

private:
    ErrorKind kind_;
};

[[noreturn]] TAMLOR_ENGINE_API void raise(ErrorKind kind, const std::string& message);

}  // namespace tamlor
