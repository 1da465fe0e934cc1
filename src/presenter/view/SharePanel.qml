import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Ozo.Presenter

// What a new tab shows while it waits for its content: to holders the three choices and the
// Share button, to everyone else a passive notice.
Item {
    id: panel
    objectName: "sharePanel"

    property string hint: PresenterModel.mLang.SIMPLE_BACKGROUND_DESC
    readonly property string chosenKind: blankRadio.checked ? "blank"
                                       : simpleRadio.checked ? "simple"
                                       : liveVideoRadio.checked ? "live_video" : ""

    state: PresenterModel.hasPermission ? "publisher_state" : "subscriber_state"
    states: [
        State { name: "publisher_state"; PropertyChanges { choices.visible: true; passive.visible: false } },
        State { name: "subscriber_state"; PropertyChanges { choices.visible: false; passive.visible: true } }
    ]

    ButtonGroup { id: choiceGroup }

    ColumnLayout {
        id: choices
        objectName: "shareChoices"
        anchors.horizontalCenter: parent.horizontalCenter
        anchors.top: parent.top
        anchors.topMargin: 30
        width: Math.min(parent.width - 40, 560)
        spacing: 12

        Label {
            Layout.fillWidth: true
            text: PresenterModel.mLang.WHAT_DO_YOU_WANT_TO_SHARE
            font.pixelSize: 18
            font.bold: true
            color: "#2d3a4a"
            wrapMode: Text.WordWrap
        }

        BigRadioSkin {
            id: blankRadio
            objectName: "blankRadio"
            ButtonGroup.group: choiceGroup
            text: PresenterModel.mLang.BLANK_BACKGROUND
            onClicked: panel.hint = PresenterModel.mLang.BLANK_BACKGROUND_DESC
        }
        BigRadioSkin {
            id: simpleRadio
            objectName: "simpleRadio"
            ButtonGroup.group: choiceGroup
            checked: true
            text: PresenterModel.mLang.SIMPLE_FILE_BACKGROUND
            onClicked: panel.hint = PresenterModel.mLang.SIMPLE_BACKGROUND_DESC
        }
        BigRadioSkin {
            id: liveVideoRadio
            objectName: "liveVideoRadio"
            ButtonGroup.group: choiceGroup
            text: PresenterModel.mLang.LIVE_VIDEO_BACKGROUND
            onClicked: panel.hint = PresenterModel.mLang.LIVE_VIDEO_DESC
        }

        Label {
            objectName: "shareHint"
            Layout.fillWidth: true
            text: panel.hint
            wrapMode: Text.WordWrap
            font.pixelSize: 13
            color: "#5a6677"
        }

        Button {
            objectName: "shareButton"
            text: PresenterModel.mLang.SHARE
            enabled: panel.chosenKind.length > 0
            onClicked: PresenterModel.share(panel.chosenKind)
        }
    }

    Label {
        id: passive
        objectName: "sharePassive"
        anchors.centerIn: parent
        text: PresenterModel.mLang.NEW_PANEL
        font.pixelSize: 16
        color: "#8a94a3"
    }
}
