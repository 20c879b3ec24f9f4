// Focus transitions: the tint of the focused field and the final form of its text.
#include "control/MoneyNumber.h"
#include "control/ctlTolvek.h"

namespace tamlor {

namespace {

bool isBlankOnly(const std::u16string& text) {
    return text.find_first_not_of(u' ') == std::u16string::npos;
}

std::u16string withoutTrailingBlanks(const std::u16string& text) {
    const size_t last = text.find_last_not_of(u' ');
    return last == std::u16string::npos ? std::u16string() : text.substr(0, last + 1);
}

}  // namespace

void ctlTolvek::onGotFocus() {
    objEdit.setSelStart(0);
    objEdit.setSelLength(static_cast<int32_t>(objEdit.Text().size()));
    objEdit.setBackColor(kFocusColor);
}

// Each text write below raises Change to the host before the next step runs.
void ctlTolvek::onLostFocus() {
    switch (m_EditStyle) {
    case esNumeric:
        objEdit.setText(ApplyMask(withoutTrailingBlanks(objEdit.Text())));
        break;
    case esMoney:
        if (isBlankOnly(objEdit.Text())) objEdit.setText(u"0");
        objEdit.setText(formatMoneyNumber(objEdit.Text(), m_DecPlace));
        break;
    default:
        break;
    }
    objEdit.setBackColor(kRestColor);
}

}  // namespace tamlor
