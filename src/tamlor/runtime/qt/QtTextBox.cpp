#include "tamlor/runtime/qt/QtTextBox.h"

#include <algorithm>
#include <atomic>

#include <QClipboard>
#include <QGuiApplication>
#include <QInputMethod>
#include <QKeyEvent>
#include <QMimeData>
#include <QMouseEvent>
#include <QStyleHints>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>

#include "tamlor/platform/Error.h"
#include "tamlor/runtime/qt/QtAppearance.h"
#include "tamlor/runtime/qt/QtHost.h"
#include "tamlor/runtime/qt/QtKeys.h"

namespace tamlor::qt {

namespace {

std::atomic<int32_t> nextHandle{0x10000};

// Characters that Qt's document turns into a paragraph break when they are inserted.
bool breaksParagraph(char16_t c) {
    return c == u'\r' || c == u'\n' || c == 0x2029 || c == 0xFDD0 || c == 0xFDD1;
}

bool isLineBreakAt(const std::u16string& text, size_t i) {
    return text[i] == u'\r' && i + 1 < text.size() && text[i + 1] == u'\n';
}

// What the document holds for a text: one paragraph separator per line break.
QString documentTextOf(const std::u16string& text) {
    QString shown;
    shown.reserve(qsizetype(text.size()));
    for (size_t i = 0; i < text.size(); ++i) {
        if (isLineBreakAt(text, i)) {
            shown += QChar::ParagraphSeparator;
            ++i;
        } else {
            shown += breaksParagraph(text[i]) ? QChar(QChar::ParagraphSeparator) : QChar(text[i]);
        }
    }
    return shown;
}

// Text taken from Qt (the clipboard, the document): every line break becomes CR LF.
std::u16string withLineBreaks(const QString& text) {
    std::u16string result;
    result.reserve(size_t(text.size()));
    for (qsizetype i = 0; i < text.size(); ++i) {
        const char16_t c = text[i].unicode();
        if (c == u'\r' && i + 1 < text.size() && text[i + 1] == u'\n') continue;  // the LF writes it
        if (c == u'\r' || c == u'\n' || c == 0x2029 || c == 0x2028) {
            result += u"\r\n";
        } else {
            result += c;
        }
    }
    return result;
}

Qt::Alignment qtAlignmentOf(int32_t alignment) {
    switch (alignment) {
    case 1: return Qt::AlignRight;
    case 2: return Qt::AlignHCenter;
    default: return Qt::AlignLeft;
    }
}

// Input-method modes that stand for alphanumeric input or none: off, disabled, full-width and
// half-width alphanumerics.
bool turnsInputMethodOff(int32_t mode) { return mode == 2 || mode == 3 || mode == 7 || mode == 8; }

constexpr char16_t kBackspace = 8, kEnter = 13, kCopy = 3, kPaste = 22, kCut = 24;

}  // namespace

QtTextBox::QtTextBox(QtHost& host, const TextBoxDesign& design, QWidget* parent)
    : QPlainTextEdit(parent),
      host_(host),
      backColor_(design.backColor),
      left_(design.left),
      top_(design.top),
      width_(design.width),
      height_(design.height),
      handle_(nextHandle++) {
    setUndoRedoEnabled(false);
    setTabChangesFocus(true);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    document()->setDocumentMargin(2);
    setFont(fontOf(design.font, true));
    viewport()->setMouseTracking(true);
    setTextInteractionFlags(Qt::TextEditorInteraction);
    setAttribute(Qt::WA_InputMethodEnabled, true);
    setBackColor(design.backColor);
    setGeometry(pixelsOf(left_), pixelsOf(top_), pixelsOf(width_), pixelsOf(height_));

    model_.setRefresh([this](bool textChanged) {
        if (textChanged) renderText();
        renderSelection();
    });
    connect(this, &QPlainTextEdit::cursorPositionChanged, this, &QtTextBox::adoptCursor);
    connect(this, &QPlainTextEdit::selectionChanged, this, &QtTextBox::adoptCursor);
    connect(document(), &QTextDocument::contentsChanged, this, &QtTextBox::adoptDocument);
}

QtTextBox::~QtTextBox() { events_ = nullptr; }

// --- The text and the selection -----------------------------------------------------------------

size_t QtTextBox::documentPosition(size_t position) const {
    const std::u16string& text = model_.text();
    size_t shown = 0;
    for (size_t i = 0; i < position && i < text.size(); ++shown) {
        i += isLineBreakAt(text, i) ? 2 : 1;
    }
    return shown;
}

size_t QtTextBox::textPosition(size_t shownPosition) const {
    const std::u16string& text = model_.text();
    size_t i = 0;
    for (size_t shown = 0; shown < shownPosition && i < text.size(); ++shown) {
        i += isLineBreakAt(text, i) ? 2 : 1;
    }
    return i;
}

void QtTextBox::renderText() {
    const QString wanted = documentTextOf(model_.text());
    const QString shown = document()->toRawText();
    if (wanted == shown) return;
    // Only the part that differs is replaced, so that the view keeps its place.
    const qsizetype shorter = std::min(wanted.size(), shown.size());
    qsizetype prefix = 0;
    while (prefix < shorter && wanted[prefix] == shown[prefix]) ++prefix;
    qsizetype suffix = 0;
    while (suffix < shorter - prefix && wanted[wanted.size() - 1 - suffix] == shown[shown.size() - 1 - suffix]) {
        ++suffix;
    }
    ++rendering_;
    QTextCursor cursor(document());
    cursor.setPosition(int(prefix));
    cursor.setPosition(int(shown.size() - suffix), QTextCursor::KeepAnchor);
    const QString replacement = wanted.mid(prefix, wanted.size() - suffix - prefix);
    if (replacement.isEmpty()) {
        cursor.removeSelectedText();
    } else {
        cursor.insertText(replacement);
    }
    --rendering_;
}

void QtTextBox::renderSelection() {
    ++rendering_;
    QTextCursor cursor = textCursor();
    cursor.setPosition(int(documentPosition(model_.anchor())));
    cursor.setPosition(int(documentPosition(model_.caret())), QTextCursor::KeepAnchor);
    setTextCursor(cursor);
    --rendering_;
}

void QtTextBox::adoptCursor() {
    if (rendering_ > 0) return;
    const QTextCursor cursor = textCursor();
    model_.adoptSelection(textPosition(size_t(cursor.anchor())), textPosition(size_t(cursor.position())));
}

void QtTextBox::adoptDocument() {
    if (rendering_ > 0) return;
    const QString before = documentTextOf(model_.text());
    const QString now = document()->toRawText();
    if (before == now) return;  // a change of layout or format only
    const qsizetype shorter = std::min(before.size(), now.size());
    qsizetype prefix = 0;
    while (prefix < shorter && before[prefix] == now[prefix]) ++prefix;
    qsizetype suffix = 0;
    while (suffix < shorter - prefix && before[before.size() - 1 - suffix] == now[now.size() - 1 - suffix]) {
        ++suffix;
    }
    const size_t start = textPosition(size_t(prefix));
    const size_t end = textPosition(size_t(before.size() - suffix));
    model_.adoptText(start, end - start, withLineBreaks(now.mid(prefix, now.size() - suffix - prefix)));
    adoptCursor();
    host_.guard([&] {
        if (events_) events_->onChange();
    });
}

// --- Settings -----------------------------------------------------------------------------------

void QtTextBox::setAlignment(int32_t alignment) {
    model_.setAlignment(alignment);
    QTextOption option = document()->defaultTextOption();
    option.setAlignment(qtAlignmentOf(alignment));
    document()->setDefaultTextOption(option);
    viewport()->update();
}

void QtTextBox::setBackColor(Color color) {
    backColor_ = color;
    QPalette palette = this->palette();
    palette.setColor(QPalette::Base, colorOf(color));
    setPalette(palette);
}

void QtTextBox::setLocked(bool locked) {
    // The control sets the lock at every typed character; Qt restarts the caret on each change.
    if (locked == locked_) return;
    locked_ = locked;
    // A locked box still shows its caret and moves it with the keys, as a read-only box does.
    setTextInteractionFlags(locked ? Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard
                                   : Qt::TextEditorInteraction);
    setAttribute(Qt::WA_InputMethodEnabled, inputMethodOn());
}

bool QtTextBox::inputMethodOn() const { return !turnsInputMethodOff(imeMode_); }

void QtTextBox::setIMEMode(int32_t mode) {
    imeMode_ = mode;
    setAttribute(Qt::WA_InputMethodEnabled, inputMethodOn());
    setInputMethodHints(inputMethodOn() ? Qt::ImhNone : Qt::ImhPreferLatin | Qt::ImhNoPredictiveText);
    if (hasFocus()) QGuiApplication::inputMethod()->update(Qt::ImEnabled | Qt::ImHints);
}

void QtTextBox::Move(float left, float top, float width, float height) {
    if (width < 0 || height < 0) tamlor::raise(ErrorKind::InvalidPropertyValue, "a box cannot have a negative size");
    left_ = left;
    top_ = top;
    width_ = width;
    height_ = height;
    setGeometry(pixelsOf(left), pixelsOf(top), pixelsOf(width), pixelsOf(height));
}

// --- Keys ---------------------------------------------------------------------------------------

void QtTextBox::raiseKeyDown(int16_t keyCode, int16_t shift) {
    if (events_) events_->onKeyDown(keyCode, shift);
}

void QtTextBox::raiseKeyUp(int16_t keyCode, int16_t shift) {
    if (events_) events_->onKeyUp(keyCode, shift);
}

void QtTextBox::keyPressEvent(QKeyEvent* event) {
    const int key = event->key();
    const Qt::KeyboardModifiers modifiers = event->modifiers();
    const bool control = (modifiers & Qt::ControlModifier) && !(modifiers & Qt::AltModifier);
    const bool alt = (modifiers & Qt::AltModifier) && !(modifiers & Qt::ControlModifier);

    // Tab and Esc belong to the form (focus, a dialog's Cancel) once the control has seen them.
    if (key == Qt::Key_Tab || key == Qt::Key_Backtab || key == Qt::Key_Escape) {
        host_.guard([&] {
            raiseKeyDown(virtualKeyOf(key, modifiers), shiftStateOf(modifiers));
            if (key == Qt::Key_Escape) typeCharacter(27);
        });
        event->ignore();
        return;
    }

    host_.guard([&] {
        raiseKeyDown(virtualKeyOf(key, modifiers), shiftStateOf(modifiers));

        if (key == Qt::Key_Backspace) {
            typeCharacter(control ? 127 : kBackspace);
        } else if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            typeCharacter(kEnter);
        } else if (key == Qt::Key_Delete) {
            if (!locked_ && !(modifiers & (Qt::ControlModifier | Qt::AltModifier)) && model_.deleteForward()) {
                raiseChange();
            }
        } else if (control && key >= Qt::Key_A && key <= Qt::Key_Z) {
            typeCharacter(char16_t(key - Qt::Key_A + 1));
        } else if (!control && !alt && !event->text().isEmpty() && event->text()[0].unicode() >= 0x20 &&
                   event->text()[0].unicode() != 0x7F) {
            for (QChar character : event->text()) typeCharacter(character.unicode());
        } else {
            switch (key) {
            case Qt::Key_Left: case Qt::Key_Right: case Qt::Key_Up: case Qt::Key_Down:
            case Qt::Key_Home: case Qt::Key_End: case Qt::Key_PageUp: case Qt::Key_PageDown:
                // Qt moves the caret; the selection follows through adoptCursor.
                QPlainTextEdit::keyPressEvent(event);
                break;
            default:
                break;
            }
        }
    });
    event->accept();
}

void QtTextBox::keyReleaseEvent(QKeyEvent* event) {
    // A held key repeats its key down and its character; it is released once.
    if (event->isAutoRepeat()) return;
    host_.guard([&] { raiseKeyUp(virtualKeyOf(event->key(), event->modifiers()), shiftStateOf(event->modifiers())); });
    event->accept();
}

void QtTextBox::typeCharacter(char16_t character) {
    int16_t keyAscii = int16_t(character);
    if (events_) events_->onKeyPress(keyAscii);
    if (keyAscii != 0 && !locked_) insertTyped(char16_t(uint16_t(keyAscii)));
}

// The clipboard keys are the Qt box's own; every other character is the model's edit.
void QtTextBox::insertTyped(char16_t character) {
    switch (character) {
    case kCopy: copy(); return;
    case kCut: cutSelection(); return;
    case kPaste: paste(QGuiApplication::clipboard()->text()); return;
    default: break;
    }
    if (model_.typeCharacter(character)) raiseChange();
}

void QtTextBox::cutSelection() {
    if (SelLength() == 0) return;
    copy();
    replaceRange(size_t(SelStart()), size_t(SelLength()), u"");
}

// Pasted text is cut to what MaxLength leaves room for, as typed text is.
void QtTextBox::paste(const QString& clipboardText) {
    std::u16string inserted = withLineBreaks(clipboardText);
    if (inserted.empty()) return;
    const size_t length = size_t(SelLength());
    const size_t maxLength = size_t(model_.maxLength());
    const size_t kept = model_.text().size() - length;
    if (maxLength > 0) {
        const size_t room = maxLength > kept ? maxLength - kept : 0;
        if (inserted.size() > room) {
            // Never split a line break.
            size_t cut = room;
            if (cut > 0 && cut < inserted.size() && inserted[cut - 1] == u'\r' && inserted[cut] == u'\n') --cut;
            inserted.resize(cut);
        }
        if (inserted.empty()) return;
    }
    replaceRange(size_t(SelStart()), length, inserted);
}

bool QtTextBox::canInsertFromMimeData(const QMimeData* source) const {
    return !locked_ && source->hasText();
}

// The context menu's Paste and a drop arrive here.
void QtTextBox::insertFromMimeData(const QMimeData* source) {
    if (locked_ || !source->hasText()) return;
    host_.guard([&] { paste(source->text()); });
}

// --- Input methods ------------------------------------------------------------------------------

// Qt shows the composition; each character that the input method commits is typed as a key
// would type it, with the key code of a composed key.
void QtTextBox::inputMethodEvent(QInputMethodEvent* event) {
    const QString committed = event->commitString();
    if (committed.isEmpty()) {
        QPlainTextEdit::inputMethodEvent(event);
        return;
    }
    QInputMethodEvent endComposing;
    QPlainTextEdit::inputMethodEvent(&endComposing);
    host_.guard([&] {
        for (QChar character : committed) {
            raiseKeyDown(kProcessKey, 0);
            typeCharacter(character.unicode());
            raiseKeyUp(kProcessKey, 0);
        }
    });
    if (!event->preeditString().isEmpty()) {
        QInputMethodEvent composing(event->preeditString(), event->attributes());
        QPlainTextEdit::inputMethodEvent(&composing);
    }
    event->accept();
}

QVariant QtTextBox::inputMethodQuery(Qt::InputMethodQuery query) const {
    if (query == Qt::ImEnabled) return isEnabled() && inputMethodOn();
    return QPlainTextEdit::inputMethodQuery(query);
}

// --- Focus --------------------------------------------------------------------------------------

// A popup menu and another window taking the activation leave the control focused, as the
// platform's forms count focus within their own window.
void QtTextBox::focusInEvent(QFocusEvent* event) {
    QPlainTextEdit::focusInEvent(event);
    if (focused_ || event->reason() == Qt::PopupFocusReason) return;
    focused_ = true;
    host_.guard([&] {
        if (events_) events_->onGotFocus();
    });
}

void QtTextBox::focusOutEvent(QFocusEvent* event) {
    QPlainTextEdit::focusOutEvent(event);
    if (!focused_ || event->reason() == Qt::PopupFocusReason || event->reason() == Qt::ActiveWindowFocusReason) {
        return;
    }
    focused_ = false;
    host_.guard([&] {
        if (events_) events_->onLostFocus();
    });
}

// --- Mouse --------------------------------------------------------------------------------------

void QtTextBox::raiseMouse(void (TextBoxEvents::*handler)(int16_t&, int16_t&, float&, float&), int16_t button,
                           QMouseEvent* event) {
    if (!events_) return;
    int16_t shift = shiftStateOf(event->modifiers());
    float x = float(event->position().x() * kTwipsPerPixel);
    float y = float(event->position().y() * kTwipsPerPixel);
    (events_->*handler)(button, shift, x, y);
}

// Qt places the caret first; the control's mouse-down handling then works on the box as the
// click left it. The second press of a double click is the double click itself: it raises
// DblClick (from the double-click event that follows it) instead of a mouse down.
void QtTextBox::mousePressEvent(QMouseEvent* event) {
    QPlainTextEdit::mousePressEvent(event);
    const bool secondPress = isSecondPressOfDoubleClick(event);
    if (event->button() != Qt::LeftButton) return raisePress(event);
    pressedHere_ = true;
    movedWhilePressed_ = false;
    afterDoubleClick_ = secondPress;
    if (!secondPress) raisePress(event);
}

void QtTextBox::raisePress(QMouseEvent* event) {
    host_.guard([&] { raiseMouse(&TextBoxEvents::onMouseDown, buttonOf(event->button()), event); });
}

// Qt's own rule for a double click: the same button again, soon enough and near enough.
bool QtTextBox::isSecondPressOfDoubleClick(QMouseEvent* event) {
    const QStyleHints* hints = QGuiApplication::styleHints();
    const bool second = lastPress_.valid && event->button() == lastPress_.button &&
                        event->timestamp() - lastPress_.timestamp < quint64(hints->mouseDoubleClickInterval()) &&
                        (event->globalPosition() - lastPress_.where).manhattanLength() <=
                            hints->mouseDoubleClickDistance();
    // A third press starts over, as a new single click.
    lastPress_ = {!second, event->button(), event->timestamp(), event->globalPosition()};
    return second;
}

void QtTextBox::mouseMoveEvent(QMouseEvent* event) {
    QPlainTextEdit::mouseMoveEvent(event);
    if (pressedHere_ && (event->buttons() & Qt::LeftButton)) movedWhilePressed_ = true;
    host_.guard([&] { raiseMouse(&TextBoxEvents::onMouseMove, buttonsOf(event->buttons()), event); });
}

// Releasing a click leaves the selection that the mouse-down handling made; Qt would put the
// caret back where the button went down. A drag keeps what Qt selected.
void QtTextBox::mouseReleaseEvent(QMouseEvent* event) {
    const size_t anchor = model_.anchor(), caret = model_.caret();
    QPlainTextEdit::mouseReleaseEvent(event);
    const bool left = event->button() == Qt::LeftButton;
    const bool click = left && pressedHere_ && !afterDoubleClick_;
    if (left && pressedHere_ && !movedWhilePressed_) model_.setSelection(anchor, caret);
    if (left) {
        pressedHere_ = false;
        afterDoubleClick_ = false;
    }
    host_.guard([&] {
        raiseMouse(&TextBoxEvents::onMouseUp, buttonOf(event->button()), event);
        if (click && events_) events_->onClick();
    });
}

void QtTextBox::mouseDoubleClickEvent(QMouseEvent* event) {
    QPlainTextEdit::mouseDoubleClickEvent(event);
    if (event->button() != Qt::LeftButton) return;
    pressedHere_ = true;
    afterDoubleClick_ = true;
    host_.guard([&] {
        if (events_) events_->onDblClick();
    });
}

}  // namespace tamlor::qt
