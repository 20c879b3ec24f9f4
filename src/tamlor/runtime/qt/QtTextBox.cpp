#include "tamlor/runtime/qt/QtTextBox.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <utility>

#include <QAccessible>
#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QDropEvent>
#include <QGuiApplication>
#include <QInputMethod>
#include <QKeyEvent>
#include <QMenu>
#include <QMimeData>
#include <QMouseEvent>
#include <QPainter>
#include <QPointer>
#include <QStyle>
#include <QStyleHints>
#include <QStyleOptionFrame>

#include "tamlor/runtime/qt/QtAccessibleBox.h"
#include "tamlor/runtime/qtview/QtAppearance.h"
#include "tamlor/runtime/qtview/QtBoxInput.h"
#include "tamlor/runtime/qtview/QtKeys.h"
#include "tamlor/value/Error.h"

namespace tamlor::qt {

namespace {

std::atomic<int32_t> nextHandle{0x10000};

constexpr int kHorizontalMargin = QtTextView::kHorizontalMargin, kVerticalMargin = QtTextView::kVerticalMargin;
// What a frame or a highlight needs to stand out from the background; less than text needs.
constexpr double kFrameContrast = 3.0;


void installAccessibility() {
    static const bool installed = [] {
        QAccessible::installFactory(&accessibleBoxFactory);
        return true;
    }();
    (void)installed;
}

}  // namespace

QtTextBox::QtTextBox(QtHost& host, const TextBoxDesign& design, QWidget& widget)
    : host_(host),
      widget_(widget),
      backColor_(design.backColor),
      left_(design.left),
      top_(design.top),
      width_(design.width),
      height_(design.height),
      handle_(nextHandle++) {
    installAccessibility();
    widget_.setFocusPolicy(Qt::StrongFocus);
    widget_.setAcceptDrops(true);
    widget_.setAttribute(Qt::WA_InputMethodEnabled, true);
    widget_.setAttribute(Qt::WA_KeyCompression, false);
    widget_.setMouseTracking(true);
    widget_.setCursor(Qt::IBeamCursor);
    // A line edit's: as wide as the layout gives, one line high (a multi-line box grows both ways).
    widget_.setSizePolicy(QSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed, QSizePolicy::LineEdit));
    // The font is the control's widget's (the surface gives it the design's), so that setFont
    // and style sheets on the control reach the text.
    geometry_ = QRect(pixelsOf(left_), pixelsOf(top_), pixelsOf(width_), pixelsOf(height_));
    view_.resized(geometry_.size());
    view_.setFont(widget_.font());
    view_.setMultiLine(MultiLine());

    model_.setRefresh([this](const std::optional<TextChange>& changed) { invalidate(changed); });
}

QtTextBox::~QtTextBox() {
    events_ = nullptr;
    host_.cancelRender(this);
}

bool QtTextBox::hasFocus() const { return widget_.hasFocus(); }

const QFont& QtTextBox::font() const { return widget_.font(); }

bool QtTextBox::isEnabled() const { return widget_.isEnabled(); }

void QtTextBox::repaint() { widget_.update(geometry_); }

void QtTextBox::repaint(const QRect& rect) { widget_.update(rect.translated(geometry_.topLeft()) & geometry_); }

QPointF QtTextBox::inBox(QPointF widgetPoint) const { return widgetPoint - QPointF(geometry_.topLeft()); }

// --- The view -----------------------------------------------------------------------------------

// The edits between two renders add up to one change of the text the view shows.
void QtTextBox::invalidate(const std::optional<TextChange>& changed) {
    if (changed) {
        textBehind_ = textBehind_ ? textBehind_->then(*changed) : *changed;
        ++textEdits_;
    }
    selectionBehind_ = true;
    host_.deferRender(this);
    // A write by code outside the user's events renders at the loop's next turn, before the paint
    // it asks for, so that its textRendered comes from no paint. A box not shown (a form being
    // built) waits for its first paint, which leaves the notice to the loop's next turn.
    if (operations_ == 0 && !painting_) {
        repaint();
        if (changed && widget_.isVisible()) renderSoon();
    }
}

void QtTextBox::renderSoon() {
    if (renderDue_) return;
    renderDue_ = true;
    QMetaObject::invokeMethod(
        this,
        [this] {
            renderDue_ = false;
            host_.guard([&] { renderView(); });
        },
        Qt::QueuedConnection);
}

void QtTextBox::renderView() {
    host_.cancelRender(this);
    if (!textBehind_ && !selectionBehind_) return;
    const std::optional<TextChange> textBehindNow = textBehind_;
    textBehind_.reset();
    selectionBehind_ = false;
    const bool accessible = QAccessible::isActive();
    QString oldText;
    if (textBehindNow && accessible) oldText = toQString(view_.text());
    const bool textChanged = textBehindNow && view_.setText(model_.text(), *textBehindNow);
    const bool selectionChanged = view_.anchor() != model_.anchor() || view_.caret() != model_.caret();
    if (!textChanged && !selectionChanged) return;

    view_.setSelection(model_.anchor(), model_.caret());
    restartBlinking();
    if (!painting_) repaint();
    if (hasFocus()) QGuiApplication::inputMethod()->update(Qt::ImQueryInput);
    if (accessible) {
        if (textChanged) {
            QAccessibleTextUpdateEvent update(&widget_, 0, oldText, toQString(view_.text()));
            QAccessible::updateAccessibility(&update);
        }
        QAccessibleTextCursorEvent cursor(&widget_, int(view_.caret()));
        QAccessible::updateAccessibility(&cursor);
    }
    if (!textChanged) return;
    if (painting_) {
        announceAfterPaint();
    } else {
        Q_EMIT textRendered();
    }
}

// No host's handler runs inside Qt's paint of the window: one that deletes that window there
// would pull the widgets out from under the paint. A paint that comes before the loop turns
// (a repaint by code) leaves the notice to the loop's next turn, unless the box is gone by then
// (its posted call goes with it).
void QtTextBox::announceAfterPaint() {
    if (announceDue_) return;
    announceDue_ = true;
    QMetaObject::invokeMethod(
        this,
        [this] {
            announceDue_ = false;
            Q_EMIT textRendered();
        },
        Qt::QueuedConnection);
}

QRect QtTextBox::textArea() const { return view_.textArea(); }

int QtTextBox::shownLines() const { return view_.lineCount(); }

QRect QtTextBox::cursorRect() const { return view_.cursorRect(); }

size_t QtTextBox::positionAt(QPointF point) const { return view_.positionAt(point); }

// The box's colours for one paint: its own background, and the palette's text and selection
// made readable on it. Worked out again only when the palette, the colour or the state change.
QtTextView::Look QtTextBox::look() const {
    const QPalette& colors = widget_.palette();
    const bool enabled = isEnabled();
    if (!look_.valid || look_.palette != colors.cacheKey() || look_.backColor != backColor_ || look_.enabled != enabled) {
        look_ = {true, colors.cacheKey(), backColor_, enabled, colorsOf(colors, enabled)};
    }
    QtTextView::Look look = look_.colors;
    // The selection shows only while the box has the focus, or a menu of its own stands over it.
    look.selectionShown = hasFocus() || (focused_ && QApplication::activePopupWidget() != nullptr);
    look.caretShown = hasFocus() && caretOn_;
    if (!hasFocus() && model_.text().empty()) {
        look.placeholder = placeholder_;
        look.placeholderColor = colors.color(QPalette::Active, QPalette::PlaceholderText);
    }
    return look;
}

QtTextView::Look QtTextBox::colorsOf(const QPalette& colors, bool enabled) const {
    QtTextView::Look look;
    look.background = enabled ? shownBackColor(backColor_, colors) : shownDisabledBackColor(backColor_, colors);
    look.frame = readableOn(look.background, QColor(122, 122, 122), kFrameContrast);
    look.text = readableOn(look.background, colors.color(QPalette::Active, QPalette::Text));
    if (!enabled) {
        // Greyed, half way between the text and the background, whatever the palette's own grey.
        const QColor& text = look.text;
        const QColor& background = look.background;
        look.text = QColor((text.red() + background.red()) / 2, (text.green() + background.green()) / 2,
                           (text.blue() + background.blue()) / 2);
    }
    QColor highlight = colors.color(QPalette::Active, QPalette::Highlight);
    // A highlight that does not stand out from the box's own background is the usual blue.
    if (contrastRatio(highlight, look.background) < kFrameContrast) highlight = QColor(0, 120, 215);
    look.highlight = highlight;
    look.highlightedText = readableOn(highlight, colors.color(QPalette::Active, QPalette::HighlightedText));
    return look;
}

void QtTextBox::setPlaceholderText(const QString& text) {
    if (text == placeholder_) return;
    placeholder_ = text;
    repaint();
}

void QtTextBox::paintEvent(QPaintEvent* event) {
    const QRect exposed = event->rect() & geometry_;
    if (exposed.isEmpty()) return;
    // A paint in the event loop of the mouse-down's DoEvents, in the middle of the user's event,
    // shows what was last rendered: the event renders what it made when it ends.
    if (operations_ == 0 || !host_.doingEvents()) {
        painting_ = true;
        const QPointer<QtTextBox> alive(this);
        renderView();  // its textRendered may close the form
        if (!alive) return;
        painting_ = false;
    }
    QPainter painter(&widget_);
    // The frame is drawn from past the box's edges: they are the widget's, or a clip.
    if (!geometry_.contains(widget_.rect())) painter.setClipRect(geometry_);
    QtTextView::Look shown = look();
    if (styledAsPanel()) {
        QStyleOptionFrame panel;
        panelOption(panel);
        // The control's focus tint shows where the sheet gives no background of its own.
        panel.palette.setColor(QPalette::Base, shown.background);
        widget_.style()->drawPrimitive(QStyle::PE_PanelLineEdit, &panel, &painter, &widget_);
        shown.panelDrawn = true;
    }
    painter.translate(geometry_.topLeft());
    view_.paint(painter, exposed.translated(-geometry_.topLeft()), shown);
}

bool QtTextBox::styledAsPanel() const { return widget_.testAttribute(Qt::WA_StyleSheetTarget); }

// As a line edit's own (QLineEdit::initStyleOption), over the box.
void QtTextBox::panelOption(QStyleOptionFrame& option) const {
    option.initFrom(&widget_);
    option.rect = geometry_;
    option.lineWidth = widget_.style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &option, &widget_);
    option.midLineWidth = 0;
    option.state |= QStyle::State_Sunken;
    // The field's view mode, not the lock of the numeric, money and date styles, which is no
    // read-only state to the user.
    if (widget_.property("readOnly").toBool()) option.state |= QStyle::State_ReadOnly;
    option.features = QStyleOptionFrame::None;
}

void QtTextBox::placeFrame() {
    constexpr int line = QtTextView::kFrameWidth;
    QMargins frame(line, line, line, line);
    if (styledAsPanel()) {
        QStyleOptionFrame panel;
        panelOption(panel);
        const QRect contents = widget_.style()->subElementRect(QStyle::SE_LineEditContents, &panel, &widget_);
        frame = QMargins(std::max(0, contents.left() - geometry_.left()), std::max(0, contents.top() - geometry_.top()),
                         std::max(0, geometry_.right() - contents.right()),
                         std::max(0, geometry_.bottom() - contents.bottom()));
    }
    view_.setFrame(frame);
    // A large box covering its widget with its own fills is opaque to Qt, which then paints nothing
    // of the window under it. Small ones are not, nor a panel a style sheet draws: Qt's bookkeeping
    // of opaque children costs a form of thousands of fields more than the background under each.
    constexpr int kOpaqueArea = 200 * 100;
    widget_.setAttribute(Qt::WA_OpaquePaintEvent, !styledAsPanel() && geometry_.contains(widget_.rect()) &&
                                                      geometry_.width() * geometry_.height() >= kOpaqueArea);
}

void QtTextBox::widgetChanged(QEvent* event) {
    if (event->type() == QEvent::FontChange || event->type() == QEvent::StyleChange) {
        placeFrame();
        view_.setFont(widget_.font());
        widget_.updateGeometry();
    }
    if (event->type() == QEvent::EnabledChange) repaint();
}

// The caret shows at once and stays for the next tick of a timer that runs on: a timer started
// anew at every key would cost each key more than its caret.
void QtTextBox::restartBlinking() {
    caretOn_ = true;
    const int flash = QGuiApplication::styleHints()->cursorFlashTime();
    if (!hasFocus() || flash <= 0) {
        blink_.stop();
    } else if (blink_.isActive()) {
        caretHeld_ = true;
    } else {
        blink_.start(flash / 2, this);
    }
}

void QtTextBox::timerEvent(QTimerEvent* event) {
    if (event->timerId() != blink_.timerId()) return QObject::timerEvent(event);
    if (std::exchange(caretHeld_, false)) return;
    caretOn_ = !caretOn_;
    repaint(cursorRect().adjusted(-1, 0, 1, 0));
}

QSize QtTextBox::sizeHint() const {
    widget_.ensurePolished();
    const QFontMetrics metrics(font());
    const QStyle* style = widget_.style();
    const int iconSize = style->pixelMetric(QStyle::PM_SmallIconSize, nullptr, &widget_);
    const int height = std::max(metrics.height(), std::max(14, iconSize - 2)) + 2 * kVerticalMargin;
    const int width = metrics.horizontalAdvance(QLatin1Char('x')) * 17 + 2 * kHorizontalMargin;
    QStyleOptionFrame option;
    option.initFrom(&widget_);
    option.lineWidth = style->pixelMetric(QStyle::PM_DefaultFrameWidth, &option, &widget_);
    option.state |= QStyle::State_Sunken;
    return style->sizeFromContents(QStyle::CT_LineEdit, &option, QSize(width, height), &widget_);
}

QSize QtTextBox::minimumSizeHint() const {
    widget_.ensurePolished();
    const QFontMetrics metrics(font());
    const int height = metrics.height() + std::max(2 * kVerticalMargin, metrics.leading());
    const int width = metrics.maxWidth() + 2 * kHorizontalMargin;
    const QStyle* style = widget_.style();
    QStyleOptionFrame option;
    option.initFrom(&widget_);
    option.lineWidth = style->pixelMetric(QStyle::PM_DefaultFrameWidth, &option, &widget_);
    option.state |= QStyle::State_Sunken;
    return style->sizeFromContents(QStyle::CT_LineEdit, &option, QSize(width, height), &widget_);
}

// --- Settings -----------------------------------------------------------------------------------

void QtTextBox::setAlignment(int32_t alignment) {
    model_.setAlignment(alignment);
    view_.setAlignment(alignment);
    repaint();
}

void QtTextBox::setBackColor(Color color) {
    if (color == backColor_) return;
    backColor_ = color;
    repaint();
}

void QtTextBox::setLocked(bool locked) {
    if (locked == locked_) return;
    // A locked box still shows its caret and moves it with the keys, as a read-only box does.
    locked_ = locked;
    widget_.setAttribute(Qt::WA_InputMethodEnabled, inputMethodOn());
}

bool QtTextBox::inputMethodOn() const { return !turnsInputMethodOff(imeMode_); }

void QtTextBox::setIMEMode(int32_t mode) {
    imeMode_ = mode;
    widget_.setAttribute(Qt::WA_InputMethodEnabled, inputMethodOn());
    widget_.setInputMethodHints(inputMethodOn() ? Qt::ImhNone : Qt::ImhPreferLatin | Qt::ImhNoPredictiveText);
    if (hasFocus()) QGuiApplication::inputMethod()->update(Qt::ImEnabled | Qt::ImHints);
}

void QtTextBox::setMultiLine(bool multiLine) {
    if (multiLine == MultiLine()) return;
    ModelTextBox::setMultiLine(multiLine);
    view_.setMultiLine(multiLine);
    // As a line edit's one line, or as a plain text edit's many; a policy the application chose
    // stays.
    const QSizePolicy oneLine(QSizePolicy::Expanding, QSizePolicy::Fixed, QSizePolicy::LineEdit);
    const QSizePolicy lines(QSizePolicy::Expanding, QSizePolicy::Expanding, QSizePolicy::LineEdit);
    if (widget_.sizePolicy() == (multiLine ? oneLine : lines)) widget_.setSizePolicy(multiLine ? lines : oneLine);
    repaint();
}

void QtTextBox::Move(float left, float top, float width, float height) {
    if (width < 0 || height < 0) tamlor::raise(ErrorKind::InvalidPropertyValue, "a box cannot have a negative size");
    left_ = left;
    top_ = top;
    width_ = width;
    height_ = height;
    const QRect placed(pixelsOf(left), pixelsOf(top), pixelsOf(width), pixelsOf(height));
    if (placed == geometry_) return;
    widget_.update(geometry_);
    geometry_ = placed;
    view_.resized(placed.size());
    placeFrame();
    repaint();
}

// --- Keys ---------------------------------------------------------------------------------------

// The box's own keys are not the application's shortcuts, as in a line edit.
bool QtTextBox::shortcutOverride(QKeyEvent* key) {
    if (!isBoxShortcut(key->key(), key->modifiers())) return false;
    key->accept();
    return true;
}

void QtTextBox::keyPressEvent(QKeyEvent* event) {
    const Operation operation(*this);
    const int key = event->key();
    const Qt::KeyboardModifiers modifiers = event->modifiers();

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
        editByKey(*event, view_);
    });
    event->accept();
}

void QtTextBox::keyReleaseEvent(QKeyEvent* event) {
    const Operation operation(*this);
    // A held key repeats its key down and its character; it is released once.
    if (event->isAutoRepeat()) return;
    host_.guard([&] { raiseKeyUp(virtualKeyOf(event->key(), event->modifiers()), shiftStateOf(event->modifiers())); });
    event->accept();
}


// --- Moving the caret ---------------------------------------------------------------------------

// A step of a user's event that reads the laid-out view renders it first; a handler of the
// render's textRendered (textChanged) may close the form, which ends the event there.
void QtTextBox::renderForReading() {
    const QPointer<QtTextBox> alive(this);
    renderView();
    if (!alive) throw OperationAbandoned{};
}

void QtTextBox::selectWordAt(size_t position) {
    if (model_.text().empty()) return;
    const auto [start, end] = wordAround(model_.text(), position);
    model_.setSelection(start, end);
}

// --- The edit menu ------------------------------------------------------------------------------

void QtTextBox::populateMenu(QMenu& menu) {
    const bool selected = SelLength() > 0;
    const auto add = [&](const QString& label, QKeySequence::StandardKey keys, bool enabled, auto&& action) {
        QAction* item = menu.addAction(label);
        item->setShortcut(keys);
        item->setEnabled(enabled);
        connect(item, &QAction::triggered, this, [this, action] {
            const Operation operation(*this);
            host_.guard(action);
        });
    };
    // The line edit's own words, so that Qt's translations (qtbase_ko and the like) name them.
    const auto tr = [](const char* text) { return QCoreApplication::translate("QLineEdit", text); };
    // Every entry but Delete is the control's command, in every style, as its key gives it.
    add(tr("&Undo"), QKeySequence::Undo, events_ && events_->canUndo(), [this] {
        if (events_) events_->onUndo();
    });
    add(tr("&Redo"), QKeySequence::Redo, events_ && events_->canRedo(), [this] {
        if (events_) events_->onRedo();
    });
    menu.addSeparator();
    const bool editable = events_ && events_->canEdit();
    add(tr("Cu&t"), QKeySequence::Cut, selected && editable, [this] {
        if (events_) events_->onCut();
    });
    add(tr("&Copy"), QKeySequence::Copy, selected, [this] {
        if (events_) events_->onCopy();
    });
    add(tr("&Paste"), QKeySequence::Paste, editable && !QGuiApplication::clipboard()->text().isEmpty(),
        [this] { paste(QGuiApplication::clipboard()->text()); });
    add(tr("Delete"), QKeySequence::UnknownKey, selected && editable && !locked_, [this] {
        if (events_) events_->onUserEdit();
        deleteSelection();
    });
    menu.addSeparator();
    add(tr("Select All"), QKeySequence::SelectAll, !model_.text().empty(), [this] {
        if (events_) events_->onSelectAll();
    });
}

// --- Drops ---------------------------------------------------------------------------------------

// A text dropped on the box is pasted where it is dropped, as the control pastes in its style.
void QtTextBox::dragEnterEvent(QDragEnterEvent* event) {
    if (event->mimeData()->hasText()) event->acceptProposedAction();
}

void QtTextBox::dragMoveEvent(QDragMoveEvent* event) {
    if (event->mimeData()->hasText()) event->acceptProposedAction();
}

void QtTextBox::dropEvent(QDropEvent* event) {
    if (!event->mimeData()->hasText()) return;
    const Operation operation(*this);
    event->setDropAction(Qt::CopyAction);
    event->accept();
    const QString text = event->mimeData()->text();
    const size_t position = positionAt(inBox(event->position()));
    host_.guard([&] {
        model_.setSelection(position, position);
        paste(text);
    });
}

void QtTextBox::contextMenuEvent(QContextMenuEvent* event) {
    const Operation operation(*this);
    // Not on the stack: a handler of one of its actions may destroy the box, and the menu, a
    // child of the box, with it.
    const QPointer<QMenu> menu = new QMenu(&widget_);
    populateMenu(*menu);
    renderView();  // the menu runs an event loop of its own
    if (!menu) return;  // a handler of the render closed the form
    menu->exec(event->globalPos());
    delete menu.data();
}

// --- Input methods ------------------------------------------------------------------------------

void QtTextBox::inputMethodEvent(QInputMethodEvent* event) {
    const Operation operation(*this);
    const QPointer<QtTextBox> alive(this);
    typeCommitted(event->commitString(), view_, host_);
    if (alive) showComposition(*event, view_, host_);
}

QVariant QtTextBox::inputMethodQuery(Qt::InputMethodQuery query) const {
    if (std::optional<QVariant> answer = modelInputQuery(query)) return *answer;
    switch (query) {
    case Qt::ImEnabled: return isEnabled() && inputMethodOn();
    case Qt::ImCursorRectangle: return cursorRect().translated(geometry_.topLeft());
    case Qt::ImFont: return font();
    case Qt::ImHints: return int(widget_.inputMethodHints());
    case Qt::ImReadOnly: return false;
    default: return widget_.QWidget::inputMethodQuery(query);
    }
}

// --- Focus --------------------------------------------------------------------------------------

// A popup menu and another window taking the activation leave the control focused, as the
// platform's forms count focus within their own window.
void QtTextBox::focusInEvent(QFocusEvent* event) {
    const Operation operation(*this);
    restartBlinking();
    repaint();
    if (focused_ || event->reason() == Qt::PopupFocusReason) return;
    focused_ = true;
    host_.guard([&] {
        if (events_) events_->onGotFocus();
    });
}

void QtTextBox::focusOutEvent(QFocusEvent* event) {
    const Operation operation(*this);
    blink_.stop();
    repaint();
    if (!focused_ || event->reason() == Qt::PopupFocusReason || event->reason() == Qt::ActiveWindowFocusReason) {
        return;
    }
    focused_ = false;
    host_.guard([&] {
        if (events_) events_->onLostFocus();
    });
}

// --- Mouse --------------------------------------------------------------------------------------

// The box places the caret first; the control's mouse-down handling then works on the box as the
// click left it. The second press of a double click is the double click itself: it raises
// DblClick (from the double-click event that follows it) instead of a mouse down.
void QtTextBox::mousePressEvent(QMouseEvent* event) {
    const Operation operation(*this);
    const bool secondPress = isSecondPressOfDoubleClick(*event);
    if (event->button() != Qt::LeftButton) return raisePress(event);
    const size_t position = positionAt(inBox(event->position()));
    const bool extend = event->modifiers() & Qt::ShiftModifier;
    pressAnchor_ = extend ? model_.anchor() : position;
    model_.setSelection(pressAnchor_, position);
    pressedHere_ = true;
    movedWhilePressed_ = false;
    afterDoubleClick_ = secondPress;
    if (!secondPress) raisePress(event);
}

void QtTextBox::raisePress(QMouseEvent* event) {
    host_.guard([&] {
        raiseMouse(&TextBoxEvents::onMouseDown, buttonOf(event->button()), *event, inBox(event->position()));
    });
}

void QtTextBox::mouseMoveEvent(QMouseEvent* event) {
    const Operation operation(*this);
    if (pressedHere_ && (event->buttons() & Qt::LeftButton)) {
        movedWhilePressed_ = true;
        if (!afterDoubleClick_) model_.setSelection(pressAnchor_, positionAt(inBox(event->position())));
    }
    host_.guard([&] {
        raiseMouse(&TextBoxEvents::onMouseMove, buttonsOf(event->buttons()), *event, inBox(event->position()));
    });
}

// Releasing a click leaves the selection that the mouse-down handling made.
void QtTextBox::mouseReleaseEvent(QMouseEvent* event) {
    const Operation operation(*this);
    const bool left = event->button() == Qt::LeftButton;
    const bool click = left && pressedHere_ && !afterDoubleClick_;
    if (left) {
        pressedHere_ = false;
        afterDoubleClick_ = false;
    }
    host_.guard([&] {
        raiseMouse(&TextBoxEvents::onMouseUp, buttonOf(event->button()), *event, inBox(event->position()));
        if (click && events_) events_->onClick();
    });
}

void QtTextBox::mouseDoubleClickEvent(QMouseEvent* event) {
    const Operation operation(*this);
    if (event->button() != Qt::LeftButton) return;
    selectWordAt(positionAt(inBox(event->position())));
    pressedHere_ = true;
    afterDoubleClick_ = true;
    host_.guard([&] {
        if (events_) events_->onDblClick();
    });
}

}  // namespace tamlor::qt
