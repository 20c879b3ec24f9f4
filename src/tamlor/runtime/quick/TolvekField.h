// ctlTolvek as a Qt Quick item: the QML type TolvekField of the module Tamlor.
//
//     import Tamlor 1.0
//     TolvekField {
//         editStyle: TolvekField.EsMoney
//         decPlace: 2
//         onKeyPress: (event) => { if (event.keyAscii === 45) event.keyAscii = 0 }
//     }
//
// The properties are the control's members under QML's names (text, editStyle, decPlace, mask,
// separator, align, maxLength, maxBytes, readOnly, enabled, selStart, selLength, selText) beside
// Qt Quick's own (value, placeholderText, font, color, selectionColor, selectedTextColor). A
// member that fails when QML calls or writes it throws a JavaScript Error whose `number` is the
// control's error number and whose message is the control's; written from C++ (setProperty), the
// error goes to the host's error handler, as do errors of the user's events.
//
// The control's events are signals with an event object whose fields the handler may change:
// keyPress(event) with event.keyAscii (0 refuses the character), keyDown(event) and keyUp(event)
// with event.keyCode and event.shift, the mouse events with event.button, event.shift, event.x and
// event.y (in twips, as the control counts). Besides them, as a TextField has them: textChanged
// once per operation that changed the text, valueChanged after it, editingFinished on Enter in a
// single-line style and when the field loses the focus with its text changed, accepted on that
// Enter.
#pragma once

#include <memory>
#include <optional>

#include <QColor>
#include <QFont>
#include <QPointer>
#include <QQuickItem>
#include <QVariant>
#include <QtQml/qqmlregistration.h>

#include "tamlor/value/Export.h"
#include "tamlor/control/ctlTolvek.h"
#include "tamlor/runtime/quick/QuickSurface.h"

namespace tamlor {
class PropertyBag;
}

namespace tamlor::quick {

class FieldBackground;
class QuickCalendarPopup;
class QuickHost;
class QuickTextBox;

// The argument of keyPress: the character's code, which the handler may change (0 refuses it).
class TAMLOR_QUICK_API KeyPressEvent : public QObject {
    Q_OBJECT
    Q_PROPERTY(int keyAscii MEMBER keyAscii)
    QML_ELEMENT
    QML_UNCREATABLE("a TolvekField raises it")
public:
    int keyAscii = 0;
};

// The argument of keyDown and keyUp.
class TAMLOR_QUICK_API TolvekKeyEvent : public QObject {
    Q_OBJECT
    Q_PROPERTY(int keyCode MEMBER keyCode)
    Q_PROPERTY(int shift MEMBER shift)
    QML_ELEMENT
    QML_UNCREATABLE("a TolvekField raises it")
public:
    int keyCode = 0;
    int shift = 0;
};

// The argument of mouseDown, mouseMove and mouseUp; x and y in twips from the box's corner.
class TAMLOR_QUICK_API TolvekMouseEvent : public QObject {
    Q_OBJECT
    Q_PROPERTY(int button MEMBER button)
    Q_PROPERTY(int shift MEMBER shift)
    Q_PROPERTY(double x MEMBER x)
    Q_PROPERTY(double y MEMBER y)
    QML_ELEMENT
    QML_UNCREATABLE("a TolvekField raises it")
public:
    int button = 0;
    int shift = 0;
    double x = 0;
    double y = 0;
};

class TAMLOR_QUICK_API TolvekField : public QQuickItem, private QuickSurfaceSink {
    Q_OBJECT
    QML_ELEMENT
    // The settings first, then the text fitted to them.
    Q_PROPERTY(EditStyle editStyle READ editStyle WRITE setEditStyle NOTIFY settingsChanged)
    Q_PROPERTY(QString mask READ mask WRITE setMask NOTIFY settingsChanged)
    Q_PROPERTY(int decPlace READ decPlace WRITE setDecPlace NOTIFY settingsChanged)
    Q_PROPERTY(QString separator READ separator WRITE setSeparator NOTIFY settingsChanged)
    Q_PROPERTY(Alignment align READ align WRITE setAlign NOTIFY settingsChanged)
    Q_PROPERTY(int maxLength READ maxLength WRITE setMaxLength NOTIFY settingsChanged)
    Q_PROPERTY(int maxBytes READ maxBytes WRITE setMaxBytes NOTIFY settingsChanged)
    Q_PROPERTY(bool readOnly READ isReadOnly WRITE setReadOnly NOTIFY settingsChanged)
    // Whether Alt+Down and F4 open the calendar popup in the date style; off by default.
    Q_PROPERTY(bool calendarPopup READ calendarPopup WRITE setCalendarPopup NOTIFY settingsChanged)
    Q_PROPERTY(QString text READ text WRITE setText NOTIFY textChanged)
    Q_PROPERTY(QVariant value READ value WRITE setValue NOTIFY valueChanged)
    Q_PROPERTY(int selStart READ selStart WRITE setSelStart NOTIFY selectionChanged)
    Q_PROPERTY(int selLength READ selLength WRITE setSelLength NOTIFY selectionChanged)
    Q_PROPERTY(QString selText READ selText WRITE setSelText NOTIFY selectionChanged)
    // As a TextInput names them, for assistive technology and bindings.
    Q_PROPERTY(int cursorPosition READ cursorPosition NOTIFY selectionChanged)
    Q_PROPERTY(int selectionStart READ selectionStart NOTIFY selectionChanged)
    Q_PROPERTY(int selectionEnd READ selectionEnd NOTIFY selectionChanged)
    Q_PROPERTY(QString placeholderText READ placeholderText WRITE setPlaceholderText NOTIFY lookChanged)
    Q_PROPERTY(QFont font READ font WRITE setFont NOTIFY lookChanged)
    Q_PROPERTY(QColor color READ color WRITE setColor NOTIFY lookChanged)
    Q_PROPERTY(QColor selectionColor READ selectionColor WRITE setSelectionColor NOTIFY lookChanged)
    Q_PROPERTY(QColor selectedTextColor READ selectedTextColor WRITE setSelectedTextColor NOTIFY lookChanged)
    // The label the field is attached to (a Label beside it): its text names the field to
    // assistive technology when Accessible.name does not.
    Q_PROPERTY(QQuickItem* label READ label WRITE setLabel NOTIFY labelChanged)
    // What the field shows behind its text, as a Control's background: by default the frame of a
    // TextField of the running Controls style (tamlor/runtime/quick/QuickFieldStyle.h); null for
    // none. It fills the field; the field's fill colour (its focus colour) lies inside its border.
    Q_PROPERTY(QQuickItem* background READ background WRITE setBackground NOTIFY backgroundChanged)

public:
    enum EditStyle : int32_t {
        EsSingleLineText = tamlor::esSingleLineText,
        EsMultiLineText = tamlor::esMultiLineText,
        EsNumeric = tamlor::esNumeric,
        EsMoney = tamlor::esMoney,
        EsDate = tamlor::esDate,
    };
    Q_ENUM(EditStyle)
    enum Alignment : int32_t {
        EaLeft = tamlor::eaLeft,
        EaRight = tamlor::eaRight,
        EsMiddle = tamlor::esMiddle,
    };
    Q_ENUM(Alignment)

    // A field newly placed on a form: it receives the first settings of a new control.
    explicit TolvekField(QQuickItem* parent = nullptr);
    TolvekField(QuickHost& host, QQuickItem* parent = nullptr);
    // A field of a saved form: its settings are loaded from the bag instead.
    TolvekField(PropertyBag& saved, QuickHost& host, QQuickItem* parent = nullptr);
    ~TolvekField() override;

    EditStyle editStyle() const;
    void setEditStyle(EditStyle value);
    QString mask() const;
    void setMask(const QString& value);
    int decPlace() const;
    void setDecPlace(int value);
    QString separator() const;
    void setSeparator(const QString& value);
    // Shows the alignment at once, as the Widgets field does.
    Alignment align();
    void setAlign(Alignment value);
    int maxLength() const;
    void setMaxLength(int value);
    int maxBytes() const;
    void setMaxBytes(int value);
    bool isReadOnly() const;
    void setReadOnly(bool on);
    bool calendarPopup() const { return popup_ != nullptr; }
    void setCalendarPopup(bool on);
    QString text() const;
    // In the multi-line style a lone LF or CR is written as the CR LF that ends the style's lines.
    void setText(const QString& value);
    // The value in a type of its style, as on Widgets (tamlor/runtime/qtview/QtFieldValue.h).
    QVariant value() const;
    void setValue(const QVariant& value);
    int selStart() const;
    void setSelStart(int value);
    int selLength() const;
    void setSelLength(int value);
    QString selText() const;
    void setSelText(const QString& value);
    int cursorPosition() const;
    int selectionStart() const;
    int selectionEnd() const;
    QString placeholderText() const { return placeholderText_; }
    void setPlaceholderText(const QString& text);
    QFont font() const { return font_; }
    void setFont(const QFont& font);
    QColor color() const { return colors_.text; }
    void setColor(const QColor& color);
    QColor selectionColor() const { return colors_.selection; }
    void setSelectionColor(const QColor& color);
    QColor selectedTextColor() const { return colors_.selectedText; }
    void setSelectedTextColor(const QColor& color);
    QQuickItem* label() const { return label_; }
    void setLabel(QQuickItem* label);
    QQuickItem* background() const;
    void setBackground(QQuickItem* background);

    Q_INVOKABLE int getLength(bool bMode = false);
    Q_INVOKABLE QString getMoney();
    // A date, a text of one, or null for the blank date of the date style.
    Q_INVOKABLE void setDate(const QVariant& date);
    Q_INVOKABLE void copy();
    Q_INVOKABLE void cut();
    Q_INVOKABLE void paste();
    Q_INVOKABLE void selectAll();
    Q_INVOKABLE void undo();
    Q_INVOKABLE void redo();
    // Opens the calendar popup of a date field (as Alt+Down does when calendarPopup is on).
    Q_INVOKABLE void openCalendar();

    void WriteProperties(PropertyBag& bag);
    void ReadProperties(PropertyBag& bag);

    ctlTolvek& control() { return *control_; }
    QuickTextBox& textBox() const;
    QuickSurface& surface() const { return *surface_; }
    QuickHost& host() const { return host_; }

    // The field's node: its box drawn through the view, at render time on the software renderer
    // and as a texture elsewhere (tamlor/runtime/quick/QuickBoxNode.h).
    QSGNode* updatePaintNode(QSGNode* node, UpdatePaintNodeData* data) override;
    // What the input method asks of the field: the cursor rectangle, the surrounding text and
    // the hints of the style.
    QVariant inputMethodQuery(Qt::InputMethodQuery query) const override;
    // The edit menu's entries, for the menu the field shows (and its tests).
    Q_INVOKABLE QVariantList menuEntries() const;
    Q_INVOKABLE void runMenuEntry(const QString& name);
    // Whether the field's own menu or calendar is open over it.
    bool ownPopupOpen() const { return ownPopups_ > 0; }

Q_SIGNALS:
    void settingsChanged();
    void textChanged();
    void valueChanged();
    void selectionChanged();
    void lookChanged();
    void labelChanged();
    void backgroundChanged();
    void editingFinished();
    void accepted();

    void change();
    void click();
    void dblClick();
    void keyDown(tamlor::quick::TolvekKeyEvent* event);
    void keyPress(tamlor::quick::KeyPressEvent* event);
    void keyUp(tamlor::quick::TolvekKeyEvent* event);
    void mouseDown(tamlor::quick::TolvekMouseEvent* event);
    void mouseMove(tamlor::quick::TolvekMouseEvent* event);
    void mouseUp(tamlor::quick::TolvekMouseEvent* event);
    // selStart, selLength, selText or enabled was written: a saved property changed.
    void propertyChanged(const QString& name);

protected:
    void componentComplete() override;
    void geometryChange(const QRectF& newGeometry, const QRectF& oldGeometry) override;
    void itemChange(ItemChange change, const ItemChangeData& value) override;
    void updatePolish() override;
    void keyPressEvent(QKeyEvent* event) override;
    void keyReleaseEvent(QKeyEvent* event) override;
    void inputMethodEvent(QInputMethodEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;

private:
    friend class QuickCalendarPopup;
    TolvekField(QuickHost& host, QQuickItem* parent, PropertyBag* saved);

    void controlEvent(int32_t dispid, std::span<Variant> args) override;
    void propertyChanged(std::u16string_view name) override;

    // Runs a member called from QML or C++: its error is thrown to QML as a JavaScript Error, or,
    // with no engine to take it, goes to the host's handler.
    template <typename Member>
    auto member(Member&& work) const -> decltype(work());
    void throwToScript(const std::exception& error) const;
    // A member that may write the text: when it is over, and no event of the user's is being
    // handled (whose end announces), the new text is announced.
    template <typename Write>
    void written(Write&& write);
    void announceText();
    void inputHandled();
    void showPlaceholder();
    void updateInputHints();
    void updateImplicitSize();
    void openMenu(QPointF at);

private Q_SLOTS:
    // A popup of the field's own opened or closed over it: the focus it takes is not the field's.
    void ownPopupOpened();
    void ownPopupClosed();

private:

    // QML sets a new item's properties in no fixed order: until the item is complete they are
    // kept, then written in the order that fits the text to its style.
    struct Pending {
        std::optional<EditStyle> editStyle;
        std::optional<QString> mask;
        std::optional<int> decPlace;
        std::optional<QString> separator;
        std::optional<Alignment> align;
        std::optional<int> maxLength;
        std::optional<int> maxBytes;
        std::optional<bool> readOnly;
        std::optional<QString> text;
        std::optional<QVariant> value;
        std::optional<int> selStart;
        std::optional<int> selLength;
    };
    bool keptForLater() const { return !isComponentComplete(); }
    void writePending();

    QuickHost& host_;
    Pending pending_;
    std::unique_ptr<QuickSurface> surface_;
    std::unique_ptr<ctlTolvek> control_;
    std::unique_ptr<QuickCalendarPopup> popup_;
    std::unique_ptr<FieldBackground> background_;
    QPointer<QObject> menu_;
    QPointer<QQuickItem> label_;
    int writes_ = 0;
    QString announcedText_;
    uint64_t announcedEdits_ = 0;
    QVariant announcedValue_;
    QString finishedText_;
    QString placeholderText_;
    QFont font_;
    struct Colors {
        QColor text, selection, selectedText;
    } colors_;
    bool acceptedDue_ = false;
    bool finishDue_ = false;
    int ownPopups_ = 0;
    bool accessibleMade_ = false;
    // Keys pressed while the field had the focus, not yet released: a release the field never
    // saw pressed (the Enter or Esc that closed its popup) is not its own.
    QList<int> pressedKeys_;
    int announcedSelStart_ = -1, announcedSelLength_ = -1;
};

}  // namespace tamlor::quick
