/*
 * Runs an edit box inside a Qt Quick item: input changes model_, and view_ holds the laid-out copy
 * that is painted. The key, mouse, focus and input-method handlers open with an Operation, and
 * what they raise to the control runs under host_.guard. Each change of the model reaches
 * invalidate, which only notes what is behind; renderView later brings view_ up to date and asks
 * for a repaint. paint then draws view_ with the colours that look() works out afresh. Event
 * handlers may destroy the box, so code that goes on after raising something has to allow for
 * that.
 */
#include "tamlor/runtime/quick/QuickTextBox.h"

#include <algorithm>
#include <atomic>

#include <QClipboard>
#include <QCoreApplication>
#include <QGuiApplication>
#include <QInputDevice>
#include <QInputMethod>
#include <QKeyEvent>
#include <QKeySequence>
#include <QMouseEvent>
#include <QPainter>
#include <QPalette>
#include <QPointer>
#include <QQuickItem>
#include <QStyleHints>

#include "tamlor/boxmodel/CaretNavigation.h"
#include "tamlor/control/BoxColors.h"
#include "tamlor/value/Error.h"
#include "tamlor/runtime/qtview/QtAppearance.h"
#include "tamlor/runtime/qtview/QtBoxInput.h"
#include "tamlor/runtime/qtview/QtKeys.h"
#include "tamlor/runtime/quick/QuickFieldStyle.h"

namespace tamlor::quick {

using qt::EditCommand;

namespace {

// Atomic, so boxes made on different threads still get different handles. QuickWindows starts its
// own at 0x40000, which leaves 0x10000 (65536) values here before the two ranges meet.
std::atomic<int32_t> nextHandle{0x30000};

// What a frame or a highlight needs to stand out from the background; less than text needs.
constexpr double kFrameContrast = 3.0;

// An event without a device counts as no touch, and so does a touch pad, whose device type is a
// different one.
bool fromTouch(const QMouseEvent* event) {
    const QInputDevice* device = event->device();
    return device && device->type() == QInputDevice::DeviceType::TouchScreen;
}

}  // namespace

// geometry_ is computed from left_, top_, width_ and height_, so those four must be declared
// before it in the class: members are initialised in the order of declaration, not of this list.
QuickTextBox::QuickTextBox(QuickHost& host, const TextBoxDesign& design, QQuickItem& item)
    : host_(host),
      item_(item),
      backColor_(design.backColor),
      left_(design.left),
      top_(design.top),
      width_(design.width),
      height_(design.height),
      geometry_(qt::pixelsOf(left_), qt::pixelsOf(top_), qt::pixelsOf(width_), qt::pixelsOf(height_)),
      handle_(nextHandle++) {
    view_.setMultiLine(MultiLine());
    view_.resized(geometry_.size().toSize());
    model_.setRefresh([this](const std::optional<TextChange>& changed) { invalidate(changed); });
}

QuickTextBox::~QuickTextBox() { events_ = nullptr; }

// --- The view -----------------------------------------------------------------------------------

// The changes of one operation add up to one replaced range, which the view lays out again.
void QuickTextBox::invalidate(const std::optional<TextChange>& changed) {
    if (changed) {
        textBehind_ = textBehind_ ? textBehind_->then(*changed) : *changed;
        ++textEdits_;
    }
    // Set for a text change too, since an edit can move the caret. It is only a hint: renderView
    // compares the real positions.
    selectionBehind_ = true;
    // A write by code outside the user's events renders when the item next polishes.
    if (operations_ == 0) item_.polish();
}

void QuickTextBox::repaint() { item_.update(); }

// The pending state is taken and cleared before any work, so a change made while this runs, such
// as by a textRendered handler, is noted as new and not wiped out. What counts in the end is
// setText's answer and the comparison of anchor and caret: setting the selection to where it
// already stood repaints nothing.
void QuickTextBox::renderView() {
    if (!textBehind_ && !selectionBehind_) return;
    const std::optional<TextChange> textBehindNow = textBehind_;
    textBehind_.reset();
    selectionBehind_ = false;
    const bool textChanged = textBehindNow && view_.setText(model_.text(), *textBehindNow);
    const bool selectionChanged = view_.anchor() != model_.anchor() || view_.caret() != model_.caret();
    if (!textChanged && !selectionChanged) return;
    view_.setSelection(model_.anchor(), model_.caret());
    restartBlinking();
    repaint();
    if (item_.hasActiveFocus()) QGuiApplication::inputMethod()->update(Qt::ImQueryInput);
    // Comes last because a receiver may destroy the box; no member may be touched after it.
    if (textChanged) Q_EMIT textRendered();
}

// The view counts from the box's own corner, callers from the item's. In a box at (4, 2), a caret
// the view has at (10, 0) is reported at (14, 2).
QRectF QuickTextBox::cursorRect() const { return QRectF(view_.cursorRect()).translated(geometry_.topLeft()); }

size_t QuickTextBox::positionAt(QPointF point) const { return view_.positionAt(inBox(point)); }

void QuickTextBox::setFont(const QFont& font) {
    view_.setFont(font);
    repaint();
}

void QuickTextBox::setColors(const Colors& colors) {
    colors_ = colors;
    repaint();
}

void QuickTextBox::setPlaceholderText(const QString& text) {
    if (text == placeholder_) return;
    placeholder_ = text;
    repaint();
}

// The box's own background, and the text and selection made readable on it: the colours the
// field was given, else the palette's (that of the field's background, as a TextField's).
qt::QtTextView::Look QuickTextBox::look() const {
    const bool panel = background_ && background_->drawn();
    const QPalette colors = panel ? background_->palette() : QGuiApplication::palette();
    qt::QtTextView::Look look;
    look.panelDrawn = panel;
    look.background = qt::shownBackColor(backColor_, colors);
    // Focus shows in the frame: the palette's highlight colour with it, a mid grey without.
    look.frame = qt::readableOn(look.background, item_.hasActiveFocus() ? colors.color(QPalette::Highlight)
                                                                        : QColor(122, 122, 122),
                                kFrameContrast);
    const QColor text = colors_.text.isValid() ? colors_.text : colors.color(QPalette::Active, QPalette::Text);
    look.text = qt::readableOn(look.background, text);
    // Disabled text is drawn halfway to the background, channel by channel: black on white gives
    // (0 + 255) / 2 = 127.
    if (!item_.isEnabled()) {
        const QColor& background = look.background;
        look.text = QColor((look.text.red() + background.red()) / 2, (look.text.green() + background.green()) / 2,
                           (look.text.blue() + background.blue()) / 2);
    }
    QColor highlight =
        colors_.selection.isValid() ? colors_.selection : colors.color(QPalette::Active, QPalette::Highlight);
    // A highlight too close to the background, even one the host chose, gives way to a fixed blue.
    // The selected text's colour is worked out after this, against the highlight really used.
    if (qt::contrastRatio(highlight, look.background) < kFrameContrast) highlight = QColor(0, 120, 215);
    look.highlight = highlight;
    const QColor selected = colors_.selectedText.isValid() ? colors_.selectedText
                                                           : colors.color(QPalette::Active, QPalette::HighlightedText);
    look.highlightedText = qt::readableOn(highlight, selected);
    // The selection goes by focused_, which focusIn and focusOut set, while the caret also needs
    // the item's active focus and the lit half of its blink.
    look.selectionShown = focused_;
    look.caretShown = item_.hasActiveFocus() && caretOn_;
    // The placeholder goes as soon as the box has the focus, not at the first character typed.
    if (!focused_ && model_.text().empty()) {
        look.placeholder = placeholder_;
        look.placeholderColor = colors.color(QPalette::Active, QPalette::PlaceholderText);
    }
    return look;
}

void QuickTextBox::paint(QPainter& painter) {
    if (geometry_.isEmpty()) return;
    painter.save();
    painter.translate(geometry_.topLeft());
    // Inside whatever the painter is clipped to already (the region a renderer repaints).
    painter.setClipRect(QRectF(QPointF(0, 0), geometry_.size()), Qt::IntersectClip);
    const qt::QtTextView::Look shown = look();
    // Over a background, the box fills only what differs from it: the focus colour, or a colour
    // the host chose, inside the background's border.
    if (shown.panelDrawn && backColor_ != kRestColor) {
        // At kRestColor nothing is filled and the background shows through. Otherwise the fill
        // stays off the border: with an inset of 1, a box of 100 by 20 is filled over 98 by 18.
        const qreal inset = background_->fillInset();
        painter.fillRect(QRectF(QPointF(0, 0), geometry_.size()).adjusted(inset, inset, -inset, -inset), shown.background);
    }
    view_.paint(painter, QRect(QPoint(0, 0), geometry_.size().toSize()), shown);
    painter.restore();
    // The window keeps the pixels: a field the user is not typing into needs no layout until then.
    if (!focused_) view_.releaseLineLayout();
}

void QuickTextBox::restartBlinking() {
    // Lit again at each caret move or edit, so the caret does not vanish while the user is typing.
    caretOn_ = true;
    const int flash = QGuiApplication::styleHints()->cursorFlashTime();
    // The flash time covers a whole on and off cycle, so the timer runs at half of it: 1000 ms
    // toggles the caret every 500 ms. At zero or below the timer stays off and the caret is
    // steady.
    if (item_.hasActiveFocus() && flash > 0) {
        blink_.start(flash / 2, this);
    } else {
        blink_.stop();
    }
}

void QuickTextBox::timerEvent(QTimerEvent* event) {
    if (event->timerId() == blink_.timerId()) {
        caretOn_ = !caretOn_;
        repaint();
    } else if (event->timerId() == hold_.timerId()) {
        // A press held still on a touch screen selects the word under it and offers the menu.
        hold_.stop();
        const Operation operation(*this);
        // Marks this press as used up: mouseMove then leaves the word selected when the finger
        // slides, and mouseRelease raises no Click.
        heldSelects_ = true;
        host_.guard([&] {
            const auto [start, end] = qt::wordAround(model_.text(), positionAt(pressPoint_));
            model_.setSelection(start, end);
        });
        // Opened after the selection is made, because menuEntries enables cut and copy by
        // SelLength.
        if (openMenu_) openMenu_(pressPoint_);
    } else {
        QObject::timerEvent(event);
    }
}

// --- Settings -----------------------------------------------------------------------------------

void QuickTextBox::setAlignment(int32_t alignment) {
    model_.setAlignment(alignment);
    view_.setAlignment(alignment);
    repaint();
}

void QuickTextBox::setBackColor(Color color) {
    if (color == backColor_) return;
    backColor_ = color;
    repaint();
}

// No repaint here: look() does not read locked_.
void QuickTextBox::setLocked(bool locked) { locked_ = locked; }

bool QuickTextBox::inputMethodOn() const { return !qt::turnsInputMethodOff(imeMode_); }

void QuickTextBox::setIMEMode(int32_t mode) {
    // Stored before the flag and the update, since both inputMethodOn and the queries that the
    // update sets off read it.
    imeMode_ = mode;
    item_.setFlag(QQuickItem::ItemAcceptsInputMethod, inputMethodOn());
    // The hints are queried again as well, because they too depend on whether the input method is
    // on.
    if (item_.hasActiveFocus()) QGuiApplication::inputMethod()->update(Qt::ImEnabled | Qt::ImHints);
}

void QuickTextBox::setInputHints(Qt::InputMethodHints hints) {
    if (hints == hints_) return;
    hints_ = hints;
    if (item_.hasActiveFocus()) QGuiApplication::inputMethod()->update(Qt::ImHints);
}

void QuickTextBox::setMultiLine(bool multiLine) {
    // Has to be compared before the base class stores the new value, or it would look unchanged
    // and the view would not be told.
    if (multiLine == MultiLine()) return;
    ModelTextBox::setMultiLine(multiLine);
    view_.setMultiLine(multiLine);
    repaint();
}

void QuickTextBox::Move(float left, float top, float width, float height) {
    // Refused before anything is written, so a failed Move leaves the old geometry whole. Zero is
    // allowed; paint draws nothing for an empty box.
    if (width < 0 || height < 0) tamlor::raise(ErrorKind::InvalidPropertyValue, "a box cannot have a negative size");
    left_ = left;
    top_ = top;
    width_ = width;
    height_ = height;
    geometry_ = QRectF(qt::pixelsOf(left), qt::pixelsOf(top), qt::pixelsOf(width), qt::pixelsOf(height));
    view_.resized(geometry_.size().toSize());
    repaint();
}

// look() reads the item's enabled state at each paint, so a repaint is enough to pick up the
// dimmed or full text colour.
void QuickTextBox::enabledChanged() { repaint(); }

// --- Keys ---------------------------------------------------------------------------------------

void QuickTextBox::keyPress(QKeyEvent* event) {
    const Operation operation(*this);
    const int key = event->key();
    const Qt::KeyboardModifiers modifiers = event->modifiers();

    // Tab and Esc belong to the form (focus, a dialog's Cancel) once the control has seen them.
    if (key == Qt::Key_Tab || key == Qt::Key_Backtab || key == Qt::Key_Escape) {
        host_.guard([&] {
            raiseKeyDown(qt::virtualKeyOf(key, modifiers), qt::shiftStateOf(modifiers));
            // Escape also goes in as character 27; the two Tab keys raise the key-down alone.
            if (key == Qt::Key_Escape) typeCharacter(27);
        });
        // Qt hands an ignored key event on to the item's parents.
        event->ignore();
        return;
    }
    // With no menu handler set, the Menu key goes on as an ordinary key. With one, the menu opens
    // below the caret and the control gets no key-down.
    if (key == Qt::Key_Menu && openMenu_) {
        openMenu_(cursorRect().bottomLeft());
        event->accept();
        return;
    }

    // The key-down is raised first, so the edit works on the text and selection as the control's
    // handler left them.
    host_.guard([&] {
        raiseKeyDown(qt::virtualKeyOf(key, modifiers), qt::shiftStateOf(modifiers));
        editByKey(*event, view_);
    });
    // Accepted even if the key changed nothing, so the item's parents do not act on it as well.
    event->accept();
}

void QuickTextBox::keyRelease(QKeyEvent* event) {
    const Operation operation(*this);
    // Qt sends a release and a press for each repeat of a held key. Dropping those releases gives
    // the control many key-downs but one key-up, when the key is really let go.
    if (event->isAutoRepeat()) return;
    host_.guard([&] {
        raiseKeyUp(qt::virtualKeyOf(event->key(), event->modifiers()), qt::shiftStateOf(event->modifiers()));
    });
    event->accept();
}


// --- Moving the caret ---------------------------------------------------------------------------

void QuickTextBox::renderForReading() {
    // Brings the view level with the model in the middle of an operation, for steps that read the
    // laid-out lines. textRendered may destroy the box on the way; the exception then unwinds the
    // callers before they touch a member.
    const QPointer<QuickTextBox> alive(this);
    renderView();
    if (!alive) throw OperationAbandoned{};
}

// --- The edit menu ------------------------------------------------------------------------------

QList<QuickTextBox::MenuEntry> QuickTextBox::menuEntries() const {
    const bool selected = SelLength() > 0;
    // Without a receiver nothing is editable, so cut, paste and delete are off, as are undo and
    // redo; copy and select all go by the text alone.
    const bool editable = events_ && events_->canEdit();
    // The line edit's own words, so that Qt's translations (qtbase_ko and the like) name them.
    const auto tr = [](const char* text) { return QCoreApplication::translate("QLineEdit", text); };
    const auto keys = [](QKeySequence::StandardKey key) { return QKeySequence(key).toString(QKeySequence::NativeText); };
    // The first string of each entry is the name that runMenuEntry compares, so the two must
    // change together. The enabled states hold only for the moment of the call.
    return {
        {QStringLiteral("undo"), tr("&Undo"), keys(QKeySequence::Undo), events_ && events_->canUndo(), false},
        {QStringLiteral("redo"), tr("&Redo"), keys(QKeySequence::Redo), events_ && events_->canRedo(), false},
        {QStringLiteral("cut"), tr("Cu&t"), keys(QKeySequence::Cut), selected && editable, true},
        {QStringLiteral("copy"), tr("&Copy"), keys(QKeySequence::Copy), selected, false},
        {QStringLiteral("paste"), tr("&Paste"), keys(QKeySequence::Paste),
         editable && !QGuiApplication::clipboard()->text().isEmpty(), false},
        {QStringLiteral("delete"), tr("Delete"), QString(), selected && editable && !locked_, false},
        {QStringLiteral("selectAll"), tr("Select All"), keys(QKeySequence::SelectAll), !model_.text().empty(), true},
    };
}

void QuickTextBox::runMenuEntry(const QString& name) {
    const Operation operation(*this);
    host_.guard([&] {
        // With no receiver no entry does anything, and a name that matches none of the branches is
        // passed over.
        if (!events_) return;
        if (name == u"undo") {
            events_->onUndo();
        } else if (name == u"redo") {
            events_->onRedo();
        } else if (name == u"cut") {
            events_->onCut();
        } else if (name == u"copy") {
            events_->onCopy();
        } else if (name == u"paste") {
            paste(QGuiApplication::clipboard()->text());
        } else if (name == u"delete") {
            // Asked again here, since the box may have become locked or read-only after the menu
            // was built.
            if (!events_->canEdit() || locked_) return;
            // The control hears of the user's edit while the old text still stands; only then is
            // the selection deleted.
            events_->onUserEdit();
            deleteSelection();
        } else if (name == u"selectAll") {
            events_->onSelectAll();
        }
    });
}

// --- Input methods ------------------------------------------------------------------------------

void QuickTextBox::inputMethod(QInputMethodEvent* event) {
    const Operation operation(*this);
    const QPointer<QuickTextBox> alive(this);
    // One event can carry both parts: in Korean input it may commit a finished syllable and start
    // composing the next. The commit goes first, so that the composition stands after it, and it
    // can run handlers that destroy the box, hence the check before the second step.
    typeCommitted(event->commitString(), view_, host_);
    if (alive) showComposition(*event, view_, host_);
}

QVariant QuickTextBox::inputMethodQuery(Qt::InputMethodQuery query) const {
    // What the model can answer is settled first; the cases below add what depends on the item,
    // the view or the settings.
    if (std::optional<QVariant> answer = modelInputQuery(query)) return *answer;
    switch (query) {
    case Qt::ImEnabled: return item_.isEnabled() && inputMethodOn();
    case Qt::ImCursorRectangle: return cursorRect();
    case Qt::ImFont: return font();
    // With the input method off, the host's hints are kept and two are added, asking a virtual
    // keyboard for Latin letters without prediction.
    case Qt::ImHints: return int(inputMethodOn() ? hints_ : hints_ | Qt::ImhPreferLatin | Qt::ImhNoPredictiveText);
    case Qt::ImReadOnly: return events_ && !events_->canEdit();
    default: return {};
    }
}

// --- Focus --------------------------------------------------------------------------------------

void QuickTextBox::focusIn() {
    const Operation operation(*this);
    restartBlinking();
    repaint();
    // Blinking and colours are refreshed at each call, but a second focusIn with no focusOut
    // between them raises no second onGotFocus.
    if (focused_) return;
    // Set before the event, so if its handler moves the focus away at once, focusOut finds the box
    // focused and raises onLostFocus.
    focused_ = true;
    host_.guard([&] {
        if (events_) events_->onGotFocus();
    });
}

void QuickTextBox::focusOut() {
    const Operation operation(*this);
    blink_.stop();
    repaint();
    if (!focused_) return;
    // Cleared before the event, so a focusOut that arrives during its handler does not raise it
    // twice.
    focused_ = false;
    host_.guard([&] {
        if (events_) events_->onLostFocus();
    });
}

// --- Mouse and touch ----------------------------------------------------------------------------

// The box places the caret first; the control's mouse-down handling then works on the box as the
// click left it. Qt Quick delivers the second press of a double click as a press and then a
// double-click event: the press places the caret, the double click raises DblClick.
void QuickTextBox::mousePress(QMouseEvent* event) {
    const Operation operation(*this);
    heldSelects_ = false;
    // Asked before the lines below overwrite the state of the previous press.
    const bool secondPress = isSecondPressOfDoubleClick(*event);
    if (event->button() == Qt::LeftButton) {
        const size_t position = positionAt(event->position());
        const bool extend = event->modifiers() & Qt::ShiftModifier;
        // With Shift the old anchor stays: anchor 3, caret 5 and a Shift-click at 9 select 3 to 9,
        // where a plain click puts both ends at 9.
        pressAnchor_ = extend ? model_.anchor() : position;
        model_.setSelection(pressAnchor_, position);
        pressedHere_ = true;
        afterDoubleClick_ = false;
        pressPoint_ = event->position();
        // Starts the press-and-hold that timerEvent completes. A move beyond the drag distance,
        // the release or a double click stops it.
        if (fromTouch(event)) hold_.start(QGuiApplication::styleHints()->mousePressAndHoldInterval(), this);
    }
    // The second press of a double click raises no onMouseDown; mouseDoubleClick follows with
    // onDblClick.
    if (event->button() == Qt::LeftButton && secondPress) return;
    host_.guard([&] {
        raiseMouse(&TextBoxEvents::onMouseDown, qt::buttonOf(event->button()), *event, inBox(event->position()));
    });
    // The control sees its mouse-down before the menu opens. A right press does not move the
    // caret, so a selection is still there for cut or copy.
    if (event->button() == Qt::RightButton && openMenu_) openMenu_(event->position());
}

void QuickTextBox::mouseMove(QMouseEvent* event) {
    const Operation operation(*this);
    if (pressedHere_ && (event->buttons() & Qt::LeftButton)) {
        // A finger never rests quite still, so small shifts do not cancel the hold. The distance
        // is across plus down: with a limit of 10, a shift of 6 and 5 makes 11 and cancels it.
        if ((event->position() - pressPoint_).manhattanLength() > QGuiApplication::styleHints()->startDragDistance()) {
            hold_.stop();
        }
        // Dragging extends from the press's anchor. After a double click or a hold the selected
        // word is left as it is.
        if (!afterDoubleClick_ && !heldSelects_) model_.setSelection(pressAnchor_, positionAt(event->position()));
    }
    host_.guard([&] {
        raiseMouse(&TextBoxEvents::onMouseMove, qt::buttonsOf(event->buttons()), *event, inBox(event->position()));
    });
}

void QuickTextBox::mouseRelease(QMouseEvent* event) {
    const Operation operation(*this);
    const bool left = event->button() == Qt::LeftButton;
    // Worked out before the flags are reset below. A release whose press began elsewhere is no
    // click, nor is one that ends a double click or a hold.
    const bool click = left && pressedHere_ && !afterDoubleClick_ && !heldSelects_;
    if (left) {
        pressedHere_ = false;
        afterDoubleClick_ = false;
        hold_.stop();
    }
    host_.guard([&] {
        raiseMouse(&TextBoxEvents::onMouseUp, qt::buttonOf(event->button()), *event, inBox(event->position()));
        // Click follows the mouse-up. A double click as a whole gives the control down, up, Click,
        // DblClick, up: the second press is silent and the second release is no click.
        if (click && events_) events_->onClick();
    });
}

void QuickTextBox::mouseDoubleClick(QMouseEvent* event) {
    const Operation operation(*this);
    if (event->button() != Qt::LeftButton) return;
    hold_.stop();
    const auto [start, end] = qt::wordAround(model_.text(), positionAt(event->position()));
    // The word is selected before onDblClick, so the control's handler finds it selected and may
    // change that.
    model_.setSelection(start, end);
    pressedHere_ = true;
    // Keeps the next moves from replacing the word and the next left release from counting as a
    // click.
    afterDoubleClick_ = true;
    host_.guard([&] {
        if (events_) events_->onDblClick();
    });
}

}  // namespace tamlor::quick
