/*
 * Translates Qt key codes, modifier flags and mouse buttons into the 16-bit numbers that the
 * control's events carry. A key goes through a chain of lookups in virtualKeyOf, and the first
 * that knows it decides: the keypad, then letters, digits and function keys, then punctuation,
 * then the named keys. The functions keep no state, and a key or button without a counterpart
 * gives 0.
 */
#include "tamlor/runtime/qtview/QtKeys.h"

namespace tamlor::qt {

namespace {

// Keys whose virtual-key code follows from the unshifted key that types them on a US keyboard.
int16_t punctuationKey(int qtKey) {
    // Both characters of a key share a case because Qt reports the one typed: Shift with the
    // semicolon key arrives as Key_Colon and must still give 186. The 0 for other keys lets
    // virtualKeyOf go on to its next lookup.
    switch (qtKey) {
    case Qt::Key_Space: return 32;
    case Qt::Key_Semicolon: case Qt::Key_Colon: return 186;
    case Qt::Key_Equal: case Qt::Key_Plus: return 187;
    case Qt::Key_Comma: case Qt::Key_Less: return 188;
    case Qt::Key_Minus: case Qt::Key_Underscore: return 189;
    case Qt::Key_Period: case Qt::Key_Greater: return 190;
    case Qt::Key_Slash: case Qt::Key_Question: return 191;
    case Qt::Key_QuoteLeft: case Qt::Key_AsciiTilde: return 192;
    case Qt::Key_BracketLeft: case Qt::Key_BraceLeft: return 219;
    case Qt::Key_Backslash: case Qt::Key_Bar: return 220;
    case Qt::Key_BracketRight: case Qt::Key_BraceRight: return 221;
    case Qt::Key_Apostrophe: case Qt::Key_QuoteDbl: return 222;
    // Shifted digits: the digit key itself.
    case Qt::Key_Exclam: return '1';
    case Qt::Key_At: return '2';
    case Qt::Key_NumberSign: return '3';
    case Qt::Key_Dollar: return '4';
    case Qt::Key_Percent: return '5';
    case Qt::Key_AsciiCircum: return '6';
    case Qt::Key_Ampersand: return '7';
    case Qt::Key_Asterisk: return '8';
    case Qt::Key_ParenLeft: return '9';
    case Qt::Key_ParenRight: return '0';
    default: return 0;
    }
}

// Reports "not mine" as -1, so that virtualKeyOf carries on with the ordinary tables. A keypad
// Delete, for example, gets -1 here and 46 there.
int16_t keypadKey(int qtKey) {
    // Keypad digits have codes of their own, apart from the main row: Key_7 gives 96 + 7 = 103
    // here, but 55 without the keypad modifier.
    if (qtKey >= Qt::Key_0 && qtKey <= Qt::Key_9) return int16_t(96 + (qtKey - Qt::Key_0));
    switch (qtKey) {
    case Qt::Key_Asterisk: return 106;
    case Qt::Key_Plus: return 107;
    case Qt::Key_Minus: return 109;
    case Qt::Key_Period: case Qt::Key_Comma: return 110;
    case Qt::Key_Slash: return 111;
    default: return -1;  // not a key of its own on the keypad (Enter, arrows, Delete...)
    }
}

}  // namespace

int16_t virtualKeyOf(int qtKey, Qt::KeyboardModifiers modifiers) {
    // This must come before the digit and punctuation tests, which know nothing of the modifier
    // and would give a keypad period 190 instead of 110.
    if (modifiers & Qt::KeypadModifier) {
        if (const int16_t code = keypadKey(qtKey); code >= 0) return code;
    }
    // Qt's codes for letters and unshifted digits equal the virtual-key codes (A is 65, 0 is 48),
    // so they pass through unchanged.
    if (qtKey >= Qt::Key_A && qtKey <= Qt::Key_Z) return int16_t(qtKey);
    if (qtKey >= Qt::Key_0 && qtKey <= Qt::Key_9) return int16_t(qtKey);
    // F1 to F24 are consecutive in both numberings: F5 gives 112 + 4 = 116.
    if (qtKey >= Qt::Key_F1 && qtKey <= Qt::Key_F24) return int16_t(112 + (qtKey - Qt::Key_F1));
    if (const int16_t code = punctuationKey(qtKey); code != 0) return code;
    switch (qtKey) {
    case Qt::Key_Backspace: return 8;
    case Qt::Key_Tab: case Qt::Key_Backtab: return 9;
    case Qt::Key_Clear: return 12;
    case Qt::Key_Return: case Qt::Key_Enter: return 13;
    case Qt::Key_Shift: return 16;
    case Qt::Key_Control: return 17;
    case Qt::Key_Alt: case Qt::Key_AltGr: return 18;
    case Qt::Key_Pause: return 19;
    case Qt::Key_CapsLock: return 20;
    case Qt::Key_Hangul: return 21;
    case Qt::Key_Hangul_Hanja: return 25;
    case Qt::Key_Escape: return 27;
    case Qt::Key_PageUp: return 33;
    case Qt::Key_PageDown: return 34;
    case Qt::Key_End: return 35;
    case Qt::Key_Home: return 36;
    case Qt::Key_Left: return 37;
    case Qt::Key_Up: return 38;
    case Qt::Key_Right: return 39;
    case Qt::Key_Down: return 40;
    case Qt::Key_Print: return 44;
    case Qt::Key_Insert: return 45;
    case Qt::Key_Delete: return 46;
    case Qt::Key_Meta: return 91;
    case Qt::Key_Menu: return 93;
    case Qt::Key_NumLock: return 144;
    case Qt::Key_ScrollLock: return 145;
    default: break;
    }
    // A character of another script, as a keyboard layout or an input method produces it.
    if (qtKey > 0xFF && qtKey < Qt::Key_Escape) return kProcessKey;
    // Characters up to 0xFF that no table lists, such as Key_Adiaeresis (0xC4), also end here.
    return 0;
}

// The masks add up, so Shift with Ctrl gives 3. Other modifiers, such as Meta and the keypad flag,
// leave no trace.
int16_t shiftStateOf(Qt::KeyboardModifiers modifiers) {
    int16_t shift = 0;
    if (modifiers & Qt::ShiftModifier) shift |= kShiftMask;
    if (modifiers & Qt::ControlModifier) shift |= kCtrlMask;
    if (modifiers & Qt::AltModifier) shift |= kAltMask;
    return shift;
}

int16_t buttonOf(Qt::MouseButton button) {
    switch (button) {
    case Qt::LeftButton: return kLeftButton;
    case Qt::RightButton: return kRightButton;
    case Qt::MiddleButton: return kMiddleButton;
    default: return 0;
    }
}

// Combines the buttons held down, so left and right together give 3, where buttonOf names a single
// button.
int16_t buttonsOf(Qt::MouseButtons buttons) {
    int16_t result = 0;
    if (buttons & Qt::LeftButton) result |= kLeftButton;
    if (buttons & Qt::RightButton) result |= kRightButton;
    if (buttons & Qt::MiddleButton) result |= kMiddleButton;
    return result;
}

}  // namespace tamlor::qt
