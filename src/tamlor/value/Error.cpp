/*
 * Builds an error's text and throws it: raise makes an Error, whose constructor lets describe join
 * the kind's name, its number and the caller's message into the text that what() returns.
 */
#include "tamlor/value/Error.h"

namespace tamlor {

const char* errorKindName(ErrorKind kind) {
    switch (kind) {
    case ErrorKind::InvalidArgument: return "invalid procedure call or argument";
    case ErrorKind::Overflow: return "overflow";
    case ErrorKind::TypeMismatch: return "type mismatch";
    case ErrorKind::FileError: return "path/file access error";
    case ErrorKind::InvalidPropertyValue: return "invalid property value";
    case ErrorKind::ReadOnlyProperty: return "property is read-only";
    case ErrorKind::MemberNotFound: return "object doesn't support this property or method";
    case ErrorKind::WrongArgumentCount: return "wrong number of arguments";
    case ErrorKind::CannotCreateObject: return "component can't create object";
    }
    // Reached only by a value that is none of the enumerators above.
    return "unknown error";
}

// Overflow with the message "too big" reads "overflow (6): too big"; an empty message drops the
// colon and leaves "overflow (6)".
static std::string describe(ErrorKind kind, const std::string& message) {
    std::string text = errorKindName(kind);
    text += " (" + std::to_string(errorNumber(kind)) + ")";
    if (!message.empty()) text += ": " + message;
    return text;
}

Error::Error(ErrorKind kind, const std::string& message)
    : std::runtime_error(describe(kind, message)), kind_(kind) {}

void raise(ErrorKind kind, const std::string& message) { throw Error(kind, message); }

}  // namespace tamlor
