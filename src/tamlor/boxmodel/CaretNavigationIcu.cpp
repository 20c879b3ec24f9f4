// The caret's steps, on ICU's break iterators (the browser build leaves this file out: there the
// page's element moves its own caret).
#include "tamlor/boxmodel/CaretNavigation.h"

#include <algorithm>
#include <memory>

#include <unicode/ubrk.h>

#include "tamlor/boxmodel/TextBoxModel.h"
#include "tamlor/platform/TextBox.h"

namespace tamlor {

namespace {

// Finds where a caret may stop by character, word and line, and drives the text box model's caret
// keys and word deletions from those positions. Each character or word step opens a fresh ICU
// iterator over the whole text and falls back to a simpler step when ICU gives none. Positions
// count UTF-16 units, and a line break is always the pair CR LF. The model methods turn a position
// into an edit or a selection through replace and setSelection, which store the new state and then
// run the refresh callback.
struct BreakIteratorCloser {
    void operator()(UBreakIterator* iterator) const { ubrk_close(iterator); }
};
using BreakIterator = std::unique_ptr<UBreakIterator, BreakIteratorCloser>;

// An iterator over the whole text; none where ICU cannot make one.
BreakIterator breaksOver(const std::u16string& text, UBreakIteratorType type) {
    // ICU reads the characters where they lie and makes no copy, so the text must stay alive and
    // unchanged as long as the iterator; the callers here keep it as a local.
    UErrorCode status = U_ZERO_ERROR;
    BreakIterator iterator(ubrk_open(type, "", reinterpret_cast<const UChar*>(text.data()), int32_t(text.size()), &status));
    return U_SUCCESS(status) ? std::move(iterator) : BreakIterator();
}

// Whether the segment that starts at the iterator's boundary is a word (letters, digits, kana,
// ideographs), as opposed to blanks and punctuation. Moves the iterator to the segment's end.
bool wordFollows(UBreakIterator* iterator, int32_t boundary) {
    // The rule status belongs to the boundary reached last and describes the segment before it, so
    // the iterator must step to the segment's end before the status is read.
    if (ubrk_following(iterator, boundary) == UBRK_DONE) return false;
    return ubrk_getRuleStatus(iterator) != UBRK_WORD_NONE;
}

}  // namespace

std::optional<CaretKey> caretKeyOf(int16_t keyCode) {
    switch (keyCode) {
    case 33: return CaretKey::PageUp;
    case 34: return CaretKey::PageDown;
    case 35: return CaretKey::End;
    case 36: return CaretKey::Home;
    case 37: return CaretKey::Left;
    case 38: return CaretKey::Up;
    case 39: return CaretKey::Right;
    case 40: return CaretKey::Down;
    default: return std::nullopt;
    }
}

size_t nextCaretStop(const std::u16string& text, size_t position) {
    if (position >= text.size()) return text.size();
    const BreakIterator characters = breaksOver(text, UBRK_CHARACTER);
    if (!characters) return position + (isLineBreakAt(text, position) ? 2 : 1);
    const int32_t next = ubrk_following(characters.get(), int32_t(position));
    return next == UBRK_DONE ? text.size() : size_t(next);
}

size_t previousCaretStop(const std::u16string& text, size_t position) {
    position = std::min(position, text.size());
    if (position == 0) return 0;
    const BreakIterator characters = breaksOver(text, UBRK_CHARACTER);
    // The check for 2 comes first because position - 2 would wrap around in an unsigned type.
    if (!characters) return position - (position >= 2 && isLineBreakAt(text, position - 2) ? 2 : 1);
    const int32_t previous = ubrk_preceding(characters.get(), int32_t(position));
    return previous == UBRK_DONE ? 0 : size_t(previous);
}

size_t nextWordStart(const std::u16string& text, size_t position) {
    if (position >= text.size()) return text.size();
    const BreakIterator words = breaksOver(text, UBRK_WORD);
    if (!words) return nextCaretStop(text, position);
    // In "hello, world" from 0 the boundaries tried are 5 (the comma), 6 (the blank) and 7, where
    // a word follows, so the result is 7.
    for (int32_t boundary = ubrk_following(words.get(), int32_t(position)); boundary != UBRK_DONE;) {
        if (size_t(boundary) >= text.size()) return text.size();
        if (wordFollows(words.get(), boundary)) return size_t(boundary);
        // wordFollows has left the iterator at the segment's end, which is the next boundary to
        // try.
        boundary = ubrk_current(words.get());
    }
    return text.size();
}

size_t previousWordStart(const std::u16string& text, size_t position) {
    position = std::min(position, text.size());
    if (position == 0) return 0;
    const BreakIterator words = breaksOver(text, UBRK_WORD);
    if (!words) return previousCaretStop(text, position);
    for (int32_t boundary = ubrk_preceding(words.get(), int32_t(position)); boundary != UBRK_DONE && boundary > 0;) {
        if (wordFollows(words.get(), boundary)) return size_t(boundary);
        // Steps back from the boundary itself, since wordFollows has moved the iterator forward.
        boundary = ubrk_preceding(words.get(), boundary);
    }
    return 0;
}

// The returned functions refer to the text and do not copy it: it must outlive them, and they see
// later edits to it.
ShownLines paragraphLines(const std::u16string& text, int pageLines) {
    const auto lineStart = [&text](size_t position) {
        // Searching from position - 2 finds only a break that ends at or before the position;
        // below 2 none fits, and the subtraction would wrap.
        const size_t lineBreak = position < 2 ? std::u16string::npos : text.rfind(u"\r\n", position - 2);
        return lineBreak == std::u16string::npos ? size_t(0) : lineBreak + 2;
    };
    const auto lineEnd = [&text](size_t position) { return std::min(text.find(u"\r\n", position), text.size()); };
    ShownLines lines;
    lines.lineEdge = [=](size_t position, bool end) { return end ? lineEnd(position) : lineStart(position); };
    // In "abcd\r\nef", one line down from 3 keeps column 3: the next line starts at 6, and 9 is
    // cut to that line's end, 8.
    lines.lineAway = [=, &text](size_t position, int count) {
        const size_t column = position - lineStart(position);
        size_t start = lineStart(position);
        // start - 2 lies in front of the break that ends the line above; a start above 0 is always
        // at least 2.
        for (; count < 0 && start > 0; ++count) start = lineStart(start - 2);
        for (; count > 0; --count) {
            const size_t end = lineEnd(start);
            if (end >= text.size()) break;
            start = end + 2;
        }
        // No line was crossed, so the caret keeps its place.
        if (start == lineStart(position)) return position;
        return std::min(start + column, lineEnd(start));
    };
    lines.pageLines = std::max(pageLines, 1);
    return lines;
}

bool TextBoxModel::deleteWordBackward() {
    const size_t start = std::min(anchor_, caret_), end = std::max(anchor_, caret_);
    if (start != end) {
        replace(start, end - start, u"");
        return true;
    }
    // With the caret inside a word only the part before it goes: "ab cd" at 4 becomes "ab d".
    const size_t from = previousWordStart(text_, caret_);
    if (from >= caret_) return false;
    replace(from, caret_ - from, u"");
    return true;
}

bool TextBoxModel::deleteWordForward() {
    const size_t start = std::min(anchor_, caret_), end = std::max(anchor_, caret_);
    if (start != end) {
        replace(start, end - start, u"");
        return true;
    }
    // "ab cd" at 1 loses the range from 1 to 3 and becomes "acd".
    const size_t to = nextWordStart(text_, caret_);
    if (to <= caret_) return false;
    replace(caret_, to - caret_, u"");
    return true;
}

bool TextBoxModel::moveCaret(CaretKey key, bool extend, bool byWord, bool multiLine, const ShownLines& lines) {
    const size_t start = std::min(anchor_, caret_), end = std::max(anchor_, caret_);
    // Without extend, Left or Right on a selection from 2 to 5 only drops it, landing on 2 or 5,
    // even with byWord.
    const bool collapses = !extend && start != end;
    size_t target = caret_;
    switch (key) {
    case CaretKey::Left:
        target = collapses ? start : byWord ? previousWordStart(text_, caret_) : previousCaretStop(text_, caret_);
        break;
    case CaretKey::Right:
        target = collapses ? end : byWord ? nextWordStart(text_, caret_) : nextCaretStop(text_, caret_);
        break;
    case CaretKey::Home: target = byWord ? 0 : lines.lineEdge(caret_, false); break;
    case CaretKey::End: target = byWord ? text_.size() : lines.lineEdge(caret_, true); break;
    case CaretKey::Up:
    case CaretKey::Down:
    case CaretKey::PageUp:
    case CaretKey::PageDown: {
        // Leaves before setSelection, so the selection stays and no refresh runs.
        if (!multiLine) return false;
        const int step = key == CaretKey::Up || key == CaretKey::Down ? 1 : lines.pageLines;
        target = lines.lineAway(caret_, key == CaretKey::Up || key == CaretKey::PageUp ? -step : step);
        break;
    }
    }
    // Passing the target as both ends drops the selection. The result is true even where the caret
    // could not move, as with Left at 0.
    setSelection(extend ? anchor_ : target, target);
    return true;
}

}  // namespace tamlor
