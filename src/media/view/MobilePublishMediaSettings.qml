import QtQuick
import QtQuick.Controls
import Ozo.Media

// The phone's settings pop-up of the own camera and microphone: three quality presets, the
// chosen camera kept in the preference file. Its close button takes it away at once.
Popup {
    id: popup
    objectName: "mobilePublishMediaSettings"

    modal: true
    closePolicy: Popup.NoAutoClose
    width: parent ? parent.width : 600
    height: 400
    anchors.centerIn: parent
    padding: 12
    background: Rectangle {
        color: "#898989"
        radius: 6
    }

    contentItem: MediaSettingsRows {
        qualityCount: 3
        onCloseClicked: popup.destroy()
    }
}
