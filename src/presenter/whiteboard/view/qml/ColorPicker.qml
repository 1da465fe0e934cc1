import QtQuick

// A row of colour swatches; picking one makes it the picker's colour.
Row {
    id: picker
    spacing: 2

    property color color: "#000000"
    signal picked(color picked)

    function pick(chosen: string) {
        picker.color = chosen
        picker.picked(picker.color)
    }

    component Swatch: Rectangle {
        id: swatch
        required property bool chosen
        signal tapped()
        width: 20
        height: 20
        radius: 3
        border.width: swatch.chosen ? 2 : 1
        border.color: swatch.chosen ? "#1a73e8" : "#9aa5b4"
        TapHandler {
            onTapped: swatch.tapped()
        }
    }

    Swatch {
        objectName: "swatch0"
        color: "#000000"
        chosen: Qt.colorEqual(picker.color, "#000000")
        onTapped: picker.pick("#000000")
    }
    Swatch {
        objectName: "swatch1"
        color: "#7f7f7f"
        chosen: Qt.colorEqual(picker.color, "#7f7f7f")
        onTapped: picker.pick("#7f7f7f")
    }
    Swatch {
        objectName: "swatch2"
        color: "#d32f2f"
        chosen: Qt.colorEqual(picker.color, "#d32f2f")
        onTapped: picker.pick("#d32f2f")
    }
    Swatch {
        objectName: "swatch3"
        color: "#f57c00"
        chosen: Qt.colorEqual(picker.color, "#f57c00")
        onTapped: picker.pick("#f57c00")
    }
    Swatch {
        objectName: "swatch4"
        color: "#fbc02d"
        chosen: Qt.colorEqual(picker.color, "#fbc02d")
        onTapped: picker.pick("#fbc02d")
    }
    Swatch {
        objectName: "swatch5"
        color: "#388e3c"
        chosen: Qt.colorEqual(picker.color, "#388e3c")
        onTapped: picker.pick("#388e3c")
    }
    Swatch {
        objectName: "swatch6"
        color: "#1976d2"
        chosen: Qt.colorEqual(picker.color, "#1976d2")
        onTapped: picker.pick("#1976d2")
    }
    Swatch {
        objectName: "swatch7"
        color: "#7b1fa2"
        chosen: Qt.colorEqual(picker.color, "#7b1fa2")
        onTapped: picker.pick("#7b1fa2")
    }
}
