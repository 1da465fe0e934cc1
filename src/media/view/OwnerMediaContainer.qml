import QtQuick

// The group that holds the media owner's video, made with the media area model. Until the media
// area has its video views it shows the owner's user name on a dark picture.
Item {
    id: container

    // The media area model; its owner is none until the media owner is known.
    property var model: null

    Rectangle {
        anchors.fill: parent
        color: "#26313d"
        radius: 4

        Text {
            anchors.centerIn: parent
            font.pixelSize: 14
            color: "#d6dde6"
            text: container.model ? container.model.owner : ""
        }
    }
}
