/*
 * Turns keys, mouse events, clipboard text and input method events into calls on the control's
 * events and edits of the box's model. A typed character, whether from a key or an input method,
 * passes through typeCharacter, where the host hears it before insertTyped edits the model. Edit
 * commands go to the control instead, which decides what they do, and caret keys go to the model
 * with the lines of the view. Without events_ nothing is raised, yet typing and caret movement
 * still work on the model.
 */
#include "tamlor/runtime/qtview/QtModelTextBox.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QInputMethod>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QStyleHints>

#include "tamlor/runtime/qtview/QtAppearance.h"
#include "tamlor/runtime/qtview/QtBoxInput.h"
#include "tamlor/runtime/qtview/QtHostBase.h"
#include "tamlor/runtime/qtview/QtKeys.h"
#include "tamlor/runtime/qtview/QtTextView.h"

namespace tamlor::qt {

void QtModelTextBox::Copy() {
    if (SelLength() == 0) return;
    QGuiApplication::clipboard()->setText(withNewlines(model_.selText()));
}

void QtModelTextBox::deleteSelection() {
    if (SelLength() == 0) return;
    replaceRange(size_t(SelStart()), size_t(SelLength()), u"");
}

void QtModelTextBox::paste(const QString& text) {
    if (events_) events_->onPaste(withLineBreaks(text));
}

void QtModelTextBox::runEditCommand(EditCommand command) {
    if (!events_) return;
    switch (command) {
    case EditCommand::Paste: paste(QGuiApplication::clipboard()->text()); break;
    case EditCommand::Copy: events_->onCopy(); break;
    case EditCommand::Cut: events_->onCut(); break;
    case EditCommand::SelectAll: events_->onSelectAll(); break;
    case EditCommand::Undo: events_->onUndo(); break;
    case EditCommand::Redo: events_->onRedo(); break;
    case EditCommand::None: break;
    }
}

void QtModelTextBox::moveByKey(int key, Qt::KeyboardModifiers modifiers, const QtTextView& view) {
    // Going through the virtual-key code lets keypad and ordinary arrows share one lookup; a key
    // that is no caret key ends here without effect.
    const std::optional<CaretKey> caretKey = caretKeyOf(virtualKeyOf(key, modifiers));
    if (!caretKey) return;
    ShownLines lines = paragraphLines(model_.text(), 1);
    if (MultiLine()) {
        // The callbacks hold the view by reference and are used within the moveCaret call below.
        // They render first because the view may still show the text from before an earlier edit,
        // and its positions would then not match the model's.
        lines.lineEdge = [this, &view](size_t position, bool end) {
            renderForReading();
            return view.lineEdge(position, end);
        };
        lines.lineAway = [this, &view](size_t position, int count) {
            renderForReading();
            return view.lineAbove(position, count);
        };
        lines.pageLines = view.pageLines();
    }
    model_.moveCaret(*caretKey, modifiers & Qt::ShiftModifier, modifiers & Qt::ControlModifier, MultiLine(), lines);
}

void QtModelTextBox::raiseMouse(void (TextBoxEvents::*handler)(int16_t&, int16_t&, float&, float&), int16_t button,
                                const QMouseEvent& event, QPointF inBox) {
    if (!events_) return;
    // The handler receives references to these locals and to the by-value button, so whatever it
    // writes into them is dropped when the call returns.
    int16_t shift = shiftStateOf(event.modifiers());
    float x = float(inBox.x() * kTwipsPerPixel);
    float y = float(inBox.y() * kTwipsPerPixel);
    (events_->*handler)(button, shift, x, y);
}

bool QtModelTextBox::isSecondPressOfDoubleClick(const QMouseEvent& event) {
    const QStyleHints* hints = QGuiApplication::styleHints();
    // The time must be strictly below the interval, while the distance may equal the limit.
    // Distance is the sum of both axes: 3 pixels across and 2 down count as 5. Global positions
    // keep the measure independent of where the box itself stands.
    const bool second = lastPress_.valid && event.button() == lastPress_.button &&
                        event.timestamp() - lastPress_.timestamp < quint64(hints->mouseDoubleClickInterval()) &&
                        (event.globalPosition() - lastPress_.where).manhattanLength() <=
                            hints->mouseDoubleClickDistance();
    // A third press starts over, as a new single click.
    lastPress_ = {!second, event.button(), event.timestamp(), event.globalPosition()};
    return second;
}

void QtModelTextBox::raiseKeyDown(int16_t keyCode, int16_t shift) {
    if (events_) events_->onKeyDown(keyCode, shift);
}

void QtModelTextBox::raiseKeyUp(int16_t keyCode, int16_t shift) {
    if (events_) events_->onKeyUp(keyCode, shift);
}

void QtModelTextBox::typeCommitted(const QString& committed, QtTextView& view, QtHostBase& host) {
    if (committed.isEmpty()) return;
    // The composition is taken off the view before its characters are typed, or the text would
    // appear both as composition and as committed text.
    view.setPreedit(QString(), 0);
    // One guard spans the whole loop: if a handler throws or the box is destroyed, the remaining
    // characters are not typed.
    host.guard([&] {
        // The loop goes by UTF-16 units, so a character outside the basic plane raises two rounds
        // of key events, one for each surrogate.
        for (QChar character : committed) {
            raiseKeyDown(kProcessKey, 0);
            typeCharacter(character.unicode());
            raiseKeyUp(kProcessKey, 0);
        }
    });
}

void QtModelTextBox::showComposition(QInputMethodEvent& event, QtTextView& view, QtHostBase& host) {
    bool ended = false;
    // If canCompose throws, guard reports the error and ended stays false, so the composition is
    // shown.
    if (!event.preeditString().isEmpty() && events_) host.guard([&] { ended = !events_->canCompose(); });
    const QString preedit = ended ? QString() : event.preeditString();
    // The cursor stands at the end of the composition unless the input method sends a cursor
    // attribute.
    int preeditCursor = int(preedit.size());
    for (const QInputMethodEvent::Attribute& attribute : event.attributes()) {
        if (attribute.type == QInputMethodEvent::Cursor && !preedit.isEmpty()) preeditCursor = attribute.start;
    }
    view.setPreedit(preedit, preeditCursor);
    repaint();
    event.accept();
    // The reset comes last, when the view already holds no composition and the event is accepted,
    // since the input method may react to it with further events.
    if (ended) QGuiApplication::inputMethod()->reset();
}

std::optional<QVariant> QtModelTextBox::modelInputQuery(Qt::InputMethodQuery query) const {
    switch (query) {
    case Qt::ImCursorPosition: return int(model_.caret());
    case Qt::ImAnchorPosition: return int(model_.anchor());
    case Qt::ImSurroundingText: return toQString(model_.text());
    case Qt::ImCurrentSelection: return toQString(model_.selText());
    case Qt::ImTextBeforeCursor: return toQString(model_.text().substr(0, model_.caret()));
    case Qt::ImTextAfterCursor: return toQString(model_.text().substr(model_.caret()));
    // A limit of 0 or less means no limit, answered with an invalid QVariant. That is still an
    // answer, unlike the nullopt of the default case.
    case Qt::ImMaximumTextLength: return model_.maxLength() > 0 ? QVariant(model_.maxLength()) : QVariant();
    default: return std::nullopt;
    }
}

void QtModelTextBox::insertTyped(char16_t character) {
    const bool edited = character == kCtrlBackspace ? model_.deleteWordBackward() : model_.typeCharacter(character);
    if (edited) raiseChange();
}

void QtModelTextBox::deleteByKey(Qt::KeyboardModifiers modifiers, bool locked) {
    if (locked) return;
    // Ctrl with Alt counts as neither, because that pair is how AltGr arrives on some platforms;
    // with both held, neither branch below deletes anything.
    const bool control = (modifiers & Qt::ControlModifier) && !(modifiers & Qt::AltModifier);
    if (control) {
        if (model_.deleteWordForward()) raiseChange();
    } else if (!(modifiers & (Qt::ControlModifier | Qt::AltModifier)) && model_.deleteForward()) {
        raiseChange();
    }
}

void QtModelTextBox::typeCharacter(char16_t character) {
    // The event carries a signed 16-bit code, so U+AC00 goes out as -21504; the cast through
    // uint16_t below restores it. A handler that sets the code to 0 refuses the character.
    int16_t keyAscii = int16_t(character);
    if (events_) events_->onKeyPress(keyAscii);
    if (keyAscii != 0 && !Locked()) insertTyped(char16_t(uint16_t(keyAscii)));
}

// Tests run from the most specific key to the most general, and their order matters: a clipboard
// shortcut must be caught before the Ctrl+letter branch would type it as a control character. No
// guard is set here, so an exception from a handler reaches the caller.
void QtModelTextBox::editByKey(const QKeyEvent& event, const QtTextView& view) {
    constexpr char16_t kBackspace = 8, kEnter = 13;
    const int key = event.key();
    const Qt::KeyboardModifiers modifiers = event.modifiers();
    // With Ctrl and Alt both held, control and alt are both false, so a character typed with AltGr
    // still reaches the text branch below.
    const bool control = (modifiers & Qt::ControlModifier) && !(modifiers & Qt::AltModifier);
    const bool alt = (modifiers & Qt::AltModifier) && !(modifiers & Qt::ControlModifier);

    EditCommand command = editCommandOf(key, modifiers);
    // Shift+Delete cuts a selection; with nothing selected it is the Delete key.
    if (command == EditCommand::Cut && key == Qt::Key_Delete && SelLength() == 0) command = EditCommand::None;
    if (command != EditCommand::None) {
        runEditCommand(command);
    } else if (key == Qt::Key_Backspace) {
        // The host hears Ctrl+Backspace as the platform types it (127) and may refuse it; the
        // box's model then takes the word before the caret. A locked box (the numeric, money
        // and date styles) takes it as Backspace.
        typeCharacter(control && !Locked() ? kCtrlBackspace : kBackspace);
    } else if (key == Qt::Key_Return || key == Qt::Key_Enter) {
        typeCharacter(kEnter);
    } else if (key == Qt::Key_Delete) {
        deleteByKey(modifiers, Locked());
    } else if (control && key >= Qt::Key_A && key <= Qt::Key_Z) {
        // Ctrl+letter types the matching control character, A giving 1 and Z giving 26, for
        // combinations that editCommandOf did not claim.
        typeCharacter(char16_t(key - Qt::Key_A + 1));
    } else if (!control && !alt && !event.text().isEmpty() && event.text()[0].unicode() >= 0x20 &&
               event.text()[0].unicode() != 0x7F) {
        // One key event may carry several UTF-16 units, and the host hears a KeyPress for each.
        for (QChar character : event.text()) typeCharacter(character.unicode());
    } else {
        // Whatever types nothing ends here, including function keys, which moveByKey ignores.
        moveByKey(key, modifiers, view);
    }
}

}  // namespace tamlor::qt
