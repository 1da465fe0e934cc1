import QtQuick
import QtQuick.Controls
import Ozo.Presenter

// The desk-share window: a movable, titled, non-modal window of 600 by 450 over the application
// whose only content is the desk-share container, made the first time the window is shown. Its
// title bar's close control and Escape hide it, as the settings' hide button does.
Popup {
    id: window
    objectName: "deskshareWindow"

    readonly property bool rightToLeft: DeskshareModel.mLang.DIRECTION === "rtl"
    property bool made: false

    modal: false
    focus: true
    closePolicy: Popup.CloseOnEscape
    width: 600
    height: 450
    padding: 0

    // Brought to the front and centred over the application.
    function showCentered() {
        made = true
        const area = window.parent
        if (area) {
            x = Math.max(0, (area.width - width) / 2)
            y = Math.max(0, (area.height - height) / 2)
        }
        open()
        z = 1000
        forceActiveFocus()
    }

    onClosed: DeskshareModel.windowClosed()

    background: Rectangle {
        color: "#ffffff"
        border.color: "#9aa6b5"
    }

    contentItem: Column {
        LayoutMirroring.enabled: window.rightToLeft
        LayoutMirroring.childrenInherit: true

        Rectangle {
            id: titleBar
            objectName: "deskshareTitleBar"
            width: parent.width
            height: 32
            color: "#dfe6f0"

            // Dragging the title bar moves the window.
            MouseArea {
                anchors.fill: parent
                property point grab: Qt.point(0, 0)
                onPressed: mouse => grab = Qt.point(mouse.x, mouse.y)
                onPositionChanged: mouse => {
                    window.x += mouse.x - grab.x
                    window.y += mouse.y - grab.y
                }
            }
            Image {
                id: titleIcon
                anchors.left: parent.left
                anchors.leftMargin: 8
                anchors.verticalCenter: parent.verticalCenter
                width: 22
                height: 22
                sourceSize.width: 44
                sourceSize.height: 44
                cache: false
                source: DeskshareModel.mAssets ? DeskshareModel.mAssets.DESKSHARE_ICON : ""
            }
            Label {
                anchors.left: titleIcon.right
                anchors.leftMargin: 6
                anchors.right: closeButton.left
                anchors.verticalCenter: parent.verticalCenter
                elide: Text.ElideRight
                font.bold: true
                horizontalAlignment: Text.AlignLeft
                text: DeskshareModel.windowTitle
            }
            ToolButton {
                id: closeButton
                objectName: "deskshareWindowClose"
                anchors.right: parent.right
                anchors.verticalCenter: parent.verticalCenter
                icon.source: "qrc:/qt/qml/Ozo/Presenter/deskshare/assets/icons/close.svg"
                icon.width: 16
                icon.height: 16
                onClicked: DeskshareModel.hideWindow()
            }
        }

        Loader {
            objectName: "deskshareWindowContent"
            width: parent.width
            height: parent.height - titleBar.height
            active: window.made
            sourceComponent: DeskshareContainerView {}
        }
    }
}
