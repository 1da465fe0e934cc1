import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Ozo.Core

// The view of one message box. Its Alert decides the buttons, their labels and the writing
// direction; a press goes back to the Alert.
Popup {
    id: popup

    required property Alert box

    modal: true
    closePolicy: Popup.NoAutoClose
    anchors.centerIn: parent
    width: box.boxWidth
    // Never smaller than the box's size; a long message makes it taller instead of being cut.
    height: Math.max(box.boxHeight, implicitHeight)
    padding: 12
    font.pixelSize: box.fontSize

    contentItem: ColumnLayout {
        spacing: 8
        LayoutMirroring.enabled: popup.box.rightToLeft
        LayoutMirroring.childrenInherit: true

        Label {
            objectName: "alertTitle"
            Layout.fillWidth: true
            visible: text.length > 0
            text: popup.box.title
            font.bold: true
            horizontalAlignment: Text.AlignLeft
            elide: Text.ElideRight
        }

        RowLayout {
            id: messageRow
            Layout.fillWidth: true
            Layout.fillHeight: true
            spacing: 8
            state: popup.box.viewState
            states: [
                State {
                    name: "icon_state"
                    PropertyChanges { target: iconImage; visible: true }
                },
                State {
                    name: "iconless_state"
                    PropertyChanges { target: iconImage; visible: false }
                }
            ]

            Image {
                id: iconImage
                Layout.alignment: Qt.AlignTop
                source: popup.box.icon
                sourceSize.width: 32
                sourceSize.height: 32
            }

            Label {
                objectName: "alertMessage"
                Layout.fillWidth: true
                text: popup.box.message
                wrapMode: Text.Wrap
                horizontalAlignment: Text.AlignLeft
            }
        }

        // Four buttons at their natural width are wider than the box; they shrink evenly to fit.
        RowLayout {
            Layout.alignment: Qt.AlignHCenter
            Layout.fillWidth: true
            Layout.maximumWidth: implicitWidth
            spacing: 8

            Repeater {
                model: popup.box.buttons

                Button {
                    id: button
                    required property var modelData
                    Layout.fillWidth: true
                    Layout.minimumWidth: 0
                    Layout.maximumWidth: implicitWidth
                    objectName: "alertButton" + modelData.flag
                    text: modelData.label
                    // The linter of Qt 6.4 does not see the file's ids from inside a delegate.
                    onClicked: popup.box.press(button.modelData.flag) // qmllint disable unqualified
                }
            }
        }
    }
}
