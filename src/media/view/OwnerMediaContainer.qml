import QtQuick
import Ozo.Media

// The group that holds the media owner's panel, made with the media area model. The owner's
// panel is put into it and fills it; until an owner is known it shows an empty box.
Item {
    id: container
    objectName: "ownerMediaContainer"

    // The media area model; its owner is none until the media owner is known.
    property MediaModel model: null

    Rectangle {
        anchors.fill: parent
        color: "#26313d"
        radius: 4
    }
}
