import QtQuick
import QtQuick.Templates as T

// The skin of the tab pager's buttons: a tinted fill whose gradient turns green when the pointer
// is over it or presses it. The disabled button is the current page's: it stays fully opaque and
// shows a shadow over its fill instead of greying out.
Item {
    id: skin
    objectName: "buttonSkinTab"

    required property T.AbstractButton control
    // The style's corner radius of the fill and of the shadow.
    property real cornerRadius: 2
    // The chrome colour that tints the fill (not the picture).
    property color chromeColor: "#dfe5ec"

    // The gradient's four entries, top to bottom.
    property color entry1: Qt.lighter(skin.chromeColor, 1.08)
    property color entry2: skin.chromeColor
    property color entry3: Qt.rgba(skin.chromeColor.r * 0.92, skin.chromeColor.g * 0.92, skin.chromeColor.b * 0.92, 0.75)
    property color entry4: Qt.rgba(skin.chromeColor.r * 0.85, skin.chromeColor.g * 0.85, skin.chromeColor.b * 0.85, 0.75)

    readonly property color activeColor: "#007d5f"

    implicitWidth: 21
    implicitHeight: 21
    opacity: 1

    state: !control.enabled ? "disabled" : control.down ? "down" : control.hovered ? "over" : "up"
    states: [
        State { name: "up" },
        State {
            name: "over"
            PropertyChanges { skin.entry1: skin.activeColor; skin.entry2: skin.activeColor }
        },
        State {
            name: "down"
            PropertyChanges {
                skin.entry1: skin.activeColor
                skin.entry2: skin.activeColor
                skin.entry3: skin.activeColor
                skin.entry4: skin.activeColor
            }
        },
        State {
            name: "disabled"
            PropertyChanges { shadow.visible: true; skin.opacity: 1 }
        }
    ]

    Rectangle {
        id: fill
        objectName: "fill"
        anchors.fill: parent
        radius: skin.cornerRadius
        gradient: Gradient {
            GradientStop { position: 0.0; color: skin.entry1 }
            GradientStop { position: 0.5; color: skin.entry2 }
            GradientStop { position: 0.5; color: skin.entry3 }
            GradientStop { position: 1.0; color: skin.entry4 }
        }
    }

    // Over the fill, only while the button is the current page's.
    Rectangle {
        id: shadow
        objectName: "shadow"
        anchors.fill: parent
        radius: skin.cornerRadius
        visible: false
        color: "#40004d3a"
        border.color: "#007d5f"
        border.width: 2
    }
}
