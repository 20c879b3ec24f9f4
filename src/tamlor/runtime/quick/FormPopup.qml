// A form of the library over the window of the item it opens for: the month calendar of
// frmCalendar, drawn as a grid of days that the keyboard drives, inside its frame. The form's
// code (QuickForms) fills in the calendar and the colours; the popup only shows them.
import QtQuick
import QtQuick.Controls

Popup {
    id: form

    property QtObject calendar: null
    property font calendarFont
    property int calendarX: 2
    property int calendarY: 2
    property color frameColor: "#e0e0e0"
    property color edgeColor: palette.mid

    // Under the item it opens for, or above it when only there is room; always inside the window.
    x: 0
    y: {
        if (!parent || !parent.Window.window) return parent ? parent.height : 0
        const below = parent.mapToItem(null, 0, parent.height).y
        const room = parent.Window.window.height
        return below + height <= room || below - parent.height - height < 0 ? parent.height : -height
    }
    margins: 0
    padding: 0
    modal: false
    focus: true
    closePolicy: Popup.CloseOnPressOutside | Popup.CloseOnPressOutsideParent
    onOpened: grid.forceActiveFocus()

    background: Rectangle {
        color: form.palette.base
        border.color: form.frameColor
        Rectangle { anchors.right: parent.right; width: 1; height: parent.height; color: form.edgeColor }
        Rectangle { anchors.bottom: parent.bottom; height: 1; width: parent.width; color: form.edgeColor }
    }

    contentItem: Item {
        Connections {
            target: form.calendar
            function onFocusWanted() { grid.forceActiveFocus() }
        }

        Column {
            x: form.calendarX
            y: form.calendarY
            width: form.width - 2 * form.calendarX
            spacing: 0

            Label {
                width: parent.width
                height: 20
                text: form.calendar ? form.calendar.title : ""
                font: form.calendarFont
                horizontalAlignment: Text.AlignHCenter
                verticalAlignment: Text.AlignVCenter
                Accessible.role: Accessible.Heading
            }

            Row {
                Repeater {
                    model: form.calendar ? form.calendar.dayNames : []
                    Label {
                        width: (form.width - 2 * form.calendarX) / 7
                        height: 18
                        text: modelData
                        font: form.calendarFont
                        horizontalAlignment: Text.AlignHCenter
                        color: index === 0 ? "#c00000" : form.palette.text
                    }
                }
            }

            Grid {
                id: grid
                objectName: "tamlorMonthGrid"
                columns: 7
                focus: true
                Accessible.role: Accessible.Table
                Accessible.name: form.calendar ? form.calendar.title : ""
                Keys.onPressed: (event) => {
                    if (form.calendar) event.accepted = form.calendar.key(event.key, event.modifiers)
                }

                Repeater {
                    model: form.calendar ? form.calendar.days : []
                    Rectangle {
                        objectName: "day " + modelData.iso
                        width: (form.width - 2 * form.calendarX) / 7
                        height: Math.floor((form.height - form.calendarY - 40) / 6)
                        color: modelData.current ? (grid.activeFocus ? form.palette.highlight : form.palette.midlight)
                                                 : "transparent"
                        Accessible.role: Accessible.Cell
                        Accessible.name: modelData.name
                        Accessible.selected: modelData.current
                        Accessible.onPressAction: form.calendar.pick(modelData.iso)

                        Text {
                            anchors.centerIn: parent
                            text: modelData.day
                            font: form.calendarFont
                            color: modelData.current && grid.activeFocus ? form.palette.highlightedText
                                   : modelData.inMonth ? form.palette.text : form.palette.mid
                        }
                        TapHandler {
                            onTapped: form.calendar.pick(modelData.iso)
                        }
                    }
                }
            }
        }
    }
}
