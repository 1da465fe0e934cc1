import QtQuick
import QtQuick.Layouts
import Ozo.Shell

// The start-up status panel: the four start-up steps, each with its icon, and the text that
// explains a failed or lost connection. Everything follows the connection's status code.
Item {
    id: panel

    PreloaderPanelModel {
        id: status
    }

    ColumnLayout {
        anchors.centerIn: parent
        width: Math.min(parent.width - 40, 720)
        spacing: 14

        Repeater {
            model: [
                { "icon": status.confIcon, "title": status.lang ? status.lang.GET_CONFIGURATION : "" },
                { "icon": status.userInfoIcon, "title": status.lang ? status.lang.GET_USER_INFO : "" },
                { "icon": status.sessionInfoIcon, "title": status.lang ? status.lang.GET_SESSION_INFO : "" },
                { "icon": status.networkIcon, "title": status.lang ? status.lang.NET_CONNECTING() : "" }
            ]

            RowLayout {
                id: step
                required property var modelData
                required property int index
                objectName: "step" + index
                Layout.alignment: Qt.AlignHCenter
                spacing: 12

                Item {
                    Layout.preferredWidth: 28
                    Layout.preferredHeight: 28

                    Image {
                        objectName: "stepIcon"
                        anchors.fill: parent
                        source: step.modelData.icon
                        sourceSize.width: 28
                        sourceSize.height: 28
                        visible: String(source).length > 0
                    }
                }

                Text {
                    objectName: "stepTitle"
                    Layout.preferredWidth: 360
                    horizontalAlignment: Text.AlignLeft
                    font.pixelSize: 24
                    font.bold: true
                    color: "#2d3a4a"
                    text: step.modelData.title
                }
            }
        }

        Text {
            objectName: "failureText"
            Layout.fillWidth: true
            Layout.topMargin: 10
            visible: text.length > 0
            horizontalAlignment: Text.AlignHCenter
            wrapMode: Text.WordWrap
            font.pixelSize: 24
            font.bold: true
            color: "#b3261e"
            text: status.failureText
        }

        Text {
            objectName: "hintText"
            Layout.fillWidth: true
            visible: text.length > 0
            horizontalAlignment: Text.AlignHCenter
            wrapMode: Text.WordWrap
            font.pixelSize: 16
            color: "#4a5566"
            text: status.hintText
        }

        Text {
            objectName: "connectingText"
            Layout.fillWidth: true
            visible: text.length > 0
            horizontalAlignment: Text.AlignHCenter
            font.pixelSize: 14
            color: "#4a5566"
            text: status.connectingText
        }

        Text {
            objectName: "bandwidthText"
            Layout.fillWidth: true
            visible: text.length > 0
            horizontalAlignment: Text.AlignHCenter
            font.pixelSize: 14
            color: "#4a5566"
            text: status.bwInfo
        }
    }
}
