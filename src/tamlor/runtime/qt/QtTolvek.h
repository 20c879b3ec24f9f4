// ctlTolvek as a Qt widget for application code: the control on a form with Qt's conventions.
//
//     auto* amount = new tamlor::qt::Tolvek(form);
//     amount->setEditStyle(tamlor::esMoney);
//     amount->setDecPlace(2);
//     QObject::connect(amount, &tamlor::qt::Tolvek::KeyPress, [](qint16& keyAscii) { ... });
//
// The members are the control's own and keep its failure rule: a tamlor::Error goes to the
// caller. Through Qt's property system (setProperty("EditStyle", 3), a designer, a script) the
// same members run, and an error, which QObject::setProperty cannot pass on, goes to the host's
// error handler (QtHost::reportError).
//
// The events are signals whose by-reference arguments the control reads back: only a handler
// that is connected directly (the default for objects of the same thread) can change them. Each
// key and mouse event is then also signalled by value (keyPressSeen and the like), with what the
// handlers left, for receivers in other threads or behind queued connections.
//
// Beside the control's own events, which stay as they are, the widget keeps QLineEdit's
// conventions: textChanged(text) once per operation that changed the text (a key, a paste, a
// member's write), editingFinished() on Enter in a single-line style and when the field loses the
// focus with its text changed since the last one, returnPressed() for that Enter; readOnly and
// placeholderText. The properties are declared in the order a form file sets them back: the
// settings, then Text, so that the text fits the style.
//
// For data-bound forms the widget's USER property is `value`, the field's value in a type of its
// style (see value()), with valueChanged once per operation that changed it: QDataWidgetMapper and
// item delegates bind to it without naming it, and TolvekDelegate edits a view's cells with it.
#pragma once

#include <memory>
#include <optional>

#include <QDate>
#include <QString>
#include <QVariant>
#include <QWidget>

#include "tamlor/control/ctlTolvek.h"
#include "tamlor/runtime/qt/QtSurface.h"
#include "tamlor/value/Export.h"

namespace tamlor {
class PropertyBag;
}

namespace tamlor::qt {

class CalendarPopup;
class QtHost;
class QtTextBox;

class TAMLOR_QT_API Tolvek : public QWidget, private SurfaceSink {
    Q_OBJECT
    Q_PROPERTY(eumEditStyle EditStyle READ propertyEditStyle WRITE setPropertyEditStyle)
    Q_PROPERTY(QString Mask READ propertyMask WRITE setPropertyMask)
    Q_PROPERTY(int DecPlace READ propertyDecPlace WRITE setPropertyDecPlace)
    Q_PROPERTY(QString Separator READ propertySeparator WRITE setPropertySeparator)
    Q_PROPERTY(QString Money READ propertyMoney WRITE setPropertyMoney)
    Q_PROPERTY(eumAlignment Align READ propertyAlign WRITE setPropertyAlign)
    Q_PROPERTY(int MaxLength READ propertyMaxLength WRITE setPropertyMaxLength)
    Q_PROPERTY(int MaxBytes READ propertyMaxBytes WRITE setPropertyMaxBytes DESIGNABLE true STORED true)
    // The same state as QWidget's enabled, which a designer already offers and keeps.
    Q_PROPERTY(bool Enabled READ propertyEnabled WRITE setPropertyEnabled DESIGNABLE false STORED false)
    // Whether Alt+Down and F4 open the calendar popup in the date style; off by default.
    Q_PROPERTY(bool calendarPopup READ calendarPopup WRITE setCalendarPopup)
    // The view mode: no edit of the user's changes the text (the control's ReadOnly).
    Q_PROPERTY(bool readOnly READ isReadOnly WRITE setPropertyReadOnly)
    // Shown, greyed, while a text style's field is empty and has no focus.
    Q_PROPERTY(QString placeholderText READ placeholderText WRITE setPlaceholderText)
    // The user's selection and the window handle are no settings: a form file keeps none of them.
    Q_PROPERTY(int SelStart READ propertySelStart WRITE setPropertySelStart DESIGNABLE false STORED false)
    Q_PROPERTY(int SelLength READ propertySelLength WRITE setPropertySelLength DESIGNABLE false STORED false)
    Q_PROPERTY(QString SelText READ propertySelText WRITE setPropertySelText DESIGNABLE false STORED false)
    Q_PROPERTY(int hWnd READ propertyHWnd DESIGNABLE false STORED false)
    // The typed value, for bindings; a form file keeps Text instead.
    Q_PROPERTY(QVariant value READ propertyValue WRITE setPropertyValue NOTIFY valueChanged USER true
                   DESIGNABLE false STORED false)
    // Last, after the settings it is fitted to.
    Q_PROPERTY(QString Text READ propertyText WRITE setPropertyText NOTIFY textChanged)

public:
    // The control's enumerations under the names Qt's meta-object system (and so a designer's
    // drop-down) shows; the values are the engine's, and each setter takes either.
    enum eumEditStyle : int32_t {
        esSingleLineText = tamlor::esSingleLineText,
        esMultiLineText = tamlor::esMultiLineText,
        esNumeric = tamlor::esNumeric,
        esMoney = tamlor::esMoney,
        esDate = tamlor::esDate,
    };
    Q_ENUM(eumEditStyle)
    enum eumAlignment : int32_t {
        eaLeft = tamlor::eaLeft,
        eaRight = tamlor::eaRight,
        esMiddle = tamlor::esMiddle,
    };
    Q_ENUM(eumAlignment)

    // A control newly placed on a form: it receives the first settings of a new control.
    explicit Tolvek(QWidget* parent = nullptr);
    explicit Tolvek(QtHost& host, QWidget* parent = nullptr);
    // A control of a saved form: its settings are loaded from the bag instead.
    Tolvek(PropertyBag& saved, QtHost& host, QWidget* parent = nullptr);
    ~Tolvek() override;

    QString Text() const;
    // In the multi-line style a lone LF or CR is written as the CR LF that ends the style's lines.
    void setText(const QString& value);
    // The text is a whole value of its style (every "#" place filled, a real day), as
    // QLineEdit's hasAcceptableInput reads its mask.
    bool hasAcceptableInput() const { return control_->hasAcceptableInput(); }
    tamlor::eumEditStyle EditStyle() const;
    void setEditStyle(tamlor::eumEditStyle value);
    void setEditStyle(eumEditStyle value) { setEditStyle(tamlor::eumEditStyle(value)); }
    QString Mask() const;
    void setMask(const QString& value);
    int DecPlace() const;
    void setDecPlace(int value);
    QString Separator() const;
    void setSeparator(const QString& value);
    QString Money() const;
    void setMoney(const QString& value);
    // Applies the stored alignment to the box, then returns it.
    tamlor::eumAlignment Align() const;
    // The control's Align write, and the box shows the alignment at once (the control alone shows
    // it at the next Align read). A value the box cannot show (not 0, 1 or 2) is stored, then
    // refused with the invalid-property-value error.
    void setAlign(tamlor::eumAlignment value);
    void setAlign(eumAlignment value) { setAlign(tamlor::eumAlignment(value)); }
    int MaxLength() const;
    void setMaxLength(int value);
    // The byte budget of the text styles; 0 is none.
    int MaxBytes() const;
    void setMaxBytes(int value);
    // The control's Enabled state (that of its surface). setEnabled is the control's write, which
    // tells the host of the change; it hides QWidget::setEnabled on purpose.
    bool Enabled() const;
    void setEnabled(bool value);
    int SelStart() const;
    void setSelStart(int value);
    int SelLength() const;
    void setSelLength(int value);
    QString SelText() const;
    void setSelText(const QString& value);
    int hWnd() const;

    // The calendar from the keyboard, as QDateEdit's calendarPopup: when on, Alt+Down and F4 in
    // the date style open frmCalendar under the field on its date, and a pick writes the field's
    // Text. Turning it off closes a popup that is open.
    bool calendarPopup() const { return popup_ != nullptr; }
    void setCalendarPopup(bool on);

    // The field's value in a type of its style:
    //   text styles    the text, a QString (line breaks as Text gives them);
    //   numeric        what Text reads, a QString ("123-45-67890");
    //   money          the amount in plain notation, a QString with the set decimals and no group
    //                  separators ("2500000.00", "-12.50"), exact at any length;
    //   date           a QDate; a null QDate for the blank date or a date the calendar has not.
    // A write takes the same types, and besides: in the money style a QString with group
    // separators, an integer or a double (rounded to the set decimals), a null or empty value
    // for 0; in the date style a null QDate, an empty QVariant or an empty text for the blank
    // date, a QDateTime, or a text in ISO form (2024-05-17) or with the field's own separators.
    // A value the style cannot take (a text that is no amount, a date outside the years 100 to
    // 9999, a number that is not finite) is refused with the control's error and nothing changes.
    QVariant value() const;
    void setValue(const QVariant& value);

    // The control's ReadOnly. Turning it on, here or through the control (its member, dispatch, a
    // load), closes a calendar popup that is open.
    bool isReadOnly() const;
    void setReadOnly(bool on);
    QString placeholderText() const { return placeholderText_; }
    void setPlaceholderText(const QString& text);

    int GetLength(bool bMode = false) const;
    // Outside the money style it shows the control's message and returns "".
    QString GetMoney() const;
    void SetDate(Date dDate);
    // A null QDate blanks the date style's field (its blank date, as Text "" gives).
    void SetDate(const QDate& dDate);

    // Saves the control's settings into a bag, as a host saves its form; ReadProperties loads
    // them into this control.
    void WriteProperties(PropertyBag& bag);
    void ReadProperties(PropertyBag& bag);

    ctlTolvek& control() { return *control_; }
    const ctlTolvek& control() const { return *control_; }
    QtTextBox& textBox() const;
    QtSurface& surface() const { return *surface_; }
    QtHost& host() const { return host_; }

    // A line edit's sizes for the control's font; a new control still starts at its design size.
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

Q_SIGNALS:
    void Change();
    void Click();
    void DblClick();
    void KeyDown(qint16& KeyCode, qint16& Shift);
    void KeyPress(qint16& KeyAscii);
    void KeyUp(qint16& KeyCode, qint16& Shift);
    void MouseDown(qint16& Button, qint16& Shift, float& x, float& y);
    void MouseMove(qint16& Button, qint16& Shift, float& x, float& y);
    void MouseUp(qint16& Button, qint16& Shift, float& x, float& y);
    // SelStart, SelLength, SelText or Enabled was written: a saved property changed.
    void PropertyChanged(const QString& name);

    // The key and mouse events by value, after their handlers: usable through any connection.
    void keyDownSeen(qint16 KeyCode, qint16 Shift);
    void keyPressSeen(qint16 KeyAscii);
    void keyUpSeen(qint16 KeyCode, qint16 Shift);
    void mouseDownSeen(qint16 Button, qint16 Shift, float x, float y);
    void mouseMoveSeen(qint16 Button, qint16 Shift, float x, float y);
    void mouseUpSeen(qint16 Button, qint16 Shift, float x, float y);

    // As QLineEdit's. textChanged comes once an operation is over, however many writes it made
    // (Change comes with each); a write from elsewhere (the calendar popup, the control's own
    // members through control()) is announced when the field next renders, and from no paint:
    // a render inside a paint announces at the event loop's next turn. So a handler of any of
    // these four signals may delete the field or its window at once.
    void textChanged(const QString& text);
    // value() changed: once per operation, after textChanged.
    void valueChanged(const QVariant& value);
    void editingFinished();
    void returnPressed();

public:
    // What the input method asks of the field: the box answers.
    QVariant inputMethodQuery(Qt::InputMethodQuery query) const override;

protected:
    // The widget is the box's as well: its user's events and paints go to the box.
    bool event(QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    // QWidget::setEnabled through a QWidget* is the control's Enabled write too: the host hears
    // of it as of the control's own.
    void changeEvent(QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void keyReleaseEvent(QKeyEvent* event) override;
    void inputMethodEvent(QInputMethodEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dragMoveEvent(QDragMoveEvent* event) override;
    void dropEvent(QDropEvent* event) override;

private:
    Tolvek(QtHost& host, QWidget* parent, PropertyBag* saved);

    // The focus leaving the field, before any event filter of the field's sees it (FocusWatch).
    class FocusWatch;
    friend class FocusWatch;
    void leavingFocus(QFocusEvent* event);

    void controlEvent(int32_t dispid, std::span<Variant> args) override;
    void propertyChanged(std::u16string_view name) override;
    // A read-only field takes no pick: an open calendar popup closes.
    void readOnlyChanged(bool readOnly) override;

    // Runs a member for Qt's property system; an error goes to the host's handler.
    template <typename Member>
    auto reported(Member&& member) const -> decltype(member());
    // Runs a member that may write the text; when it is over, and no event of the user's is
    // being handled (whose end announces), the new text is announced. The view renders later.
    template <typename Write>
    void written(Write&& write);
    void announceText();
    // A write from elsewhere (a pick of the popup) announced at once, not at the next render.
    friend class CalendarPopup;
    void announceWritten();
    bool announcementHeard() const;
    void connectNotify(const QMetaMethod& signal) override;
    // The placeholder the box shows: the widget's in the text styles, none in the others.
    void showPlaceholder();
    // What the value property reads: what was last written to it, as it was given, while the
    // value is still the one that write made; otherwise value(). A binding that writes back
    // what it read, the user having changed nothing, so writes what the model holds.
    QVariant boundValue() const;
    // The end of one of the user's events: the text, then Enter's and the focus's notices.
    void inputHandled();

    QString propertyText() const;
    void setPropertyText(const QString& value);
    eumEditStyle propertyEditStyle() const;
    void setPropertyEditStyle(eumEditStyle value);
    QString propertyMask() const;
    void setPropertyMask(const QString& value);
    int propertyDecPlace() const;
    void setPropertyDecPlace(int value);
    QString propertySeparator() const;
    void setPropertySeparator(const QString& value);
    QString propertyMoney() const;
    void setPropertyMoney(const QString& value);
    eumAlignment propertyAlign() const;
    void setPropertyAlign(eumAlignment value);
    int propertyMaxLength() const;
    void setPropertyMaxLength(int value);
    int propertyMaxBytes() const;
    void setPropertyMaxBytes(int value);
    bool propertyEnabled() const;
    void setPropertyEnabled(bool value);
    int propertySelStart() const;
    void setPropertySelStart(int value);
    int propertySelLength() const;
    void setPropertySelLength(int value);
    QString propertySelText() const;
    void setPropertySelText(const QString& value);
    int propertyHWnd() const;
    QVariant propertyValue() const;
    void setPropertyValue(const QVariant& value);
    void setPropertyReadOnly(bool on);

    QtHost& host_;
    std::unique_ptr<QtSurface> surface_;  // the services of this widget to the control
    std::unique_ptr<ctlTolvek> control_;
    std::unique_ptr<CalendarPopup> popup_;  // goes before the control it writes into
    int writes_ = 0;              // members under way that may write the text
    bool announcedStale_ = true;  // no receiver has heard the text yet, nor read announcedText_
    QString announcedText_;       // the text textChanged last carried (or the first one)
    uint64_t announcedEdits_ = 0; // the box's count of text edits when it was announced
    QVariant announcedValue_;     // the value valueChanged last carried (or the first one)
    struct WrittenValue {
        QVariant given;  // as setValue received it (a model's NULL, an integer amount)
        QVariant form;   // value() just after it
    };
    std::optional<WrittenValue> written_;  // the last value setValue took
    QString finishedText_;        // the text when editingFinished was last emitted (or the first)
    QString placeholderText_;
    bool ownEnabled_ = true;      // the widget's own enabled state, as last seen
    bool returnDue_ = false;      // Enter was typed in a single-line style
    bool finishDue_ = false;      // editing finished: Enter, or the focus left
    bool leftAlready_ = false;    // the focus-out being delivered has been handled by FocusWatch
};

}  // namespace tamlor::qt
