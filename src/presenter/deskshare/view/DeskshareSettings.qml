import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Ozo.Presenter

// The publisher's settings: before publishing, what screen sharing suits and the publish button;
// while publishing, the hints for the publisher with the hide and stop buttons.
Item {
    id: settings
    objectName: "deskshareSettings"

    readonly property var model: DeskshareModel
    readonly property var frameQualities: DeskshareModel.frameQualities()
    readonly property var frameRates: DeskshareModel.frameRates()
    readonly property string settingsState: DeskshareModel.publishing ? "publish_state" : "init_state"
    readonly property var lang: DeskshareModel.mLang

    ColumnLayout {
        anchors.fill: parent
        anchors.margins: 16
        spacing: 12

        Image {
            Layout.alignment: Qt.AlignHCenter
            Layout.preferredWidth: 64
            Layout.preferredHeight: 64
            sourceSize.width: 128
            sourceSize.height: 128
            cache: false
            source: "qrc:/qt/qml/Ozo/Presenter/deskshare/assets/icons/viewer.svg"
        }

        ColumnLayout {
            objectName: "deskshareInitState"
            visible: settings.settingsState === "init_state"
            Layout.fillWidth: true
            spacing: 10

            Label {
                Layout.fillWidth: true
                wrapMode: Text.WordWrap
                horizontalAlignment: Text.AlignLeft
                text: settings.lang.USAGE_HINT
            }
            Label {
                Layout.fillWidth: true
                wrapMode: Text.WordWrap
                horizontalAlignment: Text.AlignLeft
                text: settings.lang.MONITOR_HINT
            }
            Label {
                Layout.fillWidth: true
                wrapMode: Text.WordWrap
                horizontalAlignment: Text.AlignLeft
                text: settings.lang.SECURITY_PROMPT_HINT
            }
            Button {
                objectName: "desksharePublishButton"
                Layout.alignment: Qt.AlignHCenter
                text: settings.lang.START_PUBLISH
                icon.source: "qrc:/qt/qml/Ozo/Presenter/deskshare/assets/icons/publish.svg"
                onClicked: DeskshareModel.publish()
            }
        }

        ColumnLayout {
            objectName: "desksharePublishState"
            visible: settings.settingsState === "publish_state"
            Layout.fillWidth: true
            spacing: 10

            Label {
                Layout.fillWidth: true
                wrapMode: Text.WordWrap
                horizontalAlignment: Text.AlignLeft
                text: settings.lang.PUBLISHER_MINIMIZE_HINT
            }
            Label {
                Layout.fillWidth: true
                wrapMode: Text.WordWrap
                horizontalAlignment: Text.AlignLeft
                text: settings.lang.DELAY_HINT
            }
            RowLayout {
                Layout.alignment: Qt.AlignHCenter
                spacing: 12
                Button {
                    objectName: "deskshareHideButton"
                    icon.source: "qrc:/qt/qml/Ozo/Presenter/deskshare/assets/icons/hide.svg"
                    ToolTip.visible: hovered
                    ToolTip.text: settings.lang.PUBLISHER_MINIMIZE_HINT
                    onClicked: DeskshareModel.hideWindow()
                }
                Button {
                    objectName: "deskshareStopButton"
                    text: settings.lang.STOP_PUBLISH
                    icon.source: "qrc:/qt/qml/Ozo/Presenter/deskshare/assets/icons/stop.svg"
                    onClicked: DeskshareModel.stop()
                }
            }
        }

        Item {
            Layout.fillHeight: true
        }
    }
}
