import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Ozo.Core
import Ozo.Attendeelist

// Microphone with camera, and chat, for every student at once: no change, grant all, revoke all.
Dialog {
    id: dialog

    // The values of the entries of both lists, in their order.
    readonly property list<int> choiceValues: [0, 1, -1]
    readonly property list<string> choices: [AttendanceModel.globalLang.NO_CHANGE, AttendanceModel.globalLang.GRANT_ALL,
                                             AttendanceModel.globalLang.REVOKE_ALL]

    objectName: "batchPermissions"
    modal: true
    closePolicy: Popup.CloseOnEscape
    width: 400
    height: 250
    anchors.centerIn: parent
    title: AttendanceModel.mLang.SETTINGS_AND_PERMISSIONS
    onClosed: destroy()

    function valueOf(list: ComboBox): int {
        return list.currentIndex < 0 ? 0 : choiceValues[list.currentIndex];
    }

    GridLayout {
        anchors.fill: parent
        columns: 2
        columnSpacing: 8
        LayoutMirroring.enabled: AttendanceModel.mLang.DIRECTION === "rtl"
        LayoutMirroring.childrenInherit: true

        Label { text: AttendanceModel.mLang.MICROPHONE + " / " + AttendanceModel.mLang.WEBCAM }
        ComboBox {
            id: micCamPermissions
            objectName: "micCamPermissions"
            Layout.fillWidth: true
            model: dialog.choices
            currentIndex: 0
            delegate: PermissionChoiceItemRenderer {}
        }
        Label { text: AttendanceModel.mLang.CHAT }
        ComboBox {
            id: chatPermissions
            objectName: "chatPermissions"
            Layout.fillWidth: true
            model: dialog.choices
            currentIndex: 0
            delegate: PermissionChoiceItemRenderer {}
        }
        Item { Layout.fillHeight: true; Layout.columnSpan: 2 }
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
    onAccepted: AttendanceModel.applyBatch(valueOf(micCamPermissions), valueOf(chatPermissions))
}
