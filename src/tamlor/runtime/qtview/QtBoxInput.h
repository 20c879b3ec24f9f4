// What a Qt box makes of the user's input, whichever item or widget receives it: the edit
// commands of the keys, the word a double click selects, the line breaks of texts that come from
// Qt and go to it, and the input-method modes that mean no composition. (The caret keys' steps
// are the box model's: tamlor/boxmodel/CaretNavigation.h.)
#pragma once

#include <cstddef>
#include <string>
#include <utility>

#include <QString>
#include <Qt>

#include "tamlor/value/Export.h"

namespace tamlor::qt {

// The keys that give the control an edit command rather than a character: Ctrl+V and
// Shift+Insert paste, Ctrl+C and Ctrl+Insert copy, Ctrl+X and Shift+Delete cut, Ctrl+A selects
// all, Ctrl+Z undoes, Ctrl+Y and Ctrl+Shift+Z redo.
enum class EditCommand { None, Paste, Copy, Cut, SelectAll, Undo, Redo };
TAMLOR_QTVIEW_API EditCommand editCommandOf(int key, Qt::KeyboardModifiers modifiers);

// Keys a box takes as its own even where the application has a shortcut on them, as a line edit
// does: plain keys but Tab, Esc and the function keys, and the editing keys with Ctrl.
TAMLOR_QTVIEW_API bool isBoxShortcut(int key, Qt::KeyboardModifiers modifiers);

// Text taken from Qt (the clipboard, a drop, an input method): every line break becomes CR LF,
// Qt's paragraph and line separators included.
TAMLOR_QTVIEW_API std::u16string withLineBreaks(const QString& text);
// Text given to Qt (the clipboard): line breaks as the toolkit writes them.
TAMLOR_QTVIEW_API QString withNewlines(const std::u16string& text);

// Input-method modes that stand for alphanumeric input or none: off, disabled, full-width and
// half-width alphanumerics.
inline bool turnsInputMethodOff(int mode) { return mode == 2 || mode == 3 || mode == 7 || mode == 8; }

// The word around a position, as a double click selects it: [start, end).
TAMLOR_QTVIEW_API std::pair<size_t, size_t> wordAround(const std::u16string& text, size_t position);

}  // namespace tamlor::qt
