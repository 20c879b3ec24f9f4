// The state of a text box and the edits every runtime's box makes the same way, with no toolkit.
#pragma once

#include <algorithm>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <utility>

#include "tamlor/boxmodel/CaretNavigation.h"
#include "tamlor/platform/TextBox.h"
#include "tamlor/value/Export.h"

namespace tamlor {

// What one or more edits replaced: text[start, start + removed) of the text before them became
// text[start, start + inserted) of the text after them. A view that knows it redoes only that part.
struct TextChange {
    size_t start = 0;
    size_t removed = 0;
    size_t inserted = 0;

    // The change that this one followed by `next` makes, next's positions counted in the text
    // this change left: the part either one touched, measured in the text before both.
    TextChange then(const TextChange& next) const {
        const size_t from = std::min(start, next.start);
        const size_t to = std::max(start + inserted, next.start + next.removed);  // in the text between
        return {from, to - from - inserted + removed, to - from - next.removed + next.inserted};
    }
    friend bool operator==(const TextChange&, const TextChange&) = default;
};

// The text (line breaks as CR LF), the selection as an anchor and a caret, Alignment and MaxLength,
// with the checks of the TextBox contract. A box owns one and raises the events itself: the model
// never raises Change, it only reports through its result whether the text was edited, so that
// each box raises Change at its own moment.
class TAMLOR_ENGINE_API TextBoxModel {
public:
    // Called after every change that the model makes to the text or the selection, before the
    // operation returns, with the part of the text it replaced; none when only the selection
    // moved. A box with a screen brings what it shows in line here. Not called by the adopt*
    // operations.
    using Refresh = std::function<void(const std::optional<TextChange>& changed)>;
    void setRefresh(Refresh refresh) { refresh_ = std::move(refresh); }

    const std::u16string& text() const { return text_; }
    size_t anchor() const { return anchor_; }  // the fixed end of the selection
    size_t caret() const { return caret_; }    // the moving end

    // Replaces the whole text and puts the caret at 0 with nothing selected.
    void setText(const std::u16string& text);
    // Both ends are clamped at the end of the text.
    void setSelection(size_t anchor, size_t caret);
    // Replaces text[start, start + length) and puts the caret right behind what was written.
    // The range must lie within the text.
    void replace(size_t start, size_t length, const std::u16string& with);

    int32_t selStart() const;
    int32_t selLength() const;
    std::u16string selText() const;
    // A negative value is refused with the invalid-property-value error before anything changes.
    void setSelStart(int32_t position);
    void setSelLength(int32_t length);

    int32_t alignment() const { return alignment_; }
    // Takes 0, 1 or 2; any other value is refused before anything changes.
    void setAlignment(int32_t alignment);
    int32_t maxLength() const { return maxLength_; }
    void setMaxLength(int32_t length);

    // The box's own edit for a character the user typed (after KeyPress let it through): backspace
    // (8) removes the selection or the character before the caret, a CR LF pair as one; Enter (13)
    // writes CR LF; Ctrl+A (1) selects all; other control characters (Ctrl+Backspace's 127
    // among them) type nothing; MaxLength, and the 32,767 characters of kLongestUserText, refuse
    // a character that would not fit. Returns whether the text was edited (the caller then
    // raises Change).
    bool typeCharacter(char16_t character);
    // The Delete key: removes the selection or the character after the caret, a CR LF pair as
    // one. Returns whether the text was edited.
    bool deleteForward();
    // Ctrl+Backspace (once KeyPress let its 127 through) and Ctrl+Delete, as a line edit has them:
    // the selection, or the text back to the start of the word before the caret, or up to the
    // start of the next word (the rest of the word at the caret and the blanks after it); words
    // as the caret keys step by them. Returns whether the text was edited.
    bool deleteWordBackward();
    bool deleteWordForward();

    // A caret key: Left and Right step to the next caret stop (to the next word start with
    // byWord), or, without extend, put the caret at the near end of a selection; Home and End go
    // to the edges of the caret's shown line (of the whole text with byWord); Up, Down, Page Up
    // and Page Down go to the shown line above or below, in a multi-line box only. With extend
    // the anchor stays (Shift). Returns false for a key the box does not move by.
    bool moveCaret(CaretKey key, bool extend, bool byWord, bool multiLine, const ShownLines& lines);

    // The user edited what a toolkit shows through the toolkit itself: the model takes the change
    // as it is, without a refresh. adoptText leaves the selection for adoptSelection to set.
    void adoptText(size_t start, size_t length, const std::u16string& with);
    void adoptSelection(size_t anchor, size_t caret);

private:
    void refresh(const std::optional<TextChange>& changed) {
        if (refresh_) refresh_(changed);
    }

    std::u16string text_;
    size_t anchor_ = 0;
    size_t caret_ = 0;
    int32_t alignment_ = 0;
    int32_t maxLength_ = 0;
    Refresh refresh_;
};

// The part of the TextBox contract that reads and writes the model as it is, for a box to derive
// from: a box supplies the rest (settings it shows, the window, the user's input) and calls
// raiseChange after each edit of its own.
class TAMLOR_ENGINE_API ModelTextBox : public TextBox {
public:
    void setEvents(TextBoxEvents* events) override { events_ = events; }

    std::u16string Text() const override { return model_.text(); }
    void setText(const std::u16string& text) override {
        model_.setText(text);
        raiseChange();
    }
    int32_t SelStart() const override { return model_.selStart(); }
    void setSelStart(int32_t position) override { model_.setSelStart(position); }
    int32_t SelLength() const override { return model_.selLength(); }
    void setSelLength(int32_t length) override { model_.setSelLength(length); }
    std::u16string SelText() const override { return model_.selText(); }
    void setSelText(const std::u16string& text) override { replaceRange(size_t(SelStart()), size_t(SelLength()), text); }

    int32_t Alignment() const override { return model_.alignment(); }
    int32_t MaxLength() const override { return model_.maxLength(); }
    void setMaxLength(int32_t length) override { model_.setMaxLength(length); }
    bool MultiLine() const override { return multiLine_; }
    void setMultiLine(bool multiLine) override { multiLine_ = multiLine; }

protected:
    // Replaces text[start, start + length) and puts the caret behind what was written; raises
    // onChange once, after the model's refresh (so a box with a screen shows the new text first).
    void replaceRange(size_t start, size_t length, const std::u16string& with) {
        model_.replace(start, length, with);
        raiseChange();
    }
    void raiseChange() {
        if (events_) events_->onChange();
    }

    TextBoxModel model_;
    TextBoxEvents* events_ = nullptr;
    bool multiLine_ = false;
};

}  // namespace tamlor
