import QtQuick

// The look of a colour swatch: a shadow, a fill and a border, each a rectangle with a two-colour
// gradient, and the selection mark below them when chosen. A swatch without colour shows a
// crossed white fill.
Item {
    id: skin
    objectName: "myRadioButtonSkin"

    property int colour: -1
    property bool hovered: false
    property bool pressed: false
    property bool selected: false
    property bool disabled: false

    readonly property color swatchColor: skin.colour < 0 ? "#ffffff"
        : Qt.rgba(((skin.colour >> 16) & 255) / 255, ((skin.colour >> 8) & 255) / 255, (skin.colour & 255) / 255, 1)

    implicitWidth: 40
    implicitHeight: 40
    state: (skin.disabled ? "disabled" : skin.pressed ? "down" : skin.hovered ? "over" : "up")
           + (skin.selected ? "AndSelected" : "")
    opacity: skin.disabled ? 0.5 : 1

    // The selection mark, below the others.
    Rectangle {
        id: selectionMark
        objectName: "selectionMark"
        anchors.fill: parent
        radius: 8
        visible: skin.selected
        color: "#2f6fbd"
    }

    Rectangle {
        id: shadow
        anchors.fill: parent
        anchors.margins: 4
        anchors.topMargin: 6
        radius: 6
        color: "#40000000"
    }

    Rectangle {
        id: fill
        anchors.fill: parent
        anchors.margins: 5
        radius: 5
        gradient: Gradient {
            GradientStop { position: 0; color: skin.pressed ? Qt.rgba(1, 1, 1, 0.5) : Qt.lighter(skin.swatchColor, 1.15) }
            GradientStop { position: 1; color: skin.pressed ? Qt.rgba(1, 1, 1, 0.3) : skin.swatchColor }
        }

        // No colour: a red stroke across the white.
        Rectangle {
            visible: skin.colour < 0
            anchors.centerIn: parent
            width: parent.width * 1.2
            height: 2
            rotation: -45
            color: "#d32f2f"
        }
    }

    Rectangle {
        id: border
        anchors.fill: fill
        radius: 5
        color: "transparent"
        border.width: 1
        border.color: skin.pressed ? "#1d4f8c" : skin.hovered ? "#5b8fd0" : "#7d8a9a"
    }

    states: [
        State { name: "up" },
        State { name: "over" },
        State { name: "down" },
        State { name: "disabled" },
        State { name: "upAndSelected" },
        State { name: "overAndSelected" },
        State { name: "downAndSelected" },
        State { name: "disabledAndSelected" }
    ]
}
