import QtQuick
import Ozo.Core
import Ozo.Shell

// The phone's information bar: in a replay whether it plays or stands, and the class clock. The
// phone layout gives it its place.
Item {
    id: bar

    // The session-wide model, given when the bar is made.
    required property BaseModule model

    implicitHeight: 50
    height: 50

    Row {
        anchors.verticalCenter: parent.verticalCenter
        spacing: 6

        Image {
            objectName: "replayStateIcon"
            anchors.verticalCenter: parent.verticalCenter
            visible: !barModel.live
            width: 22
            height: 22
            sourceSize.width: 22
            sourceSize.height: 22
            source: barModel.replaying ? barModel.playIcon : barModel.pauseIcon
            // Each view keeps its own icons: Qt Quick's shared image cache would hold them, and the
            // textures drawn from them, past the last window until the program's exit.
            cache: false
        }

        Text {
            anchors.verticalCenter: parent.verticalCenter
            font.pixelSize: 14
            color: "#2d3a4a"
            text: barModel.elapsedText
        }
    }

    InfoPanelModel {
        id: barModel
        model: bar.model
    }
}
