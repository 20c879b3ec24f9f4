#include "tamlor/runtime/qt/QtTolvek.h"

#include <utility>

#include <QCoreApplication>
#include <QEvent>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QMetaMethod>
#include <QPointer>
#include <QScopeGuard>
#include <QThread>

#include "tamlor/platform/PropertyBag.h"
#include "tamlor/runtime/qt/QtCalendarPopup.h"
#include "tamlor/runtime/qt/QtHost.h"
#include "tamlor/runtime/qt/QtTextBox.h"
#include "tamlor/runtime/qtview/QtCodeWrite.h"
#include "tamlor/value/DateSerial.h"
#include "tamlor/value/Error.h"

namespace tamlor::qt {

namespace {

// The control's 16-bit members take a Qt int as the platform converts a Long: out of range is
// the overflow error.
int16_t toInteger(int value) { return Variant::longValue(value).toInteger(); }

// A popup (a menu, the calendar) or another window taking the activation leaves the field focused,
// as the platform's forms count focus within their own window.
bool leavesForGood(const QFocusEvent& event) {
    return event.reason() != Qt::PopupFocusReason && event.reason() != Qt::ActiveWindowFocusReason;
}

}  // namespace

// The field loses the focus as one widget, once the box has given its text the final form: an
// item delegate or a QDataWidgetMapper, whose event filter on the field commits at the focus-out,
// reads the final text, as it does from a line edit. An object's own filters run before its
// event handler, so the field watches the application's events, whose filters run first. A focus
// change within the window (to a popup, or the window's own deactivation) reaches the field
// only: its filters never see it, as they never saw one of the box's.
class Tolvek::FocusWatch final : public QObject {
public:
    static void install() {
        static QPointer<QCoreApplication> installedOn;
        QCoreApplication* const application = QCoreApplication::instance();
        if (!application || installedOn == application) return;
        installedOn = application;
        application->installEventFilter(new FocusWatch(application));
    }

    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() != QEvent::FocusOut) return false;
        auto* const field = qobject_cast<Tolvek*>(watched);
        if (!field) return false;
        auto* const focus = static_cast<QFocusEvent*>(event);
        const QPointer<Tolvek> alive(field);
        field->leavingFocus(focus);
        if (!alive) return true;  // a handler destroyed the field: nothing is delivered to it
        field->leftAlready_ = true;
        if (leavesForGood(*focus)) return false;
        static_cast<QObject*>(field)->event(event);
        if (alive) field->leftAlready_ = false;
        return true;
    }

private:
    explicit FocusWatch(QObject* parent) : QObject(parent) {}
};

Tolvek::Tolvek(QWidget* parent) : Tolvek(QtHost::shared(), parent, nullptr) {}

Tolvek::Tolvek(QtHost& host, QWidget* parent) : Tolvek(host, parent, nullptr) {}

Tolvek::Tolvek(PropertyBag& saved, QtHost& host, QWidget* parent) : Tolvek(host, parent, &saved) {}

Tolvek::Tolvek(QtHost& host, QWidget* parent, PropertyBag* saved)
    : QWidget(parent), host_(host), surface_(std::make_unique<QtSurface>(host, *this)) {
    surface_->setSink(this);
    control_ = std::make_unique<ctlTolvek>(*surface_);
    host_.guard([&] {
        if (saved) {
            control_->ReadProperties(*saved);
        } else {
            control_->InitProperties();
        }
    });
    finishedText_ = Text();
    ownEnabled_ = !testAttribute(Qt::WA_ForceDisabled);
    FocusWatch::install();
    QtTextBox& box = textBox();
    // A text read that fails (a numeric text past the 16-bit limit) goes to the host's handler.
    connect(&box, &QtTextBox::textRendered, this, [this] { host_.guard([&] { announceText(); }); });
    connect(&box, &QtTextBox::inputHandled, this, &Tolvek::inputHandled);
}

Tolvek::~Tolvek() {
    // The widget's last focus change, if any, comes once this part of it is gone: it is not ours.
    disconnect(&textBox(), nullptr, this, nullptr);
    popup_.reset();
    surface_->setSink(nullptr);
    control_.reset();
}

QtTextBox& Tolvek::textBox() const { return *surface_->box(); }

QSize Tolvek::sizeHint() const { return surface_->sizeHint(); }

QSize Tolvek::minimumSizeHint() const { return surface_->minimumSizeHint(); }

void Tolvek::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    surface_->resized();
}

void Tolvek::paintEvent(QPaintEvent* event) { surface_->painted(event); }

void Tolvek::changeEvent(QEvent* event) {
    QWidget::changeEvent(event);
    if (QtTextBox* box = surface_->box()) box->widgetChanged(event);  // none yet while it is built
    if (event->type() != QEvent::EnabledChange) return;
    // A parent's change leaves the widget's own state, which is the control's, as it was.
    const bool own = !testAttribute(Qt::WA_ForceDisabled);
    if (own == ownEnabled_) return;
    ownEnabled_ = own;
    if (!surface_->writingEnabled()) host_.guard([&] { surface_->PropertyChanged(u"Enabled"); });
}

// --- The user's events, which are the box's ----------------------------------------------------

bool Tolvek::event(QEvent* event) {
    if (event->type() == QEvent::ShortcutOverride && textBox().shortcutOverride(static_cast<QKeyEvent*>(event))) {
        return true;
    }
    return QWidget::event(event);
}

QVariant Tolvek::inputMethodQuery(Qt::InputMethodQuery query) const {
    const QtTextBox* box = surface_->box();
    return box ? box->inputMethodQuery(query) : QWidget::inputMethodQuery(query);
}

// The box's handlers may destroy the field (a form closed from an event): nothing of the widget
// is touched after them.
void Tolvek::keyPressEvent(QKeyEvent* event) { textBox().keyPressEvent(event); }
void Tolvek::keyReleaseEvent(QKeyEvent* event) { textBox().keyReleaseEvent(event); }
void Tolvek::inputMethodEvent(QInputMethodEvent* event) { textBox().inputMethodEvent(event); }
void Tolvek::mousePressEvent(QMouseEvent* event) { textBox().mousePressEvent(event); }
void Tolvek::mouseMoveEvent(QMouseEvent* event) { textBox().mouseMoveEvent(event); }
void Tolvek::mouseReleaseEvent(QMouseEvent* event) { textBox().mouseReleaseEvent(event); }
void Tolvek::mouseDoubleClickEvent(QMouseEvent* event) { textBox().mouseDoubleClickEvent(event); }
void Tolvek::contextMenuEvent(QContextMenuEvent* event) { textBox().contextMenuEvent(event); }
void Tolvek::dragEnterEvent(QDragEnterEvent* event) { textBox().dragEnterEvent(event); }
void Tolvek::dragMoveEvent(QDragMoveEvent* event) { textBox().dragMoveEvent(event); }
void Tolvek::dropEvent(QDropEvent* event) { textBox().dropEvent(event); }

void Tolvek::focusInEvent(QFocusEvent* event) {
    QWidget::focusInEvent(event);
    // Editing starts from what the field shows now, whoever wrote it while it was away. A text
    // read that fails (a numeric text past the 16-bit limit) goes to the host's handler.
    if (leavesForGood(*event)) host_.guard([&] { finishedText_ = Text(); });
    textBox().focusInEvent(event);
}

void Tolvek::focusOutEvent(QFocusEvent* event) {
    QWidget::focusOutEvent(event);
    // Delivered past FocusWatch (an application without it, a focus-out sent by hand).
    if (!std::exchange(leftAlready_, false)) leavingFocus(event);
}

// The focus leaves as it does for the control: not to a popup, nor with the whole window.
void Tolvek::leavingFocus(QFocusEvent* event) {
    if (leavesForGood(*event)) finishDue_ = true;
    textBox().focusOutEvent(event);
}

// The announcement comes after the widget's count of writes is right again (qt::writeByCode).
template <typename Write>
void Tolvek::written(Write&& write) {
    // What code writes is no editing of the user's: the next focus loss finishes nothing.
    writeByCode(*this, writes_, popup_, std::forward<Write>(write), [this] {
        showPlaceholder();
        finishedText_ = Text();
        announceText();
    });
}

bool Tolvek::announcementHeard() const {
    static const QMetaMethod text = QMetaMethod::fromSignal(&Tolvek::textChanged);
    static const QMetaMethod value = QMetaMethod::fromSignal(&Tolvek::valueChanged);
    return isSignalConnected(text) || isSignalConnected(value);
}

// A receiver of textChanged or valueChanged hears of the changes from its connection on.
void Tolvek::connectNotify(const QMetaMethod& signal) {
    QWidget::connectNotify(signal);
    const bool announcement = signal == QMetaMethod::fromSignal(&Tolvek::textChanged) ||
                              signal == QMetaMethod::fromSignal(&Tolvek::valueChanged);
    if (!announcement || !announcedStale_ || QThread::currentThread() != thread()) return;
    host_.guard([&] {
        announcedText_ = Text();
        announcedValue_ = value();
        announcedStale_ = false;
    });
}

// Nobody hears an announcement: no text is read for it (a long text would be copied twice at every
// key). A stale baseline that a receiver found (it connected from another thread) announces all.
void Tolvek::announceText() {
    announcedEdits_ = textBox().textEdits();
    if (!announcementHeard()) {
        announcedStale_ = true;
        return;
    }
    const QString text = Text();
    const QVariant now = value();
    const bool stale = std::exchange(announcedStale_, false);
    const bool textNew = stale || text != announcedText_;
    const bool valueNew = stale || now.metaType() != announcedValue_.metaType() || now != announcedValue_;
    announcedText_ = text;
    announcedValue_ = now;
    const QPointer<Tolvek> alive(this);
    if (textNew) Q_EMIT textChanged(text);
    if (alive && valueNew) Q_EMIT valueChanged(now);
}

void Tolvek::announceWritten() {
    host_.guard([&] { announceText(); });
}

void Tolvek::inputHandled() {
    const QPointer<Tolvek> alive(this);
    // A key that wrote nothing (or whose text textRendered already announced) reads no text.
    if (textBox().textEdits() != announcedEdits_) host_.guard([&] { announceText(); });
    if (!alive) return;
    const bool returned = std::exchange(returnDue_, false);
    // As a line edit in Qt 6: Enter always finishes, the focus leaving only an edited text.
    bool finished = std::exchange(finishDue_, false);
    if (!host_.guard([&] { finished = finished && (returned || Text() != finishedText_); })) finished = false;
    if (finished) finishedText_ = Text();
    if (returned) Q_EMIT returnPressed();
    if (alive && finished) Q_EMIT editingFinished();
}

// --- The control's members ----------------------------------------------------------------------

QString Tolvek::Text() const { return toQString(control_->Text()); }
// Qt's texts break lines with a lone LF (a form file's XML keeps no CR at all); the multi-line
// style's lines end in CR LF, as a paste's do.
void Tolvek::setText(const QString& value) {
    std::u16string text = fromQString(value);
    if (control_->EditStyle() == esMultiLineText) text = withLineBreaks(text);
    written([&] { control_->setText(text); });
}
tamlor::eumEditStyle Tolvek::EditStyle() const { return tamlor::eumEditStyle(control_->EditStyle()); }
void Tolvek::setEditStyle(tamlor::eumEditStyle value) {
    written([&] { control_->setEditStyle(value); });
}
QString Tolvek::Mask() const { return toQString(control_->Mask()); }
void Tolvek::setMask(const QString& value) {
    written([&] { control_->setMask(fromQString(value)); });
}
int Tolvek::DecPlace() const { return control_->DecPlace(); }
void Tolvek::setDecPlace(int value) {
    written([&] { control_->setDecPlace(toInteger(value)); });
}
QString Tolvek::Separator() const { return toQString(control_->Separator()); }
void Tolvek::setSeparator(const QString& value) {
    written([&] { control_->setSeparator(fromQString(value)); });
}
QString Tolvek::Money() const { return toQString(control_->Money()); }
void Tolvek::setMoney(const QString& value) {
    written([&] { control_->setMoney(fromQString(value)); });
}
tamlor::eumAlignment Tolvek::Align() const { return tamlor::eumAlignment(control_->Align()); }
// The box shows the new alignment at once: a form built from a .ui file calls this setter and
// nothing else, and a Qt host expects what it sets to show. The control's own write (through
// control() or dispatch) shows it only at the next Align read, load or EditStyle write.
void Tolvek::setAlign(tamlor::eumAlignment value) {
    written([&] {
        control_->setAlign(value);
        control_->Align();
    });
}
int Tolvek::MaxLength() const { return control_->MaxLength(); }
void Tolvek::setMaxLength(int value) {
    written([&] { control_->setMaxLength(toInteger(value)); });
}
int Tolvek::MaxBytes() const { return control_->MaxBytes(); }
void Tolvek::setMaxBytes(int value) {
    written([&] { control_->setMaxBytes(toInteger(value)); });
}
bool Tolvek::Enabled() const { return control_->Enabled(); }
void Tolvek::setEnabled(bool value) { control_->setEnabled(value); }
int Tolvek::SelStart() const { return control_->SelStart(); }
void Tolvek::setSelStart(int value) { control_->setSelStart(value); }
int Tolvek::SelLength() const { return control_->SelLength(); }
void Tolvek::setSelLength(int value) { control_->setSelLength(value); }
QString Tolvek::SelText() const { return toQString(control_->SelText()); }
void Tolvek::setSelText(const QString& value) {
    written([&] { control_->setSelText(fromQString(value)); });
}
int Tolvek::hWnd() const { return control_->hWnd(); }

bool Tolvek::isReadOnly() const { return control_->ReadOnly(); }
void Tolvek::setReadOnly(bool on) { control_->setReadOnly(on); }

void Tolvek::setPlaceholderText(const QString& text) {
    placeholderText_ = text;
    showPlaceholder();
}

void Tolvek::showPlaceholder() {
    const int32_t style = control_->EditStyle();
    const bool textStyle = style == esSingleLineText || style == esMultiLineText;
    textBox().setPlaceholderText(textStyle ? placeholderText_ : QString());
}

void Tolvek::setCalendarPopup(bool on) {
    if (!on) {
        popup_.reset();
    } else if (!popup_) {
        popup_ = std::make_unique<CalendarPopup>(*this);
    }
}

int Tolvek::GetLength(bool bMode) const { return control_->GetLength(bMode); }
QString Tolvek::GetMoney() const { return toQString(control_->GetMoney()); }
void Tolvek::SetDate(Date dDate) {
    written([&] { control_->SetDate(dDate); });
}
// A null (or invalid) QDate is no date: the date style shows its blank date, as a Text write of
// nothing does; another style refuses it with its message, as it refuses any date.
void Tolvek::SetDate(const QDate& dDate) {
    if (dDate.isValid()) {
        SetDate(dateSerial({dDate.year(), dDate.month(), dDate.day()}));
    } else if (control_->EditStyle() == esDate) {
        written([&] { control_->setText(std::u16string()); });
    } else {
        SetDate(Date{});
    }
}

void Tolvek::WriteProperties(PropertyBag& bag) { control_->WriteProperties(bag); }
void Tolvek::ReadProperties(PropertyBag& bag) {
    written([&] { control_->ReadProperties(bag); });
}

// --- Events -------------------------------------------------------------------------------------

// A handler may destroy the widget (a form closed on Enter): nothing of it is touched after that,
// and the control, which finds itself destroyed when this returns, ends its work there.
void Tolvek::controlEvent(int32_t dispid, std::span<Variant> args) {
    const QPointer<Tolvek> alive(this);
    switch (dispid) {
    case evChange: Q_EMIT Change(); return;
    case evClick: Q_EMIT Click(); return;
    case evDblClick: Q_EMIT DblClick(); return;
    case evKeyPress: {
        qint16 keyAscii = args[0].toInteger();
        const bool enter = keyAscii == 13;
        Q_EMIT KeyPress(keyAscii);
        args[0] = Variant::integer(keyAscii);
        if (!alive) return;
        // Enter that no handler refused ends the editing of a single-line style.
        if (enter && keyAscii == 13 && control_->EditStyle() != esMultiLineText) returnDue_ = finishDue_ = true;
        Q_EMIT keyPressSeen(keyAscii);
        return;
    }
    case evKeyDown:
    case evKeyUp: {
        qint16 keyCode = args[0].toInteger();
        qint16 shift = args[1].toInteger();
        if (dispid == evKeyDown) {
            Q_EMIT KeyDown(keyCode, shift);
        } else {
            Q_EMIT KeyUp(keyCode, shift);
        }
        args[0] = Variant::integer(keyCode);
        args[1] = Variant::integer(shift);
        if (!alive) return;
        if (dispid == evKeyDown) {
            Q_EMIT keyDownSeen(keyCode, shift);
        } else {
            Q_EMIT keyUpSeen(keyCode, shift);
        }
        return;
    }
    case evMouseDown:
    case evMouseMove:
    case evMouseUp: {
        qint16 button = args[0].toInteger();
        qint16 shift = args[1].toInteger();
        float x = args[2].toSingle();
        float y = args[3].toSingle();
        if (dispid == evMouseDown) {
            Q_EMIT MouseDown(button, shift, x, y);
        } else if (dispid == evMouseMove) {
            Q_EMIT MouseMove(button, shift, x, y);
        } else {
            Q_EMIT MouseUp(button, shift, x, y);
        }
        args[0] = Variant::integer(button);
        args[1] = Variant::integer(shift);
        args[2] = Variant::single(x);
        args[3] = Variant::single(y);
        if (!alive) return;
        if (dispid == evMouseDown) {
            Q_EMIT mouseDownSeen(button, shift, x, y);
        } else if (dispid == evMouseMove) {
            Q_EMIT mouseMoveSeen(button, shift, x, y);
        } else {
            Q_EMIT mouseUpSeen(button, shift, x, y);
        }
        return;
    }
    default: return;
    }
}

void Tolvek::propertyChanged(std::u16string_view name) { Q_EMIT PropertyChanged(toQString(std::u16string(name))); }

// A pick would be an edit of the user's: an open popup closes, and opens no more (CalendarPopup).
void Tolvek::readOnlyChanged(bool readOnly) {
    if (readOnly && popup_) popup_->closeUnlessDateField();
}

// --- Qt's property system -----------------------------------------------------------------------

template <typename Member>
auto Tolvek::reported(Member&& member) const -> decltype(member()) {
    using Result = decltype(member());
    if constexpr (std::is_void_v<Result>) {
        host_.guard(member);
    } else {
        Result result{};
        host_.guard([&] { result = member(); });
        return result;
    }
}

QString Tolvek::propertyText() const { return reported([&] { return Text(); }); }
void Tolvek::setPropertyText(const QString& value) { reported([&] { setText(value); }); }
Tolvek::eumEditStyle Tolvek::propertyEditStyle() const {
    return reported([&] { return eumEditStyle(EditStyle()); });
}
void Tolvek::setPropertyEditStyle(eumEditStyle value) { reported([&] { setEditStyle(value); }); }
QString Tolvek::propertyMask() const { return reported([&] { return Mask(); }); }
void Tolvek::setPropertyMask(const QString& value) { reported([&] { setMask(value); }); }
int Tolvek::propertyDecPlace() const { return reported([&] { return DecPlace(); }); }
void Tolvek::setPropertyDecPlace(int value) { reported([&] { setDecPlace(value); }); }
QString Tolvek::propertySeparator() const { return reported([&] { return Separator(); }); }
void Tolvek::setPropertySeparator(const QString& value) { reported([&] { setSeparator(value); }); }
QString Tolvek::propertyMoney() const { return reported([&] { return Money(); }); }
void Tolvek::setPropertyMoney(const QString& value) { reported([&] { setMoney(value); }); }
Tolvek::eumAlignment Tolvek::propertyAlign() const { return reported([&] { return eumAlignment(Align()); }); }
void Tolvek::setPropertyAlign(eumAlignment value) { reported([&] { setAlign(value); }); }
int Tolvek::propertyMaxLength() const { return reported([&] { return MaxLength(); }); }
void Tolvek::setPropertyMaxLength(int value) { reported([&] { setMaxLength(value); }); }
int Tolvek::propertyMaxBytes() const { return reported([&] { return MaxBytes(); }); }
void Tolvek::setPropertyMaxBytes(int value) { reported([&] { setMaxBytes(value); }); }
bool Tolvek::propertyEnabled() const { return reported([&] { return Enabled(); }); }
void Tolvek::setPropertyEnabled(bool value) { reported([&] { setEnabled(value); }); }
int Tolvek::propertySelStart() const { return reported([&] { return SelStart(); }); }
void Tolvek::setPropertySelStart(int value) { reported([&] { setSelStart(value); }); }
int Tolvek::propertySelLength() const { return reported([&] { return SelLength(); }); }
void Tolvek::setPropertySelLength(int value) { reported([&] { setSelLength(value); }); }
QString Tolvek::propertySelText() const { return reported([&] { return SelText(); }); }
void Tolvek::setPropertySelText(const QString& value) { reported([&] { setSelText(value); }); }
int Tolvek::propertyHWnd() const { return reported([&] { return hWnd(); }); }
QVariant Tolvek::propertyValue() const { return reported([&] { return boundValue(); }); }
void Tolvek::setPropertyValue(const QVariant& value) { reported([&] { setValue(value); }); }
void Tolvek::setPropertyReadOnly(bool on) { reported([&] { setReadOnly(on); }); }

}  // namespace tamlor::qt
