import QtQuick
import Ozo.Core
import Ozo.Shell

// The phone's information bar: the class clock. The phone layout gives it its place.
Item {
    id: bar

    // The session-wide model, given when the bar is made.
    required property BaseModule model

    implicitHeight: 50
    height: 50

    Row {
        anchors.verticalCenter: parent.verticalCenter
        spacing: 6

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
