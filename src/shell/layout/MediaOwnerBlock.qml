import QtQuick
import QtQuick.Controls
import Ozo.Shell

// The media owner's block: the frame, and inside it the panel that holds the media area's owner
// container. The frame keeps the panel at 4:3 with its bar, at the top and centred across.
MediaFrame {
    id: frame
    objectName: "mediaFrame"
    SplitView.preferredHeight: frame.initialHeight
    panel: mediaPanel

    Item {
        id: mediaPanel
        objectName: "mediaPanel"

        ViewSlot {
            objectName: "ownerContainerSlot"
            anchors.fill: parent
        }
    }
}
