import QtQuick

// The numeric stepper's background; the stepper dims to alpha 0.5 as a whole when disabled.
Rectangle {
    id: skin

    property bool enabledLook: true
    /// The styles "borderAlpha", "borderColor" and "borderVisible", passed on to the text input.
    property real borderAlpha: 1
    property color borderColor: "#8d949d"
    property bool borderVisible: true

    implicitWidth: 40
    implicitHeight: 23
    color: "#ffffff"
    radius: 2
    border.width: skin.borderVisible ? 1 : 0
    border.color: Qt.rgba(skin.borderColor.r, skin.borderColor.g, skin.borderColor.b, skin.borderAlpha)
    state: skin.enabledLook ? "normal" : "disabled"
    states: [
        State { name: "normal" },
        State { name: "disabled" }
    ]
}
