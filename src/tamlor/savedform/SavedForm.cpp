/*
 * Turns a form, a list of named controls each with a bag of typed values, into a JSON document and
 * back, and moves that document to and from disk. Saving builds the whole text in memory first and
 * then writes it through a temporary file that is renamed over the target. Loading reads a
 * size-limited regular file, parses it, checks each level of its structure and fills a new form
 * that is returned only at the end. Each value is stored beside the name of its kind, since a JSON
 * number alone does not tell an Integer from a Long or a Date. Failures on either path are raised
 * with the name of the source or file, and where possible the control and key.
 */
#include "tamlor/savedform/SavedForm.h"

#include <cctype>
#include <cerrno>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <limits>
#include <random>
#include <set>
#include <utility>

#include <nlohmann/json.hpp>

#include "tamlor/value/DateSerial.h"
#include "tamlor/value/Error.h"
#include "tamlor/value/Utf8.h"

#if defined(__unix__) || defined(__APPLE__)
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace tamlor {

namespace {

using nlohmann::json;

// Written into each document and compared on reading, so a change to the name or the version makes
// documents saved before it unreadable.
constexpr const char* kDocumentName = "Tamlor form";
constexpr int kDocumentVersion = 1;

std::string inQuotes(std::u16string_view text) { return "\"" + toUtf8(text) + "\""; }
std::string inQuotes(std::string_view text) { return "\"" + std::string(text) + "\""; }

// Where in the document a value sits, for messages: `form.json: control "txtAmount", key "Text"`.
struct Place {
    // These are views, not copies: a Place must not outlive the strings it was built from. It is
    // cheap to make for each value, as the text is put together only in describe(), when something
    // fails.
    std::string_view source;
    std::u16string_view control;
    std::u16string_view key;

    std::string describe() const {
        std::string text(source);
        text += ": control " + inQuotes(control);
        // An empty key means the message is about the control as a whole. Empty keys are refused
        // on reading, so there the two cases cannot be confused.
        if (!key.empty()) text += ", key " + inQuotes(key);
        return text;
    }
};

// "an Integer", "a Long".
std::string kindWithArticle(Variant::Kind kind) {
    const std::string name = variantKindName(kind);
    return (name[0] == 'E' || name[0] == 'I' ? "an " : "a ") + name;
}

// "an array", "a string".
std::string typeWithArticle(const json& value) {
    const std::string name = value.type_name();
    return (name[0] == 'a' || name[0] == 'o' ? "an " : "a ") + name;
}

[[noreturn]] void fail(ErrorKind kind, const Place& place, const std::string& what) {
    raise(kind, place.describe() + ": " + what);
}

[[noreturn]] void notAFormDocument(std::string_view source, const std::string& what) {
    raise(ErrorKind::FileError, std::string(source) + " is not a valid form document: " + what);
}

// --- Writing ------------------------------------------------------------------------------------

// The years 100 to 9999, each day with its time.
bool isInDateRange(double day) {
    // The bounds are computed once, on the first call. A day is allowed on both sides because the
    // time of a day with a negative serial counts downwards: 18:00 on the first day is firstDay -
    // 0.75, while 18:00 on the last day is lastDay + 0.75. Both comparisons exclude the
    // neighbouring midnights.
    static const double firstDay = dateSerial({100, 1, 1});
    static const double lastDay = dateSerial({9999, 12, 31});
    return day > firstDay - 1 && day < lastDay + 1;
}

json numberOf(const Variant& value, const Place& place) {
    const double number = value.toDouble();
    // JSON has no infinity or NaN, and the library would write null in their place, which the
    // reader refuses for a numeric kind. The save fails here instead, before any file is touched.
    if (!std::isfinite(number)) {
        fail(ErrorKind::FileError, place,
             kindWithArticle(value.kind()) + " that is not finite cannot be saved");
    }
    if (value.kind() == Variant::Kind::Date && !isInDateRange(number)) {
        fail(ErrorKind::FileError, place, "a Date outside the years 100 to 9999 cannot be saved");
    }
    // A Single is widened to double without loss, so narrowing it again in variantOf gives back
    // the same value.
    return number;
}

json valueOf(const Variant& value, const Place& place) {
    // There is no default case, so a compiler can warn when a kind is added. A new kind needs a
    // case here and in variantOf, and an entry in the list of kindNamed.
    switch (value.kind()) {
    case Variant::Kind::Empty: return nullptr;
    case Variant::Kind::Integer: return value.toInteger();
    case Variant::Kind::Long: return value.toLong();
    case Variant::Kind::Boolean: return value.toBoolean();
    case Variant::Kind::String: return toUtf8(value.toString());
    case Variant::Kind::Single:
    case Variant::Kind::Double:
    case Variant::Kind::Date: return numberOf(value, place);
    }
    fail(ErrorKind::FileError, place, "a value of an unknown kind cannot be saved");
}

std::string documentOf(const SavedForm& form, std::string_view destination) {
    json controls = json::array();
    for (const SavedForm::Control& control : form.controls()) {
        json properties = json::array();
        for (const auto& [key, value] : control.bag.values()) {
            const Place place{destination, control.name, key};
            // A braced list whose elements are all pairs beginning with a string becomes a JSON
            // object, not an array. The kind goes in next to the value because variantOf needs it
            // to choose how to read the value.
            properties.push_back({{"key", toUtf8(key)},
                                  {"kind", variantKindName(value.kind())},
                                  {"value", valueOf(value, place)}});
        }
        controls.push_back({{"name", toUtf8(control.name)}, {"properties", std::move(properties)}});
    }
    const json document = {{"document", kDocumentName}, {"version", kDocumentVersion}, {"controls", controls}};
    // The bags are sorted maps and the library sorts the members of an object, so the same form
    // gives the same text each time, with the controls in the form's own order.
    return document.dump(2) + "\n";
}

// --- Reading ------------------------------------------------------------------------------------

const json& member(const json& object, const char* name, json::value_t wanted, std::string_view what,
                   std::string_view source) {
    // The object must already be known to be one; callers test is_object() first so that the
    // message names the real problem. The result refers into the object and lives only as long as
    // it does.
    const auto found = object.find(name);
    if (found == object.end()) notAFormDocument(source, std::string(what) + " has no \"" + name + "\"");
    // The type must match exactly. That suits strings and arrays, but JSON numbers are held as
    // signed, unsigned or floating types, so the version and the values of properties are checked
    // elsewhere.
    if (found->type() != wanted) {
        notAFormDocument(source, std::string(what) + "'s \"" + name + "\" is " + typeWithArticle(*found));
    }
    return *found;
}

std::u16string textOf(const json& object, const char* name, std::string_view what,
                      std::string_view source) {
    return fromUtf8(member(object, name, json::value_t::string, what, source).get<std::string>());
}

// Reads an Integer or a Long without rounding or wrapping. For an Integer, 40000 is held as
// unsigned, exceeds 32767 and raises Overflow; -32768 is held as signed and passes. A number
// written as 3.0 is held as floating and is refused as a fraction.
template <typename Int>
Int wholeNumber(const json& value, Variant::Kind kind, const Place& place) {
    if (!value.is_number_integer()) {
        fail(ErrorKind::TypeMismatch, place,
             kindWithArticle(kind) + " must be a whole number, not " +
                 (value.is_number() ? std::string("a fraction") : typeWithArticle(value)));
    }
    // Signed and unsigned JSON integers alike; anything beyond 64 bits was read as a fraction.
    const bool fits = value.is_number_unsigned()
                          ? value.get<uint64_t>() <= uint64_t(std::numeric_limits<Int>::max())
                          : value.get<int64_t>() >= std::numeric_limits<Int>::min() &&
                                value.get<int64_t>() <= std::numeric_limits<Int>::max();
    // The unsigned case is tested as uint64_t because 18446744073709551615 read as int64_t would
    // become -1 and seem to fit. Once this test is passed, the conversion below loses nothing.
    if (!fits) {
        fail(ErrorKind::Overflow, place,
             value.dump() + " is outside the range of " + kindWithArticle(kind));
    }
    return static_cast<Int>(value.get<int64_t>());
}

// Whole numbers are accepted too, so 5 serves for a Double as well as 5.0. A number too large for
// a double does not get here: the parser rejects it.
double anyNumber(const json& value, Variant::Kind kind, const Place& place) {
    if (!value.is_number()) {
        fail(ErrorKind::TypeMismatch, place,
             kindWithArticle(kind) + " must be a number, not " + typeWithArticle(value));
    }
    return value.get<double>();
}

Variant variantOf(const json& value, Variant::Kind kind, const Place& place) {
    switch (kind) {
    case Variant::Kind::Empty:
        if (!value.is_null()) {
            fail(ErrorKind::TypeMismatch, place, std::string("an Empty must be null, not ") + typeWithArticle(value));
        }
        return Variant();
    case Variant::Kind::Integer: return Variant::integer(wholeNumber<int16_t>(value, kind, place));
    case Variant::Kind::Long: return Variant::longValue(wholeNumber<int32_t>(value, kind, place));
    case Variant::Kind::Single: {
        const double number = anyNumber(value, kind, place);
        // Converting a double beyond the range of float is undefined, so the range is tested
        // before the cast: 1e39 raises Overflow, while a value with too many digits is only
        // rounded.
        if (std::fabs(number) > std::numeric_limits<float>::max()) {
            fail(ErrorKind::Overflow, place, value.dump() + " is outside the range of a Single");
        }
        return Variant::single(static_cast<float>(number));
    }
    case Variant::Kind::Double: return Variant::doubleValue(anyNumber(value, kind, place));
    case Variant::Kind::Date: {
        const double number = anyNumber(value, kind, place);
        if (!isInDateRange(number)) fail(ErrorKind::Overflow, place, value.dump() + " is outside the range of a Date");
        return Variant::date(number);
    }
    case Variant::Kind::Boolean:
        if (!value.is_boolean()) {
            fail(ErrorKind::TypeMismatch, place, "a Boolean must be true or false, not " + typeWithArticle(value));
        }
        return Variant::boolean(value.get<bool>());
    case Variant::Kind::String:
        if (!value.is_string()) {
            fail(ErrorKind::TypeMismatch, place, std::string("a String must be a text, not ") + typeWithArticle(value));
        }
        return Variant::string(fromUtf8(value.get<std::string>()));
    }
    fail(ErrorKind::FileError, place, "unknown kind");
}

// Compares with the same names that documentOf writes, letter case included, so the two directions
// agree as long as both use variantKindName.
Variant::Kind kindNamed(const std::string& name, const Place& place) {
    constexpr Variant::Kind kinds[] = {Variant::Kind::Empty,  Variant::Kind::Integer, Variant::Kind::Long,
                                       Variant::Kind::Single, Variant::Kind::Double,  Variant::Kind::Boolean,
                                       Variant::Kind::Date,   Variant::Kind::String};
    for (Variant::Kind kind : kinds) {
        if (name == variantKindName(kind)) return kind;
    }
    fail(ErrorKind::FileError, place, inQuotes(name) + " is no kind of value");
}

void readProperties(const json& properties, MemoryPropertyBag& bag, std::string_view source,
                    std::u16string_view control) {
    for (const json& property : properties) {
        // Used until the key is known, and for an empty key; its own key is left empty so that
        // messages name only the control.
        const Place placeOfControl{source, control, {}};
        if (!property.is_object()) {
            fail(ErrorKind::FileError, placeOfControl, std::string("a property is ") + typeWithArticle(property));
        }
        const std::u16string key = textOf(property, "key", "a property of control " + inQuotes(control), source);
        const Place place{source, control, key};
        if (key.empty()) fail(ErrorKind::FileError, placeOfControl, "a property has an empty key");
        // The parser's check for duplicates does not find this: two properties with the same key
        // are separate objects in an array, and set() would silently let the later one win.
        if (bag.contains(key)) fail(ErrorKind::FileError, place, "the key is saved twice");
        const auto kindName = property.find("kind");
        if (kindName == property.end() || !kindName->is_string()) {
            fail(ErrorKind::FileError, place, "the value has no kind");
        }
        const Variant::Kind kind = kindNamed(kindName->get<std::string>(), place);
        const auto value = property.find("value");
        // A missing value is an error, but a null one is not: null is how an Empty is saved, and
        // variantOf decides whether the kind allows it.
        if (value == property.end()) fail(ErrorKind::FileError, place, "the key has no value");
        bag.set(key, variantOf(*value, kind, place));
    }
}

// The parser keeps only the last of two members of the same name, which would drop what the
// first held without a word: a member named twice in any object makes the document invalid.
struct DuplicateMember {
    // Not derived from std::exception, so fromJson can catch it apart from the parser's own
    // errors.
    std::string name;
};

json parseRefusingDuplicates(std::string_view document) {
    // The objects open at the moment, innermost last, each by a number of its own; the members
    // seen so far in each of them. Only the keys of open objects are kept.
    std::vector<std::uint64_t> open;
    // Numbers are not used again within a parse, so objects that follow each other, such as two
    // properties, do not share their keys.
    std::uint64_t nextObject = 0;
    std::set<std::pair<std::uint64_t, std::string>> members;
    const auto watch = [&](int, json::parse_event_t event, json& parsed) {
        switch (event) {
        case json::parse_event_t::object_start: open.push_back(nextObject++); break;
        case json::parse_event_t::key:
            // In {"a": {"a": 1}, "a": 2} the outer object is 0 and the inner 1. The pairs (0, a)
            // and (1, a) both go in, the inner one is dropped when its object ends, and the second
            // outer "a" meets (0, a) and throws.
            if (!members.emplace(open.back(), parsed.get_ref<const std::string&>()).second) {
                throw DuplicateMember{parsed.get<std::string>()};
            }
            break;
        case json::parse_event_t::object_end: {
            const std::uint64_t object = open.back();
            open.pop_back();
            // Pairs sort by object number first, so the keys of one object form a single run in
            // the set and can be erased as a range.
            members.erase(members.lower_bound({object, std::string()}), members.lower_bound({object + 1, std::string()}));
            break;
        }
        default: break;
        }
        // Returning false would make the parser discard the element; this callback only watches.
        return true;
    };
    return json::parse(document, watch);
}

// --- Files --------------------------------------------------------------------------------------

// Far more than a form of many controls with texts of the longest length takes.
constexpr std::size_t kMaxDocumentBytes = std::size_t{16} << 20;

[[noreturn]] void tooLarge(const std::filesystem::path& file) {
    raise(ErrorKind::FileError, file.string() + " is too large for a form document (more than " +
                                    std::to_string(kMaxDocumentBytes >> 20) + " MiB)");
}

[[noreturn]] void notARegularFile(const std::filesystem::path& file) {
    raise(ErrorKind::FileError, file.string() + " is not a regular file");
}

// A save writes "<name>.<8 hex digits>.tmp" beside its target and renames it over the target.
constexpr std::string_view kTemporaryEnding = ".tmp";
// Must agree with the %08x in temporaryNameFor, or the cleanup will no longer recognise the files
// that saves leave behind.
constexpr std::size_t kTemporaryDigits = 8;

// For form.json the result is a name such as form.json.0a1b2c3d.tmp. The name is only likely to be
// unused; on systems with file locks createTemporary tries again when it is taken.
std::string temporaryNameFor(const std::filesystem::path& file) {
    std::random_device entropy;
    char suffix[32];
    std::snprintf(suffix, sizeof suffix, ".%08x.tmp", unsigned(entropy()));
    return file.filename().string() + suffix;
}

// Decides what the cleanup may delete, so the whole name has to match: form.json.0a1b2c3d.tmp does
// for form.json, form.json.bak.tmp does not. The length is tested first, which keeps the later
// positions inside the name.
bool isTemporaryNameOf(const std::string& name, const std::filesystem::path& file) {
    const std::string prefix = file.filename().string() + ".";
    if (name.size() != prefix.size() + kTemporaryDigits + kTemporaryEnding.size()) return false;
    if (name.compare(0, prefix.size(), prefix) != 0) return false;
    if (name.compare(name.size() - kTemporaryEnding.size(), kTemporaryEnding.size(), kTemporaryEnding) != 0) {
        return false;
    }
    for (std::size_t i = prefix.size(); i < prefix.size() + kTemporaryDigits; ++i) {
        // The cast is needed because isxdigit is undefined for negative values, which a plain char
        // can hold for bytes beyond ASCII.
        if (!std::isxdigit(static_cast<unsigned char>(name[i]))) return false;
    }
    return true;
}

// A save through a symbolic link writes the file the link leads to, so the link stays a link.
std::filesystem::path followLinks(std::filesystem::path file) {
    // The limit ends a chain of links that leads back to itself.
    for (int hops = 0; hops < 40; ++hops) {
        std::error_code error;
        // symlink_status looks at the link itself, not at what it leads to. A name that does not
        // exist is returned as it is, so a new file can be saved, also through a link whose target
        // is still missing.
        if (!std::filesystem::is_symlink(std::filesystem::symlink_status(file, error)) || error) return file;
        const std::filesystem::path link = std::filesystem::read_symlink(file, error);
        if (error) raise(ErrorKind::FileError, "cannot write " + file.string() + ": " + error.message());
        // A relative link counts from the folder that holds it: /a/form.json leading to
        // ../b/form.json gives /a/../b/form.json.
        file = link.is_absolute() ? link : file.parent_path() / link;
    }
    raise(ErrorKind::FileError, "cannot write " + file.string() + ": too many levels of symbolic links");
}

#if defined(__unix__) || defined(__APPLE__)

// Owns one file descriptor and, with it, any flock lock taken through it, since closing releases
// the lock. It can be moved but not copied, so a descriptor has one owner; -1 stands for none.
class OpenFile {
public:
    explicit OpenFile(int fd) : fd_(fd) {}
    ~OpenFile() {
        if (fd_ >= 0) ::close(fd_);
    }
    OpenFile(OpenFile&& other) noexcept : fd_(std::exchange(other.fd_, -1)) {}
    OpenFile& operator=(OpenFile&&) = delete;
    int fd() const { return fd_; }
    // Closes now; false if the close itself failed.
    bool close() {
        // The descriptor is given up before it is closed, so the destructor cannot close the same
        // number again after the system has handed it to another file.
        const int fd = std::exchange(fd_, -1);
        return fd < 0 || ::close(fd) == 0;
    }

private:
    int fd_;
};

// An inode number is unique only within its device, so both are compared.
bool sameFile(const struct stat& a, const struct stat& b) { return a.st_dev == b.st_dev && a.st_ino == b.st_ino; }

// Whether the name still leads to the open file: someone may have removed or replaced it.
bool stillNamed(const std::filesystem::path& name, int fd) {
    // lstat does not follow links, so a symbolic link put in place of the file counts as a
    // different file.
    struct stat named {}, opened {};
    return ::lstat(name.c_str(), &named) == 0 && ::fstat(fd, &opened) == 0 && sameFile(named, opened);
}

std::string systemMessage(int error) { return std::error_code(error, std::generic_category()).message(); }

// Each save holds a lock on its temporary file until the rename; a temporary file that nobody
// holds was left by a save that died, and the next save of the same file removes it.
void removeAbandonedTemporaries(const std::filesystem::path& file) {
    // A bare file name has an empty parent path, which cannot be listed; the current folder is
    // meant.
    const std::filesystem::path folder = file.parent_path().empty() ? "." : file.parent_path();
    std::error_code error;
    std::filesystem::directory_iterator entries(folder, error);
    // Failing to list the folder does not stop the save, which can go on with old temporaries left
    // in place.
    if (error) return;
    for (const auto& entry : entries) {
        const std::filesystem::path name = entry.path();
        if (!isTemporaryNameOf(name.filename().string(), file)) continue;
        // Opening must neither follow a link nor wait on a FIFO that happens to have such a name.
        // Read access is enough to take the lock.
        OpenFile temporary(::open(name.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC));
        // A lock that cannot be had at once means a save is still at work on the file, so it is
        // left alone. A lock that is obtained lasts until the end of this turn of the loop.
        if (temporary.fd() < 0 || ::flock(temporary.fd(), LOCK_EX | LOCK_NB) != 0) continue;
        // Between the open and the lock, a save may have finished and renamed its file. The
        // descriptor then leads to the new target while the old name is gone or belongs to another
        // file, so the name is checked before it is removed.
        if (stillNamed(name, temporary.fd())) ::unlink(name.c_str());
    }
}

// A file that the user may not write, or whose every write permission is off, is not replaced:
// a rename would go round its permissions.
void refuseReadOnly(const std::filesystem::path& file) {
    struct stat status {};
    if (::stat(file.c_str(), &status) != 0) return;  // a new file
    // A privileged user passes access() even when no write bit is set, so the bits are tested as
    // well.
    const bool noWriteBits = (status.st_mode & (S_IWUSR | S_IWGRP | S_IWOTH)) == 0;
    if (::access(file.c_str(), W_OK) != 0 || noWriteBits) {
        raise(ErrorKind::FileError, "cannot write " + file.string() + ": " + systemMessage(EACCES));
    }
}

// A new temporary file beside `target`, locked for this save; a cleanup by another save can take
// the name away before the lock is held, and a new name is tried then.
OpenFile createTemporary(const std::filesystem::path& target, std::filesystem::path& temporary) {
    for (int attempt = 0;; ++attempt) {
        // The temporary must lie in the target's folder, because a rename cannot cross from one
        // file system to another.
        temporary = target.parent_path() / temporaryNameFor(target);
        OpenFile out(::open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666));
        if (out.fd() < 0) {
            // O_EXCL makes the open fail if the name exists, so no other save's file is taken
            // over. Up to 17 names are tried, attempts 0 to 16; other errors are raised at once.
            if (errno == EEXIST && attempt < 16) continue;
            raise(ErrorKind::FileError, "cannot create " + temporary.string() + ": " + systemMessage(errno));
        }
        // This waits if a cleanup holds the lock at the moment. That cleanup may remove the name
        // before letting go, which is what the check after it detects.
        if (::flock(out.fd(), LOCK_EX) != 0) {
            // Kept before unlink, which can change errno.
            const int error = errno;
            ::unlink(temporary.c_str());
            raise(ErrorKind::FileError, "cannot lock " + temporary.string() + ": " + systemMessage(error));
        }
        if (stillNamed(temporary, out.fd())) return out;
        if (attempt >= 16) raise(ErrorKind::FileError, "cannot create " + temporary.string());
    }
}

// A write may take only part of the data, so it goes on from where the last one stopped. An
// interrupted call is repeated, and a result of 0 counts as a failure so that the loop cannot run
// for ever.
bool writeAll(int fd, const std::string& contents) {
    std::size_t done = 0;
    while (done < contents.size()) {
        const ssize_t written = ::write(fd, contents.data() + done, contents.size() - done);
        if (written < 0 && errno == EINTR) continue;
        if (written <= 0) return false;
        done += std::size_t(written);
    }
    return true;
}

// The whole contents reach the disk before the rename makes them the file's.
void writeWholeFile(const std::filesystem::path& file, const std::string& contents) {
    // Links are followed first, so that the permission check, the cleanup and the temporary all
    // concern the real file. The permission check comes before anything is deleted or created.
    const std::filesystem::path target = followLinks(file);
    refuseReadOnly(target);
    removeAbandonedTemporaries(target);
    std::filesystem::path temporary;
    OpenFile out = createTemporary(target, temporary);
    // A file saved over keeps its permissions, and the contents are never readable by more than
    // that while they are written.
    struct stat previous {};
    if (::stat(target.c_str(), &previous) == 0 && S_ISREG(previous.st_mode)) {
        // The mask keeps the permission bits and drops the file type, which st_mode also holds. A
        // failure here does not stop the save.
        [[maybe_unused]] const int ignored = ::fchmod(out.fd(), previous.st_mode & 07777);
    }
    bool written = writeAll(out.fd(), contents) && ::fsync(out.fd()) == 0;
    int renameError = 0;
    // The rename replaces an existing target in one step, so another program opening the name
    // finds either the old contents or the complete new ones.
    if (written && std::rename(temporary.c_str(), target.c_str()) != 0) renameError = errno;
    // The old target is still in place on either failure, and only the temporary is removed. The
    // message names the path the caller gave, not the end of its links.
    if (!written || renameError) {
        ::unlink(temporary.c_str());
        raise(ErrorKind::FileError, "cannot write " + file.string() +
                                        (renameError ? ": " + systemMessage(renameError) : std::string()));
    }
    out.close();  // the lock goes with it, once the name is the target's
}

// Regular files only: a FIFO that nobody writes to, or a device, would block or never end. The
// check is made on the open file, so nothing can be swapped in between.
std::string readWholeFile(const std::filesystem::path& file) {
    // O_NONBLOCK lets the open of a FIFO without a writer return at once, so that the type check
    // below can refuse it.
    OpenFile in(::open(file.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC));
    if (in.fd() < 0) raise(ErrorKind::FileError, "cannot open " + file.string() + ": " + systemMessage(errno));
    struct stat status {};
    if (::fstat(in.fd(), &status) != 0) raise(ErrorKind::FileError, "cannot read " + file.string());
    if (!S_ISREG(status.st_mode)) notARegularFile(file);
    // Refuses an oversized file before any of it is read; the test inside the loop covers growth
    // after this point.
    if (std::uintmax_t(status.st_size) > kMaxDocumentBytes) tooLarge(file);
    std::string contents;
    char block[1 << 16];
    for (;;) {
        const ssize_t got = ::read(in.fd(), block, sizeof block);
        if (got < 0 && errno == EINTR) continue;
        if (got < 0) raise(ErrorKind::FileError, "cannot read " + file.string() + ": " + systemMessage(errno));
        if (got == 0) break;
        // A file that keeps growing while it is read is refused too.
        if (contents.size() + std::size_t(got) > kMaxDocumentBytes) tooLarge(file);
        contents.append(block, std::size_t(got));
    }
    return contents;
}

#else

// The variant for systems without the POSIX calls: it also writes beside the target and renames,
// but takes no lock and removes no temporaries left by earlier saves.
void writeWholeFile(const std::filesystem::path& file, const std::string& contents) {
    const std::filesystem::path target = followLinks(file);
    const std::filesystem::path temporary = target.parent_path() / temporaryNameFor(target);
    std::error_code statusError;
    const std::filesystem::file_status previous = std::filesystem::status(target, statusError);
    if (!statusError && std::filesystem::is_regular_file(previous) &&
        (previous.permissions() & std::filesystem::perms::owner_write) == std::filesystem::perms::none) {
        raise(ErrorKind::FileError, "cannot write " + file.string() + ": the file is read-only");
    }
    std::FILE* out = std::fopen(temporary.string().c_str(), "wb");
    if (!out) raise(ErrorKind::FileError, "cannot create " + temporary.string());
    bool written = std::fwrite(contents.data(), 1, contents.size(), out) == contents.size() &&
                   std::fflush(out) == 0;
    // fclose stands first so that the file is closed even when writing failed, and its own result
    // counts because buffered data may fail only then.
    written = std::fclose(out) == 0 && written;
    std::error_code renameError;
    if (written) std::filesystem::rename(temporary, target, renameError);
    if (!written || renameError) {
        std::error_code ignored;
        std::filesystem::remove(temporary, ignored);
        raise(ErrorKind::FileError, "cannot write " + file.string());
    }
}

std::string readWholeFile(const std::filesystem::path& file) {
    std::error_code statusError;
    const std::filesystem::file_status status = std::filesystem::status(file, statusError);
    if (statusError) raise(ErrorKind::FileError, "cannot open " + file.string());
    if (!std::filesystem::is_regular_file(status)) notARegularFile(file);
    std::ifstream in(file, std::ios::binary);
    if (!in) raise(ErrorKind::FileError, "cannot open " + file.string());
    std::string contents;
    char block[1 << 16];
    // The last block is usually short, and read() reports it as a failure although bytes arrived.
    // With 70000 bytes the first turn takes 65536, the second takes 4464 through gcount(), and the
    // third gets none and ends the loop.
    while (in.read(block, sizeof block) || in.gcount() > 0) {
        if (contents.size() + std::size_t(in.gcount()) > kMaxDocumentBytes) tooLarge(file);
        contents.append(block, std::size_t(in.gcount()));
    }
    // Reaching the end sets only the end and fail bits; the bad bit means that reading itself
    // failed.
    if (in.bad()) raise(ErrorKind::FileError, "cannot read " + file.string());
    return contents;
}

#endif

}  // namespace

MemoryPropertyBag& SavedForm::add(std::u16string name) {
    if (contains(name)) raise(ErrorKind::InvalidArgument, "the form already has a control " + inQuotes(name));
    // The size before push_back is the index the new control will get, 0 for the first. The map
    // takes its copy of the name here, before the next line moves it away.
    places_.emplace(name, controls_.size());
    controls_.push_back({std::move(name), {}});
    return controls_.back().bag;
}

MemoryPropertyBag& SavedForm::bag(std::u16string_view name) {
    const auto place = places_.find(name);
    if (place == places_.end()) raise(ErrorKind::MemberNotFound, "the form has no control " + inQuotes(name));
    return controls_[place->second].bag;
}

const MemoryPropertyBag& SavedForm::bag(std::u16string_view name) const {
    // Casting const away changes nothing, as the other overload only looks the control up; an
    // unknown name raises the same error.
    return const_cast<SavedForm&>(*this).bag(name);
}

bool SavedForm::contains(std::u16string_view name) const { return places_.find(name) != places_.end(); }

std::string SavedForm::toJson() const { return documentOf(*this, "the form"); }

SavedForm SavedForm::fromJson(std::string_view document, std::string_view source) {
    json root;
    try {
        root = parseRefusingDuplicates(document);
    } catch (const DuplicateMember& duplicate) {
        notAFormDocument(source, "member " + inQuotes(std::string_view(duplicate.name)) + " appears twice in one object");
    } catch (const json::exception& error) {
        notAFormDocument(source, error.what());
    }
    if (!root.is_object()) notAFormDocument(source, std::string("the document is ") + typeWithArticle(root));
    if (member(root, "document", json::value_t::string, "the document", source) != kDocumentName) {
        notAFormDocument(source, "it is not a " + inQuotes(std::string_view(kDocumentName)));
    }
    // Only a number is shown back: a structure could be nested too deeply to copy or print.
    const auto version = root.find("version");
    if (version == root.end()) notAFormDocument(source, "the document has no \"version\"");
    if (!version->is_number()) {
        notAFormDocument(source, "the document's \"version\" is " + typeWithArticle(*version));
    }
    // The version must be written as a whole number: 1 is accepted, 1.0 is not.
    if (!version->is_number_integer() || version->get<int64_t>() != kDocumentVersion) {
        notAFormDocument(source, "version " + version->dump() + " is not known");
    }

    // Everything goes into a form of its own, handed out only once the whole document has been read.
    SavedForm form;
    for (const json& control : member(root, "controls", json::value_t::array, "the document", source)) {
        if (!control.is_object()) notAFormDocument(source, std::string("a control is ") + typeWithArticle(control));
        std::u16string name = textOf(control, "name", "a control", source);
        // Checked here although add() refuses duplicates too, so that a bad document gives a file
        // error with its source, not the invalid argument meant for callers of add().
        if (form.contains(name)) notAFormDocument(source, "control " + inQuotes(name) + " is saved twice");
        const json& properties = member(control, "properties", json::value_t::array,
                                        "control " + inQuotes(name), source);
        // The name is copied, not moved, because the messages of readProperties still need it.
        MemoryPropertyBag& bag = form.add(name);
        readProperties(properties, bag, source, name);
    }
    return form;
}

void SavedForm::save(const std::filesystem::path& file) const {
    // The document is complete before writeWholeFile starts, so a value that cannot be saved
    // leaves the existing file as it was.
    writeWholeFile(file, documentOf(*this, file.string()));
}

SavedForm SavedForm::load(const std::filesystem::path& file) {
    return fromJson(readWholeFile(file), file.string());
}

}  // namespace tamlor
