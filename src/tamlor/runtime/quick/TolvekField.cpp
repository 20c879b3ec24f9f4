/*
 * Joins a ctlTolvek control to a Qt Quick item: QML properties and item events go in, and the
 * control's events, text and selection come back as signals. Writes that keptForLater defers wait
 * in pending_ until componentComplete replays them; the others run under member, which turns
 * exceptions into script errors, and those that may change the text also go through written, which
 * announces the result. The user's events go to the inner text box, whose inputHandled signal
 * leads back here once an event is done. The announced fields record what listeners were last
 * told, so a repeated call emits nothing new. Since a handler may destroy the field, announceText
 * and inputHandled hold a QPointer across their emits.
 */
#include "tamlor/runtime/quick/TolvekField.h"

#include <cmath>
#include <utility>

#include <QCursor>
#include <QFocusEvent>
#include <QFontMetricsF>
#include <QJSEngine>
#include <QKeyEvent>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickWindow>

#include "tamlor/value/DateSerial.h"
#include "tamlor/value/Error.h"
#include "tamlor/platform/PropertyBag.h"
#include "tamlor/runtime/qtview/QtAppearance.h"
#include "tamlor/runtime/qtview/QtCodeWrite.h"
#include "tamlor/runtime/qtview/QtFieldValue.h"
#include "tamlor/runtime/qtview/QtTextView.h"
#include "tamlor/runtime/quick/QuickAccessible.h"
#include "tamlor/runtime/quick/QuickBoxNode.h"
#include "tamlor/runtime/quick/QuickCalendarPopup.h"
#include "tamlor/runtime/quick/QuickFieldStyle.h"
#include "tamlor/runtime/quick/QuickHost.h"
#include "tamlor/runtime/quick/QuickTextBox.h"

namespace tamlor::quick {

namespace {

// The control's 16-bit members take a QML int as the platform converts a Long: out of range is
// the overflow error.
int16_t toInteger(int value) { return Variant::longValue(value).toInteger(); }

// Decides in showPlaceholder whether the field may show its placeholder; any other style, such as
// esDate, gets an empty one.
bool isTextStyle(int32_t style) { return style == esSingleLineText || style == esMultiLineText; }

}  // namespace

TolvekField::TolvekField(QQuickItem* parent) : TolvekField(QuickHost::shared(), parent, nullptr) {}

TolvekField::TolvekField(QuickHost& host, QQuickItem* parent) : TolvekField(host, parent, nullptr) {}

// The bag is read during construction alone; the field keeps no pointer to it.
TolvekField::TolvekField(PropertyBag& saved, QuickHost& host, QQuickItem* parent) : TolvekField(host, parent, &saved) {}

// The surface comes before the control because the control is built on it, and the box is first
// asked for once the control exists. The properties are loaded before the box's signals are
// connected, so loading reaches neither announceText nor inputHandled.
TolvekField::TolvekField(QuickHost& host, QQuickItem* parent, PropertyBag* saved)
    : QQuickItem(parent), host_(host), surface_(std::make_unique<QuickSurface>(host, *this, static_cast<QuickSurfaceSink&>(*this))) {
    setFlag(ItemAcceptsInputMethod);
    setActiveFocusOnTab(true);
    // An item accepts no mouse buttons by default; without this no press would reach
    // mousePressEvent.
    setAcceptedMouseButtons(Qt::LeftButton | Qt::RightButton | Qt::MiddleButton);
    // Qt Quick calls updatePaintNode only for items with this flag.
    setFlag(ItemHasContents);
    setAcceptHoverEvents(false);
    setCursor(QCursor(Qt::IBeamCursor));
    control_ = std::make_unique<ctlTolvek>(*surface_);
    font_ = qt::fontOf(surface_->design().font, true);
    QuickTextBox& box = textBox();
    box.setFont(font_);
    box.setMenuOpener([this](QPointF at) { openMenu(at); });
    background_ = std::make_unique<FieldBackground>(*this);
    box.setBackground(background_.get());
    host_.guard([&] {
        if (saved) {
            control_->ReadProperties(*saved);
        } else {
            control_->InitProperties();
        }
    });
    updateImplicitSize();
    updateInputHints();
    // The baseline for later comparisons: the loaded text and value count as already announced,
    // and the text as already finished, so only a later difference emits a signal.
    announcedText_ = text();
    announcedValue_ = value();
    finishedText_ = announcedText_;
    // A render may follow a write that was announced already. announceText compares with the last
    // announced state, so reaching it by several paths still emits once per change.
    connect(&box, &QuickTextBox::textRendered, this, [this] { host_.guard([&] { announceText(); }); });
    connect(&box, &QuickTextBox::inputHandled, this, &TolvekField::inputHandled);
    // Made by QML, the item is accessible once componentComplete says it is complete (its
    // attached objects are its own only from then on); made by C++, once it first returns to the
    // event loop.
    QMetaObject::invokeMethod(
        this, [this] {
            // If componentComplete ran first, the flag is set and this does nothing. With the
            // field as context object, Qt drops the queued call when the field is destroyed before
            // it runs.
            if (!accessibleMade_) makeAccessible(*this);
            accessibleMade_ = true;
        },
        Qt::QueuedConnection);
}

// The order matters. The box's signals are cut first, so that nothing in the teardown calls back
// into a half-destroyed field. The box holds a bare pointer to the background, which is cleared
// before the background is freed. The control goes before the surface it was built on, which is
// freed with the remaining members.
TolvekField::~TolvekField() {
    disconnect(&textBox(), nullptr, this, nullptr);
    popup_.reset();
    // As a child of the field, the menu would otherwise be deleted only in QObject's destructor,
    // when the members of this class are already gone.
    if (menu_) delete menu_.data();
    textBox().setBackground(nullptr);
    background_.reset();
    control_.reset();
}

// The surface owns the box, and the pointer is not checked: call this only while the surface has
// one.
QuickTextBox& TolvekField::textBox() const { return *surface_->box(); }

void TolvekField::componentComplete() {
    QQuickItem::componentComplete();
    background_->makeDefault();
    surface_->resized();
    // keptForLater must be false by now; otherwise the setters would just store the values in
    // pending_ again.
    writePending();
    makeAccessible(*this);
    // Keeps the call queued by the constructor from making the item accessible a second time.
    accessibleMade_ = true;
}

// The settings, then the text or the value fitted to them, then the selection in that text.
void TolvekField::writePending() {
    // The order is fixed here, whatever order the QML lists the properties in: with text written
    // above maxLength in the QML, the limit is still set before the text arrives. pending_ is
    // emptied before any setter runs.
    const Pending pending = std::exchange(pending_, {});
    // The style goes first because setText and setValue read it to decide how to treat what they
    // are given.
    if (pending.editStyle) setEditStyle(*pending.editStyle);
    if (pending.mask) setMask(*pending.mask);
    if (pending.decPlace) setDecPlace(*pending.decPlace);
    if (pending.separator) setSeparator(*pending.separator);
    if (pending.align) setAlign(*pending.align);
    if (pending.maxLength) setMaxLength(*pending.maxLength);
    if (pending.maxBytes) setMaxBytes(*pending.maxBytes);
    if (pending.text) setText(*pending.text);
    // When both text and value were given, the value is written last, over the text.
    if (pending.value) setValue(*pending.value);
    if (pending.readOnly) setReadOnly(*pending.readOnly);
    if (pending.selStart) setSelStart(*pending.selStart);
    if (pending.selLength) setSelLength(*pending.selLength);
}

void TolvekField::geometryChange(const QRectF& newGeometry, const QRectF& oldGeometry) {
    QQuickItem::geometryChange(newGeometry, oldGeometry);
    // A mere move changes nothing here: the box's rectangle is counted from the item's own corner,
    // so only a new size calls for fitting.
    if (newGeometry.size() != oldGeometry.size()) {
        surface_->resized();
        background_->fitToField();
    }
}

void TolvekField::itemChange(ItemChange change, const ItemChangeData& data) {
    QQuickItem::itemChange(change, data);
    if (change == ItemParentHasChanged) background_->update();
    if (change == ItemEnabledHasChanged) {
        background_->update();
        textBox().enabledChanged();
        // A parent's change leaves the field's own state, which is the control's, as it was.
        const bool parentEnabled = !parentItem() || parentItem()->isEnabled();
        // Passes on only a change made to the field itself from outside. Suppose the field's
        // parent is disabled: the parent test fails and the surface still says enabled. When the
        // parent is enabled again, the item's new state, true, equals the surface's, so again
        // nothing is reported. While writingEnabled holds, the item's change is not sent back to
        // the surface either.
        if (!surface_->writingEnabled() && parentEnabled && data.boolValue != surface_->Enabled()) {
            surface_->enabledFromOutside(data.boolValue);
            host_.guard([&] { surface_->PropertyChanged(u"Enabled"); });
        }
        if (popup_) popup_->closeUnlessDateField();
    } else if (change == ItemVisibleHasChanged) {
        update();  // hidden, the field lets go of its node; shown again, it draws anew
        if (popup_) popup_->closeUnlessDateField();
    }
}

// Before the scene graph draws: writes by code show now, once, however many they were.
void TolvekField::updatePolish() {
    QQuickItem::updatePolish();
    // The last point before drawing at which the view may change: updatePaintNode, which follows,
    // may only read it.
    host_.guard([&] { textBox().renderView(); });
    surface_->painted();
}

// Runs while the user-interface thread waits (on the render thread of a threaded scene graph):
// it reads the box and the view and changes neither.
QSGNode* TolvekField::updatePaintNode(QSGNode* old, UpdatePaintNodeData*) { return updateBoxNode(old, *this, textBox()); }

void TolvekField::updateImplicitSize() {
    // A line edit's size for the font: 17 average letters, one line, with the frame and margins.
    const QFontMetricsF metrics(font_);
    constexpr int h = qt::QtTextView::kFrameWidth + qt::QtTextView::kHorizontalMargin;
    constexpr int v = qt::QtTextView::kFrameWidth + qt::QtTextView::kVerticalMargin;
    // A font lower than 14 pixels counts as 14, so a tiny font does not collapse the field.
    const qreal height = std::ceil(std::max<qreal>(metrics.height(), 14)) + 2 * v + 2;
    const qreal width = std::ceil(metrics.horizontalAdvance(QLatin1Char('x')) * 17) + 2 * h + 2;
    // Makes room for three lines without tripling the frame and margins. With a line of 16 and v =
    // 3, say, one line gives 16 + 6 + 2 = 24, and the multi-line style 72 - 6 - 4 = 62, which is 3
    // * 16 + 4 * 3 + 2.
    setImplicitSize(width, control_->EditStyle() == esMultiLineText ? height * 3 - 2 * v - 4 : height);
}

void TolvekField::updateInputHints() {
    // The numeric and date styles take digits only, the money style a number with its sign and
    // point; the text styles take anything.
    Qt::InputMethodHints hints = Qt::ImhNone;
    switch (control_->EditStyle()) {
    case esNumeric:
    case esDate: hints = Qt::ImhDigitsOnly | Qt::ImhNoPredictiveText; break;
    case esMoney: hints = Qt::ImhFormattedNumbersOnly | Qt::ImhNoPredictiveText; break;
    case esMultiLineText: hints = Qt::ImhMultiLine; break;
    default: break;
    }
    textBox().setInputHints(hints);
}

// --- Errors ---------------------------------------------------------------------------------------

template <typename Member>
auto TolvekField::member(Member&& work) const -> decltype(work()) {
    using Result = decltype(work());
    // No C++ exception may pass into the QML engine, so the public members do their work in here.
    // A std::exception becomes a script error, and OperationAbandoned ends the work silently.
    try {
        return work();
    } catch (const std::exception& error) {
        throwToScript(error);
    } catch (const OperationAbandoned&) {
    }
    // After either catch the caller still needs a result and gets the type's default: text()
    // answers an empty string, getLength() 0.
    if constexpr (!std::is_void_v<Result>) return Result{};
}

void TolvekField::throwToScript(const std::exception& error) const {
    QJSEngine* engine = qjsEngine(this);
    // A field made by C++ may belong to no engine. The host then reports the error, and the caller
    // goes on with the default result from member.
    if (!engine) {
        host_.reportError(error);
        return;
    }
    const auto* tamlorError = dynamic_cast<const Error*>(&error);
    QJSValue thrown = engine->newErrorObject(QJSValue::GenericError, QString::fromUtf8(error.what()));
    // Scripts can tell the control's own errors apart by number and kind; other exceptions carry
    // their message only.
    if (tamlorError) {
        thrown.setProperty(QStringLiteral("number"), tamlorError->number());
        thrown.setProperty(QStringLiteral("kind"), QString::fromLatin1(errorKindName(tamlorError->kind())));
    }
    // This only marks the error as pending: the C++ code runs on to its return, and the script
    // sees the throw after that.
    engine->throwError(thrown);
}

// --- Announcing -----------------------------------------------------------------------------------

template <typename Write>
void TolvekField::written(Write&& write) {
    // Hands writeByCode the write together with its follow-up. A write may change the style, so
    // the placeholder and the input hints are set anew. finishedText_ takes the written text, so
    // that text set by code does not count as the user's edit when editingFinished is next
    // considered; this comes before announceText, whose handlers may write again.
    qt::writeByCode(*this, writes_, popup_, std::forward<Write>(write), [this] {
        showPlaceholder();
        updateInputHints();
        finishedText_ = text();
        announceText();
    });
}

void TolvekField::announceText() {
    // Tells inputHandled that the edits up to this count have been announced.
    announcedEdits_ = textBox().textEdits();
    const QString now = text();
    const QVariant typed = value();
    const bool textNew = now != announcedText_;
    // QVariant can find values of different numeric types equal, an int 5 and a double 5.0 for
    // instance, so the types are compared as well.
    const bool valueNew = typed.metaType() != announcedValue_.metaType() || typed != announcedValue_;
    // Recorded before the signals go out: a handler that writes to the field comes back into this
    // method and must be compared with the new state, not the old one.
    announcedText_ = now;
    announcedValue_ = typed;
    const QPointer<TolvekField> alive(this);
    if (textNew) Q_EMIT textChanged();
    if (alive && valueNew) Q_EMIT valueChanged();
    if (alive) notifyAccessibleText(*this, textNew);
}

// Runs after each user event that the box has handled and rendered. The signals go out in a fixed
// order: text and value, selection, accepted, editingFinished.
void TolvekField::inputHandled() {
    const QPointer<TolvekField> alive(this);
    // Skipped when textRendered has already announced this event's edits, as the counts are then
    // equal.
    if (textBox().textEdits() != announcedEdits_) host_.guard([&] { announceText(); });
    if (!alive) return;
    const int start = selStart(), length = selLength();
    if (start != announcedSelStart_ || length != announcedSelLength_) {
        announcedSelStart_ = start;
        announcedSelLength_ = length;
        Q_EMIT selectionChanged();
        if (!alive) return;
        notifyAccessibleCaret(*this);
    }
    // Both flags are taken and cleared before any signal, so a handler that causes further input
    // does not find them still set.
    const bool accepted = std::exchange(acceptedDue_, false);
    bool finished = std::exchange(finishDue_, false);
    // Leaving the field finishes the editing only if the text differs: entered with "12" and left
    // with "123" it does, left with "12" it does not. Enter finishes it in either case. If the
    // comparison itself fails, nothing is finished.
    if (!host_.guard([&] { finished = finished && (accepted || text() != finishedText_); })) finished = false;
    // The new baseline: moving on after Enter without another edit does not emit editingFinished
    // again.
    if (finished) finishedText_ = text();
    // The local variable hides the signal's name, hence this->.
    if (accepted) Q_EMIT this->accepted();
    if (alive && finished) Q_EMIT editingFinished();
}

// --- The control's members ------------------------------------------------------------------------

TolvekField::EditStyle TolvekField::editStyle() const { return EditStyle(control_->EditStyle()); }
// The other settings follow the same pattern: store the value if it is too early, else write it
// and then emit settingsChanged. An exception that leaves written skips what follows it. Only this
// setting also changes the implicit size, as the multi-line style is taller.
void TolvekField::setEditStyle(EditStyle value) {
    if (keptForLater()) {
        pending_.editStyle = value;
        return;
    }
    member([&] {
        written([&] { control_->setEditStyle(tamlor::eumEditStyle(value)); });
        updateImplicitSize();
        Q_EMIT settingsChanged();
    });
}
QString TolvekField::mask() const { return toQString(control_->Mask()); }
void TolvekField::setMask(const QString& value) {
    if (keptForLater()) {
        pending_.mask = value;
        return;
    }
    member([&] {
        written([&] { control_->setMask(fromQString(value)); });
        Q_EMIT settingsChanged();
    });
}
int TolvekField::decPlace() const { return control_->DecPlace(); }
void TolvekField::setDecPlace(int value) {
    if (keptForLater()) {
        pending_.decPlace = value;
        return;
    }
    member([&] {
        // toInteger runs inside member, so a value such as 40000, above the 16-bit limit of 32767,
        // becomes a script error and settingsChanged is not emitted.
        written([&] { control_->setDecPlace(toInteger(value)); });
        Q_EMIT settingsChanged();
    });
}
QString TolvekField::separator() const { return toQString(control_->Separator()); }
void TolvekField::setSeparator(const QString& value) {
    if (keptForLater()) {
        pending_.separator = value;
        return;
    }
    member([&] {
        written([&] { control_->setSeparator(fromQString(value)); });
        Q_EMIT settingsChanged();
    });
}
TolvekField::Alignment TolvekField::align() {
    return member([&] { return Alignment(control_->Align()); });
}
void TolvekField::setAlign(Alignment value) {
    if (keptForLater()) {
        pending_.align = value;
        return;
    }
    member([&] {
        written([&] {
            control_->setAlign(tamlor::eumAlignment(value));
            // The result is dropped: the read is made for its effect on the control. Inside
            // written, any change it makes is covered by the same follow-up.
            control_->Align();
        });
        Q_EMIT settingsChanged();
    });
}
int TolvekField::maxLength() const { return control_->MaxLength(); }
void TolvekField::setMaxLength(int value) {
    if (keptForLater()) {
        pending_.maxLength = value;
        return;
    }
    member([&] {
        written([&] { control_->setMaxLength(toInteger(value)); });
        Q_EMIT settingsChanged();
    });
}
int TolvekField::maxBytes() const { return control_->MaxBytes(); }
void TolvekField::setMaxBytes(int value) {
    if (keptForLater()) {
        pending_.maxBytes = value;
        return;
    }
    member([&] {
        written([&] { control_->setMaxBytes(toInteger(value)); });
        Q_EMIT settingsChanged();
    });
}
bool TolvekField::isReadOnly() const { return control_->ReadOnly(); }
void TolvekField::setReadOnly(bool on) {
    if (keptForLater()) {
        pending_.readOnly = on;
        return;
    }
    member([&] {
        control_->setReadOnly(on);
        // A pick would be an edit of the user's: an open popup closes.
        if (on && popup_) popup_->close();
        setAccessibleReadOnly(*this, on);
        Q_EMIT settingsChanged();
    });
}
void TolvekField::setCalendarPopup(bool on) {
    if (on == calendarPopup()) return;
    if (on) {
        popup_ = std::make_unique<QuickCalendarPopup>(*this);
    } else {
        popup_.reset();
    }
    Q_EMIT settingsChanged();
}
void TolvekField::openCalendar() {
    member([&] {
        // For any other style, or a read-only field, the call does nothing and raises no error.
        if (control_->EditStyle() != esDate || control_->ReadOnly()) return;
        if (!popup_) popup_ = std::make_unique<QuickCalendarPopup>(*this);
        popup_->open();
    });
}

QString TolvekField::text() const {
    return member([&] { return toQString(control_->Text()); });
}
void TolvekField::setText(const QString& value) {
    if (keptForLater()) {
        pending_.text = value;
        return;
    }
    member([&] {
        std::u16string written_ = fromQString(value);
        // The box model keeps line breaks as CR LF, while strings from QML usually hold a bare LF.
        // Only the multi-line style has them converted.
        if (control_->EditStyle() == esMultiLineText) written_ = withLineBreaks(written_);
        written([&] { control_->setText(written_); });
    });
}
QVariant TolvekField::value() const {
    return member([&] { return qt::fieldValue(*control_, textBox().Text()); });
}
void TolvekField::setValue(const QVariant& value) {
    if (keptForLater()) {
        pending_.value = value;
        return;
    }
    member([&] {
        // A value from a script may arrive wrapped in a QJSValue; it is unwrapped first, so that
        // valueWrite sees the plain number, string or date.
        const qt::ValueWrite write = qt::valueWrite(*control_, value.metaType().id() == qMetaTypeId<QJSValue>()
                                                                   ? value.value<QJSValue>().toVariant()
                                                                   : value);
        // Three outcomes: text is written as setText would write it, a valid date goes through
        // SetDate, and a date write without a valid day clears the field.
        if (!write.isDate) {
            std::u16string text = fromQString(write.text);
            if (control_->EditStyle() == esMultiLineText) text = withLineBreaks(text);
            written([&] { control_->setText(text); });
        } else if (write.date.isValid()) {
            written([&] { control_->SetDate(dateSerial({write.date.year(), write.date.month(), write.date.day()})); });
        } else {
            written([&] { control_->setText(std::u16string()); });
        }
    });
}
int TolvekField::selStart() const { return control_->SelStart(); }
void TolvekField::setSelStart(int value) {
    if (keptForLater()) {
        pending_.selStart = value;
        return;
    }
    // Selection writes do not go through written, and selectionChanged is not emitted here: it
    // follows when inputHandled next finds the selection different from the last one announced.
    member([&] { control_->setSelStart(value); });
}
int TolvekField::selLength() const { return control_->SelLength(); }
void TolvekField::setSelLength(int value) {
    if (keptForLater()) {
        pending_.selLength = value;
        return;
    }
    member([&] { control_->setSelLength(value); });
}
QString TolvekField::selText() const { return toQString(control_->SelText()); }
// Unlike the other selection setters, this one has no place in pending_ and acts at once.
void TolvekField::setSelText(const QString& value) {
    member([&] { written([&] { control_->setSelText(fromQString(value)); }); });
}
// This and the next two answer from the view, as last rendered, while selStart and selLength ask
// the control. After a write by code they may differ until the next polish.
int TolvekField::cursorPosition() const { return int(textBox().shownCaret()); }
// The anchor may lie after the caret when the user selects backwards: anchor 7 and caret 3 give
// start 3 and end 7.
int TolvekField::selectionStart() const { return int(std::min(textBox().shownAnchor(), textBox().shownCaret())); }
int TolvekField::selectionEnd() const { return int(std::max(textBox().shownAnchor(), textBox().shownCaret())); }

void TolvekField::setPlaceholderText(const QString& text) {
    if (text == placeholderText_) return;
    placeholderText_ = text;
    showPlaceholder();
    Q_EMIT lookChanged();
}

void TolvekField::showPlaceholder() {
    // The other styles are given an empty string rather than left alone, so a placeholder shown
    // before a change of style goes away. placeholderText_ keeps the text for a change back.
    textBox().setPlaceholderText(isTextStyle(control_->EditStyle()) ? placeholderText_ : QString());
}

void TolvekField::setFont(const QFont& font) {
    if (font == font_) return;
    font_ = font;
    textBox().setFont(font);
    updateImplicitSize();
    Q_EMIT lookChanged();
}

void TolvekField::setColor(const QColor& color) {
    colors_.text = color;
    // The box takes the three colours as one set, so each colour setter sends all of them; one
    // left invalid means the palette's.
    textBox().setColors({colors_.text, colors_.selection, colors_.selectedText});
    Q_EMIT lookChanged();
}

void TolvekField::setSelectionColor(const QColor& color) {
    colors_.selection = color;
    textBox().setColors({colors_.text, colors_.selection, colors_.selectedText});
    Q_EMIT lookChanged();
}

void TolvekField::setSelectedTextColor(const QColor& color) {
    colors_.selectedText = color;
    textBox().setColors({colors_.text, colors_.selection, colors_.selectedText});
    Q_EMIT lookChanged();
}

void TolvekField::setLabel(QQuickItem* label) {
    if (label == label_) return;
    label_ = label;
    Q_EMIT labelChanged();
}

QQuickItem* TolvekField::background() const { return background_->item(); }

void TolvekField::setBackground(QQuickItem* background) {
    if (background_->drawn() && background == background_->item()) return;
    background_->set(background);
    update();
    Q_EMIT backgroundChanged();
}

int TolvekField::getLength(bool bMode) {
    return member([&] { return int(control_->GetLength(bMode)); });
}
QString TolvekField::getMoney() {
    return member([&] { return toQString(control_->GetMoney()); });
}
void TolvekField::setDate(const QVariant& date) {
    member([&] {
        // Brings the argument to a QDate: a script value is unwrapped, a date with a time loses
        // the time, and a string must be in ISO form, such as "2024-02-29". "2024-02-30" gives an
        // invalid date.
        const QVariant plain = date.metaType().id() == qMetaTypeId<QJSValue>() ? date.value<QJSValue>().toVariant() : date;
        QDate day = plain.toDate();
        if (plain.metaType().id() == QMetaType::QDateTime) day = plain.toDateTime().date();
        if (plain.metaType().id() == QMetaType::QString) day = QDate::fromString(plain.toString(), Qt::ISODate);
        if (day.isValid()) {
            // Only a valid day is written as a date. Null or undefined clears a field of the date
            // style.
            written([&] { control_->SetDate(dateSerial({day.year(), day.month(), day.day()})); });
        } else if (control_->EditStyle() == esDate && (plain.isNull() || !plain.isValid())) {
            written([&] { control_->setText(std::u16string()); });
        } else {
            // Whatever else is no date, and null in the other styles, goes to SetDate as a default
            // Date, which leaves the outcome to the control.
            written([&] { control_->SetDate(Date{}); });
        }
    });
}
// These six run as entries of the edit menu, so a call from code and a choice in the menu take the
// same path through the box.
void TolvekField::copy() { runMenuEntry(QStringLiteral("copy")); }
void TolvekField::cut() { runMenuEntry(QStringLiteral("cut")); }
void TolvekField::paste() { runMenuEntry(QStringLiteral("paste")); }
void TolvekField::selectAll() { runMenuEntry(QStringLiteral("selectAll")); }
void TolvekField::undo() { runMenuEntry(QStringLiteral("undo")); }
void TolvekField::redo() { runMenuEntry(QStringLiteral("redo")); }

void TolvekField::WriteProperties(PropertyBag& bag) { control_->WriteProperties(bag); }
// Meant for C++ callers: neither this nor WriteProperties goes through member, so an exception is
// not turned into a script error here.
void TolvekField::ReadProperties(PropertyBag& bag) {
    written([&] { control_->ReadProperties(bag); });
    Q_EMIT settingsChanged();
}

// --- The edit menu --------------------------------------------------------------------------------

QVariantList TolvekField::menuEntries() const {
    // Plain maps, which QML can read without a registered type. The enabled flags hold for this
    // moment only, so openMenu asks for the entries again at each opening.
    QVariantList entries;
    for (const QuickTextBox::MenuEntry& entry : textBox().menuEntries()) {
        entries.append(QVariantMap{{QStringLiteral("name"), entry.name},
                                   {QStringLiteral("label"), entry.label},
                                   {QStringLiteral("shortcut"), entry.shortcut},
                                   {QStringLiteral("enabled"), entry.enabled},
                                   {QStringLiteral("separatorBefore"), entry.separatorBefore}});
    }
    return entries;
}

void TolvekField::runMenuEntry(const QString& name) { textBox().runMenuEntry(name); }

// The menu is the module's EditMenu, a Controls Menu over the field; it lives until the field
// goes and is filled anew each time it opens.
void TolvekField::openMenu(QPointF at) {
    QQmlEngine* engine = qmlEngine(this);
    if (!engine) return;
    if (!menu_) {
        QQmlComponent component(engine, QUrl(QStringLiteral("qrc:/qt/qml/Tamlor/EditMenu.qml")));
        QObject* menu = component.beginCreate(qmlContext(this));
        if (!menu) {
            // menu_ stays null, so the next opening tries again.
            qWarning("Tamlor: the edit menu cannot be made: %s", qPrintable(component.errorString()));
            return;
        }
        // Ownership goes to the field, so the menu does not depend on the script engine's garbage
        // collection.
        menu->setParent(this);
        // Set between beginCreate and completeCreate, so that the menu's bindings and completion
        // handlers already find its parent and field.
        menu->setProperty("parent", QVariant::fromValue<QQuickItem*>(this));
        menu->setProperty("field", QVariant::fromValue<QObject*>(this));
        component.completeCreate();
        // The menu's type comes from QML and has no C++ class to name here, so the signals are
        // connected by their signatures.
        connect(menu, SIGNAL(opened()), this, SLOT(ownPopupOpened()));
        connect(menu, SIGNAL(closed()), this, SLOT(ownPopupClosed()));
        menu_ = menu;
    }
    menu_->setProperty("entries", menuEntries());
    menu_->setProperty("x", at.x());
    menu_->setProperty("y", at.y());
    QMetaObject::invokeMethod(menu_, "open");
}

// A count rather than a flag: if one popup opens before another has closed, the focus change is
// held back until the last one closes.
void TolvekField::ownPopupOpened() { ++ownPopups_; }

void TolvekField::ownPopupClosed() {
    if (ownPopups_ > 0) --ownPopups_;
    // The focus came back, or went elsewhere while the popup was open.
    if (ownPopups_ == 0 && !hasActiveFocus()) textBox().focusOut();
}

// --- The user's events ------------------------------------------------------------------------------

void TolvekField::keyPressEvent(QKeyEvent* event) {
    // Notes which keys went down in this field, for keyReleaseEvent to check. This comes before
    // the popup's turn, so the release of a key that the popup took is recognised too.
    if (!event->isAutoRepeat() && !pressedKeys_.contains(event->key())) pressedKeys_.append(event->key());
    if (popup_ && popup_->takesKey(event)) return;
    textBox().keyPress(event);
}

void TolvekField::keyReleaseEvent(QKeyEvent* event) {
    // Drops the release of a key that was not pressed here, such as a Tab pressed in the previous
    // field that moved the focus to this one. An auto-repeat release leaves the key in the list,
    // as it is still held.
    if (!event->isAutoRepeat() && !pressedKeys_.removeOne(event->key())) {
        event->accept();
        return;
    }
    if (popup_ && popup_->takesKeyRelease(event)) return;
    textBox().keyRelease(event);
}

void TolvekField::inputMethodEvent(QInputMethodEvent* event) { textBox().inputMethod(event); }

QVariant TolvekField::inputMethodQuery(Qt::InputMethodQuery query) const {
    const QVariant answer = textBox().inputMethodQuery(query);
    // The box answers first; a query it has no answer for gets the item's default.
    return answer.isValid() ? answer : QQuickItem::inputMethodQuery(query);
}

// A popup of the field's own and another window taking the activation leave the control focused,
// as the platform's forms count focus within their own window.
void TolvekField::focusInEvent(QFocusEvent* event) {
    QQuickItem::focusInEvent(event);
    if (event->reason() != Qt::ActiveWindowFocusReason && event->reason() != Qt::PopupFocusReason) {
        // A new stay in the field starts a new baseline. When the window is merely activated
        // again, or a popup has closed, the old one stays, so edits made before that still count
        // as unfinished.
        host_.guard([&] { finishedText_ = text(); });
    }
    textBox().focusIn();
}

void TolvekField::focusOutEvent(QFocusEvent* event) {
    QQuickItem::focusOutEvent(event);
    update();
    if (ownPopupOpen() || event->reason() == Qt::ActiveWindowFocusReason || event->reason() == Qt::PopupFocusReason) {
        return;
    }
    // Set before the box is told, because the inputHandled signal that ends this event reads the
    // flag.
    finishDue_ = true;
    textBox().focusOut();
}

void TolvekField::mousePressEvent(QMouseEvent* event) {
    // A tap or a click gives the focus, as it does to a TextField.
    if (!hasActiveFocus()) forceActiveFocus(Qt::MouseFocusReason);
    textBox().mousePress(event);
    // Qt Quick sends the moves and the release to the item that accepted the press.
    event->accept();
}

void TolvekField::mouseMoveEvent(QMouseEvent* event) { textBox().mouseMove(event); }

void TolvekField::mouseReleaseEvent(QMouseEvent* event) { textBox().mouseRelease(event); }

void TolvekField::mouseDoubleClickEvent(QMouseEvent* event) { textBox().mouseDoubleClick(event); }

// --- The control's events -------------------------------------------------------------------------

void TolvekField::controlEvent(int32_t dispid, std::span<Variant> args) {
    // The arguments go both ways: each event object starts with their values, and what the
    // handlers leave in it is written back for the control to read.
    const QPointer<TolvekField> alive(this);
    switch (dispid) {
    case evChange: Q_EMIT change(); return;
    case evClick: Q_EMIT click(); return;
    case evDblClick: Q_EMIT dblClick(); return;
    case evKeyPress: {
        KeyPressEvent event;
        // The event lives on the stack, so the script engine must not take ownership and try to
        // delete it. A handler must not keep it beyond its own run.
        QQmlEngine::setObjectOwnership(&event, QQmlEngine::CppOwnership);
        event.keyAscii = args[0].toInteger();
        const bool enter = event.keyAscii == 13;
        Q_EMIT keyPress(&event);
        // toInteger checks the range, so a handler that sets 70000 causes the overflow error. The
        // arguments belong to the caller and may be written even if the handler destroyed the
        // field; the members used below may not, hence the check that follows.
        args[0] = Variant::integer(toInteger(event.keyAscii));
        if (!alive) return;
        // Enter that no handler refused ends the editing of a single-line style.
        if (enter && event.keyAscii == 13 && control_->EditStyle() != esMultiLineText) acceptedDue_ = finishDue_ = true;
        return;
    }
    case evKeyDown:
    case evKeyUp: {
        TolvekKeyEvent event;
        QQmlEngine::setObjectOwnership(&event, QQmlEngine::CppOwnership);
        event.keyCode = args[0].toInteger();
        event.shift = args[1].toInteger();
        if (dispid == evKeyDown) {
            Q_EMIT keyDown(&event);
        } else {
            Q_EMIT keyUp(&event);
        }
        // No check for a destroyed field is needed here or in the mouse events, as only the local
        // event and the caller's arguments are touched after the signal.
        args[0] = Variant::integer(toInteger(event.keyCode));
        args[1] = Variant::integer(toInteger(event.shift));
        return;
    }
    case evMouseDown:
    case evMouseMove:
    case evMouseUp: {
        TolvekMouseEvent event;
        QQmlEngine::setObjectOwnership(&event, QQmlEngine::CppOwnership);
        event.button = args[0].toInteger();
        event.shift = args[1].toInteger();
        event.x = args[2].toSingle();
        event.y = args[3].toSingle();
        if (dispid == evMouseDown) {
            Q_EMIT mouseDown(&event);
        } else if (dispid == evMouseMove) {
            Q_EMIT mouseMove(&event);
        } else {
            Q_EMIT mouseUp(&event);
        }
        args[0] = Variant::integer(toInteger(event.button));
        args[1] = Variant::integer(toInteger(event.shift));
        // QML counts in double; the control's coordinates are Singles, so digits beyond a float's
        // precision are lost.
        args[2] = Variant::single(float(event.x));
        args[3] = Variant::single(float(event.y));
        return;
    }
    default: return;
    }
}

void TolvekField::propertyChanged(std::u16string_view name) {
    Q_EMIT propertyChanged(toQString(std::u16string(name)));
}

}  // namespace tamlor::quick
