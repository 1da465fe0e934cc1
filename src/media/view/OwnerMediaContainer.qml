import QtQuick
import QtQuick.Controls
import Ozo.Media

// The group that holds the media owner's video, made with the media area model. Until the media
// panels come it shows the owner's live picture (or his user name), and to the owner the least
// controls of his own publication.
Item {
    id: container

    // The media area model; its owner is none until the media owner is known.
    property MediaModel model: null

    Rectangle {
        anchors.fill: parent
        color: "#26313d"
        radius: 4

        Text {
            anchors.centerIn: parent
            visible: picture.framesShown === 0
            font.pixelSize: 14
            color: "#d6dde6"
            text: container.model ? container.model.owner : ""
        }
    }

    StreamPicture {
        id: picture
        anchors.fill: parent
        mediaState: container.model && container.model.owner !== ""
                    ? container.model.getUserMediaModel(container.model.owner) : null
    }

    Row {
        anchors.horizontalCenter: parent.horizontalCenter
        anchors.bottom: parent.bottom
        anchors.bottomMargin: 4
        spacing: 4
        visible: container.model !== null && container.model.hasPermission

        Button {
            objectName: "publishVideoButton"
            text: container.model ? container.model.mLang.PUBLISH_VIDEO : ""
            onClicked: container.model.publish("publish_video")
        }
        Button {
            objectName: "publishAudioButton"
            text: container.model ? container.model.mLang.PUBLISH_AUDIO : ""
            onClicked: container.model.publish("publish_audio")
        }
        Button {
            objectName: "stopPublishButton"
            text: container.model ? container.model.mLang.STOP_PUBLISH : ""
            onClicked: container.model.stop()
        }
    }
}
