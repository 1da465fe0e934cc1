import QtQuick
import QtQuick.Controls
import QtQuick.Dialogs
import QtQuick.Layouts
import Ozo.Core
import Ozo.Live

// The content chooser's window: the content folder's listing, the choose and cancel buttons and
// the upload button of its state. Every action goes to its FileSelect.
Popup {
    id: window

    required property FileSelect chooser

    modal: true
    closePolicy: Popup.NoAutoClose
    anchors.centerIn: parent
    width: 600
    height: 400
    padding: 12
    Connections {
        target: window.chooser
        function onComputerDialogRequested() { computerDialog.open() }
    }

    FileDialog {
        id: computerDialog
        fileMode: FileDialog.OpenFile
        nameFilters: content.state === "mobile" ? ["*"] : [window.chooser.dialogNameFilter]
        onAccepted: window.chooser.computerFilePicked(selectedFile)
    }

    ColumnLayout {
        id: content
        anchors.fill: parent
        spacing: 8
        state: window.chooser.viewState
        states: [
            State { name: "desktop" },
            State { name: "mobile" }
        ]
        LayoutMirroring.enabled: window.chooser.rightToLeft
        LayoutMirroring.childrenInherit: true

        Rectangle {
            Layout.fillWidth: true
            Layout.fillHeight: true
            border.color: "#c4c9cf"
            color: "white"

            ListView {
                id: list
                objectName: "contentList"
                anchors.fill: parent
                anchors.margins: 1
                clip: true
                model: window.chooser.contentRows
                currentIndex: -1
                // The window is centred again once the list has its rows.
                onCountChanged: window.x = Qt.binding(() => (window.parent ? (window.parent.width - window.width) / 2 : 0))
                delegate: ClassContentItemRenderer {
                    id: rowItem
                    required property var modelData
                    width: ListView.view.width
                    file: rowItem.modelData as File
                    selected: ListView.isCurrentItem
                    hovered: hover.hovered
                    HoverHandler { id: hover }
                }
                // One handler for every row: a click selects, a double click chooses.
                MouseArea {
                    anchors.fill: parent
                    onClicked: (mouse) => list.currentIndex = list.indexAt(mouse.x + list.contentX, mouse.y + list.contentY)
                    onDoubleClicked: (mouse) => window.chooser.choose(list.indexAt(mouse.x + list.contentX, mouse.y + list.contentY))
                }
            }
        }

        RowLayout {
            Layout.fillWidth: true
            spacing: 8
            Button {
                objectName: "chooseButton"
                text: window.chooser.okLabel
                onClicked: window.chooser.choose(list.currentIndex)
            }
            Button {
                objectName: "cancelButton"
                text: window.chooser.cancelLabel
                onClicked: window.chooser.cancel()
            }
            Button {
                objectName: "uploadButton"
                text: window.chooser.uploadLabel
                onClicked: content.state === "mobile" ? window.chooser.uploadFromDevice()
                                                     : window.chooser.uploadFromComputer()
            }
            Item { Layout.fillWidth: true }
        }
    }
}
