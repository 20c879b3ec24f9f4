// A host's saved form in a file: the property bags of several controls, written and read back.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <functional>
#include <limits>
#include <memory>
#include <optional>
#include <random>
#include <sstream>
#include <thread>

#include <fcntl.h>
#include <signal.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include "tamlor/savedform/SavedForm.h"
#include "tamlor/value/Error.h"
#include "support/ControlFixture.h"

using namespace tamlor;
using namespace tamlor::testing;

namespace {

namespace fs = std::filesystem;

// A directory of its own for every test, removed afterwards; the process number keeps two runs of
// the suite at the same time (a release and a sanitized build, say) out of each other's way.
class InFolder {
public:
    // Takes the folder's name from the running test, so an object can only be made inside a test
    // body: outside one, current_test_info() returns null. A test such as
    // SavedForm/SavedValue.ComesBackWithItsKind/Empty gets one flat folder name.
    InFolder() {
        const auto* test = ::testing::UnitTest::GetInstance()->current_test_info();
        std::string name = std::string(test->test_suite_name()) + "." + test->name();
        // Parameterised tests carry slashes in both parts of their name. A slash left in would
        // make nested folders, of which the destructor would remove only the innermost.
        for (char& c : name) {
            if (c == '/') c = '.';
        }
        folder_ = fs::path(::testing::TempDir()) / ("tamlor-" + std::to_string(::getpid()) + "-" + name);
        // Process numbers are reused, so an earlier run that was killed may have left a folder of
        // this name, and its files would spoil the checks on entries(). These two calls throw on
        // failure, which fails the test before it does anything.
        fs::remove_all(folder_);
        fs::create_directories(folder_);
    }
    ~InFolder() {
        // The overload with an error code does not throw for a file system error; an exception
        // leaving a destructor would end the whole test program.
        std::error_code ignored;
        fs::remove_all(folder_, ignored);
    }
    // Only builds the path; whether anything exists there is up to the test.
    fs::path file(const std::string& name) const { return folder_ / name; }
    // Names what lies directly in the folder; a subfolder is listed but not entered. Tests compare
    // the whole list, so a forgotten temporary file shows up as an extra name.
    std::vector<std::string> entries() const {
        std::vector<std::string> names;
        for (const auto& entry : fs::directory_iterator(folder_)) names.push_back(entry.path().filename().string());
        // A directory is listed in no particular order, so the names are sorted to compare with a
        // fixed list.
        std::sort(names.begin(), names.end());
        return names;
    }

private:
    fs::path folder_;
};

// Writes the bytes as given, in binary mode so that line ends stay as they are, and replaces what
// the file held. The stream closes when the function returns, so a load that follows sees the
// contents in full.
void writeText(const fs::path& file, const std::string& contents) {
    std::ofstream out(file, std::ios::binary);
    out << contents;
}

// Returns the file's bytes unchanged, so that two saves can be compared byte for byte. A file that
// is missing or has no bytes gives an empty string.
std::string readText(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::ostringstream contents;
    contents << in.rdbuf();
    return contents.str();
}

struct Raised {
    std::optional<ErrorKind> kind;  // none when nothing was raised
    std::string message;
};

// Runs the action and turns the Error it raises into a value, so that a test can check kind and
// message separately. Exceptions of other types pass through to the test framework. When nothing
// is raised, the test is marked failed but goes on, and the missing kind then fails the caller's
// comparison too.
Raised raisedBy(const std::function<void()>& action) {
    try {
        action();
    } catch (const Error& error) {
        return {error.kind(), error.what()};
    }
    ADD_FAILURE() << "no error was raised";
    return {std::nullopt, ""};
}

// --- Values keep their kinds ------------------------------------------------------------------

struct ValueCase {
    const char* name;
    // Found by the test framework through the type; failure messages then show the row's name
    // instead of its raw bytes.
    friend void PrintTo(const ValueCase& row, std::ostream* out) { *out << row.name; }
    Variant value;
};

// Many rows sit at the limits of their kinds: -32768 and 32767 for a 16-bit Integer, the ends of
// int32_t for Long, 5e-324 as the smallest positive double, and 0.1f, which is not the same number
// as the double 0.1. The texts hold what JSON must escape (backslash, quote, CR, LF, tab), digits
// that must not turn into the number 70, and a character outside the basic plane, which takes two
// UTF-16 units.
const ValueCase kValueCases[] = {
    {"Empty", Variant()},
    {"IntegerZero", Variant::integer(0)},
    {"IntegerLowest", Variant::integer(-32768)},
    {"IntegerHighest", Variant::integer(32767)},
    {"LongLowest", Variant::longValue(std::numeric_limits<int32_t>::min())},
    {"LongHighest", Variant::longValue(std::numeric_limits<int32_t>::max())},
    {"SingleFraction", Variant::single(0.1f)},
    {"DoubleFraction", Variant::doubleValue(1234.5678901234567)},
    {"DoubleTiny", Variant::doubleValue(5e-324)},
    {"DateWithTime", Variant::date(37356.75)},
    {"DateBeforeTheEpoch", Variant::date(-1.25)},
    {"BooleanTrue", Variant::boolean(true)},
    {"BooleanFalse", Variant::boolean(false)},
    {"EmptyText", Variant::string(u"")},
    {"MoneyText", Variant::string(u"1,234.50")},
    {"Backslash", Variant::string(u"\\")},
    {"KoreanText", Variant::string(u"굴림체 가나다")},
    {"LineBreaksAndQuotes", Variant::string(u"one\r\n\"two\"\ttab")},
    {"NumberLookingText", Variant::string(u"0070")},
    {"TextBeyondTheBasicPlane", Variant::string(u"\U0001F600")},
};

class SavedValue : public ::testing::TestWithParam<ValueCase> {};

TEST_P(SavedValue, ComesBackWithItsKind) {
    const ValueCase& row = GetParam();
    InFolder folder;
    SavedForm form;
    // add() hands back the new control's bag, so the value goes straight into the form.
    form.add(u"ctlField").set(u"Value", row.value);
    form.save(folder.file("form.json"));

    const SavedForm loaded = SavedForm::load(folder.file("form.json"));
    // The default is a text that no row holds. If the key were lost, a number row would fail on
    // the kind and a String row on the value.
    const Variant back = loaded.bag(u"ctlField").ReadProperty(u"Value", Variant::string(u"missing"));
    // The kind is checked apart from the value, so an Integer 0 that came back as a Long 0 is
    // caught however == treats values of different kinds.
    EXPECT_EQ(back.kind(), row.value.kind()) << variantKindName(back.kind());
    EXPECT_TRUE(back == row.value) << u8(back.toString());
}

// The row names become part of the test names, so they must be unique within the table and hold no
// spaces or punctuation.
INSTANTIATE_TEST_SUITE_P(SavedForm, SavedValue, ::testing::ValuesIn(kValueCases), rowName<ValueCase>);

// --- Documents that are not whole ---------------------------------------------------------------

std::string documentWith(const std::string& property) {
    // Builds a form with one control, txtAmount, whose first property is a sound Text; the
    // argument is pasted behind it as raw JSON. A bad argument therefore sits behind a property
    // that is in order, and an argument with the key Text makes a duplicate. The closing text
    // ends, in this order, the property list, the control, the control list and the document.
    return R"({"document": "Tamlor form", "version": 1, "controls": [)"
           R"({"name": "txtAmount", "properties": [{"key": "Text", "kind": "String", "value": "1,234.50"}, )" +
           property + "]}]}";
}

struct BadDocumentCase {
    const char* name;
    friend void PrintTo(const BadDocumentCase& row, std::ostream* out) { *out << row.name; }
    std::string document;
    ErrorKind error;
    // Each entry is looked for as plain text; where an entry includes quotation marks, the message
    // must show them as well.
    std::vector<std::string> mentioned;  // what the message must name
};

// Damage to the document's structure is a FileError, a value that does not fit its kind a
// TypeMismatch, and a number outside its kind's range an Overflow. CutShort keeps 90 bytes, which
// end right after "properties": with three brackets still open. 70000 is beyond the 32767 of an
// Integer, and 4294967296 is 2 to the 32nd, which cut to 32 bits would pass as 0. -657435 is the
// day before 1 January 100, the first day such dates reach. VersionNestedDeeply is expected to
// fail because its version is an array.
const BadDocumentCase kBadDocumentCases[] = {
    {"EmptyFile", "", ErrorKind::FileError, {"not a valid form document"}},
    {"NotJson", "{ this is not json", ErrorKind::FileError, {"not a valid form document"}},
    {"CutShort", documentWith(R"({"key": "EditStyle", "kind": "Integer", "value": 3})").substr(0, 90),
     ErrorKind::FileError, {"not a valid form document"}},
    {"TrailingGarbage", documentWith(R"({"key": "EditStyle", "kind": "Integer", "value": 3})") + " x",
     ErrorKind::FileError, {"not a valid form document"}},
    {"ArrayAtTheTop", "[]", ErrorKind::FileError, {"not a valid form document", "array"}},
    {"OtherDocument", R"({"document": "Inventory", "version": 1, "controls": []})", ErrorKind::FileError,
     {"Tamlor form"}},
    {"NoDocumentName", R"({"version": 1, "controls": []})", ErrorKind::FileError, {"\"document\""}},
    {"UnknownVersion", R"({"document": "Tamlor form", "version": 2, "controls": []})", ErrorKind::FileError,
     {"version 2"}},
    {"ControlsNotAList", R"({"document": "Tamlor form", "version": 1, "controls": {}})", ErrorKind::FileError,
     {"\"controls\""}},
    {"ControlWithoutName", R"({"document": "Tamlor form", "version": 1, "controls": [{"properties": []}]})",
     ErrorKind::FileError, {"\"name\""}},
    {"ControlSavedTwice",
     R"({"document": "Tamlor form", "version": 1, "controls": [)"
     R"({"name": "txtA", "properties": []}, {"name": "txtA", "properties": []}]})",
     ErrorKind::FileError, {"\"txtA\"", "twice"}},
    {"KeySavedTwice", documentWith(R"({"key": "Text", "kind": "String", "value": "1"})"), ErrorKind::FileError,
     {"\"txtAmount\"", "\"Text\"", "twice"}},
    {"ValueWithoutKind", documentWith(R"({"key": "EditStyle", "value": 3})"), ErrorKind::FileError,
     {"\"txtAmount\"", "\"EditStyle\"", "no kind"}},
    {"UnknownKind", documentWith(R"({"key": "EditStyle", "kind": "Currency", "value": 3})"), ErrorKind::FileError,
     {"\"EditStyle\"", "\"Currency\""}},
    {"KeyWithoutValue", documentWith(R"({"key": "EditStyle", "kind": "Integer"})"), ErrorKind::FileError,
     {"\"EditStyle\"", "no value"}},
    {"IntegerAsText", documentWith(R"({"key": "EditStyle", "kind": "Integer", "value": "3"})"),
     ErrorKind::TypeMismatch, {"\"txtAmount\"", "\"EditStyle\"", "Integer"}},
    {"IntegerWithFraction", documentWith(R"({"key": "DecPlace", "kind": "Integer", "value": 2.5})"),
     ErrorKind::TypeMismatch, {"\"DecPlace\"", "whole number"}},
    {"IntegerOutOfRange", documentWith(R"({"key": "DecPlace", "kind": "Integer", "value": 70000})"),
     ErrorKind::Overflow, {"\"DecPlace\"", "70000"}},
    {"LongOutOfRange", documentWith(R"({"key": "SelStart", "kind": "Long", "value": 4294967296})"),
     ErrorKind::Overflow, {"\"SelStart\"", "Long"}},
    {"BooleanAsNumber", documentWith(R"({"key": "Enabled", "kind": "Boolean", "value": 0})"),
     ErrorKind::TypeMismatch, {"\"Enabled\"", "Boolean"}},
    {"StringAsNumber", documentWith(R"({"key": "Mask", "kind": "String", "value": 12})"), ErrorKind::TypeMismatch,
     {"\"Mask\"", "String"}},
    {"DoubleAsText", documentWith(R"({"key": "Amount", "kind": "Double", "value": "1.5"})"),
     ErrorKind::TypeMismatch, {"\"Amount\"", "Double"}},
    {"EmptyWithAValue", documentWith(R"({"key": "Tag", "kind": "Empty", "value": 1})"), ErrorKind::TypeMismatch,
     {"\"Tag\"", "Empty"}},
    {"PropertyNotAnObject", documentWith("3"), ErrorKind::FileError, {"\"txtAmount\""}},
    {"DateOutOfRange", documentWith(R"({"key": "Since", "kind": "Date", "value": 1e300})"), ErrorKind::Overflow,
     {"\"txtAmount\"", "\"Since\"", "Date"}},
    {"DateBeforeTheYear100", documentWith(R"({"key": "Due", "kind": "Date", "value": -657435})"),
     ErrorKind::Overflow, {"\"Due\"", "Date"}},
    // The parser would keep only the last of two members of one name: any such document is refused.
    {"DocumentMemberTwice",
     R"({"document": "Tamlor form", "version": 1, "controls": [{"name": "txtA", "properties": []}], "controls": []})",
     ErrorKind::FileError, {"\"controls\"", "twice"}},
    {"ControlMemberTwice",
     R"({"document": "Tamlor form", "version": 1, "controls": [{"name": "txtA", "name": "txtB", "properties": []}]})",
     ErrorKind::FileError, {"\"name\"", "twice"}},
    {"PropertyMemberTwice", documentWith(R"({"key": "EditStyle", "kind": "Integer", "value": 3, "value": 4})"),
     ErrorKind::FileError, {"\"value\"", "twice"}},
    // Nesting far deeper than a form document has is refused without exhausting the stack.
    {"VersionNestedDeeply",
     R"({"document": "Tamlor form", "version": )" + std::string(200000, '[') + std::string(200000, ']') +
         R"(, "controls": []})",
     ErrorKind::FileError, {"version", "array"}},
};

class BadDocument : public ::testing::TestWithParam<BadDocumentCase> {};

TEST_P(BadDocument, IsRefusedWithAClearError) {
    const BadDocumentCase& row = GetParam();
    InFolder folder;
    const fs::path file = folder.file("broken.json");
    writeText(file, row.document);

    // The result of the load is thrown away; what counts is the error, and raisedBy reports a load
    // that succeeds.
    const Raised raised = raisedBy([&] { SavedForm::load(file); });
    EXPECT_EQ(raised.kind, row.error) << raised.message;
    // Whatever the cause, the message must give the file's full path, so that its reader can tell
    // which file is broken.
    EXPECT_NE(raised.message.find(file.string()), std::string::npos) << raised.message;
    // A failed expectation lets the test go on, so one run reports every missing word and not just
    // the first.
    for (const std::string& word : row.mentioned) {
        EXPECT_NE(raised.message.find(word), std::string::npos) << "\"" << word << "\" not in: " << raised.message;
    }
}

INSTANTIATE_TEST_SUITE_P(SavedForm, BadDocument, ::testing::ValuesIn(kBadDocumentCases), rowName<BadDocumentCase>);

TEST(SavedFormFile, AFailedLoadLeavesTheFormInHandAsItWas) {
    InFolder folder;
    SavedForm form;
    form.add(u"txtName").set(u"Text", Variant::string(u"kept"));
    // The text "three" is refused because the kind says Integer, so this load fails on a value and
    // not on the JSON around it.
    writeText(folder.file("broken.json"),
              documentWith(R"({"key": "EditStyle", "kind": "Integer", "value": "three"})"));

    // load() returns a new form, and the assignment runs after it has returned. An error on the
    // way therefore leaves the form in hand untouched.
    EXPECT_THROW(form = SavedForm::load(folder.file("broken.json")), Error);
    // Stops here if the list changed, since bag() raises an error for a name that is not there.
    ASSERT_EQ(form.controls().size(), 1u);
    EXPECT_EQ(form.bag(u"txtName").ReadProperty(u"Text", {}).toString(), u"kept");
}

TEST(SavedFormFile, AMissingFileIsAFileError) {
    InFolder folder;
    const Raised raised = raisedBy([&] { SavedForm::load(folder.file("nowhere.json")); });
    EXPECT_EQ(raised.kind, ErrorKind::FileError);
    // FileError covers many causes, so the message has to name the file that was not found.
    EXPECT_NE(raised.message.find("nowhere.json"), std::string::npos) << raised.message;
}

// A saved form is a few kilobytes; a file far larger than any form is refused before it is read.
TEST(SavedFormFile, AFileFarLargerThanAnyFormIsAFileError) {
    InFolder folder;
    const fs::path file = folder.file("huge.json");
    // resize_file changes the size of an existing file, so an empty one is made first.
    writeText(file, "");
    // 64 shifted left by 20 bits is 67,108,864 bytes, or 64 MiB.
    fs::resize_file(file, std::uintmax_t{64} << 20);  // sparse: no disk is used
    const Raised raised = raisedBy([&] { SavedForm::load(file); });
    EXPECT_EQ(raised.kind, ErrorKind::FileError);
    // The file reads as zeros, which are no form document either; the words "too large" show that
    // the size was what refused it.
    EXPECT_NE(raised.message.find("too large"), std::string::npos) << raised.message;
}

// Only a regular file is read: an endless device would fill the memory, and a FIFO that
// nobody writes to would block the load for ever.
enum class NotRegular { EndlessDevice, FifoWithoutWriter, Folder };

struct NotRegularCase {
    const char* name;
    friend void PrintTo(const NotRegularCase& row, std::ostream* out) { *out << row.name; }
    // Says what to create instead of giving a path, since the path lies in a folder that exists
    // only while the test runs.
    NotRegular what;
};

const NotRegularCase kNotRegularCases[] = {
    {"EndlessDevice", NotRegular::EndlessDevice},
    {"FifoWithoutWriter", NotRegular::FifoWithoutWriter},
    {"Folder", NotRegular::Folder},
};

class NotARegularFile : public ::testing::TestWithParam<NotRegularCase> {};

TEST_P(NotARegularFile, IsAFileErrorAtOnce) {
    InFolder folder;
    fs::path file;
    switch (GetParam().what) {
    case NotRegular::EndlessDevice:
        // A skip returns from the test body, and the folder is still removed by its destructor.
        if (!fs::exists("/dev/zero")) GTEST_SKIP() << "no endless device here";
        // A device reports no useful size, so a limit on the file's size alone would not stop this
        // load.
        file = "/dev/zero";
        break;
    case NotRegular::FifoWithoutWriter:
        file = folder.file("form.json");
        // Opening a FIFO for reading normally waits for a writer, and none comes here: a load that
        // opened it that way would hang the test instead of failing it.
        ASSERT_EQ(::mkfifo(file.c_str(), 0600), 0);
        break;
    case NotRegular::Folder:
        file = folder.file("form.json");
        // A folder may carry the name of a form file; the load must go by what is there, not by
        // the name.
        fs::create_directory(file);
        break;
    }
    const Raised raised = raisedBy([&] { SavedForm::load(file); });
    EXPECT_EQ(raised.kind, ErrorKind::FileError);
    // A missing or oversized file is a FileError too, so the message has to show that the type of
    // file was the reason.
    EXPECT_NE(raised.message.find("not a regular file"), std::string::npos) << raised.message;
}

INSTANTIATE_TEST_SUITE_P(SavedForm, NotARegularFile, ::testing::ValuesIn(kNotRegularCases), rowName<NotRegularCase>);

TEST(SavedFormFile, ANonUtf8FileIsAFileError) {
    InFolder folder;
    // The byte E9 is an accented e in Latin-1. In UTF-8 it opens a sequence of three bytes, and
    // the quotation mark behind it cannot continue one, so the file is not valid UTF-8. The
    // property is not a raw literal because the escape must become a single byte.
    writeText(folder.file("latin1.json"), documentWith("{\"key\": \"Mask\", \"kind\": \"String\", \"value\": \"\xE9\"}"));
    EXPECT_EQ(raisedBy([&] { SavedForm::load(folder.file("latin1.json")); }).kind, ErrorKind::FileError);
}

TEST(SavedFormFile, ASaveReplacesTheFileAndLeavesNothingElseBehind) {
    InFolder folder;
    SavedForm first;
    first.add(u"txtA").set(u"Text", Variant::string(u"first"));
    first.save(folder.file("form.json"));
    SavedForm second;
    second.add(u"txtB").set(u"Text", Variant::string(u"second"));
    // Saves a form with a different control over the first. A save that merged or appended would
    // leave txtA in the file.
    second.save(folder.file("form.json"));

    // The list must hold the form alone: no temporary or backup file may stay.
    EXPECT_EQ(folder.entries(), std::vector<std::string>{"form.json"});
    const SavedForm loaded = SavedForm::load(folder.file("form.json"));
    EXPECT_FALSE(loaded.contains(u"txtA"));
    EXPECT_EQ(loaded.bag(u"txtB").ReadProperty(u"Text", {}).toString(), u"second");
}

TEST(SavedFormFile, AFailedSaveKeepsThePreviousFile) {
    InFolder folder;
    SavedForm good;
    good.add(u"txtA").set(u"Text", Variant::string(u"good"));
    good.save(folder.file("form.json"));
    // Keeps the exact bytes instead of the loaded values, so that even a rewrite of the same form
    // in another layout would be noticed.
    const std::string before = readText(folder.file("form.json"));

    SavedForm bad;
    // JSON has no way to write an infinity, so the save has to fail on this property and name it.
    bad.add(u"txtA").set(u"Amount", Variant::doubleValue(std::numeric_limits<double>::infinity()));
    const Raised raised = raisedBy([&] { bad.save(folder.file("form.json")); });
    EXPECT_EQ(raised.kind, ErrorKind::FileError);
    EXPECT_NE(raised.message.find("\"Amount\""), std::string::npos) << raised.message;

    EXPECT_EQ(readText(folder.file("form.json")), before);
    // The failed save must also take away whatever it had begun to write.
    EXPECT_EQ(folder.entries(), std::vector<std::string>{"form.json"});
}

// A form saved over a private file stays private: the new file takes the old one's permissions.
TEST(SavedFormFile, ASaveOverAFileKeepsItsPermissions) {
    InFolder folder;
    const fs::path file = folder.file("form.json");
    SavedForm form;
    form.add(u"txtName").set(u"Text", Variant::string(u"홍길동"));
    // The first save creates the file with the usual permissions; they are narrowed to 0600 by
    // hand before the second save.
    form.save(file);
    fs::permissions(file, fs::perms::owner_read | fs::perms::owner_write);
    // Replacing a file puts a new one in its place, with permissions of its own. Unless the old
    // ones are carried over, a private form could become readable to others here.
    form.save(file);
    // The mask keeps the nine read, write and execute bits and drops the special ones.
    EXPECT_EQ(fs::status(file).permissions() & fs::perms::all, fs::perms::owner_read | fs::perms::owner_write);
}

// A read-only file is not replaced behind its permissions, even by a user the system would let
// replace it: the save fails as a save into a read-only folder does.
TEST(SavedFormFile, ASaveOverAReadOnlyFileIsRefused) {
    InFolder folder;
    const fs::path file = folder.file("form.json");
    SavedForm old;
    old.add(u"txtA").set(u"Text", Variant::string(u"old"));
    old.save(file);
    const std::string before = readText(file);
    // Mode 0440, with no write bit for anybody. Renaming another file over this one depends on the
    // folder's permissions, not the file's, so the system alone would allow the replacement and
    // the save has to check the file itself.
    fs::permissions(file, fs::perms::owner_read | fs::perms::group_read);

    SavedForm changed;
    changed.add(u"txtA").set(u"Text", Variant::string(u"new"));
    const Raised raised = raisedBy([&] { changed.save(file); });
    EXPECT_EQ(raised.kind, ErrorKind::FileError);
    EXPECT_NE(raised.message.find("form.json"), std::string::npos) << raised.message;
    EXPECT_EQ(readText(file), before);
    // 0440 is not what a new file usually gets, so together with the equal bytes it shows that the
    // old file is still in place.
    EXPECT_EQ(fs::status(file).permissions() & fs::perms::all, fs::perms::owner_read | fs::perms::group_read);
    EXPECT_EQ(folder.entries(), std::vector<std::string>{"form.json"});
}

// Saving through a symbolic link (or a chain of them) writes the file it leads to, replaced
// atomically beside it; the links stay links.
TEST(SavedFormFile, ASaveThroughASymbolicLinkWritesTheFileItLeadsTo) {
    InFolder folder;
    fs::create_directory(folder.file("real"));
    const fs::path target = folder.file("real") / "form.json";
    SavedForm old;
    old.add(u"txtA").set(u"Text", Variant::string(u"old"));
    old.save(target);
    // A relative target is resolved from the folder the link stands in, not from the current
    // directory. second.json then leads to link.json and that to real/form.json, so the save has
    // two links to follow.
    fs::create_symlink("real/form.json", folder.file("link.json"));
    fs::create_symlink(folder.file("link.json"), folder.file("second.json"));

    SavedForm changed;
    changed.add(u"txtA").set(u"Text", Variant::string(u"new"));
    changed.save(folder.file("second.json"));

    // is_symlink looks at the link itself. A save that renamed its new file onto the path it was
    // given would have turned second.json into a plain file.
    EXPECT_TRUE(fs::is_symlink(folder.file("link.json")));
    EXPECT_TRUE(fs::is_symlink(folder.file("second.json")));
    EXPECT_EQ(fs::read_symlink(folder.file("link.json")), "real/form.json");
    EXPECT_EQ(SavedForm::load(target).bag(u"txtA").ReadProperty(u"Text", {}).toString(), u"new");
    // Nothing may be left beside the links: the temporary file belongs in the target's folder,
    // where the rename stays within one file system.
    EXPECT_EQ(folder.entries(), (std::vector<std::string>{"link.json", "real", "second.json"}));
    // The first entry is form.json and the count below is 1, so real holds the form alone.
    EXPECT_EQ(fs::directory_iterator(folder.file("real"))->path().filename(), "form.json");
    EXPECT_EQ(std::distance(fs::directory_iterator(folder.file("real")), fs::directory_iterator()), 1);
}

// A save that died left its temporary file; the next save of the same file removes it, but not
// the temporary file of a save still running (which holds it locked), nor anything else.
TEST(SavedFormFile, TheNextSaveRemovesATemporaryFileThatADeadSaveLeft) {
    InFolder folder;
    // Four names around one save of form.json. The first looks like one of its temporary files and
    // nobody holds it, so it goes. The second looks the same but is locked below, the third
    // belongs to other.json, and "notes" is not eight hexadecimal digits; these three stay.
    writeText(folder.file("form.json.0badf00d.tmp"), "{ half a form");
    writeText(folder.file("form.json.1234abcd.tmp"), "{ being written");
    writeText(folder.file("other.json.0badf00d.tmp"), "another file's");
    writeText(folder.file("form.json.notes.tmp"), "not a save's");
    // flock needs just an open file, so read access is enough. The lock belongs to this opening of
    // the file, and another opening meets it even in the same process, which lets the test play
    // the running save itself.
    const int running = ::open(folder.file("form.json.1234abcd.tmp").c_str(), O_RDONLY);
    ASSERT_GE(running, 0);
    // Taken before the save and held until the close after it; released earlier, the file would
    // look like the one a dead save left.
    ASSERT_EQ(::flock(running, LOCK_EX), 0);

    SavedForm form;
    form.add(u"txtA");
    form.save(folder.file("form.json"));
    ::close(running);
    // The lock is gone by now, but no further save runs, so the file that was locked is still
    // listed.
    EXPECT_EQ(folder.entries(), (std::vector<std::string>{"form.json", "form.json.1234abcd.tmp",
                                                          "form.json.notes.tmp", "other.json.0badf00d.tmp"}));
}

// A save killed at any point leaves the file byte for byte as it was or as the save would
// leave it, never a part of either; whatever temporary file the killed saves left is gone once a
// later save has run. TAMLOR_SAVE_KILL_ROUNDS sets the number of rounds (a few seconds' worth by
// default).
TEST(SavedFormFile, ASaveKilledAtAnyPointLeavesTheOldOrTheNewForm) {
    InFolder folder;
    const fs::path file = folder.file("form.json");
    // 120 controls of 4000 characters, 480,000 in all, make a save long enough to be struck in the
    // middle. The two fills differ in every character, so a mixture of the two texts cannot equal
    // either form.
    const auto largeForm = [](char16_t fill) {
        SavedForm form;
        for (int i = 0; i < 120; ++i) {
            form.add(u"txt" + u16(std::to_string(i))).set(u"Text", Variant::string(std::u16string(4000, fill)));
        }
        return form;
    };
    const SavedForm forms[] = {largeForm(u'가'), largeForm(u'a')};
    std::string contents[2];
    double slowestSave = 0;
    // Saves both forms undisturbed, to learn the exact bytes of each and the longer of the two
    // times in microseconds. The order matters: the second form is on disk afterwards, which
    // current = 1 relies on.
    for (int i = 0; i < 2; ++i) {
        const auto started = std::chrono::steady_clock::now();
        forms[i].save(file);
        slowestSave = std::max(slowestSave, std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - started).count());
        // Read after the time is taken, so the reading does not count.
        contents[i] = readText(file);
    }
    const char* asked = std::getenv("TAMLOR_SAVE_KILL_ROUNDS");
    // Without the variable there are 40 rounds. A value that is not a number gives 0 rounds, and
    // the check on interrupted then fails instead of letting an empty run pass.
    const int rounds = asked ? std::atoi(asked) : 40;
    // The seed is fixed, so the fractions drawn repeat from run to run; where a kill lands still
    // depends on the speed of the machine.
    std::mt19937 random(20020410);
    int current = 1;  // the file holds the second form
    int interrupted = 0;
    for (int round = 0; round < rounds; ++round) {
        // Swaps 0 and 1: the child saves the form that is not in the file, so the old and the new
        // contents can be told apart.
        const int next = 1 - current;
        // A process of its own can be killed without taking the test down. It starts with a copy
        // of the forms already built, so its time goes into the save.
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        // The child leaves through _exit on both paths. A normal return would run the destructor
        // of folder, deleting the files the parent is checking, and would carry on with the
        // remaining tests in the child.
        if (child == 0) {
            try {
                forms[next].save(file);
            } catch (...) {
                ::_exit(1);
            }
            ::_exit(0);
        }
        // Anywhere from before the save starts to after it would have ended.
        const auto delay = std::uniform_real_distribution<double>(0, slowestSave * 1.2)(random);
        std::this_thread::sleep_for(std::chrono::duration<double, std::micro>(delay));
        ::kill(child, SIGKILL);
        // The kill may take effect some time after the call. Once waitpid has returned, the child
        // is gone and can no longer touch the file, so this must come before the file is read. A
        // child that had already finished keeps its process number until now, so the signal cannot
        // hit a stranger.
        int status = 0;
        ASSERT_EQ(::waitpid(child, &status, 0), child);
        // The save had ended before the signal came. It must then have ended well, since status 1
        // means that it threw.
        if (WIFEXITED(status)) {
            ASSERT_EQ(WEXITSTATUS(status), 0) << "the save failed in round " << round;
        }
        // A child that finished first is not counted.
        interrupted += WIFSIGNALED(status);

        const std::string now = readText(file);
        // Either content is right after a kill, since the signal may come just after the new file
        // took its place. current follows what is really there, and the next round starts from it.
        if (now == contents[next]) {
            current = next;
        } else {
            // The size is compared first, so a file cut short is reported with two numbers. The
            // contents go through ASSERT_TRUE, which does not print them; ASSERT_EQ would write
            // out both huge texts on a failure.
            ASSERT_EQ(now.size(), contents[current].size()) << "round " << round << ": neither form";
            ASSERT_TRUE(now == contents[current]) << "round " << round << ": neither form";
        }
    }
    // Guards against a run that proves nothing because every child had finished before its signal.
    EXPECT_GT(interrupted, 0) << "no save was killed while it ran";
    // This save runs undisturbed, so it also clears away what the killed ones left; the list of
    // entries below depends on that.
    forms[0].save(file);
    EXPECT_EQ(readText(file), contents[0]);
    EXPECT_EQ(folder.entries(), std::vector<std::string>{"form.json"});
}

// What could not be loaded back is not saved.
TEST(SavedFormFile, ADateOutsideTheYearsOfDatesIsNotSaved) {
    InFolder folder;
    SavedForm form;
    // Loading the same value is an Overflow (the DateOutOfRange row). Saving it is a FileError,
    // and the message names the key.
    form.add(u"txtA").set(u"Due", Variant::date(1e300));
    const Raised raised = raisedBy([&] { form.save(folder.file("form.json")); });
    EXPECT_EQ(raised.kind, ErrorKind::FileError);
    EXPECT_NE(raised.message.find("\"Due\""), std::string::npos) << raised.message;
    // The date must be refused without a trace: neither form.json nor a temporary file may be
    // there.
    EXPECT_TRUE(folder.entries().empty());
}

TEST(SavedFormFile, SavingIntoAMissingFolderIsAFileError) {
    InFolder folder;
    SavedForm form;
    form.add(u"txtA");
    EXPECT_EQ(raisedBy([&] { form.save(folder.file("no-such-folder") / "form.json"); }).kind, ErrorKind::FileError);
    // The save must not make the missing folder itself, which would be listed here.
    EXPECT_TRUE(folder.entries().empty());
}

TEST(SavedFormFile, ControlsKeepTheirOrderAndNames) {
    InFolder folder;
    SavedForm form;
    // The names are not in alphabetical order, so a form that sorted them would fail.
    for (const char16_t* name : {u"txtZeta", u"txtAlpha", u"날짜", u"txtMiddle"}) form.add(name);
    form.save(folder.file("form.json"));

    const SavedForm loaded = SavedForm::load(folder.file("form.json"));
    std::vector<std::u16string> names;
    for (const auto& control : loaded.controls()) names.push_back(control.name);
    EXPECT_EQ(names, (std::vector<std::u16string>{u"txtZeta", u"txtAlpha", u"날짜", u"txtMiddle"}));
}

// The names are looked up in an index: a form of very many controls (as a large document that is
// loaded may hold) is built in about linear time, not in a time that grows with the square.
TEST(SavedFormFile, AFormOfVeryManyControlsIsBuiltQuickly) {
    constexpr int kControls = 100000;
    // The time covers the lookups below as well as the build.
    const auto start = std::chrono::steady_clock::now();
    SavedForm form;
    for (int i = 0; i < kControls; ++i) form.add(u"txt" + u16(std::to_string(i)));
    // The names run from txt0 to txt99999, so the first lookup finds the last control and the
    // second is one past the end.
    EXPECT_TRUE(form.contains(u"txt99999"));
    EXPECT_FALSE(form.contains(u"txt100000"));
    // The same control is reached by name and then by position. What is written one way is read
    // the other, so index and list have to agree.
    form.bag(u"txt54321").set(u"Text", Variant::string(u"found"));
    EXPECT_EQ(form.controls()[54321].bag.ReadProperty(u"Text", {}).toString(), u"found");
    // A square-time build takes minutes here; the index takes well under a second.
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(10));
}

TEST(SavedFormFile, ANameIsTakenOnce) {
    SavedForm form;
    form.add(u"txtA");
    // add() refuses a second control of the same name, and bag() raises an error for an unknown
    // name instead of creating it, so a misspelt name is noticed.
    EXPECT_EQ(raisedBy([&] { form.add(u"txtA"); }).kind, ErrorKind::InvalidArgument);
    EXPECT_EQ(raisedBy([&] { form.bag(u"txtB"); }).kind, ErrorKind::MemberNotFound);
}

// --- A whole form of controls -----------------------------------------------------------------

struct FieldCase {
    const char* name;
    friend void PrintTo(const FieldCase& row, std::ostream* out) { *out << row.name; }
    std::function<void(Form&)> setUp;
};

// In the texts | is the caret, brackets enclose the selection and ␣ is a space. Together the rows
// set the properties that everythingOf prints: EditStyle, MaxLength, Mask, Money, DecPlace,
// Separator, Align and Enabled. A property lost on the way to the file or back should therefore
// show in some row. txtCode is disabled last, after its text and selection are in place.
const FieldCase kFields[] = {
    {"txtName",
     [](Form& form) {
         form.control.setEditStyle(esSingleLineText);
         form.control.setMaxLength(20);
         form.show("홍길동␣|");
     }},
    {"txtRemarks",
     [](Form& form) {
         form.control.setEditStyle(esMultiLineText);
         form.show("first line\r\n␣second [line]␣");
     }},
    {"txtPhone",
     [](Form& form) {
         form.control.setEditStyle(esNumeric);
         form.control.setMask(u"###-####-####");
         form.show("010-12|34-␣␣␣␣");
     }},
    {"txtAmount",
     [](Form& form) {
         form.control.setEditStyle(esMoney);
         form.control.setDecPlace(2);
         form.control.setMoney(u"$");
         form.show("-1,234,567.50|");
     }},
    {"txtDue",
     [](Form& form) {
         // A fixed day keeps the row independent of the day on which the test runs.
         form.host.setToday(2002, 4, 10);
         form.control.setEditStyle(esDate);
         form.control.setSeparator(u".");
         form.show("2002.0|4.10");
     }},
    {"txtBlankDate",
     [](Form& form) {
         form.control.setEditStyle(esDate);
         form.show("␣␣␣␣/␣␣/␣␣|");
     }},
    {"txtCode",
     [](Form& form) {
         form.control.setEditStyle(esNumeric);
         form.control.setMask(u"##");
         form.control.setAlign(eaRight);
         form.show("[7␣]");
         form.control.setEnabled(false);
     }},
};

// Everything a host reads back or a user sees of one control.
std::string everythingOf(Form& form) {
    // Gathers the state into one line, so that two controls can be compared with a single check
    // whose failure shows both in full.
    std::ostringstream out;
    out << "text \"" << shown(form.box().Text()) << "\" selection " << form.box().SelStart() << "+"
        << form.box().SelLength() << " style " << form.control.EditStyle() << " separator \""
        << u8(form.control.Separator()) << "\" money \"" << u8(form.control.Money()) << "\" mask \""
        << u8(form.control.Mask()) << "\" max length " << form.control.MaxLength() << " decimals "
        << form.control.DecPlace() << " enabled " << form.control.Enabled();
    // Alignment is read twice, from the control's property and from its box: a load that restored
    // Align but did not pass it on to the box would differ here.
    out << " align " << form.control.Align() << " box alignment " << form.box().Alignment();
    return out.str();
}

TEST(WholeForm, SurvivesASaveToAFileAndALoad) {
    InFolder folder;
    // Held by pointer, so that a growing vector moves pointers and the forms stay where they were
    // built.
    std::vector<std::unique_ptr<Form>> originals;
    SavedForm saved;
    for (const FieldCase& field : kFields) {
        originals.push_back(std::make_unique<Form>());
        field.setUp(*originals.back());
        // The bag that add() returns is used at once, so nothing relies on the reference outliving
        // the next add().
        originals.back()->control.WriteProperties(saved.add(u16(field.name)));
    }
    saved.save(folder.file("order-entry.json"));

    const SavedForm loaded = SavedForm::load(folder.file("order-entry.json"));
    // Fatal, since the loop below uses one index for both lists.
    ASSERT_EQ(loaded.controls().size(), std::size(kFields));
    for (size_t i = 0; i < std::size(kFields); ++i) {
        SCOPED_TRACE(kFields[i].name);
        ASSERT_EQ(loaded.controls()[i].name, u16(kFields[i].name));
        Form restored;
        // A copy, because loaded is const here. ABudgetComesBackFromTheFile passes the loaded bag
        // itself, from a form that is not const.
        MemoryPropertyBag bag = loaded.controls()[i].bag;
        restored.control.ReadProperties(bag);

        // SelText puts the saved selection back and leaves the caret behind it.
        Form& original = *originals[i];
        // Brings the original to the state the load leaves. In txtRemarks the selection starts at
        // 20 (10 characters, CR and LF, a space, then "second ") and is 4 long, so the caret goes
        // to 24; setting SelStart also empties the selection.
        const int32_t caret = original.box().SelStart() + original.box().SelLength();
        original.box().setSelStart(caret);
        EXPECT_EQ(everythingOf(restored), everythingOf(original));
    }
}

TEST(WholeForm, AValueEqualToItsDefaultIsLeftOutOfTheFile) {
    InFolder folder;
    Form form;
    form.control.setEditStyle(esMoney);
    form.show("0|");
    SavedForm saved;
    form.control.WriteProperties(saved.add(u"txtAmount"));
    saved.save(folder.file("form.json"));

    const std::string document = readText(folder.file("form.json"));
    // EditStyle differs from its default, so it has to be there. This also shows that a key is
    // written in the quoted form for which the next three searches look.
    EXPECT_NE(document.find("\"EditStyle\""), std::string::npos);
    EXPECT_EQ(document.find("\"Money\""), std::string::npos) << document;
    EXPECT_EQ(document.find("\"Enabled\""), std::string::npos) << document;
    EXPECT_EQ(document.find("\"SelText\""), std::string::npos) << document;
}

// A form saved before the controls had a byte budget: every control loads from it and saves
// the very same document again.
TEST(WholeForm, AFormSavedBeforeTheByteBudgetSavesTheSameAgain) {
    // In both controls SelStart equals the length of Text, 4 and 13, so the caret stands at the
    // end. MaxBytes is not among the keys, and txtName has no EditStyle either; the control must
    // take its defaults for them.
    const std::string before = R"({ "document": "Tamlor form", "version": 1, "controls": [
        { "name": "txtName", "properties": [
            { "key": "MaxLength", "kind": "Integer", "value": 20 },
            { "key": "Money", "kind": "String", "value": "" },
            { "key": "SelStart", "kind": "Long", "value": 4 },
            { "key": "Separator", "kind": "String", "value": "" },
            { "key": "Text", "kind": "String", "value": "홍길동 " } ] },
        { "name": "txtAmount", "properties": [
            { "key": "Align", "kind": "Integer", "value": 1 },
            { "key": "DecPlace", "kind": "Integer", "value": 2 },
            { "key": "EditStyle", "kind": "Integer", "value": 3 },
            { "key": "Money", "kind": "String", "value": "$" },
            { "key": "SelStart", "kind": "Long", "value": 13 },
            { "key": "Separator", "kind": "String", "value": "" },
            { "key": "Text", "kind": "String", "value": "-1,234,567.50" } ] } ] })";
    const SavedForm loaded = SavedForm::fromJson(before);
    SavedForm again;
    for (const SavedForm::Control& control : loaded.controls()) {
        Form form;
        MemoryPropertyBag bag = control.bag;
        form.control.ReadProperties(bag);
        // A missing key must read as 0 and not as an error.
        EXPECT_EQ(form.control.MaxBytes(), 0);
        form.control.WriteProperties(again.add(control.name));
    }
    // Both sides are written by toJson(), so the spacing of the text above plays no part; keys,
    // kinds, values and their order do.
    EXPECT_EQ(again.toJson(), loaded.toJson());
    // A budget of 0 is left out, so the document does not gain a key it never had.
    EXPECT_EQ(again.toJson().find("MaxBytes"), std::string::npos);
}

TEST(WholeForm, ABudgetComesBackFromTheFile) {
    InFolder folder;
    Form original;
    original.control.setMaxBytes(40);
    original.show("홍길동|");
    SavedForm saved;
    original.control.WriteProperties(saved.add(u"txtCustomer"));
    saved.save(folder.file("form.json"));

    SavedForm loaded = SavedForm::load(folder.file("form.json"));
    Form restored;
    restored.control.ReadProperties(loaded.bag(u"txtCustomer"));
    // everythingOf does not print MaxBytes, so it needs a check of its own.
    EXPECT_EQ(restored.control.MaxBytes(), 40);
    // Nothing is selected in the original, so its caret needs no moving before the comparison,
    // unlike in SurvivesASaveToAFileAndALoad.
    EXPECT_EQ(everythingOf(restored), everythingOf(original));
}

}  // namespace
