// The post-key reformatting: what a key release does in each edit style.
//
// A locked box ignores Delete, and the filter swallows the space bar's character, so these two
// keys get their meaning here, on release. The Change events of that work reach the host before
// its KeyUp.

#include "tamlor/common/Global.h"
#include "tamlor/control/TextRoutines.h"
#include "tamlor/control/ctlTolvek.h"

namespace tamlor {

namespace {

constexpr int16_t kDeleteKey = 46;
constexpr int16_t kSpaceKey = 32;

bool isEraseKey(int16_t keyCode) { return keyCode == kDeleteKey || keyCode == kSpaceKey; }

}  // namespace

void ctlTolvek::onKeyUp(int16_t& keyCode, int16_t& shift) {
    bool raiseKeyUp = true;
    // Shift+Delete that cut has done its work: its release erases nothing more.
    const int16_t released = keyGaveCut ? 0 : keyCode;
    // A read-only field gives Delete and the space bar no meaning: the release is only told.
    switch (m_ReadOnly ? int16_t(-1) : m_EditStyle) {
    case esNumeric: raiseKeyUp = keyUpNumeric(released); break;
    case esMoney: keyUpMoney(released); break;
    case esDate: objEdit.setLocked(true); break;
    default: break;
    }
    // The key's edit, with what its release did, is one step.
    undoHistory.end();
    if (!raiseKeyUp) return;
    // The host may write into both; nothing here reads them afterwards.
    raiseKeyEvent(evKeyUp, keyCode, shift);
}

// Blanks the digit place at the caret, stepping over the literals in front of it first. With the
// caret at the end of the text (as ByteLength measures it) the key is dropped without a KeyUp.
bool ctlTolvek::keyUpNumeric(int16_t keyCode) {
    if (!isEraseKey(keyCode)) return true;
    objEdit.setLocked(true);
    if (objEdit.SelStart() == ByteLength(objEdit.Text())) return false;
    if (objEdit.SelLength() > 1) return true;

    objEdit.setSelLength(1);
    const size_t caret = size_t(objEdit.SelStart());
    if (caret >= m_Mask.size() || m_Mask[caret] != u'#') {
        // On a literal the key blanks the first digit place behind the whole run of literals
        // ("-/", ") "), so that no literal is ever blanked; without a mask, the next character.
        const size_t place = m_Mask.empty() ? caret + 1 : m_Mask.find(u'#', caret);
        // A mask that ends in literals has no place behind them: a blank there would only grow
        // the text past the mask.
        if (place == std::u16string::npos) {
            objEdit.setSelLength(0);
            return true;
        }
        objEdit.setSelStart(int32_t(place));
        objEdit.setSelLength(1);
    }
    objEdit.setSelText(u" ");
    return true;
}

// Removes the digit at the caret (a decimal becomes 0), steps over "." and ",", regroups, and
// puts the caret before the character that followed the edited one.
void ctlTolvek::keyUpMoney(int16_t keyCode) {
    objEdit.setLocked(true);
    if (!isEraseKey(keyCode)) return;
    if (size_t(objEdit.SelStart()) >= objEdit.Text().size()) return;

    const int16_t caret = moneyCount(size_t(objEdit.SelStart()));
    const int16_t textLength = moneyCount(objEdit.Text().size());

    objEdit.setSelLength(1);
    if (objEdit.SelText() == u".") {
        objEdit.setSelStart(objEdit.SelStart() + 1);
        return;
    }
    if (objEdit.SelText() == u",") objEdit.setSelStart(objEdit.SelStart() + 1);

    const size_t point = objEdit.Text().find(u'.');
    const bool inDecimals = point != std::u16string::npos && size_t(objEdit.SelStart()) > point;
    objEdit.setSelLength(1);
    objEdit.setSelText(inDecimals ? u"0" : u"");

    if (!isBlankOnly(objEdit.Text())) {
        objEdit.setText(FormatMoney(objEdit.Text()));
        const int32_t grown = int32_t(objEdit.Text().size()) - textLength;
        objEdit.setSelStart(grown + caret < 0 ? 0 : caret + grown + 1);
    }
}

}  // namespace tamlor
