// Focus transitions: the tint of the focused field and the final form of its text.
#include "tamlor/control/MoneyNumber.h"
#include "tamlor/control/TextRoutines.h"
#include "tamlor/control/ctlTolvek.h"

namespace tamlor {

void ctlTolvek::onGotFocus() {
    objEdit.setSelStart(0);
    objEdit.setSelLength(static_cast<int32_t>(objEdit.Text().size()));
    objEdit.setBackColor(kFocusColor);
}

// Each text write below raises Change to the host before the next step runs. The final form is
// a step of its own, so that undo gives back the text as the user typed it. A KeyPress handler
// that moves the focus brings this in the middle of its key, before the box puts the character
// in: what the key does after the final form is a step of its own as well, not a change that the
// steps do not know (which would forget them all).
void ctlTolvek::onLostFocus() {
    const bool keyUnderWay = undoHistory.isOpen();
    undoHistory.begin();
    // A read-only field keeps the text as code wrote it.
    switch (m_ReadOnly ? int16_t(-1) : m_EditStyle) {
    case esNumeric:
        objEdit.setText(ApplyMask(std::u16string(trimTrailingBlanks(objEdit.Text()))));
        break;
    case esMoney:
        if (isBlankOnly(objEdit.Text())) objEdit.setText(u"0");
        objEdit.setText(formatMoneyNumber(objEdit.Text(), m_DecPlace));
        break;
    default:
        break;
    }
    undoHistory.end();
    if (keyUnderWay) undoHistory.begin();
    objEdit.setBackColor(kRestColor);
}

}  // namespace tamlor
