import QtQuick
import Ozo.Skins
import QtQuick.Templates as T

// The check box's box (checkDisplay) with its check mark. Gradient entries 1 and 2 colour the
// outer glow (rectangle 1), solid fill 1 the ground (rectangle 2), entries 3 and 4 the border
// (rectangle 3), 5 and 6 the face (rectangle 4), 7 and 8 the pressed face (rectangles 5 to 8);
// rectangle 9 frames the mark.
Item {
    id: checkDisplay
    objectName: "checkDisplay"

    required property T.AbstractButton host

    property color entry1: "#000000"
    property real entry1Alpha: 0
    property color entry2: "#000000"
    property real entry2Alpha: 0.12
    property real fill1Alpha: 1
    property color entry3: "#b3b9c1"
    property color entry4: "#8d949d"
    property real entry5Alpha: 0.9
    property real entry6Alpha: 0.25
    property real entry7Alpha: 0.4
    property real entry8Alpha: 0.5
    property real skinOpacity: 1
    readonly property bool pressedLook: checkDisplay.state === "down" || checkDisplay.state === "downAndSelected"

    implicitWidth: 16
    implicitHeight: 16
    opacity: checkDisplay.skinOpacity
    state: SkinLayout.buttonState(checkDisplay.host.enabled, checkDisplay.host.down, checkDisplay.host.hovered,
                                  checkDisplay.host.checked)

    Rectangle {
        // rectangle 1: the glow under the box
        anchors.fill: parent
        anchors.margins: -1
        radius: 3
        gradient: Gradient {
            GradientStop { position: 0; color: Qt.rgba(checkDisplay.entry1.r, checkDisplay.entry1.g, checkDisplay.entry1.b, checkDisplay.entry1Alpha) }
            GradientStop { position: 1; color: Qt.rgba(checkDisplay.entry2.r, checkDisplay.entry2.g, checkDisplay.entry2.b, checkDisplay.entry2Alpha) }
        }
    }
    Rectangle {
        // rectangle 2: the ground, solid fill 1
        anchors.fill: parent
        radius: 2
        color: Qt.rgba(1, 1, 1, checkDisplay.fill1Alpha)
    }
    Rectangle {
        // rectangle 3: the border
        anchors.fill: parent
        radius: 2
        color: "transparent"
        border.width: 1
        border.color: Qt.tint(checkDisplay.entry4, Qt.rgba(checkDisplay.entry3.r, checkDisplay.entry3.g, checkDisplay.entry3.b, 0.5))
    }
    Rectangle {
        // rectangle 4: the face, shown but when pressed
        anchors.fill: parent
        anchors.margins: 1
        radius: 1
        visible: !checkDisplay.pressedLook
        gradient: Gradient {
            GradientStop { position: 0; color: Qt.rgba(1, 1, 1, checkDisplay.entry5Alpha) }
            GradientStop { position: 1; color: Qt.rgba(0.85, 0.88, 0.91, checkDisplay.entry6Alpha) }
        }
    }
    Item {
        // rectangles 5 to 8: the pressed face and its inner shade
        anchors.fill: parent
        anchors.margins: 1
        visible: checkDisplay.pressedLook
        Rectangle { anchors.fill: parent; radius: 1; color: Qt.rgba(0.55, 0.6, 0.66, checkDisplay.entry7Alpha) }
        Rectangle { anchors.left: parent.left; anchors.right: parent.right; height: 1; color: Qt.rgba(0.3, 0.34, 0.4, checkDisplay.entry8Alpha) }
        Rectangle { anchors.top: parent.top; anchors.bottom: parent.bottom; width: 1; color: Qt.rgba(0.3, 0.34, 0.4, checkDisplay.entry8Alpha) }
        Rectangle { anchors.top: parent.top; anchors.bottom: parent.bottom; anchors.right: parent.right; width: 1; color: Qt.rgba(0.3, 0.34, 0.4, checkDisplay.entry8Alpha * 0.5) }
    }
    Rectangle {
        // rectangle 9: the mark's frame
        anchors.fill: parent
        anchors.margins: 2
        color: "transparent"
    }
    Image {
        id: check
        objectName: "check"
        // The mark in the symbol colour, drawn at the screen's pixel ratio.
        anchors.centerIn: parent
        width: 14
        height: 14
        sourceSize.width: 14
        sourceSize.height: 14
        source: "qrc:/qt/qml/Ozo/Skins/icons/checkmark.svg"
        visible: checkDisplay.host.checked
        cache: false
    }

    states: [
        State { name: "up" },
        State { name: "upAndSelected" },
        State {
            name: "over"
            PropertyChanges { target: checkDisplay; entry3: "#bbbdbd"; entry4: "#9fa0a1"; entry5Alpha: 0.33; entry6Alpha: 0.0396 }
        },
        State {
            name: "overAndSelected"
            PropertyChanges { target: checkDisplay; entry3: "#bbbdbd"; entry4: "#9fa0a1"; entry5Alpha: 0.33; entry6Alpha: 0.0396 }
        },
        State {
            name: "down"
            PropertyChanges {
                target: checkDisplay
                entry1: "#ffffff"; entry1Alpha: 0; entry2: "#ffffff"; entry2Alpha: 0.57
                entry3: "#aaaaaa"; entry4: "#929496"; fill1Alpha: 0; entry7Alpha: 0.6375; entry8Alpha: 0.85
            }
        },
        State {
            name: "downAndSelected"
            PropertyChanges {
                target: checkDisplay
                entry1: "#ffffff"; entry1Alpha: 0; entry2: "#ffffff"; entry2Alpha: 0.57
                entry3: "#aaaaaa"; entry4: "#929496"; fill1Alpha: 0; entry7Alpha: 0.6375; entry8Alpha: 0.85
            }
        },
        State {
            name: "disabled"
            PropertyChanges { target: checkDisplay; skinOpacity: 0.5 }
        },
        State {
            name: "disabledAndSelected"
            PropertyChanges { target: checkDisplay; skinOpacity: 0.5 }
        }
    ]
}
