import QtQuick

// A row of colour swatches; picking one makes it the picker's colour.
Row {
    id: picker
    spacing: 2

    property color color: "#000000"
    signal picked(color picked)

    Repeater {
        model: ["#000000", "#7f7f7f", "#d32f2f", "#f57c00", "#fbc02d", "#388e3c", "#1976d2", "#7b1fa2"]
        delegate: Rectangle {
            id: swatch
            required property string modelData
            required property int index
            objectName: "swatch" + swatch.index
            width: 20
            height: 20
            radius: 3
            color: swatch.modelData
            border.width: Qt.colorEqual(picker.color, swatch.modelData) ? 2 : 1
            border.color: Qt.colorEqual(picker.color, swatch.modelData) ? "#1a73e8" : "#9aa5b4"
            TapHandler {
                onTapped: {
                    picker.color = swatch.modelData
                    picker.picked(picker.color)
                }
            }
        }
    }
}
