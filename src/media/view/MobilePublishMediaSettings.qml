import QtQuick
import QtQuick.Controls
import Ozo.Core
import Ozo.Media

// The phone's settings pop-up of the own camera and microphone: three quality presets, the
// chosen camera kept in the preference file. Shown on the phone pop-up layer in AlertSkin
// (PhonePopUps.open(popup, "AlertSkin", 600, 400)); its close button takes it away at once.
Item {
    id: popup
    objectName: "mobilePublishMediaSettings"

    MediaSettingsRows {
        anchors.fill: parent
        anchors.margins: 2
        qualityCount: 3
        onCloseClicked: PhonePopUps.remove(popup)
    }
}
