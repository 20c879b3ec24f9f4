// The user's edits of a box as steps that undo and redo replay, each with the text and the
// selection it left and the ones it found.
//
// An edit is whatever one user action does to the text: it opens when the action begins (a key
// goes down, a paste, a focus loss) and closes when it ends (the key's release, the end of the
// paste); if the text then differs from what it was at the opening, the edit is one step. A write
// by code forgets every step, as QLineEdit::setText does: the steps only ever describe the text
// the box holds now. A replay is the user's edit too, held to the same limits as a typed one.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "tamlor/platform/Lifetime.h"
#include "tamlor/platform/TextBox.h"

namespace tamlor {

class UndoHistory {
public:
    // Whether the user may put `inserted` in place of text[start, start + length) now.
    using Admits = std::function<bool(std::u16string_view text, size_t start, size_t length,
                                      std::u16string_view inserted)>;

    // Without `admits`, every replay is let through.
    explicit UndoHistory(TextBox& box, Admits admits = {}) : box_(box), admits_(std::move(admits)) {}

    // A user action begins; one still open is closed first.
    void begin();
    // Begins an action unless one is open: a character whose key went down unseen (a menu).
    void beginUnlessOpen();
    // Whether a user action is under way.
    bool isOpen() const { return open_.has_value(); }
    // The action ends: it becomes a step when it changed the text, and the redo steps go.
    void end();
    // Code wrote the text or a setting: every step goes. An open action goes on from the text
    // the write left.
    void forget();
    // The box changed its text. Outside an action and outside undo and redo, that is a change
    // the steps do not know, and they go.
    void noticeChange();

    // Whether undo and redo would change the text now: a replay that `admits` refuses does not.
    bool canUndo() const;
    bool canRedo() const;
    // Put back the text and selection from before the last step (after the last undone step):
    // one write of the box's Text, then its selection. An open action is closed first. A replay
    // that `admits` refuses changes nothing and its step stays where it is. Whether there was a
    // step to replay.
    bool undo();
    bool redo();

private:
    struct Selection {
        int32_t start = 0;
        int32_t length = 0;
    };
    struct State {
        std::u16string text;
        Selection selection;
    };
    // Only the part of the text that differs is kept: a long text costs once, not per step.
    struct Step {
        size_t start = 0;
        std::u16string removed;
        std::u16string inserted;
        Selection before;
        Selection after;
    };

    enum class Replay {
        done,       // the box holds the step's other side
        refused,    // `admits` kept the box as it was; the step still describes it
        forgotten,  // the box held a text the steps do not describe, or code wrote meanwhile
    };

    State current() const;
    // Whether text holds `from` at start, as a step's side must for the step to be replayed.
    static bool describes(const std::u16string& text, size_t start, const std::u16string& from);
    // Whether `admits` refuses putting `to` in place of that side.
    bool refuses(const std::u16string& text, size_t start, const std::u16string& from, const std::u16string& to) const;
    // Replaces `from` at start by `to` and selects `selection`, if the box still holds `from`
    // there and `admits` lets the edit through.
    Replay replay(size_t start, const std::u16string& from, const std::u16string& to, Selection selection);

    TextBox& box_;
    Admits admits_;
    std::optional<State> open_;
    std::vector<Step> undo_;
    std::vector<Step> redo_;
    bool replaying_ = false;
    uint64_t forgotten_ = 0;  // counts the writes by code, which a replay must not outlive
};

// The span of a member that writes by code: when it ends, by return or by error, the history is
// forgotten; unless a handler destroyed the control, and the history with it, meanwhile.
class CodeWrite {
public:
    CodeWrite(UndoHistory& history, const Lifetime& control) : history_(history), control_(control.watch()) {}
    ~CodeWrite() {
        if (control_.alive()) history_.forget();
    }
    CodeWrite(const CodeWrite&) = delete;
    CodeWrite& operator=(const CodeWrite&) = delete;

private:
    UndoHistory& history_;
    Watch control_;
};

}  // namespace tamlor
