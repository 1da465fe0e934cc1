import QtQuick
import QtQuick.Controls
import QtQuick.Templates as T
import Ozo.Media

// The gain slider of the settings dialogs: its track shows the live microphone level, a tip
// above the thumb shows the value while it is dragged.
T.Slider {
    id: control

    implicitWidth: 200
    implicitHeight: Math.max(11, implicitHandleHeight)
    state: control.enabled ? "normal" : "disabled"
    states: [
        State { name: "normal" },
        State { name: "disabled"; PropertyChanges { control.opacity: 0.5 } }
    ]

    background: MicGainTrackSkin {
        objectName: "micGainTrack"
        x: control.leftPadding
        y: control.topPadding + (control.availableHeight - height) / 2
        width: control.availableWidth
        height: 8

        Rectangle { anchors.fill: parent; radius: 3; color: "#c9d0da" }
        Rectangle {
            objectName: "activity"
            width: (parent as MicGainTrackSkin).activityWidth
            height: parent.height
            radius: 3
            color: "#3d9b4a"
        }
        Rectangle { width: control.visualPosition * parent.width; height: 2; anchors.bottom: parent.bottom; color: "#2d6fb5" }
        Rectangle { anchors.fill: parent; radius: 3; color: "transparent"; border.color: "#8d99a8" }
    }

    handle: Rectangle {
        x: control.leftPadding + control.visualPosition * (control.availableWidth - width)
        y: control.topPadding + (control.availableHeight - height) / 2
        implicitWidth: 14
        implicitHeight: 14
        radius: 7
        color: control.pressed ? "#dddddd" : "#f6f6f6"
        border.color: "#8d99a8"

        Rectangle {
            objectName: "valueTip"
            visible: control.pressed
            width: 40
            height: 24
            x: (parent.width - width) / 2
            y: -34
            radius: 3
            color: "#2d3a4a"
            Label {
                anchors.centerIn: parent
                color: "#ffffff"
                text: Math.floor(control.value)
            }
        }
    }
}
