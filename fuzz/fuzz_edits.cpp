// The edits fuzzer: the user's edits on one control of the headless runtime, in any style and
// with any settings (a mask, decimals, a separator, a byte budget, the code page), mixed with the
// writes of code: typed keys, pastes of any text (long ones too), cut, copy, select-all, undo and
// redo by key and menu, caret and selection writes, Text and SelText writes, settings, focus and
// mouse. After every step:
//   - the caret and the selection lie within the text and outside every CR LF;
//   - a user's edit never takes the text past 32,767 characters, nor past the byte budget;
//   - the locked styles keep their display form under the user's edits: a date its layout, a
//     numeric text its mask's shape, an amount the form FormatMoney gives it;
//   - undo, then redo, gives back the text that was there;
//   - after a write by code (a text, a setting, the byte budget) and before the user's next edit,
//     undo and redo change nothing;
//   - a money paste (of up to 64 characters) leaves the text and caret that typing its characters
//     into a second control from the same text leaves, whatever the host wrote there (line breaks
//     written through SelText too);
//   - a read-only field's host hears every typed character as an editable field would report it
//     (a full-width digit or sign as the ASCII one in the numeric, money and date styles), or 0.
// ReadOnly is written too, and SelText with line breaks before a paste.
// An error of the platform (a 16-bit overflow of a long text) may end a step; it must leave the
// rules above holding. A finding aborts with the broken rule and the input in hex.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "fuzz/FuzzInput.h"
#include "tamlor/common/Global.h"
#include "tamlor/control/DateLayout.h"
#include "tamlor/control/TextRoutines.h"
#include "tamlor/control/ctlTolvek.h"
#include "tamlor/runtime/headless/HeadlessHost.h"
#include "tamlor/runtime/headless/HeadlessSurface.h"
#include "tamlor/runtime/headless/HeadlessTextBox.h"
#include "tamlor/value/Error.h"

namespace {

using namespace tamlor;
using tamlor::fuzz::FuzzInput;
using MenuEntry = headless::HeadlessTextBox::MenuEntry;
namespace vk = headless::vk;

constexpr size_t kMaxSteps = 64;
constexpr size_t kLongestText = 40000;
constexpr size_t kTextLimit = 32767;

const char16_t* const kMasks[] = {u"", u"###-####", u"(###)", u"###-##-#####", u"##가", u"#가#", u"#-#"};
const char16_t* const kSeparators[] = {u"/", u"-", u"", u"년", u".", u"#"};
const int kCodePages[] = {949, 949, 932, 936, 950, 1252};
// The characters a user types most: digits and signs, letters, Hangul, the editing controls.
const char16_t kTyped[] = {u'0', u'1', u'2', u'5', u'9', u'-', u'.', u',', u' ', u'a', u'Z', u'가', u'\b', u'\r',
                           1,    3,    22,   24,   25,   26,   u'１', u'－', 0x3000, 0xD800, 127, 27};
const int16_t kKeys[] = {vk::Delete, vk::Left, vk::Right, vk::Home, vk::End, vk::Up, vk::Down, vk::Insert};

bool hasLineBreak(const std::u16string& text) { return text.find(u"\r\n") != std::u16string::npos; }

// A text of the date layout: the separators at their places, whatever the digits. A line break
// that the host wrote into a place is two characters that a key takes as one: no layout.
bool hasDateLayout(const std::u16string& text, const std::u16string& separator) {
    const DateLayout layout(separator);
    if (text.size() != layout.length || hasLineBreak(text)) return false;
    if (separator.empty()) return true;
    return text.compare(layout.firstSeparatorAt, separator.size(), separator) == 0 &&
           text.compare(layout.secondSeparatorAt, separator.size(), separator) == 0;
}

// The shape of an ASCII mask: as long as the mask, its literals in their places (and, as for the
// date, no line break in a place).
bool hasMaskShape(const std::u16string& text, const std::u16string& mask) {
    if (text.size() != mask.size() || hasLineBreak(text)) return false;
    for (size_t i = 0; i < mask.size(); ++i) {
        if (mask[i] != u'#' && text[i] != mask[i]) return false;
    }
    return true;
}

bool isDigitChar(char16_t c) { return c >= u'0' && c <= u'9'; }

// An amount as FormatMoney writes it: an optional "-", digits grouped by "," in threes from the
// right (none at all when the text had none), and with decimals a "." and that many digits.
bool isAmountForm(const std::u16string& text, int decimals) {
    size_t at = text.empty() || text[0] != u'-' ? 0 : 1;
    const size_t point = decimals > 0 ? text.find(u'.') : text.size();
    if (point == std::u16string::npos || point < at) return false;
    const std::u16string_view integer = std::u16string_view(text).substr(at, point - at);
    for (size_t i = 0; i < integer.size(); ++i) {
        const bool commaPlace = (integer.size() - i) % 4 == 0;
        if (commaPlace ? integer[i] != u',' : !isDigitChar(integer[i])) return false;
    }
    if (!integer.empty() && integer.front() == u',') return false;
    if (decimals <= 0) return true;
    if (text.size() != point + 1 + size_t(decimals)) return false;
    for (size_t i = point + 1; i < text.size(); ++i) {
        if (!isDigitChar(text[i])) return false;
    }
    return true;
}

bool isAsciiMask(const std::u16string& mask) {
    for (char16_t c : mask) {
        if (c > 0x7F) return false;
    }
    return !mask.empty();
}

std::optional<int> byteLengthOf(const std::u16string& text) {
    try {
        return ByteLength(text);
    } catch (const Error&) {
        return std::nullopt;
    }
}

// An input that begins with the byte 0xFF is read as the fuzzer read it before ReadOnly, the
// paste over line breaks and the KeyPress check were added (the seeds of then begin with it).
bool isLegacy(std::span<const uint8_t> data) { return !data.empty() && data[0] == 0xFF; }

constexpr size_t kLegacySteps = 12, kSteps = 13;
constexpr size_t kLongestComparedPaste = 64;

bool isDigitStyle(int32_t style) { return style == esNumeric || style == esMoney || style == esDate; }

// A money field on a headless form of its own, set to a text and selection with no rule of the
// control, into which the characters of a paste are typed one by one: blanks left out (a typed
// blank is the space bar, which erases on its release), a line break as one Enter.
class TypedTwin {
public:
    TypedTwin(int16_t decimals, const std::u16string& text, int32_t start, int32_t length) {
        control_.setEditStyle(esMoney);
        control_.setDecPlace(decimals);
        box().gainFocus();
        box().setText(text);
        box().setSelStart(start);
        box().setSelLength(length);
    }

    // Whether every character was typed without an error.
    bool type(const std::u16string& pasted) {
        try {
            for (size_t i = 0; i < pasted.size(); ++i) {
                if (pasted[i] == u' ') continue;
                box().type(isLineBreakAt(pasted, i) ? u'\r' : pasted[i]);
                if (isLineBreakAt(pasted, i)) ++i;
            }
            return true;
        } catch (const Error&) {
            return false;
        }
    }
    std::u16string text() const { return box().Text(); }
    int32_t caret() const { return box().SelStart(); }
    int32_t selection() const { return box().SelLength(); }

private:
    headless::HeadlessTextBox& box() const { return surface_.box(); }

    headless::HeadlessHost host_;
    mutable headless::HeadlessSurface surface_{host_};
    ctlTolvek control_{surface_};
};

class Session {
public:
    explicit Session(std::span<const uint8_t> data)
        : data_(data), legacy_(isLegacy(data)), in_(legacy_ ? data.subspan(1) : data) {}
    ~Session() { SetAnsiCodePage(949); }

    void run() {
        setUp();
        for (size_t step = 0; step < kMaxSteps && !in_.empty(); ++step) {
            const State before = snapshot();
            const Step kind = oneStep();
            if (tracing_) {
                std::fprintf(stderr, "step %zu kind %zu: %s caret %d+%d clipboard %zu\n", step, lastStep_,
                             shortened(box().Text()).c_str(), box().SelStart(), box().SelLength(), host_.clipboard().size());
            }
            check(before, kind);
        }
    }

private:
    struct State {
        std::u16string text;
        int32_t style = 0;
        int16_t maxBytes = 0;
        std::u16string mask, separator;
        int16_t decPlace = 0;
    };

    State snapshot() const {
        return {box().Text(),          control_.EditStyle(), control_.MaxBytes(),
                control_.Mask(),       control_.Separator(), control_.DecPlace()};
    }

    headless::HeadlessTextBox& box() const { return surface_.box(); }

    // Whether the work ended without an error.
    template <class Work>
    bool guarded(Work&& work) {
        try {
            work();
            return true;
        } catch (const Error&) {
            // A documented failure (an overflow past the 16-bit range, a refused value): the step
            // ends there, and the rules must still hold.
            return false;
        }
    }

    // A paste by the key or the menu; one of up to 64 characters into the money style is typed
    // into a second control from the same text and selection too, and both must end alike. A
    // text with the codes of the box's commands (select-all, copy, paste, cut, undo, redo, Esc,
    // Ctrl+Backspace) is not compared: typed, they are commands; pasted, characters.
    void paste(bool byKey) {
        const std::u16string pasted = host_.clipboard();
        const bool commands = pasted.find_first_of(u"\x01\x03\x16\x18\x19\x1a\x1b\x7f") != std::u16string::npos;
        const bool compared = !legacy_ && !commands && control_.EditStyle() == esMoney && !control_.ReadOnly() &&
                              pasted.size() <= kLongestComparedPaste && box().Text().size() <= kLongestComparedPaste;
        std::optional<TypedTwin> twin;
        const std::string from = shortened(box().Text()) + " caret " + std::to_string(box().SelStart()) + "+" +
                                 std::to_string(box().SelLength());
        if (compared) twin.emplace(control_.DecPlace(), box().Text(), box().SelStart(), box().SelLength());
        const bool done = guarded([&] {
            if (byKey) {
                box().type(22);
            } else {
                box().chooseFromMenu(MenuEntry::Paste);
            }
        });
        if (!twin || !done || !twin->type(pasted)) return;
        if (twin->text() != box().Text() || twin->caret() != box().SelStart() || twin->selection() != box().SelLength()) {
            finding("MoneyPasteAsTyped", "pasting " + shortened(pasted) + " into " + from + " gives caret " +
                                             std::to_string(box().SelStart()) + "+" + std::to_string(box().SelLength()) +
                                             "; typing gives " + shortened(twin->text()) + " caret " +
                                             std::to_string(twin->caret()) + "+" + std::to_string(twin->selection()));
        }
    }

    // A read-only field: the host heard the typed character once, as an editable field reports it
    // (the styles of digits take a full-width digit or sign as the ASCII one), or as 0.
    void checkHeardReadOnly(char16_t typed, int32_t style) {
        if (heard_.empty()) return;  // a key the box handles itself (a menu command, say)
        const char16_t reported = isDigitStyle(style) ? asciiOfFullWidth(typed) : typed;
        const int16_t code = heard_.front();
        if (code != 0 && code != int16_t(reported)) {
            finding("ReadOnlyHearsTheEditableCode", "heard " + std::to_string(code) + " for " + std::to_string(unsigned(typed)));
        }
    }

    void setUp() {
        host_.setToday(2002, 4, 10);
        guarded([&] { SetAnsiCodePage(kCodePages[in_.below(std::size(kCodePages))]); });
        const int32_t style = int32_t(in_.below(6));
        guarded([&] { control_.setEditStyle(style == 5 ? 7 : style); });
        guarded([&] { control_.setMask(kMasks[in_.below(std::size(kMasks))]); });
        guarded([&] { control_.setDecPlace(int16_t(in_.below(4))); });
        guarded([&] { control_.setSeparator(kSeparators[in_.below(std::size(kSeparators))]); });
        guarded([&] { control_.setAlign(int32_t(in_.below(3))); });
        guarded([&] { control_.setMaxBytes(in_.oneIn(2) ? 0 : int16_t(in_.below(40))); });
        if (in_.oneIn(3)) guarded([&] { control_.setText(in_.text(4, kLongestText)); });
        // A host whose KeyPress turns letters into capitals and refuses "x". Every host's handler
        // notes the codes it heard.
        capitalizes_ = in_.oneIn(4);
        surface_.onEvent(evKeyPress, [this](std::span<Variant> args) {
            const int16_t code = args[0].toInteger();
            heard_.push_back(code);
            if (!capitalizes_) return;
            if (code >= 'a' && code <= 'z') args[0] = Variant::integer(int16_t(code - 32));
            if (code == 'x') args[0] = Variant::integer(0);
        });
        box().gainFocus();
    }

    // What a step was: code's, the user's edit, or an undo or redo, which puts back a text that
    // was there (perhaps one that code wrote).
    enum class Step { Code, User, Replay };

    Step oneStep() {
        const size_t kind = in_.below(legacy_ ? kLegacySteps : kSteps);
        lastStep_ = kind;
        switch (kind) {
        case 0:
        case 1: {
            const char16_t c = in_.oneIn(8) ? char16_t(in_.u16()) : kTyped[in_.below(std::size(kTyped))];
            const bool readOnly = control_.ReadOnly();
            const int32_t style = control_.EditStyle();
            heard_.clear();
            guarded([&] { box().type(c, int16_t(in_.below(8) == 0 ? headless::kShiftMask : 0)); });
            if (!legacy_ && readOnly) checkHeardReadOnly(c, style);
            return c == 25 || c == 26 ? Step::Replay : Step::User;
        }
        case 2: {
            const int16_t key = kKeys[in_.below(std::size(kKeys))];
            const int16_t shift = int16_t(in_.below(4));
            guarded([&] { box().press(key, shift); });
            return Step::User;
        }
        case 3: {
            host_.setClipboard(in_.oneIn(4) ? std::u16string(in_.below(kLongestText), char16_t(u'0' + in_.below(10)))
                                            : in_.text(6, kLongestText));
            paste(in_.oneIn(2));
            return Step::User;
        }
        case 4: {
            const MenuEntry entries[] = {MenuEntry::Undo, MenuEntry::Redo,   MenuEntry::Cut,      MenuEntry::Copy,
                                         MenuEntry::Paste, MenuEntry::Delete, MenuEntry::SelectAll};
            const MenuEntry entry = entries[in_.below(std::size(entries))];
            guarded([&] { box().chooseFromMenu(entry); });
            return entry == MenuEntry::Undo || entry == MenuEntry::Redo ? Step::Replay : Step::User;
        }
        case 5: {
            const int32_t length = int32_t(box().Text().size());
            const int32_t value = int32_t(in_.u16() % uint32_t(length + 3));
            guarded([&] {
                if (in_.oneIn(2)) {
                    control_.setSelStart(value);
                } else {
                    control_.setSelLength(value);
                }
            });
            return Step::Code;
        }
        case 6:
            if (guarded([&] { control_.setSelText(in_.text(2, 64)); })) stepsForgotten_ = true;
            return Step::Code;
        case 7:
            if (guarded([&] { control_.setText(in_.text(4, kLongestText)); })) stepsForgotten_ = true;
            return Step::Code;
        case 8: {
            const size_t setting = in_.below(legacy_ ? 5 : 6);
            // ReadOnly is a setting that changes no text and keeps the steps.
            const bool forgets = setting != 5;
            const bool wrote = guarded([&] {
                switch (setting) {
                case 0: control_.setMaxBytes(int16_t(in_.below(40))); break;
                case 1: control_.setEditStyle(int32_t(in_.below(5))); break;
                case 2: control_.setMask(kMasks[in_.below(std::size(kMasks))]); break;
                case 3: control_.setSeparator(kSeparators[in_.below(std::size(kSeparators))]); break;
                case 5: control_.setReadOnly(!in_.oneIn(3)); break;
                default: control_.setDecPlace(int16_t(in_.below(4))); break;
                }
            });
            if (wrote && forgets) stepsForgotten_ = true;
            return Step::Code;
        }
        case 12: {
            // The host writes a text with a line break over the selection, puts the caret
            // somewhere, and the user pastes.
            // Read in sequence: the order of the operands of one expression is the compiler's.
            const std::u16string front = in_.text(3, 64);
            const std::u16string back = in_.text(2, 64);
            const std::u16string written = front + u"\r\n" + back;
            if (guarded([&] { control_.setSelText(written); })) stepsForgotten_ = true;
            const int32_t length = int32_t(box().Text().size());
            const int32_t caret = int32_t(in_.u16() % uint32_t(length + 1));
            guarded([&] { control_.setSelStart(caret); });
            host_.setClipboard(in_.text(6, 64));
            const std::u16string hostsText = box().Text();
            if (tracing_) std::fprintf(stderr, "host wrote %s, caret %d\n", shortened(hostsText).c_str(), caret);
            paste(in_.oneIn(2));
            if (box().Text() != hostsText) stepsForgotten_ = false;  // the paste is a step of its own
            // The rules of the user's edits hold from the host's text, which this step wrote.
            return Step::Code;
        }
        case 9:
            guarded([&] {
                if (in_.oneIn(2)) {
                    box().loseFocus();
                } else {
                    box().gainFocus();
                }
            });
            return Step::User;
        case 10:
            guarded([&] {
                switch (in_.below(3)) {
                case 0: box().mouseDown(); break;
                case 1: box().click(); break;
                default: box().doubleClick(); break;
                }
            });
            return Step::User;
        default: undoThenRedo(); return Step::Replay;
        }
    }

    // Undo, then redo: where the undo changed the text, the redo gives back what was there;
    // unless that text is past a byte budget written since, which refuses the redo.
    void undoThenRedo() {
        const std::u16string was = box().Text();
        guarded([&] { box().type(26); });
        if (box().Text() == was) return;
        if (!legacy_ && stepsForgotten_) finding("CodeWriteForgetsTheSteps", "an undo after a write by code");
        const bool textStyle = control_.EditStyle() == esSingleLineText || control_.EditStyle() == esMultiLineText;
        const std::optional<int> bytes = byteLengthOf(was);
        if (textStyle && control_.MaxBytes() > 0 && (!bytes || *bytes > control_.MaxBytes())) return;
        guarded([&] { box().type(25); });
        if (box().Text() != was) finding("UndoThenRedoGivesTheTextBack", "undo then redo changed the text");
    }

    void check(const State& before, Step kind) {
        const std::u16string& text = box().Text();
        if (!legacy_ && kind == Step::Replay && stepsForgotten_ && text != before.text) {
            finding("CodeWriteForgetsTheSteps", "an undo or redo after a write by code");
        }
        if (kind == Step::User && text != before.text) stepsForgotten_ = false;
        const size_t start = size_t(box().SelStart()), length = size_t(box().SelLength());
        if (start > text.size() || length > text.size() - start) finding("SelectionWithinText", "");
        if (isInsideLineBreak(text, start) || isInsideLineBreak(text, start + length)) {
            finding("SelectionOutsideLineBreaks", "an end of the selection stands between CR and LF");
        }
        // The rules of the user's edits hold where the settings stayed and the text was in them.
        const State after = snapshot();
        if (kind == Step::Code || after.style != before.style || after.mask != before.mask || after.separator != before.separator ||
            after.maxBytes != before.maxBytes || after.decPlace != before.decPlace) {
            return;
        }
        // An undo or redo puts back a text that was there, which code may have written.
        if (kind == Step::Replay) return;
        if (before.text.size() <= kTextLimit && text.size() > kTextLimit) {
            finding("UserEditWithinTheLengthLimit", "a text of " + std::to_string(text.size()) + " characters");
        }
        const bool textStyle = after.style == esSingleLineText || after.style == esMultiLineText;
        if (textStyle && after.maxBytes > 0) {
            const std::optional<int> was = byteLengthOf(before.text), now = byteLengthOf(text);
            if (was && now && *was <= after.maxBytes && *now > after.maxBytes) {
                finding("UserEditWithinTheBudget", std::to_string(*now) + " bytes past " + std::to_string(after.maxBytes));
            }
        }
        if (after.style == esDate && hasDateLayout(before.text, after.separator) && !hasDateLayout(text, after.separator)) {
            finding("DateKeepsItsLayout", "");
        }
        if (after.style == esMoney && isAmountForm(before.text, after.decPlace) && !isAmountForm(text, after.decPlace) &&
            !isBlankOnly(text)) {
            finding("MoneyKeepsTheAmountForm", "");
        }
        if (after.style == esNumeric && isAsciiMask(after.mask) && hasMaskShape(before.text, after.mask) &&
            !hasMaskShape(text, after.mask)) {
            finding("NumericKeepsItsMaskShape", "");
        }
    }

    [[noreturn]] void finding(const char* rule, const std::string& detail) {
        std::string what = std::string(rule) + (detail.empty() ? "" : ": " + detail);
        what += "; step kind " + std::to_string(lastStep_) + ", style " + std::to_string(control_.EditStyle()) +
                ", text now " + shortened(box().Text());
        fuzz::reportFinding("edits", what, data_);
    }

    static std::string shortened(const std::u16string& text) {
        std::string out = "\"";
        for (size_t i = 0; i < text.size() && i < 80; ++i) {
            const char16_t c = text[i];
            out += c >= 0x20 && c < 0x7F ? std::string(1, char(c)) : "\\u" + std::to_string(unsigned(c));
        }
        return out + (text.size() > 80 ? "...\" (" + std::to_string(text.size()) + ")" : "\"");
    }

    size_t lastStep_ = 0;
    const bool tracing_ = std::getenv("TAMLOR_FUZZ_TRACE") != nullptr;

    std::span<const uint8_t> data_;
    const bool legacy_;
    FuzzInput in_;
    bool capitalizes_ = false;
    std::vector<int16_t> heard_;   // the KeyPress codes the host heard in this step
    bool stepsForgotten_ = false;  // code wrote since the user's last edit: undo has nothing
    headless::HeadlessHost host_;
    mutable headless::HeadlessSurface surface_{host_};
    ctlTolvek control_{surface_};
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    Session session({data, size});
    session.run();
    return 0;
}
