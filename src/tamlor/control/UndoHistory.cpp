#include "tamlor/control/UndoHistory.h"

#include <algorithm>

#include "tamlor/common/TextSpans.h"
#include "tamlor/control/ctlTolvek.h"

namespace tamlor {

UndoHistory::State UndoHistory::current() const {
    return {box_.Text(), {box_.SelStart(), box_.SelLength()}};
}

void UndoHistory::begin() {
    end();
    open_ = current();
}

void UndoHistory::beginUnlessOpen() {
    if (!open_) open_ = current();
}

void UndoHistory::end() {
    if (!open_) return;
    const State before = std::move(*open_);
    open_.reset();
    State after = current();
    if (sameText(after.text, before.text)) return;

    const std::u16string& from = before.text;
    const std::u16string& to = after.text;
    size_t prefix = commonPrefix(from, to);
    size_t suffix = commonSuffix(from, to, std::min(from.size(), to.size()) - prefix);
    // A step begins and ends at whole line breaks, so that its replay never splits one.
    while (prefix > 0 && (isInsideLineBreak(from, prefix) || isInsideLineBreak(to, prefix))) --prefix;
    while (suffix > 0 &&
           (isInsideLineBreak(from, from.size() - suffix) || isInsideLineBreak(to, to.size() - suffix))) {
        --suffix;
    }
    undo_.push_back({prefix, from.substr(prefix, from.size() - prefix - suffix),
                     to.substr(prefix, to.size() - prefix - suffix), before.selection, after.selection});
    redo_.clear();
}

void UndoHistory::forget() {
    undo_.clear();
    redo_.clear();
    ++forgotten_;
    if (open_) open_ = current();
}

void UndoHistory::noticeChange() {
    if (!open_ && !replaying_) forget();
}

bool UndoHistory::canUndo() const {
    if (open_ && open_->text != box_.Text()) return true;
    if (undo_.empty()) return false;
    const Step& step = undo_.back();
    return !refuses(box_.Text(), step.start, step.inserted, step.removed);
}

bool UndoHistory::canRedo() const {
    if (redo_.empty() || (open_ && open_->text != box_.Text())) return false;
    const Step& step = redo_.back();
    return !refuses(box_.Text(), step.start, step.removed, step.inserted);
}

bool UndoHistory::refuses(const std::u16string& text, size_t start, const std::u16string& from,
                          const std::u16string& to) const {
    return admits_ && describes(text, start, from) && !admits_(text, start, from.size(), to);
}

bool UndoHistory::describes(const std::u16string& text, size_t start, const std::u16string& from) {
    return start <= text.size() && text.compare(start, from.size(), from) == 0;
}

bool UndoHistory::undo() {
    end();
    if (undo_.empty()) return false;
    Step step = std::move(undo_.back());
    undo_.pop_back();
    switch (replay(step.start, step.inserted, step.removed, step.before)) {
    case Replay::done: redo_.push_back(std::move(step)); break;
    case Replay::refused: undo_.push_back(std::move(step)); break;
    case Replay::forgotten: break;
    }
    return true;
}

bool UndoHistory::redo() {
    end();
    if (redo_.empty()) return false;
    Step step = std::move(redo_.back());
    redo_.pop_back();
    switch (replay(step.start, step.removed, step.inserted, step.after)) {
    case Replay::done: undo_.push_back(std::move(step)); break;
    case Replay::refused: redo_.push_back(std::move(step)); break;
    case Replay::forgotten: break;
    }
    return true;
}

UndoHistory::Replay UndoHistory::replay(size_t start, const std::u16string& from, const std::u16string& to,
                                        Selection selection) {
    std::u16string text = box_.Text();
    if (!describes(text, start, from)) {
        // The box holds a text the steps do not describe; none of them can be replayed.
        forget();
        return Replay::forgotten;
    }
    if (refuses(text, start, from, to)) return Replay::refused;
    text.replace(start, from.size(), to);
    const uint64_t writes = forgotten_;
    replaying_ = true;
    try {
        box_.setText(text);
    } catch (const OperationAbandoned&) {
        throw;  // a handler destroyed the control, and this history with it
    } catch (...) {
        replaying_ = false;
        throw;
    }
    replaying_ = false;
    // A Change handler that wrote by code has made the box's text its own.
    if (forgotten_ != writes) return Replay::forgotten;
    box_.setSelStart(selection.start);
    box_.setSelLength(selection.length);
    return forgotten_ == writes ? Replay::done : Replay::forgotten;
}

// --- The control's undo and redo ---------------------------------------------------------------

namespace {
constexpr int16_t kUndoKey = 26;  // Ctrl+Z
constexpr int16_t kRedoKey = 25;  // Ctrl+Y
}  // namespace

// The host hears the command's key first and cancels it by leaving 0; a read-only field has
// refused it already, so the host hears 0.
void ctlTolvek::onUndo() {
    undoHistory.end();
    int16_t keyAscii = m_ReadOnly ? int16_t(0) : kUndoKey;
    raiseKeyPress(keyAscii);
    if (keyAscii != 0 && !m_ReadOnly) undoHistory.undo();
}

void ctlTolvek::onRedo() {
    undoHistory.end();
    int16_t keyAscii = m_ReadOnly ? int16_t(0) : kRedoKey;
    raiseKeyPress(keyAscii);
    if (keyAscii != 0 && !m_ReadOnly) undoHistory.redo();
}

// The box's own edit that follows is a step of its own.
void ctlTolvek::onUserEdit() { undoHistory.begin(); }

bool ctlTolvek::canUndo() const { return !m_ReadOnly && undoHistory.canUndo(); }

bool ctlTolvek::canRedo() const { return !m_ReadOnly && undoHistory.canRedo(); }

}  // namespace tamlor
