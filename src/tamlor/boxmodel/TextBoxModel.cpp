#include "tamlor/boxmodel/TextBoxModel.h"

#include <algorithm>

#include "tamlor/value/Error.h"

namespace tamlor {

namespace {

constexpr char16_t kBackspace = 8, kSelectAll = 1;

}  // namespace

void TextBoxModel::setText(const std::u16string& text) {
    const TextChange whole{0, text_.size(), text.size()};
    text_ = text;
    anchor_ = caret_ = 0;
    refresh(whole);
}

// Both ends clamped at the end of the text and taken out of a line break: the far end of a
// selection behind it, the near end (and a caret) in front of it.
void TextBoxModel::setSelection(size_t anchor, size_t caret) {
    anchor = std::min(anchor, text_.size());
    caret = std::min(caret, text_.size());
    const bool anchorFar = anchor > caret;
    const bool caretFar = caret > anchor;
    if (isInsideLineBreak(text_, anchor)) anchorFar ? ++anchor : --anchor;
    if (isInsideLineBreak(text_, caret)) caretFar ? ++caret : --caret;
    anchor_ = anchor;
    caret_ = caret;
    refresh(std::nullopt);
}

// A written CR that meets an LF behind it makes a line break with it: the caret goes behind both.
void TextBoxModel::replace(size_t start, size_t length, const std::u16string& with) {
    text_.replace(start, length, with);
    size_t behind = start + with.size();
    if (isInsideLineBreak(text_, behind)) ++behind;
    anchor_ = caret_ = behind;
    refresh(TextChange{start, length, with.size()});
}

int32_t TextBoxModel::selStart() const { return int32_t(std::min(anchor_, caret_)); }

int32_t TextBoxModel::selLength() const { return int32_t(std::max(anchor_, caret_) - std::min(anchor_, caret_)); }

std::u16string TextBoxModel::selText() const { return text_.substr(size_t(selStart()), size_t(selLength())); }

void TextBoxModel::setSelStart(int32_t position) {
    if (position < 0) raise(ErrorKind::InvalidPropertyValue, "SelStart must not be negative");
    setSelection(size_t(position), size_t(position));
}

void TextBoxModel::setSelLength(int32_t length) {
    if (length < 0) raise(ErrorKind::InvalidPropertyValue, "SelLength must not be negative");
    const size_t start = size_t(selStart());
    setSelection(start, start + size_t(length));
}

void TextBoxModel::setAlignment(int32_t alignment) {
    if (alignment < 0 || alignment > 2) {
        raise(ErrorKind::InvalidPropertyValue, "Alignment takes 0, 1 or 2, not " + std::to_string(alignment));
    }
    alignment_ = alignment;
}

void TextBoxModel::setMaxLength(int32_t length) {
    if (length < 0) raise(ErrorKind::InvalidPropertyValue, "MaxLength must not be negative");
    maxLength_ = length;
}

bool TextBoxModel::typeCharacter(char16_t character) {
    const size_t start = size_t(selStart());
    const size_t length = size_t(selLength());
    if (character == kBackspace) {
        if (length > 0) {
            replace(start, length, u"");
        } else if (start > 0) {
            const size_t count = start >= 2 && isLineBreakAt(text_, start - 2) ? 2 : 1;
            replace(start - count, count, u"");
        } else {
            return false;
        }
        return true;
    }
    if (character == kSelectAll) {
        setSelection(0, text_.size());
        return false;
    }
    // Other control characters (Esc, Ctrl with a letter, Ctrl+Backspace, whose word the box takes
    // with deleteWordBackward) type nothing; Tab does, when the host turned a character into it.
    const std::u16string inserted = typedText(character);
    if (inserted.empty()) return false;
    if (maxLength_ > 0 && text_.size() - length + inserted.size() > size_t(maxLength_)) return false;
    // The control's text routines count in 16 bits: the user types no further than they reach.
    if (text_.size() - length + inserted.size() > kLongestUserText) return false;
    replace(start, length, inserted);
    return true;
}

bool TextBoxModel::deleteForward() {
    const size_t start = size_t(selStart());
    const size_t length = size_t(selLength());
    if (length > 0) {
        replace(start, length, u"");
    } else if (start < text_.size()) {
        replace(start, isLineBreakAt(text_, start) ? 2 : 1, u"");
    } else {
        return false;
    }
    return true;
}

void TextBoxModel::adoptText(size_t start, size_t length, const std::u16string& with) {
    text_.replace(start, length, with);
}

void TextBoxModel::adoptSelection(size_t anchor, size_t caret) {
    anchor_ = anchor;
    caret_ = caret;
}

}  // namespace tamlor
