// TolvekField as QML code uses it: its properties, its signals, a keyPress handler that changes
// or refuses the character, and the control's errors as JavaScript errors.
import QtQuick
import QtTest
import Tamlor 1.0

Item {
    id: root
    width: 320
    height: 200

    Component {
        id: fieldComponent
        TolvekField { width: 160; height: 24; focus: true }
    }

    SignalSpy { id: textSpy; signalName: "textChanged" }
    SignalSpy { id: valueSpy; signalName: "valueChanged" }
    SignalSpy { id: changeSpy; signalName: "change" }
    SignalSpy { id: acceptedSpy; signalName: "accepted" }
    SignalSpy { id: finishedSpy; signalName: "editingFinished" }

    TestCase {
        name: "TolvekField"
        when: windowShown

        function makeField(settings) {
            const field = createTemporaryObject(fieldComponent, root, settings || {})
            verify(field !== null)
            field.forceActiveFocus()
            for (const spy of [textSpy, valueSpy, changeSpy, acceptedSpy, finishedSpy]) {
                spy.clear()
                spy.target = field
            }
            return field
        }

        function test_moneyRegroupsAndReadsItsValue() {
            const field = makeField({ editStyle: TolvekField.EsMoney, decPlace: 2 })
            compare(field.text, "0.00")
            field.selectAll()
            textSpy.clear(); valueSpy.clear()
            keyClick(Qt.Key_1); keyClick(Qt.Key_2); keyClick(Qt.Key_3); keyClick(Qt.Key_4)
            compare(field.text, "1,234.00")
            compare(field.value, "1234.00")
            compare(field.getMoney(), "1234.00")
            compare(textSpy.count, 4)
            compare(valueSpy.count, 4)
            verify(changeSpy.count >= 4)
        }

        function test_theSettingsReadBackUnderTheirNames() {
            const field = makeField({ editStyle: TolvekField.EsNumeric, mask: "###-####" })
            compare(field.editStyle, TolvekField.EsNumeric)
            compare(field.mask, "###-####")
            field.text = "1234567"
            compare(field.text, "123-4567")
            field.editStyle = TolvekField.EsDate
            field.separator = "-"
            field.text = "20240517"
            compare(field.text, "2024-05-17")
            compare(field.value.getFullYear(), 2024)
            field.value = null
            compare(field.text.replace(/[^0-9]/g, ""), "", "the blank date")
        }

        function test_keyPressChangesOrRefusesTheCharacter() {
            const field = makeField({ editStyle: TolvekField.EsSingleLineText })
            field.keyPress.connect((event) => {
                if (event.keyAscii === 97) event.keyAscii = 66        // a becomes B
                else if (event.keyAscii === 120) event.keyAscii = 0   // x is refused
            })
            keyClick(Qt.Key_A); keyClick(Qt.Key_X); keyClick(Qt.Key_C)
            compare(field.text, "Bc")
        }

        function test_selectionMembersAndTheByteLength() {
            const field = makeField({ editStyle: TolvekField.EsSingleLineText })
            field.text = "가나abc"
            compare(field.getLength(false), 7, "bytes of code page 949")
            compare(field.getLength(true), 5, "characters")
            field.selStart = 1
            field.selLength = 2
            compare(field.selText, "나a")
            field.selText = "X"
            compare(field.text, "가Xbc")
        }

        function test_enterAcceptsAndFinishesEditing() {
            const field = makeField({ editStyle: TolvekField.EsSingleLineText })
            keyClick(Qt.Key_Q)
            keyClick(Qt.Key_Return)
            compare(acceptedSpy.count, 1)
            compare(finishedSpy.count, 1)
        }

        function test_aMemberThatFailsThrowsTheControlsError() {
            const field = makeField({ editStyle: TolvekField.EsSingleLineText })
            let caught = null
            try {
                field.selStart = -1
            } catch (error) {
                caught = error
            }
            verify(caught !== null, "the write threw")
            compare(caught.number, 380)
            verify(caught.message.length > 0)

            caught = null
            try {
                field.maxLength = 40000
            } catch (error) {
                caught = error
            }
            verify(caught !== null, "a length past 16 bits threw")
            compare(caught.number, 6)
            compare(field.maxLength, 0, "nothing changed")
        }

        function test_theReadOnlyFieldTakesNoKeys() {
            const field = makeField({ editStyle: TolvekField.EsSingleLineText, text: "abc", readOnly: true })
            keyClick(Qt.Key_X)
            compare(field.text, "abc")
            field.text = "written"
            compare(field.text, "written")
        }

        function test_theSizeComesFromTheFont() {
            const field = makeField({})
            verify(field.implicitHeight > 10)
            verify(field.implicitWidth > field.implicitHeight)
            const before = field.implicitHeight
            field.font.pixelSize = 30
            verify(field.implicitHeight > before)
        }

        function test_theBackgroundIsTheStylesUntilTheApplicationSetsOne() {
            const field = makeField({})
            verify(field.background !== null)
            compare(field.background.parent, field)
            compare(field.background.width, field.width)
            field.width = 200
            compare(field.background.width, 200)
            const own = Qt.createQmlObject("import QtQuick; Rectangle { color: 'lightblue' }", field)
            field.background = own
            compare(field.background, own)
            compare(own.parent, field)
            compare(own.height, field.height)
            field.background = null
            compare(field.background, null)
            compare(own.parent, null)
        }
    }
}
