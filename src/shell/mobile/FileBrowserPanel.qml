import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Ozo.Shell

// The phone file browser's panel: the folder shown, its entries (files of the wanted kind, then
// folders) and the close, up and open buttons. It fills the dialog it is placed in.
Item {
    id: panel

    required property FileChooser browser

    ColumnLayout {
        anchors.fill: parent
        spacing: 6
        LayoutMirroring.enabled: panel.browser.rightToLeft
        LayoutMirroring.childrenInherit: true

        Label {
            objectName: "currentDirectory"
            Layout.fillWidth: true
            // A path reads left to right inside a right-to-left panel.
            LayoutMirroring.enabled: false
            horizontalAlignment: Text.AlignLeft
            elide: Text.ElideLeft
            color: "#ffffff"
            font.pixelSize: 14
            text: panel.browser.currentDirectory
        }

        Rectangle {
            Layout.fillWidth: true
            Layout.fillHeight: true
            color: "#f4f5f7"
            border.color: "#5f6b78"

            ListView {
                id: fileList
                objectName: "fileList"
                anchors.fill: parent
                anchors.margins: 1
                clip: true
                model: panel.browser
                currentIndex: panel.browser.selectedIndex
                boundsBehavior: Flickable.StopAtBounds

                delegate: Rectangle {
                    id: row
                    required property int index
                    required property string name
                    required property bool isDirectory
                    // The browser is the list's model.
                    readonly property FileChooser browser: ListView.view.model as FileChooser

                    objectName: "fileRow"
                    width: ListView.view.width
                    height: 40
                    color: ListView.isCurrentItem ? "#b9d3ee" : (index % 2 ? "#ffffff" : "#eef0f3")

                    RowLayout {
                        anchors.fill: parent
                        anchors.leftMargin: 8
                        anchors.rightMargin: 8
                        spacing: 8
                        Rectangle {
                            // A folder's marker is a tab-topped box, a file's a plain page.
                            Layout.preferredWidth: 20
                            Layout.preferredHeight: row.isDirectory ? 14 : 20
                            radius: 2
                            color: row.isDirectory ? "#e3b341" : "#ffffff"
                            border.color: row.isDirectory ? "#b8862b" : "#7a8591"
                        }
                        Label {
                            Layout.fillWidth: true
                            horizontalAlignment: Text.AlignLeft
                            elide: Text.ElideMiddle
                            font.pixelSize: 16
                            text: row.name
                        }
                    }
                    TapHandler {
                        onTapped: row.browser.selectedIndex = row.index
                        onDoubleTapped: {
                            row.browser.selectedIndex = row.index
                            row.browser.doubleClick()
                        }
                    }
                }
            }
        }

        RowLayout {
            Layout.fillWidth: true
            spacing: 8
            Button {
                objectName: "closeButton"
                Layout.fillWidth: true
                font.pixelSize: 16
                text: panel.browser.closeLabel
                onClicked: panel.browser.closeDialog()
            }
            Button {
                objectName: "upButton"
                Layout.fillWidth: true
                font.pixelSize: 16
                text: panel.browser.upLabel
                onClicked: panel.browser.up()
            }
            Button {
                objectName: "openButton"
                Layout.fillWidth: true
                font.pixelSize: 16
                text: panel.browser.openLabel
                enabled: panel.browser.selectedIndex >= 0
                onClicked: panel.browser.doubleClick()
            }
        }
    }
}
