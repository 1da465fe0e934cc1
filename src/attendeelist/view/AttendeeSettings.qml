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
    // Per box, in the grant order: microphone, camera, content, note, chat, desk share.
    readonly property list<bool> held: AttendanceModel.heldBoxes(user)
    readonly property list<bool> inherited: AttendanceModel.inheritedBoxes(user)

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

    contentItem: ColumnLayout {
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
                checked: dialog.held[0]
                // Without a microphone there is no camera.
                onToggled: if (!checked) grantCamChk.checked = false
            }
            CheckBox {
                id: grantCamChk
                objectName: "grantCamChk"
                text: AttendanceModel.mLang.WEBCAM
                checked: dialog.held[1]
                // A camera is sent with the microphone.
                onToggled: if (checked) grantMicChk.checked = true
            }
            CheckBox {
                id: grantContentChk
                objectName: "grantContentChk"
                text: AttendanceModel.mLang.CONTENT
                checked: dialog.held[2] || dialog.inherited[2]
                enabled: !dialog.inherited[2]
            }
            CheckBox {
                id: grantNoteChk
                objectName: "grantNoteChk"
                text: AttendanceModel.mLang.NOTE
                checked: dialog.held[3] || dialog.inherited[3]
                enabled: !dialog.inherited[3]
            }
            CheckBox {
                id: grantChatChk
                objectName: "grantChatChk"
                text: AttendanceModel.mLang.CHAT
                checked: dialog.held[4] || dialog.inherited[4]
                enabled: !dialog.inherited[4]
            }
            CheckBox {
                id: grantDeskshareChk
                objectName: "grantDeskshareChk"
                text: AttendanceModel.globalLang.SHARE_SCREEN
                checked: dialog.held[5] || dialog.inherited[5]
                enabled: !dialog.inherited[5]
            }
        }
        Item { Layout.fillHeight: true }
    }

    footer: DialogButtonBox {
        Button {
            objectName: "applyButton"
            text: AttendanceModel.globalLang.OK
            DialogButtonBox.buttonRole: DialogButtonBox.AcceptRole
        }
        Button {
            objectName: "cancelButton"
            text: AttendanceModel.globalLang.CANCEL
            DialogButtonBox.buttonRole: DialogButtonBox.RejectRole
        }
    }
    onAccepted: AttendanceModel.applySettings(user, boxes())
}
