import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Ozo.Presenter
import Ozo.Shell

// The web edition's desk-share notice: a modal, movable window of 400 by 300 with the hint that
// screens are shared in the desktop edition, its launch button and two close controls.
Popup {
    id: notice
    objectName: "webDeskshareAlert"

    required property WebDeskshareAlert alert

    modal: true
    closePolicy: Popup.NoAutoClose
    width: 400
    height: 300
    anchors.centerIn: parent
    padding: 0

    background: Rectangle {
        color: "#ffffff"
        border.color: "#9aa6b5"
    }

    contentItem: ColumnLayout {
        spacing: 0
        LayoutMirroring.enabled: notice.alert.rightToLeft
        LayoutMirroring.childrenInherit: true

        Rectangle {
            objectName: "webDeskshareTitleBar"
            Layout.fillWidth: true
            Layout.preferredHeight: 32
            color: "#dfe6f0"

            // Dragging the title bar moves the window.
            MouseArea {
                anchors.fill: parent
                property point grab: Qt.point(0, 0)
                onPressed: mouse => {
                    notice.anchors.centerIn = undefined
                    grab = Qt.point(mouse.x, mouse.y)
                }
                onPositionChanged: mouse => {
                    notice.x += mouse.x - grab.x
                    notice.y += mouse.y - grab.y
                }
            }
            Label {
                anchors.left: parent.left
                anchors.leftMargin: 10
                anchors.right: titleClose.left
                anchors.verticalCenter: parent.verticalCenter
                horizontalAlignment: Text.AlignLeft
                elide: Text.ElideRight
                font.bold: true
                text: notice.alert.title
            }
            ToolButton {
                id: titleClose
                objectName: "webDeskshareTitleClose"
                anchors.right: parent.right
                anchors.verticalCenter: parent.verticalCenter
                icon.source: "qrc:/qt/qml/Ozo/Presenter/deskshare/assets/icons/close.svg"
                icon.width: 16
                icon.height: 16
                onClicked: notice.alert.close()
            }
        }

        RowLayout {
            Layout.fillWidth: true
            Layout.fillHeight: true
            Layout.margins: 16
            spacing: 12

            Image {
                Layout.alignment: Qt.AlignTop
                Layout.preferredWidth: 64
                Layout.preferredHeight: 64
                sourceSize.width: 128
                sourceSize.height: 128
                cache: false
                source: "qrc:/qt/qml/Ozo/Presenter/deskshare/assets/icons/viewer.svg"
            }
            Label {
                objectName: "webDeskshareMessage"
                Layout.fillWidth: true
                Layout.fillHeight: true
                wrapMode: Text.WordWrap
                horizontalAlignment: Text.AlignLeft
                text: notice.alert.message
            }
        }

        RowLayout {
            Layout.alignment: Qt.AlignHCenter
            Layout.bottomMargin: 14
            spacing: 12

            Button {
                objectName: "webDeskshareLaunch"
                text: notice.alert.launchLabel
                icon.source: DeskshareModel.mAssets ? DeskshareModel.mAssets.DESKSHARE_ICON : ""
                onClicked: notice.alert.launch()
            }
            Button {
                objectName: "webDeskshareClose"
                text: notice.alert.closeLabel
                onClicked: notice.alert.close()
            }
        }
    }
}
