import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Ozo.Core
import Ozo.Attendeelist

// The attendee list: the heading with the count, the own status chooser (live only), the batch
// button for hosts and one row per participant in the attendee order.
BaseModuleViewer {
    id: panel

    state: AttendanceModel.classMode
    states: [
        State { name: "live" },
        State { name: "playback" }
    ]

    Component {
        id: batchDialog
        BatchPermissionsPanel {}
    }
    Component {
        id: settingsDialog
        AttendeeSettings {}
    }

    function openBatch() {
        const dialog = batchDialog.createObject(Overlay.overlay) as BatchPermissionsPanel;
        dialog.open();
    }
    function openSettings(user: User) {
        const dialog = settingsDialog.createObject(Overlay.overlay, { user: user }) as AttendeeSettings;
        dialog.open();
    }

    Rectangle {
        anchors.fill: parent
        radius: 4
        color: panel.enabled ? "#ffffff" : "#f4f5f7"
        border.color: "#c9d0da"

        ColumnLayout {
            anchors.fill: parent
            anchors.margins: 1
            spacing: 0
            LayoutMirroring.enabled: AttendanceModel.mLang.DIRECTION === "rtl"
            LayoutMirroring.childrenInherit: true

            Rectangle {
                Layout.fillWidth: true
                Layout.preferredHeight: 30
                radius: 3
                color: panel.enabled ? "#dfe6f0" : "#e8eaee"

                RowLayout {
                    anchors.fill: parent
                    anchors.leftMargin: 8
                    anchors.rightMargin: 4
                    spacing: 4

                    Label {
                        objectName: "attendeesHeading"
                        Layout.fillWidth: true
                        horizontalAlignment: Text.AlignLeft
                        elide: Text.ElideRight
                        font.bold: true
                        font.pixelSize: 14
                        color: "#2d3a4a"
                        text: AttendanceModel.mLang.ATTENDEES + " (" + AttendanceModel.formatNumber(attendees.count) + " "
                              + AttendanceModel.mLang.PERSONS + ")"
                    }
                    ToolButton {
                        objectName: "batchButton"
                        visible: AttendanceModel.hasPermission
                        Layout.preferredHeight: 26
                        icon.source: AttendanceModel.mAssets ? AttendanceModel.mAssets.SETTINGS_ICON : ""
                        icon.color: "transparent"
                        Layout.preferredWidth: 26
                        ToolTip.visible: hovered
                        ToolTip.text: AttendanceModel.mLang.SETTINGS_AND_PERMISSIONS
                        onClicked: panel.openBatch()
                    }
                }
            }

            Loader {
                id: chooserLoader
                Layout.fillWidth: true
                Layout.margins: 4
                active: panel.state === "live"
                visible: active
                sourceComponent: ComboBox {
                    id: statusChooser
                    objectName: "statusChooser"
                    model: AttendanceModel.statusList
                    textRole: "menuCaption"
                    currentIndex: -1
                    displayText: currentIndex < 0 ? AttendanceModel.mLang.SHARE_YOUR_STATUS : currentText

                    // The reported own status; setting it this way sends nothing.
                    function follow() {
                        currentIndex = AttendanceModel.ownStatusIndex();
                    }
                    Component.onCompleted: follow()
                    Connections {
                        target: AttendanceModel
                        function onAttendanceChanged() { statusChooser.follow() }
                    }
                    onActivated: index => AttendanceModel.chooseStatus(AttendanceModel.statusList[index].code)
                    popup.width: width
                    // A caption wider than the chooser ends in an ellipsis rather than being cut.
                    contentItem: Text {
                        leftPadding: statusChooser.mirrored ? statusChooser.indicator.width + statusChooser.spacing : 8
                        rightPadding: statusChooser.mirrored ? 8 : statusChooser.indicator.width + statusChooser.spacing
                        text: statusChooser.displayText
                        font: statusChooser.font
                        color: statusChooser.palette.buttonText
                        verticalAlignment: Text.AlignVCenter
                        elide: Text.ElideRight
                    }

                    delegate: AttendeeStatusDropDownItemRenderer {}
                }
            }

            ListView {
                id: attendees
                objectName: "attendeeList"
                Layout.fillWidth: true
                Layout.fillHeight: true
                clip: true
                spacing: 2
                model: AttendanceModel.userList
                delegate: AttendeeListItemRenderer {
                    width: ListView.view.width
                    onSettingsRequested: user => panel.openSettings(user)
                }
            }
        }
    }
}
