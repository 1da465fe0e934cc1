import QtQuick
import Ozo.Media

// The open button of the publish drop-down: a light square with the publish icon.
Rectangle {
    id: skin

    // Whether the pointer is over the button and whether it is held down.
    property bool hovered: false
    property bool pressed: false

    implicitWidth: 22
    implicitHeight: 22
    state: !skin.enabled ? "disabled" : skin.pressed ? "down" : skin.hovered ? "over" : "up"
    color: "#eeeeee"

    states: [
        State { name: "up" },
        State { name: "over"; PropertyChanges { skin.color: "#dddddd" } },
        State { name: "down"; PropertyChanges { skin.color: "#dddddd"; pressedEdge.visible: true } },
        State { name: "disabled"; PropertyChanges { skin.opacity: 0.5 } }
    ]

    // The pressed edge: four thin rectangles along the sides.
    Item {
        id: pressedEdge
        anchors.fill: parent
        visible: false
        Rectangle { width: parent.width; height: 1; color: "#aaaaaa" }
        Rectangle { width: 1; height: parent.height; color: "#aaaaaa" }
        Rectangle { y: parent.height - 1; width: parent.width; height: 1; color: "#ffffff" }
        Rectangle { x: parent.width - 1; width: 1; height: parent.height; color: "#ffffff" }
    }

    Image {
        anchors.centerIn: parent
        width: 16
        height: 16
        sourceSize.width: 16
        sourceSize.height: 16
        source: MediaModel.mAssets ? MediaModel.mAssets.PUBLISH_ICON : ""
        // Each view keeps its own icons: Qt Quick's shared image cache would hold them, and the
        // textures drawn from them, past the last window until the program's exit.
        cache: false
    }
}
