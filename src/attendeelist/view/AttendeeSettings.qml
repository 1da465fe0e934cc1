import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Ozo.Core
import Ozo.Attendeelist

// One participant's six permissions as boxes. Apply sends the difference against what he holds
// at that moment; a permission he holds through the session area (a host) is ticked and fixed.
Dialog {
    id: dialog

    required property User user

    objectName: "attendeeSettings"
    modal: true
    closePolicy: Popup.CloseOnEscape
    width: 400
    height: 300
    anchors.centerIn: parent
    title: AttendanceModel.mLang.USER_SETTING_TITLE + " - " + user.fullName
    onClosed: destroy()

    function boxes(): list<bool> {
        return [grantMicChk.checked, grantCamChk.checked, grantContentChk.checked, grantNoteChk.checked,
                grantChatChk.checked, grantDeskshareChk.checked];
    }

    ColumnLayout {
        anchors.fill: parent
        spacing: 4
        LayoutMirroring.enabled: AttendanceModel.mLang.DIRECTION === "rtl"
        LayoutMirroring.childrenInherit: true

        Label {
            Layout.fillWidth: true
            horizontalAlignment: Text.AlignLeft
            font.bold: true
            text: AttendanceModel.mLang.GRANTS
        }
        GridLayout {
            Layout.fillWidth: true
            columns: 2
            CheckBox {
                id: grantMicChk
                objectName: "grantMicChk"
                text: AttendanceModel.mLang.MICROPHONE
                checked: AttendanceModel.holds(dialog.user, 0)
                // Without a microphone there is no camera.
                onToggled: if (!checked) grantCamChk.checked = false
            }
            CheckBox {
                id: grantCamChk
                objectName: "grantCamChk"
                text: AttendanceModel.mLang.WEBCAM
                checked: AttendanceModel.holds(dialog.user, 1)
                // A camera is sent with the microphone.
                onToggled: if (checked) grantMicChk.checked = true
            }
            CheckBox {
                id: grantContentChk
                objectName: "grantContentChk"
                text: AttendanceModel.mLang.CONTENT
                checked: AttendanceModel.holds(dialog.user, 2) || AttendanceModel.inherits(dialog.user, 2)
                enabled: !AttendanceModel.inherits(dialog.user, 2)
            }
            CheckBox {
                id: grantNoteChk
                objectName: "grantNoteChk"
                text: AttendanceModel.mLang.NOTE
                checked: AttendanceModel.holds(dialog.user, 3) || AttendanceModel.inherits(dialog.user, 3)
                enabled: !AttendanceModel.inherits(dialog.user, 3)
            }
            CheckBox {
                id: grantChatChk
                objectName: "grantChatChk"
                text: AttendanceModel.mLang.CHAT
                checked: AttendanceModel.holds(dialog.user, 4) || AttendanceModel.inherits(dialog.user, 4)
                enabled: !AttendanceModel.inherits(dialog.user, 4)
            }
            CheckBox {
                id: grantDeskshareChk
                objectName: "grantDeskshareChk"
                text: AttendanceModel.globalLang.SHARE_SCREEN
                checked: AttendanceModel.holds(dialog.user, 5) || AttendanceModel.inherits(dialog.user, 5)
                enabled: !AttendanceModel.inherits(dialog.user, 5)
            }
        }
        Item { Layout.fillHeight: true }
    }

    footer: Item {
        implicitHeight: buttons.implicitHeight + 12
        RowLayout {
            id: buttons
            anchors.centerIn: parent
            spacing: 8
            Button {
                objectName: "applyButton"
                text: AttendanceModel.globalLang.OK
                onClicked: dialog.accept()
            }
            Button {
                objectName: "cancelButton"
                text: AttendanceModel.globalLang.CANCEL
                onClicked: dialog.reject()
            }
        }
    }
    onAccepted: AttendanceModel.applySettings(user, boxes())
}
