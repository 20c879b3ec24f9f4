// The field's edit menu: the entries of the Widgets field's menu, in its order, with the same
// words; the field fills in what each entry may do now before it opens.
import QtQuick
import QtQuick.Controls

Menu {
    id: menu

    property QtObject field: null
    property var entries: []

    function entry(name) {
        for (let i = 0; i < entries.length; ++i) {
            if (entries[i].name === name) return entries[i]
        }
        return { label: name, enabled: false, shortcut: "" }
    }

    component Entry: MenuItem {
        property string name
        text: menu.entry(name).label.replace("&", "")
        enabled: menu.entry(name).enabled
        onTriggered: menu.field.runMenuEntry(name)
    }

    Entry { name: "undo" }
    Entry { name: "redo" }
    MenuSeparator {}
    Entry { name: "cut" }
    Entry { name: "copy" }
    Entry { name: "paste" }
    Entry { name: "delete" }
    MenuSeparator {}
    Entry { name: "selectAll" }
}
