// The view mode of a field: ReadOnly.
//
// A read-only field keeps everything but the user's edits: it takes the focus, selects, copies,
// raises its events and takes every write by code. What would have changed the text (a typed
// character, Backspace, Delete and the space bar's release, paste, cut, undo and redo, an input
// method's commit) changes nothing, and the host hears KeyPress with 0 for such a key, as for a
// character the field refuses; any other key it hears as an editable field would report it. The inner box stays locked the whole time, so the box makes no
// edit of its own either.
#include "tamlor/control/TextRoutines.h"
#include "tamlor/control/ctlTolvek.h"

namespace tamlor {

namespace {

constexpr int16_t kBackspace = 8;
constexpr int16_t kEnter = 13;
constexpr int16_t kPasteKey = 22;  // Ctrl+V
constexpr int16_t kCutKey = 24;    // Ctrl+X
constexpr int16_t kControlBackspace = 127;
constexpr int16_t kSpace = 32;
constexpr int16_t kMinus = 45;

bool isDigitCode(int16_t code) { return code >= u'0' && code <= u'9'; }

}  // namespace

void ctlTolvek::setReadOnly(bool value) {
    m_ReadOnly = value;
    lockForStyle();
    UserControl.readOnlyChanged(m_ReadOnly);
}

// The lock the EditStyle write gives each style, unless the field is read-only; a style the
// control does not know keeps whatever lock the box has.
void ctlTolvek::lockForStyle() {
    switch (m_EditStyle) {
    case esSingleLineText:
    case esMultiLineText: objEdit.setLocked(m_ReadOnly); break;
    case esNumeric:
    case esMoney:
    case esDate: objEdit.setLocked(true); break;
    default:
        if (m_ReadOnly) objEdit.setLocked(true);
        break;
    }
}

// Whether the style would change the text for this code: the keys that write, remove or erase
// (the space bar erases on its release in the numeric and money styles), and the commands that
// edit. Copy (3), Enter in the single-line style and the keys a style swallows edit nothing.
bool ctlTolvek::keyWouldEdit(int16_t keyAscii) const {
    if (keyAscii == kBackspace || keyAscii == kControlBackspace || keyAscii == kPasteKey || keyAscii == kCutKey) {
        return true;
    }
    // The styles of digits take a full-width digit or sign as the ASCII one.
    const bool digitStyle = m_EditStyle == esNumeric || m_EditStyle == esMoney || m_EditStyle == esDate;
    if (digitStyle) keyAscii = int16_t(asciiOfFullWidth(char16_t(uint16_t(keyAscii))));
    switch (m_EditStyle) {
    case esNumeric: return isDigitCode(keyAscii) || keyAscii == kSpace;
    case esMoney: return isDigitCode(keyAscii) || keyAscii == kMinus || keyAscii == kSpace;
    case esDate: return isDigitCode(keyAscii);
    case esSingleLineText:
        if (keyAscii == kEnter) return false;
        [[fallthrough]];
    default: return !typedText(char16_t(uint16_t(keyAscii))).empty();
    }
}

// The host hears every key once, with the code an editable field gives it (in the styles of
// digits a full-width digit or sign as the ASCII one); a key that would have edited is refused
// before the host is told, and the box receives 0.
void ctlTolvek::keyPressReadOnly(int16_t& keyAscii) {
    objEdit.setLocked(true);
    if (m_EditStyle == esNumeric || m_EditStyle == esMoney || m_EditStyle == esDate) {
        keyAscii = int16_t(asciiOfFullWidth(char16_t(uint16_t(keyAscii))));
    }
    if (keyWouldEdit(keyAscii)) keyAscii = 0;
    raiseKeyPress(keyAscii);
    // A handler may put another code back: a locked box types none of them, and only copy
    // goes on.
    if (keyWouldEdit(keyAscii)) keyAscii = 0;
}

}  // namespace tamlor
