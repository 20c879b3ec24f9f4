#include "tamlor/runtime/quick/QuickAccessible.h"

#include <QAccessible>
#include <QMetaType>
#include <QQmlEngine>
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

}  // namespace

void makeAccessible(TolvekField& field) {
    QObject* accessible = accessibleOf(field);
    if (!accessible) return;
    accessible->setProperty("role", QVariant::fromValue(QAccessible::EditableText));
    accessible->setProperty("editable", true);
    accessible->setProperty("focusable", true);
    // A field without a name of its own is read by its placeholder, as a TextField is.
    const auto nameFromPlaceholder = [&field, accessible] {
        if (accessible->property("name").toString().isEmpty() || accessible->property("tamlorNamed").toBool()) {
            accessible->setProperty("name", field.placeholderText());
            accessible->setProperty("tamlorNamed", !field.placeholderText().isEmpty());
        }
    };
    QObject::connect(&field, &TolvekField::lookChanged, accessible, nameFromPlaceholder);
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
