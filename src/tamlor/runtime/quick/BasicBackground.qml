// A field's background in the Basic style, as that style frames its TextField: the palette's
// Base inside a border of its Mid, which turns into two pixels of its Highlight while the field
// has the keyboard focus. A disabled field shows the Disabled group of the same roles.
//
// The colour properties are named after the palette roles they stand for; the field keeps them
// at its palette's colours (tamlor/runtime/quick/QuickFieldStyle.h).
import QtQuick

Rectangle {
    property color base
    property color mid
    property color highlight

    readonly property bool focused: parent ? parent.activeFocus : false

    color: base
    border.width: focused ? 2 : 1
    border.color: focused ? highlight : mid
}
