import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Ozo.Core
import Ozo.Shell

// The information bar of the web and desktop editions, at the top of the presentation and
// lobby layouts in a live class: the layout choice, the teacher's host right, screen sharing,
// finishing the class and the class clock. Every action goes to one call of the bar's model.
Item {
    id: bar

    // The session-wide model, given when the bar is made.
    required property BaseModule model
    // The desk-share area, taken when the bar is complete.
    readonly property BaseModule deskshareModel: barModel.deskshareModel

    implicitHeight: 50
    height: 50

    InfoPanelModel {
        id: barModel
        model: bar.model
    }

    Column {
        anchors.fill: parent

        Rectangle {
            width: parent.width
            height: 1
            color: "#c9d0da"
        }

        RowLayout {
            width: parent.width
            height: parent.height - 2
            spacing: 8

            Button {
                objectName: "layoutItem0"
                Layout.alignment: Qt.AlignVCenter
                text: barModel.lang ? barModel.lang.PRESENTATION_LAYOUT : ""
                icon.source: barModel.assets ? barModel.assets.PRESENTATION_ICON : ""
                checkable: false
                checked: barModel.selectedLayoutIndex === 0
                highlighted: checked
                enabled: barModel.isHost
                onClicked: barModel.chooseLayout(0)
            }

            Button {
                objectName: "layoutItem1"
                Layout.alignment: Qt.AlignVCenter
                text: barModel.lang ? barModel.lang.LOBBY_LAYOUT : ""
                icon.source: barModel.assets ? barModel.assets.LOBBY_ICON : ""
                checkable: false
                checked: barModel.selectedLayoutIndex === 1
                highlighted: checked
                enabled: barModel.isHost
                onClicked: barModel.chooseLayout(1)
            }

            CheckBox {
                objectName: "hostCheckBox"
                Layout.alignment: Qt.AlignVCenter
                text: barModel.lang ? barModel.lang.HOST_PRIVILEDGE : ""
                // Follows the host right as the server reports it back, not the click.
                checkable: false
                checked: barModel.isHost
                enabled: barModel.isTeacher
                onClicked: barModel.setHost(!barModel.isHost)
            }

            Button {
                objectName: "shareScreenButton"
                Layout.alignment: Qt.AlignVCenter
                text: barModel.lang ? barModel.lang.SHARE_SCREEN : ""
                icon.source: barModel.assets ? barModel.assets.DESKSHARE_ICON : ""
                onClicked: barModel.shareScreen()
            }

            Button {
                objectName: "finishButton"
                Layout.alignment: Qt.AlignVCenter
                visible: barModel.isHost && barModel.live
                text: barModel.lang ? barModel.lang.FINISH_CLASS : ""
                icon.source: barModel.assets ? barModel.assets.FINISH_CLASS_ICON : ""
                onClicked: barModel.finishClass()
            }

            Item {
                Layout.fillWidth: true
            }

            Label {
                objectName: "courseLabel"
                Layout.alignment: Qt.AlignVCenter
                font.bold: true
                text: barModel.courseName
            }

            Label {
                objectName: "elapsedLabel"
                Layout.alignment: Qt.AlignVCenter
                text: barModel.elapsedText
            }

            Label {
                objectName: "attendanceLabel"
                Layout.alignment: Qt.AlignVCenter
                Layout.rightMargin: 8
                text: barModel.attendanceText
            }
        }

        Rectangle {
            width: parent.width
            height: 1
            color: "#c9d0da"
        }
    }
}
