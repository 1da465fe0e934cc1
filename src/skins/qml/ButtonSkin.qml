import QtQuick
import Ozo.Skins
import QtQuick.Templates as T

// The push button's look (shadow and fill, with the label on top) and, with selectable, the
// toggle button's. Gradient entries 1 and 2 colour the shadow, 3 and 4 the fill.
Item {
    id: skin

    required property T.AbstractButton host
    /// Whether a checked host shows the selected states (the toggle button's skin).
    property bool selectable: false
    /// A flat skin shows nothing in "up" (tool buttons).
    property bool flat: false
    /// The style "cornerRadius"; the skin holds 2 until it is given another, and its shadow and
    /// fill follow the held radius.
    property var cornerRadius: undefined
    readonly property real heldRadius: SkinLayout.heldRadius(2, skin.cornerRadius)
    /// Whether the fill is dark now: the label turns light and pictures take their dark variant.
    readonly property bool onDark: skin.state !== "up" && skin.state !== "disabled"

    property color entry1: "#9aa7b8"
    property real entry1Alpha: 1
    property color entry2: "#7d8a9c"
    property real entry2Alpha: 1
    property color entry3: "#ffffff"
    property color entry4: "#e3e8ef"
    property real chromeOpacity: 1

    implicitWidth: 21
    implicitHeight: 21

    state: SkinLayout.buttonState(skin.host.enabled, skin.host.down, skin.host.hovered,
                                  skin.selectable && skin.host.checked)

    Item {
        id: chrome
        anchors.fill: parent
        opacity: skin.chromeOpacity
        visible: !(skin.flat && skin.state === "up")

        Rectangle {
            id: shadow
            objectName: "shadow"
            anchors.fill: parent
            radius: skin.heldRadius
            gradient: Gradient {
                GradientStop { position: 0; color: Qt.rgba(skin.entry1.r, skin.entry1.g, skin.entry1.b, skin.entry1Alpha) }
                GradientStop { position: 1; color: Qt.rgba(skin.entry2.r, skin.entry2.g, skin.entry2.b, skin.entry2Alpha) }
            }
        }
        Rectangle {
            id: fill
            objectName: "fill"
            anchors.fill: parent
            anchors.margins: 1
            radius: Math.max(0, skin.heldRadius - 1)
            gradient: Gradient {
                GradientStop { position: 0; color: skin.entry3 }
                GradientStop { position: 1; color: skin.entry4 }
            }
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
        State {
            name: "disabled"
            PropertyChanges { target: skin; chromeOpacity: 0.5 }
        },
        State {
            name: "upAndSelected"
            PropertyChanges { target: skin; entry3: "#0037c1"; entry4: "#0037c1" }
        },
        State {
            name: "overAndSelected"
            PropertyChanges { target: skin; entry3: "#2e68fb"; entry4: "#2e68fb" }
        },
        State {
            name: "downAndSelected"
            PropertyChanges { target: skin; entry3: "#2e68fb"; entry4: "#2e68fb" }
        },
        State {
            name: "disabledAndSelected"
            PropertyChanges { target: skin; chromeOpacity: 0.5; entry3: "#0037c1"; entry4: "#0037c1" }
        }
    ]
}
