// Paste: a text the user puts in at once (the paste key, a menu, a drop).
//
// The host hears the paste key (22) first and cancels the paste by leaving 0 in it; any other
// code lets it go on, since the key is a command and not a character to insert. Then:
//   the text styles insert the text over the selection, as far as the box's MaxLength leaves
//   room, with one Change; a single line takes each line break as one blank;
//   the numeric, money and date styles put it through the keystroke filter one character at a
//   time, so a paste gives exactly what typing its characters gives, and the host hears
//   KeyPress for each character after the filter's work, as for a typed one.
// The meaning that Delete and the space bar get on release belongs to the keys, not to their
// characters: a pasted blank is swallowed like any character the style does not take.
#include <algorithm>

#include "tamlor/control/TextRoutines.h"
#include "tamlor/control/ctlTolvek.h"

namespace tamlor {

namespace {

constexpr int16_t kPasteKey = 22;  // Ctrl+V
constexpr char16_t kCarriageReturn = u'\r';

bool isHighSurrogate(char16_t c) { return c >= 0xD800 && c <= 0xDBFF; }

// A single line shows no line break and the user cannot type one: each pasted one (CR LF, a lone
// CR or LF, already made CR LF) goes in as one blank, so the words on either side stay apart.
std::u16string asOneLine(const std::u16string& text) {
    std::u16string line;
    line.reserve(text.size());
    for (size_t i = 0; i < text.size(); ++i) {
        if (isLineBreakAt(text, i)) {
            line += u' ';
            ++i;
        } else {
            line += text[i];
        }
    }
    return line;
}

// The first `room` characters of text, one fewer where the cut would split a line break or a
// surrogate pair.
std::u16string firstCharacters(const std::u16string& text, size_t room) {
    if (text.size() <= room) return text;
    size_t cut = room;
    if (cut > 0 && (text[cut - 1] == kCarriageReturn || isHighSurrogate(text[cut - 1]))) --cut;
    return text.substr(0, cut);
}

}  // namespace

void ctlTolvek::onPaste(const std::u16string& text) {
    undoHistory.begin();
    // A read-only field refuses the paste key: the host hears 0, as for any key that would edit.
    int16_t keyAscii = m_ReadOnly ? int16_t(0) : kPasteKey;
    raiseKeyPress(keyAscii);
    if (keyAscii != 0 && !m_ReadOnly) {
        const std::u16string pasted = withLineBreaks(text);
        switch (m_EditStyle) {
        case esSingleLineText:
            objEdit.setLocked(false);
            pasteAsText(asOneLine(pasted));
            break;
        case esMultiLineText:
            objEdit.setLocked(false);
            pasteAsText(pasted);
            break;
        case esNumeric:
        case esMoney:
        case esDate: pasteAsTyped(pasted); break;
        default:
            // A style this control does not know: the box's lock decides, as for a typed key.
            if (!objEdit.Locked()) pasteAsText(pasted);
            break;
        }
    }
    undoHistory.end();
}

// The box's MaxLength and the byte budget limit what the user puts in, never what code writes:
// a text longer than the room left is cut to its front, as a typed character that does not fit
// is refused. Under a budget, the characters the code page cannot write are left out first.
void ctlTolvek::pasteAsText(const std::u16string& text) {
    const ByteBudget budget = textBudget();
    // What the column cannot store is skipped, as typing refuses it; the rest is cut to fit the
    // box's MaxLength, and in any case the text routines' limit of 32,767 characters.
    std::u16string inserted = budget.limits() ? ByteBudget::writableOnly(text) : text;
    const size_t maxLength = size_t(objEdit.MaxLength());
    const size_t limit = maxLength > 0 ? std::min(maxLength, kTextLengthLimit) : kTextLengthLimit;
    const size_t kept = objEdit.Text().size() - size_t(objEdit.SelLength());
    inserted = firstCharacters(inserted, limit > kept ? limit - kept : 0);
    if (budget.limits()) {
        inserted = std::u16string(budget.frontThatFits(objEdit.Text(), size_t(objEdit.SelStart()),
                                                       size_t(objEdit.SelLength()), inserted));
    }
    if (inserted.empty()) return;
    objEdit.setSelText(inserted);
}

// A line break goes in as Enter types it: one code 13, which these styles swallow. In the money
// style a run of digits typed into the integer part is put in at once (pasteMoneyRun), so that
// a long amount costs its length and not its length squared.
void ctlTolvek::pasteAsTyped(const std::u16string& text) {
    for (size_t i = 0; i < text.size(); ++i) {
        if (m_EditStyle == esMoney) {
            if (const size_t run = pasteMoneyRun(text, i); run > 0) {
                i += run - 1;
                continue;
            }
        }
        int16_t keyAscii = static_cast<int16_t>(text[i]);
        if (isLineBreakAt(text, i)) ++i;
        onKeyPress(keyAscii);
    }
}

}  // namespace tamlor
