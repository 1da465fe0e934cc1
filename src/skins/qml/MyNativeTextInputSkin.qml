import QtQuick

// The single-line text input's frame; the text input lays out its text and prompt by the
// paddings (styles "paddingLeft", "paddingRight", "paddingTop", "paddingBottom").
Rectangle {
    id: skin

    property bool focused: false
    property bool enabledLook: true

    implicitWidth: 120
    implicitHeight: 28
    radius: 3
    color: skin.enabledLook ? "#ffffff" : "#f1f3f6"
    border.width: skin.focused ? 2 : 1
    border.color: skin.focused ? "#2e68fb" : "#a3acb8"
}
