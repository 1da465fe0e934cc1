import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Ozo.Media

// The rows of both settings dialogs: microphone, gain with the live level, loop-back, camera and
// quality, and the close button. Every choice goes at once to the device controllers.
ColumnLayout {
    id: rows

    // How many quality presets are offered: three on the phone, four in the window.
    property int qualityCount: 4
    property list<string> micNames: []
    property list<string> camNames: []
    property list<string> qualityNames: []

    // The close button: the dialog goes; loop-back is left as it is.
    signal closeClicked()

    spacing: 6
    LayoutMirroring.enabled: MediaModel.mLang.DIRECTION === "rtl"
    LayoutMirroring.childrenInherit: true

    function ownMedia(): UserMediaModel {
        return MediaModel.getUserMediaModel("")
    }

    Component.onCompleted: {
        MicrophoneDelegate.getMicrophone()
        rows.camNames = CameraDelegate.getCameras()
        rows.micNames = MicrophoneDelegate.getMicrophones()
        CameraDelegate.getCamera(!rows.ownMedia().onPresenter)
        const texts = [MediaModel.mLang.LOW_QUALITY, MediaModel.mLang.MEDIUM_QUALITY, MediaModel.mLang.HIGH_QUALITY,
                       MediaModel.mLang.HD_QUALITY]
        rows.qualityNames = texts.slice(0, rows.qualityCount)
        micSelector.currentIndex = MicrophoneDelegate.selectedMic
        camSelector.currentIndex = CameraDelegate.selectedCamera
        camQualityChooser.currentIndex = Math.min(CameraDelegate.cameraQuality, rows.qualityCount - 1)
    }

    Label {
        Layout.fillWidth: true
        horizontalAlignment: Text.AlignLeft
        text: MediaModel.mLang.SELECT_MIC
    }
    RowLayout {
        Layout.fillWidth: true
        ComboBox {
            id: micSelector
            objectName: "micSelector"
            Layout.fillWidth: true
            model: rows.micNames
            displayText: currentIndex < 0 ? MediaModel.mLang.NO_MIC : currentText
            onActivated: index => {
                MicrophoneDelegate.selectedMic = index
                MicrophoneDelegate.getMicrophone()
            }
        }
        Button {
            objectName: "micRefresh"
            Layout.preferredWidth: 36
            icon.source: MediaModel.mAssets ? MediaModel.mAssets.REFRESH_ICON : ""
            // Each view keeps its own icons: Qt Quick's shared image cache would hold them, and the
            // textures drawn from them, past the last window until the program's exit.
            icon.cache: false
            icon.color: "transparent"
            onClicked: {
                MicrophoneDelegate.getMicrophone()
                rows.micNames = MicrophoneDelegate.getMicrophones()
                micSelector.currentIndex = MicrophoneDelegate.selectedMic
            }
        }
    }

    Label {
        Layout.fillWidth: true
        horizontalAlignment: Text.AlignLeft
        text: MediaModel.mLang.MIC_VOLUME
    }
    MicGainSlider {
        id: micGainSlider
        objectName: "micGainSlider"
        Layout.fillWidth: true
        from: 0
        to: 100
        stepSize: 1
        value: MicrophoneDelegate.micGain
        onMoved: MicrophoneDelegate.micGain = Math.floor(micGainSlider.value)
    }

    CheckBox {
        id: micLoopback
        objectName: "micLoopback"
        text: MediaModel.mLang.MIC_LOOPBACK
        checked: MicrophoneDelegate.loopback
        onToggled: MicrophoneDelegate.loopback = micLoopback.checked
    }

    Label {
        Layout.fillWidth: true
        horizontalAlignment: Text.AlignLeft
        text: MediaModel.mLang.SELECT_CAM
    }
    RowLayout {
        Layout.fillWidth: true
        ComboBox {
            id: camSelector
            objectName: "camSelector"
            Layout.fillWidth: true
            model: rows.camNames
            displayText: currentIndex < 0 ? MediaModel.mLang.NO_CAM : currentText
            // On a phone the choice is stored before the camera is taken.
            onActivated: index => CameraDelegate.chooseCamera(index)
        }
        Button {
            objectName: "camRefresh"
            Layout.preferredWidth: 36
            icon.source: MediaModel.mAssets ? MediaModel.mAssets.REFRESH_ICON : ""
            icon.cache: false
            icon.color: "transparent"
            onClicked: {
                CameraDelegate.getCamera(!rows.ownMedia().onPresenter)
                rows.camNames = CameraDelegate.getCameras()
                camSelector.currentIndex = CameraDelegate.selectedCamera
            }
        }
    }

    Label {
        Layout.fillWidth: true
        horizontalAlignment: Text.AlignLeft
        text: MediaModel.mLang.CAM_QUALITY
    }
    ComboBox {
        id: camQualityChooser
        objectName: "camQualityChooser"
        Layout.fillWidth: true
        model: rows.qualityNames
        onActivated: index => CameraDelegate.cameraQuality = index
    }

    Item { Layout.fillHeight: true }

    Button {
        objectName: "closeButton"
        Layout.alignment: Qt.AlignHCenter
        font.pixelSize: 16
        text: "\u2715"
        onClicked: rows.closeClicked()
    }
}
