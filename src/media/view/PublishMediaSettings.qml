import QtQuick
import QtQuick.Controls
import Ozo.Media

// The settings of the own camera and microphone in a movable window with a title bar and a
// close control, over the whole application. The title bar's close control turns loop-back off
// and closes the window; the close button below only closes it.
Dialog {
    id: dialog
    objectName: "publishMediaSettings"

    modal: true
    closePolicy: Popup.NoAutoClose
    width: 400
    height: 400
    anchors.centerIn: parent
    padding: 10
    onClosed: dialog.destroy()

    // The window's close event.
    function closeWindow() {
        MicrophoneDelegate.loopback = false
        dialog.close()
    }

    header: Rectangle {
        id: titleBar
        objectName: "titleBar"
        implicitHeight: 30
        color: "#dfe6f0"
        LayoutMirroring.enabled: MediaModel.mLang.DIRECTION === "rtl"
        LayoutMirroring.childrenInherit: true

        // Dragging the title bar moves the window.
        MouseArea {
            anchors.fill: parent
            property point grab: Qt.point(0, 0)
            onPressed: mouse => grab = Qt.point(mouse.x, mouse.y)
            onPositionChanged: mouse => {
                dialog.x += mouse.x - grab.x
                dialog.y += mouse.y - grab.y
            }
        }
        Label {
            anchors.verticalCenter: parent.verticalCenter
            anchors.left: parent.left
            anchors.leftMargin: 8
            font.bold: true
            text: MediaModel.mLang.TO_PUBLISH
        }
        ToolButton {
            objectName: "titleClose"
            anchors.right: parent.right
            anchors.verticalCenter: parent.verticalCenter
            text: "\u2715"
            onClicked: dialog.closeWindow()
        }
    }

    contentItem: MediaSettingsRows {
        qualityCount: 4
        onCloseClicked: dialog.destroy()
    }
}
