import QtQuick

// The look of a LoadProgressBar: a track, and a bar over the share of it that the value is of
// the maximum.
Item {
    id: skin

    required property real minimum
    required property real maximum
    required property real value

    implicitHeight: 10

    Rectangle {
        id: track
        objectName: "track"
        anchors.fill: parent
        radius: 3
        color: "#e3e6ea"
        border.color: "#c4c9cf"
    }
    Rectangle {
        id: bar
        objectName: "bar"
        anchors.left: track.left
        anchors.top: track.top
        anchors.bottom: track.bottom
        radius: 3
        color: "#3b82c4"
        width: skin.maximum > skin.minimum
               ? track.width * Math.max(0, Math.min(1, (skin.value - skin.minimum) / (skin.maximum - skin.minimum)))
               : 0
    }
}
