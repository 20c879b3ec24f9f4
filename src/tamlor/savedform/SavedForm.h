// A host's saved form: the property bags of its controls, kept in a JSON file.
//
// The document names each control and, for each of its saved values, the key, the value's kind
// and the value itself, so that an Integer, a Long, a Boolean or a String comes back as the kind
// it was saved as:
//
//     { "document": "Tamlor form", "version": 1,
//       "controls": [ { "name": "txtAmount",
//                       "properties": [ { "key": "EditStyle", "kind": "Integer", "value": 3 },
//                                       { "key": "Text", "kind": "String", "value": "1,234.50" } ] } ] }
//
// The bags hold only what the controls wrote: a value equal to its default is usually left out,
// and reading it back yields the default again.
#pragma once

#include <deque>
#include <filesystem>
#include <functional>
#include <map>
#include <string>
#include <string_view>

#include "tamlor/savedform/MemoryPropertyBag.h"
#include "tamlor/value/Export.h"

namespace tamlor {

class TAMLOR_SAVEDFORM_API SavedForm {
public:
    struct Control {
        std::u16string name;
        MemoryPropertyBag bag;
    };

    // Adds a control after the others and returns its empty bag; the reference stays valid while
    // the form lives. A name the form already holds is refused with the invalid-argument error.
    MemoryPropertyBag& add(std::u16string name);
    // The bag saved for a control; the member-not-found error when the form has no such control.
    MemoryPropertyBag& bag(std::u16string_view name);
    const MemoryPropertyBag& bag(std::u16string_view name) const;
    bool contains(std::u16string_view name) const;
    // In the order the controls were added or saved.
    const std::deque<Control>& controls() const { return controls_; }

    // The JSON document. Text goes out as UTF-8; a lone surrogate, which UTF-8 cannot carry,
    // becomes U+FFFD. A Single or Double that is not finite, and a Date outside the years 100 to
    // 9999, cannot be written: the file-error error, naming the control and the key.
    std::string toJson() const;
    // Reads a whole document or fails, naming `source` and, for a bad value, the control and the
    // key: the file-error error for a text that is no valid form document (a member named twice in
    // one object included), the type-mismatch error for a value that does not match its kind, the
    // overflow error for a number outside its kind.
    static SavedForm fromJson(std::string_view document, std::string_view source = "form document");

    // Writes to a temporary file beside `file` and renames it over `file` only once everything is
    // written, so a failed or killed save leaves the previous file as it was; a file saved over
    // keeps its permissions. Through a symbolic link, the file the link leads to is written (beside
    // it) and the link stays. A read-only file is not replaced. A temporary file that a killed save
    // left is removed by the next save of the same file. Failures: the file-error error.
    void save(const std::filesystem::path& file) const;
    // Reads `file` as fromJson does; a file that cannot be read, that is no regular file (a FIFO,
    // a device, a folder), or that is larger than any form document (16 MiB), gives the file-error
    // error.
    static SavedForm load(const std::filesystem::path& file);

private:
    std::deque<Control> controls_;
    // Each control's place in controls_, by name: a form of many controls loads in linear time.
    std::map<std::u16string, size_t, std::less<>> places_;
};

}  // namespace tamlor
