import QtQuick
import QtQuick.Controls
import Ozo.Presenter

// The desk-share container: the publisher's settings for a participant who may share, else the
// hint that the shared screen comes in a separate window of the desk-share program.
DeskshareContainer {
    id: container
    objectName: "deskshareContainer"
    anchors.fill: parent

    readonly property bool rightToLeft: DeskshareModel.mLang.DIRECTION === "rtl"
    LayoutMirroring.enabled: rightToLeft
    LayoutMirroring.childrenInherit: true

    Loader {
        objectName: "desksharePublisherState"
        anchors.fill: parent
        active: container.containerState === "publisher_state"
        visible: active
        sourceComponent: DeskshareSettings {}
    }

    Column {
        objectName: "deskshareSubscriberState"
        visible: container.containerState === "subscriber_state"
        anchors.centerIn: parent
        width: parent.width - 40
        spacing: 16

        Image {
            anchors.horizontalCenter: parent.horizontalCenter
            width: 96
            height: 96
            sourceSize.width: 192
            sourceSize.height: 192
            cache: false
            source: "qrc:/qt/qml/Ozo/Presenter/deskshare/assets/icons/viewer.svg"
        }
        Label {
            objectName: "deskshareViewerHint"
            width: parent.width
            wrapMode: Text.WordWrap
            horizontalAlignment: Text.AlignHCenter
            // A mark of the table's direction first, so a name in the other script does not turn the paragraph.
            text: (container.rightToLeft ? "\u200F" : "\u200E") + container.viewerHint
        }
    }
}
