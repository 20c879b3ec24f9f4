// A paste into the money style, as typing its characters gives it, in time linear in its length.
//
// Typed one by one, each digit of an amount rewrites and regroups the whole text. But a digit or
// a minus typed into the integer part of a formatted amount, with nothing selected and the caret
// past the start, only inserts itself where the caret stands, and the caret keeps its distance
// from the end: the digits of a run go in one behind the other at the same place, a minus makes
// the amount negative, and every other printable character is swallowed without a trace. So the
// run comes out as one insertion and one regrouping. The host still hears every character's
// KeyPress, after the run's one text write. What starts a run is typed as a key would be (the
// first character over a selection, say), and so is every character that leaves the integer part
// or means more than a digit ("." and the control characters), and any other script.
#include <algorithm>

#include "tamlor/control/TextRoutines.h"
#include "tamlor/control/ctlTolvek.h"

namespace tamlor {

namespace {

constexpr char16_t kMinusSign = u'-';
constexpr char16_t kPointSign = u'.';

// Swallowed by the money filter and by nothing else: printable ASCII but digits, "-" and ".".
bool swallowedInAmount(char16_t c) { return c >= 0x20 && c < 0x7F && !isDigit(c) && c != kMinusSign && c != kPointSign; }

bool takenIntoRun(char16_t c) { return isDigit(c) || c == kMinusSign || swallowedInAmount(c); }

// The length FormatMoney gives an amount with that many integer digits.
size_t formattedMoneyLength(bool negative, size_t integerDigits, int16_t decimals) {
    return (negative ? 1 : 0) + integerDigits + (integerDigits > 0 ? (integerDigits - 1) / 3 : 0) +
           (decimals > 0 ? 1 + size_t(decimals) : 0);
}

}  // namespace

bool ctlTolvek::moneyKeyFits(const std::u16string& text, size_t start, size_t length,
                             const std::u16string& typed) const {
    if (text.size() - length + typed.size() > kTextLengthLimit) return false;
    std::u16string edited = text;
    edited.replace(start, length, typed);
    return FormatMoney(edited).size() <= kTextLengthLimit;
}

size_t ctlTolvek::pasteMoneyRun(const std::u16string& text, size_t from) {
    if (!takenIntoRun(text[from]) || objEdit.SelLength() != 0) return 0;
    const std::u16string amount = objEdit.Text();
    const size_t caret = size_t(objEdit.SelStart());
    if (caret == 0 || amount.size() > kTextLengthLimit) return 0;
    const size_t point = amount.find(kPointSign);
    if (point != std::u16string::npos && caret > point) return 0;
    if (FormatMoney(amount) != amount) return 0;

    // Each key as the filter takes it: a digit or a first minus that would take the amount past
    // the 16-bit limit is swallowed, as typing it would be.
    bool negative = !amount.empty() && amount.front() == kMinusSign;
    const bool wasNegative = negative;
    size_t integerDigits = size_t(std::count_if(amount.begin(), amount.begin() + ptrdiff_t(std::min(point, amount.size())), isDigit));
    std::u16string digits;
    size_t end = from;
    for (; end < text.size() && takenIntoRun(text[end]); ++end) {
        const char16_t c = text[end];
        if (isDigit(c) && formattedMoneyLength(negative, integerDigits + 1, m_DecPlace) <= kTextLengthLimit) {
            digits += c;
            ++integerDigits;
        } else if (c == kMinusSign && !negative &&
                   formattedMoneyLength(true, integerDigits, m_DecPlace) <= kTextLengthLimit) {
            negative = true;
        }
    }

    objEdit.setLocked(true);
    if (!digits.empty() || negative != wasNegative) {
        const size_t fromEnd = amount.size() - caret;
        const std::u16string typed = (negative != wasNegative ? std::u16string(1, kMinusSign) : std::u16string()) + digits;
        objEdit.setText(FormatMoney(amount.substr(0, caret) + typed + amount.substr(caret)));
        objEdit.setSelStart(int32_t(objEdit.Text().size() - fromEnd));
    }
    for (size_t i = from; i < end; ++i) {
        int16_t keyAscii = static_cast<int16_t>(text[i]);
        raiseKeyPress(keyAscii);
    }
    return end - from;
}

}  // namespace tamlor
