#include "tamlor/runtime/quick/QuickAccessible.h"

#include <QAccessible>
#include <QMetaMethod>
#include <QMetaType>
#include <QQmlEngine>
#include <QPointer>
#include <QQuickItem>

#include "tamlor/runtime/quick/TolvekField.h"

namespace tamlor::quick {

namespace {

// The Accessible attached object of an item, made if it has none. Qt Quick names the attached
// type only in a private header; its meta-object is found by the type's registered name, and the
// object is made through QML's public attached-properties call, as `Accessible.role:` makes it.
QObject* accessibleOf(QQuickItem& item) {
    static const QMetaObject* attachedType = nullptr;
    if (!attachedType) {
        const QMetaType type = QMetaType::fromName("QQuickAccessibleAttached*");
        attachedType = type.isValid() ? type.metaObject() : nullptr;
    }
    if (!attachedType) return nullptr;
    const QQmlAttachedPropertiesFunc make = qmlAttachedPropertiesFunction(&item, attachedType);
    return make ? qmlAttachedPropertiesObject(&item, make, true) : nullptr;
}

// Names the field from its label's text or its placeholder; a name set in QML stays. It goes
// with the attached object it names.
class LabelWatch final : public QObject {
    Q_OBJECT
public:
    LabelWatch(TolvekField& field, QObject& accessible) : QObject(&accessible), field_(field), accessible_(accessible) {}

public Q_SLOTS:
    void refresh() {
        if (!accessible_.property("name").toString().isEmpty() && !named_) return;
        QString name = field_.label() ? field_.label()->property("text").toString() : QString();
        if (name.isEmpty()) name = field_.placeholderText();
        accessible_.setProperty("name", name);
        named_ = !name.isEmpty();
    }
    void watchLabel() {
        if (label_) QObject::disconnect(label_, nullptr, this, nullptr);
        label_ = field_.label();
        if (label_) {
            // A Label's textChanged carries the text, a plain item's none: any of them will do.
            const QMetaObject* type = label_->metaObject();
            const QMetaMethod refreshing = metaObject()->method(metaObject()->indexOfSlot("refresh()"));
            for (int i = 0; i < type->methodCount(); ++i) {
                const QMetaMethod method = type->method(i);
                if (method.methodType() == QMetaMethod::Signal && method.name() == "textChanged") {
                    QObject::connect(label_, method, this, refreshing);
                    break;
                }
            }
        }
        refresh();
    }

private:
    TolvekField& field_;
    QObject& accessible_;
    QPointer<QQuickItem> label_;
    bool named_ = false;  // the name is the one this gave
};

}  // namespace

void makeAccessible(TolvekField& field) {
    QObject* accessible = accessibleOf(field);
    if (!accessible) return;
    accessible->setProperty("role", QVariant::fromValue(QAccessible::EditableText));
    accessible->setProperty("editable", true);
    accessible->setProperty("focusable", true);
    // A field without a name of its own is read by the text of the label it is attached to, else
    // by its placeholder, as a TextField is.
    auto* watch = new LabelWatch(field, *accessible);
    QObject::connect(&field, &TolvekField::lookChanged, watch, &LabelWatch::refresh);
    QObject::connect(&field, &TolvekField::labelChanged, watch, &LabelWatch::watchLabel);
    watch->watchLabel();
    QObject::connect(&field, &TolvekField::settingsChanged, accessible, [&field, accessible] {
        accessible->setProperty("multiLine", field.editStyle() == TolvekField::EsMultiLineText);
    });
}

void setAccessibleReadOnly(TolvekField& field, bool readOnly) {
    if (QObject* accessible = accessibleOf(field)) {
        accessible->setProperty("readOnly", readOnly);
        accessible->setProperty("editable", !readOnly);
    }
}

void notifyAccessibleText(TolvekField& field, bool textChanged) {
    if (!textChanged || !QAccessible::isActive()) return;
    QAccessibleEvent update(&field, QAccessible::TextUpdated);
    QAccessible::updateAccessibility(&update);
}

void notifyAccessibleCaret(TolvekField& field) {
    if (!QAccessible::isActive()) return;
    QAccessibleTextCursorEvent cursor(&field, field.cursorPosition());
    QAccessible::updateAccessibility(&cursor);
}

}  // namespace tamlor::quick

#include "QuickAccessible.moc"
