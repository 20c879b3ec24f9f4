// Where the caret keys take the caret: the steps by character, by word and by line that every box
// which moves its own caret takes the same way (the headless and the Qt box; a browser's element
// moves its own caret and tells the box where it went).
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include "tamlor/value/Export.h"

namespace tamlor {

enum class CaretKey { Left, Right, Up, Down, Home, End, PageUp, PageDown };

// The caret key of a virtual-key code (Page Up 33 to Down 40); none for any other key.
TAMLOR_ENGINE_API std::optional<CaretKey> caretKeyOf(int16_t keyCode);

// The caret's stops: between the characters a user sees, so that a CR LF, a surrogate pair, a
// letter with its combining marks and a syllable of Hangul jamo are each one step.
TAMLOR_ENGINE_API size_t nextCaretStop(const std::u16string& text, size_t position);
TAMLOR_ENGINE_API size_t previousCaretStop(const std::u16string& text, size_t position);
// The start of the next (previous) word, as a line edit steps with Ctrl: blanks and punctuation
// are no words; past the last word the end of the text, before the first its start.
TAMLOR_ENGINE_API size_t nextWordStart(const std::u16string& text, size_t position);
TAMLOR_ENGINE_API size_t previousWordStart(const std::u16string& text, size_t position);

// The lines a box shows its text on, as the caret keys need them.
struct ShownLines {
    // Where the shown line that holds a position starts (end false) or ends.
    std::function<size_t(size_t position, bool end)> lineEdge;
    // The position `lines` shown lines below (above, when negative) a position, as near across
    // as that line allows; as many lines as there are, and the position itself where there is none.
    std::function<size_t(size_t position, int lines)> lineAway;
    // How many lines Page Up and Page Down move.
    int pageLines = 1;
};

// The text's own lines, from one line break to the next, for a box that lays out no lines of its
// own (or shows the text on one line): a step up or down keeps the column.
TAMLOR_ENGINE_API ShownLines paragraphLines(const std::u16string& text, int pageLines);

}  // namespace tamlor
