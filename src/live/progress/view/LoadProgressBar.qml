import QtQuick

// A range control: a minimum, a maximum and a value, drawn by its skin.
Item {
    id: control

    property real minimum: 0
    property real maximum: 0
    property real value: 0

    implicitHeight: skin.implicitHeight

    LoadProgressBarSkin {
        id: skin
        anchors.fill: parent
        minimum: control.minimum
        maximum: control.maximum
        value: control.value
    }
}
