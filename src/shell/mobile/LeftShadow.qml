import QtQuick

// A thin vertical shadow strip for the edge of a phone panel.
Item {
    property alias shadow: shadow

    width: 10

    Rectangle {
        id: shadow
        anchors.fill: parent
        gradient: Gradient {
            orientation: Gradient.Horizontal
            GradientStop { position: 0.0; color: "#00000000" }
            GradientStop { position: 1.0; color: "#40000000" }
        }
    }
}
