// A field's background in the Fusion style, as that style frames its TextField: the palette's
// Base inside a rounded border (radius 2) of the outline, the palette's Window darkened to 140%;
// with the keyboard focus the border takes the highlighted outline, the Highlight darkened to
// 125% and no lighter than 160, and a ring of it at 40/255 opacity lies one pixel inside. A
// faint shadow (black at 18/255) runs along the top, one pixel below the border.
//
// The colour properties are named after the palette roles they stand for; the field keeps them
// at its palette's colours (tamlor/runtime/quick/QuickFieldStyle.h).
import QtQuick

Rectangle {
    id: frame

    property color base
    property color window
    property color highlight

    readonly property bool focused: parent ? parent.activeFocus : false
    // The field paints a fill of its own (its focus colour) inside the border and the ring.
    readonly property real fillInset: focused ? 2 : 1

    readonly property color outline: Qt.darker(window, 1.4)
    readonly property color highlightedOutline: {
        const darker = Qt.darker(highlight, 1.25)
        if (darker.hsvValue <= 160 / 255) return darker
        // Fusion keeps the hue and the saturation of the darker colour, at a lightness of 160.
        return Qt.hsla(Math.floor(darker.hsvHue * 360 + 1e-6) / 360, Math.floor(darker.hsvSaturation * 255 + 1e-6) / 255,
                       160 / 255, darker.a)
    }

    radius: 2
    color: base
    border.color: focused ? highlightedOutline : outline

    Rectangle {
        x: 1
        y: 1
        width: frame.width - 2
        height: frame.height - 2
        radius: 1.7
        visible: frame.focused
        color: "transparent"
        border.color: Qt.rgba(frame.highlightedOutline.r, frame.highlightedOutline.g, frame.highlightedOutline.b, 40 / 255)
    }

    Rectangle {
        x: 2
        y: 1
        width: frame.width - 4
        height: 1
        color: Qt.rgba(0, 0, 0, 18 / 255)
    }
}
