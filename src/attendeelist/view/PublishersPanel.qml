import QtQuick

// Holds the place of the strip of the participants who publish until the attendee list has it.
// Layouts make a new one at every arrangement; it fills its parent.
Item {
    id: strip

    Rectangle {
        anchors.fill: parent
        radius: 4
        color: "#ffffff"
        border.color: "#c9d0da"

        Text {
            anchors.centerIn: parent
            font.pixelSize: 14
            color: "#8a94a3"
            text: "publishers"
        }
    }
}
