// The sample business form in Qt Quick: the fields of the Widgets form with their Korean labels,
// the customer's byte count, the date's calendar, and the order lines of the SQLite file in a
// TableView whose cells are TolvekFields.
import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Tamlor 1.0
import TamlorForm 1.0

ApplicationWindow {
    id: window
    width: 640
    height: 560
    visible: true
    title: "거래 입력 — Tamlor (Qt Quick)"

    // Sample values in every field, as a clerk would have typed them.
    function fillSample() {
        name.text = "(주)한빛무역 홍길동"
        remark.text = "5월 정기 납품분\n부가세 별도, 월말 결제"
        registration.text = "1234567890"
        phone.text = "01012345678"
        amount.text = "1234567.5"
        date.setDate(new Date(2024, 4, 17))
    }

    ColumnLayout {
        anchors.fill: parent
        anchors.margins: 12
        spacing: 8

        Label { text: "거래 입력"; font.bold: true; font.pixelSize: 18 }

        GridLayout {
            columns: 3
            columnSpacing: 8
            rowSpacing: 6

            Label { text: "고객명" }
            TolvekField {
                id: name
                objectName: "name"
                Layout.preferredWidth: 260
                maxBytes: 40
                placeholderText: "고객명을 입력하세요"
                Accessible.name: "고객명"
            }
            Label {
                id: nameBytes
                color: "#555"
                text: "0 / 40 바이트"
                Connections {
                    target: name
                    function onTextChanged() { nameBytes.text = name.getLength(false) + " / 40 바이트" }
                }
            }

            Label { text: "비고" }
            TolvekField {
                id: remark
                objectName: "remark"
                Layout.preferredWidth: 260
                Layout.preferredHeight: 54
                editStyle: TolvekField.EsMultiLineText
                Accessible.name: "비고"
            }
            Item { width: 1; height: 1 }

            Label { text: "사업자등록번호" }
            TolvekField {
                id: registration
                objectName: "registration"
                Layout.preferredWidth: 160
                editStyle: TolvekField.EsNumeric
                mask: "###-##-#####"
                Accessible.name: "사업자등록번호"
            }
            Item { width: 1; height: 1 }

            Label { text: "전화번호" }
            TolvekField {
                id: phone
                objectName: "phone"
                Layout.preferredWidth: 160
                editStyle: TolvekField.EsNumeric
                mask: "###-####-####"
                Accessible.name: "전화번호"
            }
            Item { width: 1; height: 1 }

            Label { text: "금액" }
            TolvekField {
                id: amount
                objectName: "amount"
                Layout.preferredWidth: 160
                editStyle: TolvekField.EsMoney
                decPlace: 2
                Accessible.name: "금액"
            }
            Label { text: "원" }

            Label { text: "거래일자" }
            TolvekField {
                id: date
                objectName: "date"
                Layout.preferredWidth: 160
                editStyle: TolvekField.EsDate
                separator: "-"
                calendarPopup: true
                Accessible.name: "거래일자"
            }
            Button {
                text: "달력"
                ToolTip.text: "달력에서 날짜를 고릅니다"
                onClicked: { date.forceActiveFocus(); date.openCalendar() }
            }
        }

        Label { text: "주문 내역"; font.bold: true }

        HorizontalHeaderView {
            syncView: lines
            Layout.fillWidth: true
            model: ["번호", "고객명", "사업자등록번호", "수량", "금액", "납기일"]
        }

        TableView {
            id: lines
            objectName: "lines"
            Layout.fillWidth: true
            Layout.fillHeight: true
            clip: true
            columnSpacing: 1
            rowSpacing: 1
            model: OrderLinesModel { id: orders }
            columnWidthProvider: (column) => [40, 150, 120, 50, 120, 100][column]

            delegate: Item {
                required property int row
                required property int column
                required property var edit
                implicitHeight: 26
                Label {
                    visible: column === OrderLinesModel.IdColumn || column === OrderLinesModel.QuantityColumn
                    anchors.fill: parent
                    text: edit === undefined ? "" : edit
                    verticalAlignment: Text.AlignVCenter
                    horizontalAlignment: Text.AlignRight
                    rightPadding: 4
                }
                TolvekField {
                    visible: column !== OrderLinesModel.IdColumn && column !== OrderLinesModel.QuantityColumn
                    anchors.fill: parent
                    editStyle: column === OrderLinesModel.RegistrationColumn ? TolvekField.EsNumeric
                             : column === OrderLinesModel.AmountColumn ? TolvekField.EsMoney
                             : column === OrderLinesModel.DeliveryColumn ? TolvekField.EsDate
                             : TolvekField.EsSingleLineText
                    mask: column === OrderLinesModel.RegistrationColumn ? "###-##-#####" : ""
                    decPlace: column === OrderLinesModel.AmountColumn ? 2 : 0
                    separator: column === OrderLinesModel.DeliveryColumn ? "-" : "/"
                    maxBytes: column === OrderLinesModel.CustomerColumn ? 40 : 0
                    calendarPopup: column === OrderLinesModel.DeliveryColumn
                    value: edit === undefined ? null : edit
                    // The model keeps the value in its field's type, as the Widgets form does.
                    onEditingFinished: if (visible) orders.setData(orders.index(row, column), value)
                }
            }
        }

        RowLayout {
            Button { text: "줄 추가"; onClicked: orders.addLine() }
            Button { text: "저장"; onClicked: status.text = orders.save() ? "저장했습니다" : "저장하지 못했습니다" }
            Label { id: status; color: "#555" }
        }
    }
}
