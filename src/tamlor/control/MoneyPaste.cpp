// A paste into the money style, as typing its characters gives it, in time linear in its length.
//
// Typed one by one, each digit of an amount rewrites and regroups the whole text. But a digit or
// a minus typed into the integer part of a formatted amount, with nothing selected, only inserts
// itself where the caret stands (at the start too), and the caret keeps its distance
// from the end: the digits of a run go in one behind the other at the same place, a minus makes
// the amount negative, and every other character the filter swallows leaves no trace. So the run
// comes out as one insertion and one regrouping. Behind the point nothing is regrouped: a digit
// overtypes the decimal behind the caret (none goes in at the end), "." goes back behind the
// point, the rest is swallowed; that run comes out as one write of the decimals. The host still
// hears every character's KeyPress, with the code the filter gives it (a full-width digit as the
// ASCII one), after the run's one text write. What starts a run is typed as a key would be (the
// first character over a selection, say), and so is backspace.
#include <algorithm>

#include "tamlor/control/TextRoutines.h"
#include "tamlor/control/ctlTolvek.h"

namespace tamlor {

namespace {

constexpr char16_t kMinusSign = u'-';
constexpr char16_t kPointSign = u'.';
constexpr char16_t kEnterCode = 13;

// What a run can take: any character but backspace, which removes; the filter swallows the
// control characters and every character that is no digit, minus or point.
constexpr char16_t kBackspaceCode = 8;
bool takenIntoRun(char16_t c) { return c != kBackspaceCode; }

// The length FormatMoney gives an amount with that many integer digits.
size_t formattedMoneyLength(bool negative, size_t integerDigits, int16_t decimals) {
    return (negative ? 1 : 0) + integerDigits + (integerDigits > 0 ? (integerDigits - 1) / 3 : 0) +
           (decimals > 0 ? 1 + size_t(decimals) : 0);
}

// The keys of a run: each character as the filter takes it, a line break as one Enter.
struct RunKey {
    char16_t code;
    size_t width;  // characters of the pasted text it takes
};

RunKey keyAt(const std::u16string& text, size_t i) {
    if (isLineBreakAt(text, i)) return {kEnterCode, 2};
    return {asciiOfFullWidth(text[i]), 1};
}

}  // namespace

bool ctlTolvek::moneyKeyFits(const std::u16string& text, size_t start, size_t length,
                             const std::u16string& typed) const {
    if (text.size() - length + typed.size() > kTextLengthLimit) return false;
    std::u16string edited = text;
    edited.replace(start, length, typed);
    return FormatMoney(edited).size() <= kTextLengthLimit;
}

// Over a selection that no digit or minus may replace (the amount would pass the 16-bit limit),
// every key but "." and backspace is swallowed and the selection stays: such a run changes
// nothing.
size_t ctlTolvek::pasteMoneyRunOverSelection(const std::u16string& text, size_t from) {
    const std::u16string amount = objEdit.Text();
    if (amount.size() > kTextLengthLimit) return 0;
    const size_t start = size_t(objEdit.SelStart()), length = size_t(objEdit.SelLength());
    if (moneyKeyFits(amount, start, length, u"0") || moneyKeyFits(amount, start, length, u"-")) return 0;
    std::u16string keys;
    size_t end = from;
    for (; end < text.size(); ) {
        const RunKey key = keyAt(text, end);
        if (!takenIntoRun(key.code) || key.code == kPointSign) break;
        keys += key.code;
        end += key.width;
    }
    objEdit.setLocked(true);
    for (char16_t code : keys) {
        int16_t keyAscii = static_cast<int16_t>(code);
        raiseKeyPress(keyAscii);
    }
    return end - from;
}

size_t ctlTolvek::pasteMoneyRun(const std::u16string& text, size_t from) {
    if (!takenIntoRun(keyAt(text, from).code)) return 0;
    if (objEdit.SelLength() != 0) return pasteMoneyRunOverSelection(text, from);
    const std::u16string amount = objEdit.Text();
    const size_t caret = size_t(objEdit.SelStart());
    if (amount.size() > kTextLengthLimit) return 0;
    // At the start of a negative amount a digit goes in front of the minus, which regrouping
    // moves back to the front: the caret ends between the two, and the next digit goes in front
    // of this one. Typed as a key, the first one puts the caret behind the minus.
    if (caret == 0 && !amount.empty() && amount.front() == kMinusSign) return 0;
    const size_t point = amount.find(kPointSign);
    const bool inDecimals = point != std::u16string::npos && caret > point;
    // "." in the integer part jumps behind the point, and is typed as a key.
    if (!inDecimals && keyAt(text, from).code == kPointSign) return 0;

    std::u16string typed;  // what the run writes: the digits, or the decimals
    std::u16string keys;   // the codes the host hears
    size_t end = from;
    bool changed = false;
    size_t caretAfter = caret;
    if (inDecimals) {
        typed = amount.substr(point + 1);
        size_t at = caret - point - 1;
        for (; end < text.size(); ) {
            const RunKey key = keyAt(text, end);
            if (!takenIntoRun(key.code)) break;
            if (key.code == kPointSign) {
                at = 0;
            } else if (isDigit(key.code) && at < typed.size()) {
                // A line break the host wrote among the decimals is overtyped whole, as a typed
                // digit's selection of one character takes both its characters.
                const size_t width = isLineBreakAt(typed, at) ? 2 : 1;
                changed = changed || width == 2 || typed[at] != key.code;
                typed.replace(at, width, 1, key.code);
                ++at;
            }
            keys += key.code;
            end += key.width;
        }
        caretAfter = point + 1 + at;
    } else {
        if (FormatMoney(amount) != amount) return 0;
        // Each key as the filter takes it: a digit or a first minus that would take the amount
        // past the 16-bit limit is swallowed, as typing it would be.
        bool negative = !amount.empty() && amount.front() == kMinusSign;
        const bool wasNegative = negative;
        size_t integerDigits =
            size_t(std::count_if(amount.begin(), amount.begin() + ptrdiff_t(std::min(point, amount.size())), isDigit));
        for (; end < text.size(); ) {
            const RunKey key = keyAt(text, end);
            if (!takenIntoRun(key.code) || key.code == kPointSign) break;
            if (isDigit(key.code) && formattedMoneyLength(negative, integerDigits + 1, m_DecPlace) <= kTextLengthLimit) {
                typed += key.code;
                ++integerDigits;
            } else if (key.code == kMinusSign && !negative &&
                       formattedMoneyLength(true, integerDigits, m_DecPlace) <= kTextLengthLimit) {
                negative = true;
            }
            keys += key.code;
            end += key.width;
        }
        if (negative != wasNegative) typed.insert(0, 1, kMinusSign);
        changed = !typed.empty();
    }

    objEdit.setLocked(true);
    if (inDecimals) {
        if (changed) {
            objEdit.setSelStart(int32_t(point + 1));
            objEdit.setSelLength(int32_t(amount.size() - point - 1));
            objEdit.setSelText(typed);
        }
        if (size_t(objEdit.SelStart()) != caretAfter) objEdit.setSelStart(int32_t(caretAfter));
    } else if (changed) {
        const size_t fromEnd = amount.size() - caret;
        objEdit.setText(FormatMoney(amount.substr(0, caret) + typed + amount.substr(caret)));
        objEdit.setSelStart(int32_t(objEdit.Text().size() - fromEnd));
    }
    for (char16_t code : keys) {
        int16_t keyAscii = static_cast<int16_t>(code);
        raiseKeyPress(keyAscii);
    }
    return end - from;
}

}  // namespace tamlor
