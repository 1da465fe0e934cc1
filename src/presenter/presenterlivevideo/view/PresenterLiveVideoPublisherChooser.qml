pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Ozo.Presenter

// The host's choice of the participant whose camera a live-camera tab shows: one row per
// participant, a choose and a cancel button.
Dialog {
    id: dialog
    objectName: "publisherChooser"

    // The participants: records of "username" and "fullName".
    property list<var> rows: []
    // The captions of the two buttons, from the session-wide texts.
    property string chooseText: PresenterModel.mLang.SHARE
    property string cancelText: ""

    // Raised with the chosen row's user name, before the dialog closes.
    signal ownerSelected(newOwner: string)

    modal: true
    closePolicy: Popup.CloseOnEscape
    width: 250
    height: 400
    anchors.centerIn: parent
    title: PresenterModel.mLang.LIVE_VIDEO_BACKGROUND
    onClosed: dialog.destroy()

    // Chooses the selected row; with none selected nothing happens and the dialog stays.
    function publisherselected() {
        const row = publisherchooser.currentIndex
        if (row < 0 || row >= dialog.rows.length)
            return
        dialog.ownerSelected(dialog.rows[row].username)
        dialog.close()
    }

    ColumnLayout {
        anchors.fill: parent
        spacing: 6
        LayoutMirroring.enabled: PresenterModel.mLang.DIRECTION === "rtl"
        LayoutMirroring.childrenInherit: true

        ListView {
            id: publisherchooser
            objectName: "publisherchooser"
            Layout.fillWidth: true
            Layout.fillHeight: true
            clip: true
            currentIndex: -1
            model: dialog.rows
            delegate: ItemDelegate {
                id: row
                required property var modelData
                required property int index
                width: ListView.view.width
                height: 30
                highlighted: ListView.isCurrentItem
                onClicked: publisherchooser.currentIndex = row.index
                onDoubleClicked: {
                    publisherchooser.currentIndex = row.index
                    dialog.publisherselected()
                }
                contentItem: Label {
                    objectName: "publisherLabel"
                    horizontalAlignment: Text.AlignLeft
                    verticalAlignment: Text.AlignVCenter
                    elide: Text.ElideRight
                    text: row.modelData.fullName.length > 0 ? row.modelData.fullName : row.modelData.username
                }
            }
        }
        RowLayout {
            Layout.alignment: Qt.AlignHCenter
            Button {
                objectName: "chooseButton"
                text: dialog.chooseText
                onClicked: dialog.publisherselected()
            }
            Button {
                objectName: "cancelButton"
                text: dialog.cancelText
                onClicked: dialog.close()
            }
        }
    }
}
