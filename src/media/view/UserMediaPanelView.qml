import QtQuick
import QtQuick.Controls
import Ozo.Core
import Ozo.Media

// One participant's media panel: the idle, audio and video views, and on the own panel in a live
// class the publish drop-down while idle, the stop and settings buttons while publishing. Laid out
// left to right in both languages.
UserMediaPanel {
    id: panel
    objectName: "userMediaPanel_" + (panel.model ? panel.model.owner : "")

    implicitWidth: 160
    implicitHeight: 120
    videoHolder: holder
    LayoutMirroring.enabled: false
    LayoutMirroring.childrenInherit: true

    readonly property bool idle: panel.state === "stop"
    readonly property bool audio: panel.state === "publish_audio" || panel.state === "receive_audio"
    readonly property bool video: panel.state === "publish_video" || panel.state === "receive_video"
    readonly property string ownerName: panel.model && panel.model.ownerUser ? panel.model.ownerUser.fullName
                                        : (panel.model ? panel.model.owner : "")

    states: [
        State { name: "stop" },
        State { name: "publish_audio" },
        State { name: "publish_video" },
        State { name: "receive_audio" },
        State { name: "receive_video" }
    ]

    Component {
        id: desktopSettings
        PublishMediaSettings {}
    }
    Component {
        id: phoneSettings
        MobilePublishMediaSettings {}
    }

    function openSettings() {
        if (panel.mobile) {
            // On the phone pop-up layer, in the settings dialogs' skin.
            const popup = phoneSettings.createObject(panel) as MobilePublishMediaSettings;
            if (!PhonePopUps.open(popup, "AlertSkin", 600, 400))
                popup.destroy();
        } else {
            const dialog = desktopSettings.createObject(Overlay.overlay) as PublishMediaSettings;
            dialog.open();
        }
    }

    Rectangle {
        anchors.fill: parent
        color: "#20262e"
    }

    Item {
        id: idleView
        objectName: "idleView"
        anchors.fill: parent
        visible: panel.idle

        Column {
            anchors.centerIn: parent
            width: parent.width - 8
            spacing: 4
            Image {
                anchors.horizontalCenter: parent.horizontalCenter
                width: 32
                height: 32
                sourceSize.width: 32
                sourceSize.height: 32
                source: MediaModel.mAssets ? MediaModel.mAssets.NO_PUBLISHER_ICON : ""
                // Each view keeps its own icons: Qt Quick's shared image cache would hold them, and the
                // textures drawn from them, past the last window until the program's exit.
                cache: false
            }
            Label {
                width: parent.width
                horizontalAlignment: Text.AlignHCenter
                wrapMode: Text.WordWrap
                font.pixelSize: 11
                color: "#d6dde6"
                text: panel.ownPanel && panel.publishOptions.length > 0 ? MediaModel.mLang.PUBLISH_HINT
                                                                        : MediaModel.mLang.NO_PUPLISH(panel.ownerName)
            }
        }
    }

    Item {
        id: audioView
        objectName: "audioView"
        anchors.fill: parent
        visible: panel.audio

        Label {
            anchors.centerIn: parent
            font.pixelSize: 13
            color: "#d6dde6"
            text: MediaModel.mLang.TERIBUN + " - " + panel.ownerName
        }
    }

    Column {
        id: videoContainer
        objectName: "videoContainer"
        anchors.fill: parent
        visible: panel.video

        VideoHolder {
            id: holder
            objectName: "videoHolder"
            width: videoContainer.width
            height: videoContainer.height
        }
    }

    // The slot: the idle group or the active group, at the bottom edge.
    Row {
        id: idleGroup
        objectName: "idleGroup"
        anchors.bottom: parent.bottom
        anchors.left: parent.left
        anchors.margins: 4
        visible: panel.idle && panel.ownPanel && panel.publishOptions.length > 0

        PublishVideoDropDown {
            id: actionSelector
            objectName: "actionSelector"
            width: Math.min(150, panel.width - 8)
            mobile: panel.mobile
            model: panel.publishOptions
            currentIndex: panel.selectedIndex
            selection: panel.selectedIndex
            onActivated: index => panel.choose(index)
        }
    }

    Row {
        id: activeGroup
        objectName: "activeGroup"
        anchors.bottom: parent.bottom
        anchors.left: parent.left
        anchors.margins: 4
        spacing: 4
        visible: !panel.idle && panel.ownPanel

        Button {
            objectName: "stopButton"
            width: 26
            height: 26
            icon.source: MediaModel.mAssets ? MediaModel.mAssets.STOP_ICON : ""
            icon.cache: false
            icon.color: "transparent"
            ToolTip.visible: hovered
            ToolTip.text: MediaModel.mLang.STOP_PUBLISH
            onClicked: panel.stopPublishing()
        }
        Button {
            objectName: "settingsButton"
            width: 26
            height: 26
            icon.source: MediaModel.mAssets ? MediaModel.mAssets.SETTING_ICON : ""
            icon.cache: false
            icon.color: "transparent"
            onClicked: panel.openSettings()
        }
    }

    MicActivityLevelIndicator {
        objectName: "levelBar"
        anchors.right: parent.right
        anchors.top: parent.top
        anchors.bottom: parent.bottom
        anchors.margins: 4
        width: 10
        visible: !panel.idle && panel.ownPanel
        // The one live level is the own microphone's, asked for only once it publishes.
        dataProvider: !panel.idle && panel.ownPanel ? MicrophoneDelegate.activityLevel : 0
    }
}
