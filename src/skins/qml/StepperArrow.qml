import QtQuick
import Ozo.Skins

// The build both stepper arrows share: shadow and fill, the pressed shade above the fill and the
// arrow in the symbol colour. Only one corner of the fill follows the held radius: the top
// outer one on the increase button, the bottom outer one on the decrease button.
Item {
    id: skin

    /// Whether this is the increase button (its rounded corner is at the top).
    property bool increase: true
    property bool pressed: false
    property bool hovered: false
    property bool mirrored: false
    /// The style "cornerRadius", passed on by the stepper.
    property var cornerRadius: undefined
    readonly property real heldRadius: SkinLayout.heldRadius(2, skin.cornerRadius)
    property url arrowSource

    property color entry1: "#9aa7b8"
    property real entry1Alpha: 1
    property color entry2: "#7d8a9c"
    property real entry2Alpha: 1
    property color entry3: "#ffffff"
    property color entry4: "#e3e8ef"

    implicitWidth: 17
    implicitHeight: 11
    state: !skin.enabled ? "disabled" : skin.pressed ? "down" : skin.hovered ? "over" : "up"

    Item {
        id: group
        anchors.fill: parent

        Rectangle {
            id: shadow
            objectName: "shadow"
            anchors.fill: parent
            gradient: Gradient {
                GradientStop { position: 0; color: Qt.rgba(skin.entry1.r, skin.entry1.g, skin.entry1.b, skin.entry1Alpha) }
                GradientStop { position: 1; color: Qt.rgba(skin.entry2.r, skin.entry2.g, skin.entry2.b, skin.entry2Alpha) }
            }
        }
        // The fill: a larger rectangle clipped so that only its one outer corner is rounded.
        Item {
            anchors.fill: parent
            anchors.margins: 1
            clip: true
            Rectangle {
                id: fill
                objectName: "fill"
                x: skin.mirrored ? 0 : -skin.heldRadius
                y: skin.increase ? 0 : -skin.heldRadius
                width: parent.width + skin.heldRadius
                height: parent.height + skin.heldRadius
                radius: skin.heldRadius
                gradient: Gradient {
                    GradientStop { position: 0; color: skin.entry3 }
                    GradientStop { position: 1; color: skin.entry4 }
                }
            }
            Rectangle {
                objectName: "pressedShade"
                anchors.fill: parent
                visible: skin.state === "down"
                color: "#33000000"
            }
        }
        Image {
            objectName: "arrow"
            anchors.centerIn: parent
            width: 12
            height: 12
            sourceSize.width: 12
            sourceSize.height: 12
            source: skin.state === "over" || skin.state === "down" ? SkinLayout.onDark(skin.arrowSource) : skin.arrowSource
            cache: false
        }
    }

    states: [
        State { name: "up" },
        State {
            name: "over"
            PropertyChanges { target: skin; entry3: "#2e68fb"; entry4: "#2e68fb" }
        },
        State {
            name: "down"
            PropertyChanges {
                target: skin
                entry1: "#ffffff"; entry1Alpha: 0.5; entry2: "#ffffff"; entry2Alpha: 0.3
                entry3: "#2e68fb"; entry4: "#2e68fb"
            }
        },
        // The arrows keep full strength; a disabled stepper dims as a whole.
        State { name: "disabled" }
    ]
}
