#include "tamlor/control/ByteBudget.h"

#include <cstdint>
#include <string>

#include "tamlor/common/Global.h"
#include "tamlor/control/ctlTolvek.h"
#include "tamlor/platform/TextBox.h"
#include "tamlor/value/Error.h"

namespace tamlor {

namespace {

bool isHighSurrogate(char16_t c) { return c >= 0xD800 && c <= 0xDBFF; }
bool isLowSurrogate(char16_t c) { return c >= 0xDC00 && c <= 0xDFFF; }

// Whether a cut between text[at - 1] and text[at] would part two characters that belong together.
bool partsAPair(std::u16string_view text, size_t at) {
    if (at == 0 || at >= text.size()) return false;
    const char16_t before = text[at - 1], after = text[at];
    return (before == u'\r' && after == u'\n') || (isHighSurrogate(before) && isLowSurrogate(after));
}

}  // namespace

size_t byteCount(std::u16string_view text) {
    // A piece of 16,000 characters takes at most 32,000 bytes, which ByteLength measures.
    constexpr size_t kPiece = 16000;
    size_t bytes = 0;
    for (size_t at = 0; at < text.size(); at += kPiece) bytes += size_t(ByteLength(text.substr(at, kPiece)));
    return bytes;
}

size_t ByteBudget::room(std::u16string_view text, size_t start, size_t length) const {
    if (!limits()) return SIZE_MAX;
    const size_t kept = byteCount(text.substr(0, start)) + byteCount(text.substr(start + length));
    const size_t limit = size_t(limit_);
    return kept >= limit ? 0 : limit - kept;
}

bool ByteBudget::fits(std::u16string_view text, size_t start, size_t length, std::u16string_view inserted) const {
    // An edit that only takes characters out never goes against the budget.
    if (!limits() || inserted.empty()) return true;
    return byteCount(inserted) <= room(text, start, length);
}

bool ByteBudget::fitsTyped(std::u16string_view text, size_t start, size_t length, char16_t character) const {
    if (!limits()) return true;
    const std::u16string typed = typedText(character);
    if (typed.empty()) return true;
    // The column could not store it at all: no room makes it fit.
    if (!CodePageWrites(character)) return false;
    if (isLowSurrogate(character) && (start == 0 || !isHighSurrogate(text[start - 1]))) return false;
    const size_t partner = isHighSurrogate(character) ? 1 : 0;
    return byteCount(typed) + partner <= room(text, start, length);
}

bool ByteBudget::admitsComposition(std::u16string_view text, size_t start, size_t length) const {
    constexpr size_t kDoubleByte = 2;
    return !limits() || room(text, start, length) >= kDoubleByte;
}

std::u16string ByteBudget::writableOnly(std::u16string_view text) {
    std::u16string kept;
    kept.reserve(text.size());
    for (const char16_t c : text) {
        if (CodePageWrites(c)) kept += c;
    }
    return kept;
}

std::u16string_view ByteBudget::frontThatFits(std::u16string_view text, size_t start, size_t length,
                                              std::u16string_view inserted) const {
    if (!limits()) return inserted;
    size_t left = room(text, start, length);
    size_t end = 0;
    // Bounded by the budget: each character takes at least one byte.
    for (; end < inserted.size(); ++end) {
        const size_t bytes = byteCount(inserted.substr(end, 1));
        if (bytes > left) break;
        left -= bytes;
    }
    if (partsAPair(inserted, end)) --end;
    return inserted.substr(0, end);
}

// --- The control's budget -----------------------------------------------------------------------

void ctlTolvek::setMaxBytes(int16_t value) {
    if (value < 0) raise(ErrorKind::InvalidPropertyValue, "MaxBytes must not be negative, not " + std::to_string(value));
    // A write by code like the others: the steps go, and no redo is held back by the new budget.
    const CodeWrite write(undoHistory, lifetime_);
    m_MaxBytes = value;
}

// The masks fix the size of the numeric, money and date texts: only the text styles need a budget.
ByteBudget ctlTolvek::textBudget() const {
    const bool textStyle = m_EditStyle == esSingleLineText || m_EditStyle == esMultiLineText;
    return ByteBudget(textStyle ? m_MaxBytes : int16_t(0));
}

bool ctlTolvek::typedFitsBudget(int16_t keyAscii) const {
    const ByteBudget budget = textBudget();
    if (!budget.limits()) return true;
    return budget.fitsTyped(objEdit.Text(), size_t(objEdit.SelStart()), size_t(objEdit.SelLength()),
                            char16_t(uint16_t(keyAscii)));
}

bool ctlTolvek::canCompose() const {
    // A read-only field takes no composed character: the composition is not even shown.
    if (m_ReadOnly) return false;
    const ByteBudget budget = textBudget();
    return budget.admitsComposition(objEdit.Text(), size_t(objEdit.SelStart()), size_t(objEdit.SelLength()));
}

}  // namespace tamlor
