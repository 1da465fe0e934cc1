import QtQuick
import QtQuick.Controls

// A pen width stepper with a sample of the line it stands for, drawn in the colour recorded last.
Row {
    id: stepper
    spacing: 4

    property alias value: spin.value
    property color lineColor: "#000000"
    signal valueModified()

    function setColor(picked: color) {
        stepper.lineColor = picked
    }

    SpinBox {
        id: spin
        objectName: "stepperSpin"
        from: 1
        to: 30
        value: 2
        editable: true
        // The width shows in plain digits, as the en_US number display does.
        textFromValue: (value, locale) => Number(value).toString()
        onValueModified: stepper.valueModified()
    }

    Rectangle {
        objectName: "stepperSample"
        width: 40
        height: spin.height - 6
        anchors.verticalCenter: spin.verticalCenter
        color: "#ffffff"
        border.color: "#c9d0da"
        Rectangle {
            x: 6
            width: parent.width - 12
            height: Math.min(parent.height, spin.value)
            anchors.verticalCenter: parent.verticalCenter
            color: stepper.lineColor
        }
    }
}
