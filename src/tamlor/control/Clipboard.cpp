// Copy, cut and select-all: commands the user gives by a key or the box's menu.
//
// The host hears each command's code first (Ctrl+C 3, Ctrl+X 24, Ctrl+A 1, whichever key or
// menu entry gave it) and cancels the command by leaving 0 in it; any other code lets it go on,
// as for a paste. Copy puts the selected characters on the clipboard as the box shows them. Cut
// copies them, then removes them as the style removes characters, in one step that undo takes
// back whole:
//   the text styles remove the selection;
//   the numeric and date styles blank the selected places and keep the literals, so a whole
//   field cut leaves the blank mask or the blank date;
//   the money style removes the selected digits, zeroes the selected decimals and regroups, so a
//   whole amount cut leaves what backspace over every digit leaves.
#include <algorithm>

#include "tamlor/control/DateLayout.h"
#include "tamlor/control/TextRoutines.h"
#include "tamlor/control/ctlTolvek.h"

namespace tamlor {

namespace {

constexpr int16_t kSelectAllKey = 1;  // Ctrl+A
constexpr int16_t kCopyKey = 3;       // Ctrl+C
constexpr int16_t kCutKey = 24;       // Ctrl+X

}  // namespace

void ctlTolvek::onCopy() {
    int16_t keyAscii = kCopyKey;
    raiseKeyPress(keyAscii);
    if (keyAscii != 0) objEdit.Copy();
}

void ctlTolvek::onSelectAll() {
    int16_t keyAscii = kSelectAllKey;
    raiseKeyPress(keyAscii);
    if (keyAscii == 0) return;
    objEdit.setSelStart(0);
    objEdit.setSelLength(int32_t(objEdit.Text().size()));
}

void ctlTolvek::onCut() {
    undoHistory.begin();
    keyGaveCut = true;
    // A read-only field refuses the cut: the host hears 0, as for any key that would edit.
    int16_t keyAscii = m_ReadOnly ? int16_t(0) : kCutKey;
    raiseKeyPress(keyAscii);
    if (keyAscii != 0 && !m_ReadOnly && objEdit.SelLength() > 0) {
        objEdit.Copy();
        switch (m_EditStyle) {
        case esSingleLineText:
        case esMultiLineText: objEdit.setSelText(u""); break;
        case esNumeric: cutPlaces(m_Mask); break;
        case esMoney: cutMoney(); break;
        case esDate: cutPlaces(DateLayout(m_Separator).mask()); break;
        default:
            // A style this control does not know: the box's lock decides, as for a paste.
            if (!objEdit.Locked()) objEdit.setSelText(u"");
            break;
        }
    }
    undoHistory.end();
}

// Each selected place takes its blank form: a "#" place a blank, a literal itself; a character
// where the mask has none is removed, as backspace removes it. The caret ends at the cut's start.
void ctlTolvek::cutPlaces(const std::u16string& mask) {
    const size_t start = size_t(objEdit.SelStart());
    const size_t end = start + size_t(objEdit.SelLength());
    std::u16string blanked;
    for (size_t i = start; i < std::min(end, mask.size()); ++i) {
        blanked += mask[i] == u'#' ? u' ' : mask[i];
    }
    objEdit.setSelText(blanked);
    objEdit.setSelStart(int32_t(start));
}

// The selected integer digits (and a selected minus or group separator) go, the selected decimals
// become 0 and the point stays, as backspace treats each; then the amount is regrouped unless
// nothing but blanks is left. The caret keeps its distance from the end of the text where the
// cut's integer part ended: in front of the point when the cut reached into the decimals.
void ctlTolvek::cutMoney() {
    const std::u16string original = objEdit.Text();
    const size_t start = size_t(objEdit.SelStart());
    const size_t end = start + size_t(objEdit.SelLength());
    const size_t point = std::min(original.find(u'.'), original.size());

    std::u16string kept;
    for (size_t i = start; i < end; ++i) {
        if (i == point) {
            kept += u'.';
        } else if (i > point) {
            kept += u'0';
        }
    }
    objEdit.setSelText(kept);
    const size_t anchor = std::min(end, std::max(start, point));
    const int32_t fromEnd = int32_t(original.size() - anchor);
    if (!isBlankOnly(objEdit.Text())) {
        objEdit.setText(FormatMoney(objEdit.Text()));
        objEdit.setSelStart(std::max(int32_t(objEdit.Text().size()) - fromEnd, 0));
    } else {
        objEdit.setSelStart(0);
    }
}

}  // namespace tamlor
