// What assistive technology sees of a TolvekField: editable text, named by its Accessible.name
// (or, without one, by its placeholder text), with its text, caret and selection read from the
// field as a TextInput's are; read only while the field is.
#pragma once

class QQuickItem;

namespace tamlor::quick {

class TolvekField;

// Gives the field the role of editable text; an Accessible.name set in QML stays. Called once
// the field is complete (a QML item's attached objects are its own only from then on).
void makeAccessible(TolvekField& field);
void setAccessibleReadOnly(TolvekField& field, bool readOnly);
// Tells a screen reader of a new text (and so of a new caret), or of a caret that moved.
void notifyAccessibleText(TolvekField& field, bool textChanged);
void notifyAccessibleCaret(TolvekField& field);

}  // namespace tamlor::quick
