/*
 * Translates between fuzzer bytes, typing scenarios and readable text. decode() reads the
 * settings, the start text and then the actions through a Reader, reducing each byte modulo the
 * number of choices; encode() walks the same fields in the same order and writes the smallest byte
 * for each choice. The two share kActions, kStartAlphabet and the start kind ranges, so a change
 * to one side or to a table's order has to be carried through both. The describe functions print a
 * scenario for reports, and hex() and fromHex() carry the raw bytes as text.
 */
#include "fuzz/TypingScenario.h"

#include <algorithm>
#include <iterator>

#include "tamlor/runtime/headless/HeadlessTextBox.h"
#include "tamlor/value/Utf8.h"
#include "tamlor/value/Variant.h"

namespace tamlor::fuzz {

namespace {

namespace vk = headless::vk;
constexpr int16_t kShift = headless::kShiftMask;

// The characters start texts are made of: digits weighted up, and every character some style
// treats specially (sign, point, group comma, blank, separators, a double-byte letter, "#").
constexpr std::u16string_view kStartAlphabet = u"0123456789012345-., /가a#";

// The user's actions, indexed by opcode. Digits come often, as they do at a real desk.
constexpr Action kActions[] = {
    {ActionKind::Type, u'0'},
    {ActionKind::Type, u'1'},
    {ActionKind::Type, u'2'},
    {ActionKind::Type, u'3'},
    {ActionKind::Type, u'4'},
    {ActionKind::Type, u'5'},
    {ActionKind::Type, u'6'},
    {ActionKind::Type, u'7'},
    {ActionKind::Type, u'8'},
    {ActionKind::Type, u'9'},
    {ActionKind::Type, u'-'},
    {ActionKind::Type, u'.'},
    {ActionKind::Type, u','},
    {ActionKind::Type, u'a'},
    {ActionKind::Type, u' '},
    {ActionKind::Type, u'\b'},
    {ActionKind::Type, u'\r'},
    {ActionKind::Type, u'가'},
    {ActionKind::Type, u'Z'},
    {ActionKind::Type, u'/'},
    {ActionKind::Press, 0, vk::Delete, 0},
    {ActionKind::Press, 0, vk::Delete, kShift},
    {ActionKind::Press, 0, vk::Left, 0},
    {ActionKind::Press, 0, vk::Right, 0},
    {ActionKind::Press, 0, vk::Home, 0},
    {ActionKind::Press, 0, vk::End, 0},
    {ActionKind::Press, 0, vk::Left, kShift},
    {ActionKind::Press, 0, vk::Right, kShift},
    {ActionKind::Press, 0, vk::Home, kShift},
    {ActionKind::Press, 0, vk::End, kShift},
    {ActionKind::MouseDown},
    {ActionKind::GainFocus},
    {ActionKind::LoseFocus},
    {ActionKind::SetSelStart},
    {ActionKind::SetSelLength},
    {ActionKind::Type, u'\b'},
    {ActionKind::Press, 0, vk::Delete, 0},
    {ActionKind::Type, u'0'},
    {ActionKind::Type, u'9'},
    {ActionKind::Type, u'.'},
};
// An opcode byte is taken modulo this count, so adding an entry shifts the meaning of stored
// inputs, and so does moving one. The repeated entries at the end make backspace, Delete, "0", "9"
// and "." more frequent; encode() finds the earlier copy, so opcode 35 comes back as 15, both
// backspace.
constexpr size_t kActionCount = std::size(kActions);

// The raw operand is left out of the comparison, because it travels in a byte of its own behind
// the opcode.
bool sameOpcode(const Action& a, const Action& b) {
    return a.kind == b.kind && a.character == b.character && a.keyCode == b.keyCode &&
           a.shift == b.shift;
}

// decode() and encode() both ask this, so that they agree on which opcodes are followed by an
// operand byte.
bool takesOperand(ActionKind kind) {
    return kind == ActionKind::SetSelStart || kind == ActionKind::SetSelLength;
}

// Reads bytes in order and gives 0 past the end. Only done() tells a real 0 from a missing byte,
// which is why the action loop tests it before each opcode.
class Reader {
public:
    explicit Reader(std::span<const uint8_t> bytes) : bytes_(bytes) {}
    uint8_t next() { return at_ < bytes_.size() ? bytes_[at_++] : 0; }
    bool done() const { return at_ >= bytes_.size(); }

private:
    std::span<const uint8_t> bytes_;
    size_t at_ = 0;
};

// Start kinds by the low five bits of their byte; the long text is one value in 32, and the
// encoder writes the first value of each range.
StartKind startKindOf(uint8_t byte) {
    // The ranges hold 10, 10, 6, 5 and 1 of the 32 values. Byte 57 gives 25, a StyleDefault, which
    // encode() then writes as 20.
    const int v = byte % 32;
    if (v < 10) return StartKind::TextWrite;
    if (v < 20) return StartKind::BoxText;
    if (v < 26) return StartKind::StyleDefault;
    if (v < 31) return StartKind::DateValue;
    return StartKind::Long;
}

// The values must stay the lower bounds used in startKindOf(), or an encoded scenario would decode
// with another start kind.
uint8_t byteOf(StartKind kind) {
    switch (kind) {
    case StartKind::TextWrite: return 0;
    case StartKind::BoxText: return 10;
    case StartKind::StyleDefault: return 20;
    case StartKind::DateValue: return 26;
    case StartKind::Long: return 31;
    }
    return 20;
}

const char* nameOf(StartKind kind) {
    switch (kind) {
    case StartKind::TextWrite: return "Text write";
    case StartKind::BoxText: return "box text";
    case StartKind::StyleDefault: return "style default";
    case StartKind::DateValue: return "Text write of a date";
    case StartKind::Long: return "long box text";
    }
    return "?";
}

std::string keyName(int16_t keyCode) {
    switch (keyCode) {
    case vk::Delete: return "Delete";
    case vk::Left: return "Left";
    case vk::Right: return "Right";
    case vk::Home: return "Home";
    case vk::End: return "End";
    default: return "key " + std::to_string(keyCode);
    }
}

}  // namespace

// The byte order is style, mask, decimal places, alignment, separator, start kind, the start's own
// data, caret, selection, then the actions. The start's data differs in length by kind, so the
// caret byte has no fixed offset.
Scenario decode(std::span<const uint8_t> bytes) {
    Reader in(bytes);
    Scenario scenario;
    Settings& settings = scenario.settings;

    const uint8_t style = in.next();
    // Remainders 5 to 7 pick an unknown style, and the bits above them pick the style set before
    // it. Byte 22 gives 22 % 8 = 6, so style -1, and 22 / 8 = 2 as the prior style; encode()
    // rebuilds it as 5 + 1 + 8 * 2.
    if (style % 8 < 5) {
        settings.style = style % 8;
    } else {
        settings.style = kUnknownStyles[style % 8 - 5];
        settings.priorStyle = (style / 8) % 5;
    }
    settings.maskIndex = in.next() % int(std::size(kMasks));
    settings.decPlace = int16_t(in.next() % 6 - 1);
    settings.align = in.next() % 3;
    settings.separatorIndex = in.next() % int(std::size(kSeparators));

    Start& start = scenario.start;
    start.kind = startKindOf(in.next());
    switch (start.kind) {
    case StartKind::TextWrite:
    case StartKind::BoxText: {
        const size_t length = in.next() % 13;
        for (size_t i = 0; i < length; ++i)
            start.text += kStartAlphabet[in.next() % kStartAlphabet.size()];
        break;
    }
    case StartKind::DateValue:
        start.year = 1900 + in.next() % 200;
        start.month = 1 + in.next() % 12;
        // Stopping at 28 keeps the day valid in each month, February included.
        start.day = 1 + in.next() % 28;
        break;
    // The three lengths lie just below, at and just above 32,767, the largest 16-bit signed value.
    case StartKind::Long: start.longLength = 32766 + in.next() % 3; break;
    case StartKind::StyleDefault: break;
    }
    // Both stay raw bytes here, because the length they are reduced by is known only once the
    // control has its settings and its start text.
    start.caret = in.next();
    start.selection = in.next();

    const size_t limit = start.kind == StartKind::Long ? kMaxActionsOnLongText : kMaxActions;
    // Bytes behind the limit are ignored. An operand missing at the very end reads as 0, so a
    // closing SetSelStart still makes a whole action.
    while (!in.done() && scenario.actions.size() < limit) {
        Action action = kActions[in.next() % kActionCount];
        if (takesOperand(action.kind)) action.raw = in.next();
        scenario.actions.push_back(action);
    }
    return scenario;
}

// For a scenario made by decode(), decoding the result gives the same scenario again, though the
// bytes may differ from the first ones: style bytes 0 and 8 both mean style 0, and 0 is written.
std::vector<uint8_t> encode(const Scenario& scenario) {
    std::vector<uint8_t> out;
    const Settings& settings = scenario.settings;
    if (settings.style >= 0 && settings.style <= 4) {
        out.push_back(uint8_t(settings.style));
    } else {
        const auto unknown =
            std::find(std::begin(kUnknownStyles), std::end(kUnknownStyles), settings.style);
        out.push_back(
            uint8_t(5 + (unknown - std::begin(kUnknownStyles)) + 8 * settings.priorStyle));
    }
    out.push_back(uint8_t(settings.maskIndex));
    out.push_back(uint8_t(settings.decPlace + 1));
    out.push_back(uint8_t(settings.align));
    out.push_back(uint8_t(settings.separatorIndex));

    const Start& start = scenario.start;
    out.push_back(byteOf(start.kind));
    switch (start.kind) {
    case StartKind::TextWrite:
    case StartKind::BoxText:
        out.push_back(uint8_t(start.text.size()));
        // The characters must come from kStartAlphabet. find() gives the first index, so a "3"
        // drawn from index 13 is written as 3.
        for (char16_t c : start.text) out.push_back(uint8_t(kStartAlphabet.find(c)));
        break;
    case StartKind::DateValue:
        out.push_back(uint8_t(start.year - 1900));
        out.push_back(uint8_t(start.month - 1));
        out.push_back(uint8_t(start.day - 1));
        break;
    case StartKind::Long: out.push_back(uint8_t(start.longLength - 32766)); break;
    case StartKind::StyleDefault: break;
    }
    out.push_back(start.caret);
    out.push_back(start.selection);

    for (const Action& action : scenario.actions) {
        // The action must match an entry of kActions, since its index there is the byte written.
        const auto* known = std::find_if(std::begin(kActions), std::end(kActions),
                                        [&](const Action& a) { return sameOpcode(a, action); });
        out.push_back(uint8_t(known - std::begin(kActions)));
        if (takesOperand(action.kind)) out.push_back(action.raw);
    }
    return out;
}

std::string describe(const Action& action) {
    switch (action.kind) {
    case ActionKind::Type:
        switch (action.character) {
        case u'\b': return "type backspace";
        case u'\r': return "type Enter";
        default: return "type " + quoted(std::u16string(1, action.character));
        }
    case ActionKind::Press:
        return "press " + std::string(action.shift ? "Shift+" : "") + keyName(action.keyCode);
    case ActionKind::MouseDown: return "mouse down";
    case ActionKind::GainFocus: return "gain focus";
    case ActionKind::LoseFocus: return "lose focus";
    case ActionKind::SetSelStart:
        // The formula is printed instead of a number, as the length depends on the text at the
        // moment the action runs.
        return "SelStart = " + std::to_string(action.raw) + " % (length + 3)";
    case ActionKind::SetSelLength:
        return "SelLength = " + std::to_string(action.raw) + " % (length + 3)";
    }
    return "?";
}

std::string describe(const Scenario& scenario) {
    std::string text = describeSetup(scenario);
    for (size_t i = 0; i < scenario.actions.size(); ++i) {
        text += "  " + std::to_string(i) + ": " + describe(scenario.actions[i]) + "\n";
    }
    return text;
}

std::string describeSetup(const Scenario& scenario) {
    const Settings& s = scenario.settings;
    std::string text = "EditStyle " + std::to_string(s.style);
    if (s.style < 0 || s.style > 4) text += " (after " + std::to_string(s.priorStyle) + ")";
    text += ", Mask " + quoted(kMasks[s.maskIndex]) + ", DecPlace " + std::to_string(s.decPlace) +
            ", Separator " + quoted(kSeparators[s.separatorIndex]) + ", Align " +
            std::to_string(s.align) + "\n";
    const Start& start = scenario.start;
    text += "start: " + std::string(nameOf(start.kind));
    switch (start.kind) {
    case StartKind::TextWrite:
    case StartKind::BoxText: text += " " + quoted(start.text); break;
    case StartKind::DateValue:
        // Year 2016, month 4 and day 10 become 20160410, the digits the session writes to the
        // control.
        text += " " + std::to_string(start.year * 10000 + start.month * 100 + start.day);
        break;
    case StartKind::Long: text += " of " + std::to_string(start.longLength) + " characters"; break;
    case StartKind::StyleDefault: break;
    }
    text += ", caret " + std::to_string(start.caret) + " % (length + 1), selection " +
            std::to_string(start.selection) + " % (rest + 1)\n";
    return text;
}

namespace {
std::string withBlanksShown(std::u16string_view text) {
    std::u16string shown(text);
    // Replacing before the conversion to UTF-8 keeps this a change of one code unit for another.
    for (char16_t& c : shown) {
        if (c == u' ') c = u'␣';
    }
    return toUtf8(shown);
}
}  // namespace

std::string quoted(std::u16string_view text) { return "\"" + withBlanksShown(text) + "\""; }

std::string caretNotation(std::u16string_view text, int32_t selStart, int32_t selLength) {
    // Both ends are held within the text, because reports also show selections that broke the
    // rules, and substr() throws for a start past the end.
    const size_t start = std::min(size_t(selStart), text.size());
    const size_t end = std::min(start + size_t(selLength), text.size());
    std::string notation = withBlanksShown(text.substr(0, start));
    if (end == start) {
        notation += "|";
    } else {
        notation += "[" + withBlanksShown(text.substr(start, end - start)) + "]";
    }
    return notation + withBlanksShown(text.substr(end));
}

std::string hex(std::span<const uint8_t> bytes) {
    static const char digits[] = "0123456789abcdef";
    std::string text;
    for (uint8_t b : bytes) {
        text += digits[b >> 4];
        text += digits[b & 15];
    }
    return text;
}

// Takes digits of either case, and nothing else: a blank or an "0x" prefix gives nullopt, as does
// an odd length. Empty input is valid and gives an empty vector. "3f" becomes 3 * 16 + 15 = 63.
std::optional<std::vector<uint8_t>> fromHex(std::string_view text) {
    auto value = [](char c) -> int {
        if (c >= '0' && c <= '9') return c - '0';
        if (c >= 'a' && c <= 'f') return c - 'a' + 10;
        if (c >= 'A' && c <= 'F') return c - 'A' + 10;
        return -1;
    };
    if (text.size() % 2 != 0) return std::nullopt;
    std::vector<uint8_t> bytes;
    for (size_t i = 0; i < text.size(); i += 2) {
        const int high = value(text[i]), low = value(text[i + 1]);
        if (high < 0 || low < 0) return std::nullopt;
        bytes.push_back(uint8_t(high * 16 + low));
    }
    return bytes;
}

}  // namespace tamlor::fuzz
