import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Ozo.Playback

// The playback bar: play/pause, the position slider, the elapsed and the total time. It runs left
// to right in every language. One bar serves the run; each arrangement moves it into its place.
Item {
    id: bar
    objectName: "playbackNavigator"

    implicitHeight: 30
    height: 30
    LayoutMirroring.enabled: false
    LayoutMirroring.childrenInherit: true

    PlaybackNavigatorModel {
        id: navigator
    }

    Rectangle {
        anchors.fill: parent
        color: "#eef1f4"
        border.color: "#c9d0d8"
    }

    RowLayout {
        anchors.fill: parent
        anchors.leftMargin: 4
        anchors.rightMargin: 8
        spacing: 6

        ToolButton {
            id: button
            objectName: "playbackButton"
            Layout.alignment: Qt.AlignVCenter
            Layout.preferredWidth: 28
            Layout.preferredHeight: 28
            padding: 4
            onClicked: navigator.press()

            contentItem: Image {
                source: navigator.buttonIcon
                sourceSize.width: 20
                sourceSize.height: 20
                fillMode: Image.PreserveAspectFit
                // Each view keeps its own icons: Qt Quick's shared image cache would hold them, and the
                // textures drawn from them, past the last window until the program's exit.
                cache: false
            }
        }

        Slider {
            id: slider
            objectName: "playbackSlider"
            Layout.fillWidth: true
            Layout.alignment: Qt.AlignVCenter
            from: 0
            to: Math.max(navigator.totalTime, 1)
            enabled: navigator.totalTime > 0
            onPressedChanged: pressed ? navigator.startDrag() : navigator.endDrag()
            onMoved: navigator.dragTo(value)

            // The slider follows the clock while nobody drags it.
            Binding on value {
                value: navigator.elapsedTime
                when: !slider.pressed
                restoreMode: Binding.RestoreNone
            }
        }

        Label {
            objectName: "elapsedLabel"
            Layout.alignment: Qt.AlignVCenter
            horizontalAlignment: Text.AlignLeft
            font.pixelSize: 12
            color: "#2d3a4a"
            text: navigator.elapsedText
        }

        Label {
            objectName: "totalLabel"
            Layout.alignment: Qt.AlignVCenter
            horizontalAlignment: Text.AlignLeft
            font.pixelSize: 12
            color: "#5b6675"
            text: navigator.totalText
        }
    }
}
