import QtQuick
import QtQuick.Controls
import Ozo.Core
import Ozo.Attendeelist

// One publisher: a bordered container holding his media panel (empty while his media is on the
// presenter area) and his name.
Item {
    id: row

    required property User modelData

    objectName: "publisher_" + modelData.username

    function placeMedia() {
        const held = mediaContainer.children;
        for (let i = held.length - 1; i >= 0; --i)
            held[i].parent = null;
        if (AttendanceModel.onPresenter(modelData.username))
            return;
        const media = AttendanceModel.mediaPanel(modelData.username);
        if (media) {
            media.parent = mediaContainer;
            media.anchors.fill = mediaContainer;
        }
    }
    onModelDataChanged: placeMedia()
    Component.onCompleted: placeMedia()

    Rectangle {
        id: mediaContainer
        objectName: "mediaContainer"
        anchors.fill: parent
        anchors.bottomMargin: name.height
        color: "#20262e"
        border.color: "#c9d0da"
    }
    Label {
        id: name
        anchors.bottom: parent.bottom
        width: parent.width
        horizontalAlignment: Text.AlignHCenter
        elide: Text.ElideRight
        text: row.modelData.fullName
    }
}
