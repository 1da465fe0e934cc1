import QtQuick
import QtQuick.Templates as T

// A share-panel choice drawn as a large circular marker with its label beside it. Pressed states
// add a second circle, selected states the selection mark on top.
T.RadioButton {
    id: control

    implicitWidth: Math.max(implicitBackgroundWidth + leftInset + rightInset,
                            implicitContentWidth + leftPadding + rightPadding)
    implicitHeight: Math.max(implicitBackgroundHeight + topInset + bottomInset,
                             implicitContentHeight + topPadding + bottomPadding,
                             implicitIndicatorHeight + topPadding + bottomPadding)
    padding: 6
    spacing: 10

    state: {
        const selected = control.checked ? "AndSelected" : ""
        if (!control.enabled)
            return "disabled" + selected
        if (control.pressed)
            return "down" + selected
        if (control.hovered)
            return "over" + selected
        return control.checked ? "upAndSelected" : "up"
    }
    states: [
        State { name: "up" },
        State { name: "over"; PropertyChanges { outer.color: "#ffffff" } },
        State { name: "down"; PropertyChanges { outer.color: "#ffffff"; pressedCircle.visible: true } },
        State { name: "disabled"; PropertyChanges { control.opacity: 0.5 } },
        State { name: "upAndSelected"; PropertyChanges { mark.visible: true } },
        State { name: "overAndSelected"; PropertyChanges { mark.visible: true; outer.color: "#ffffff" } },
        State { name: "downAndSelected"; PropertyChanges { mark.visible: true; pressedCircle.visible: true; outer.color: "#ffffff" } },
        State { name: "disabledAndSelected"; PropertyChanges { mark.visible: true; control.opacity: 0.5 } }
    ]

    indicator: Rectangle {
        id: outer
        x: control.mirrored ? control.width - width - control.rightPadding : control.leftPadding
        y: control.topPadding + (control.availableHeight - height) / 2
        implicitWidth: 36
        implicitHeight: 36
        radius: 18
        color: "#e4e9f0"
        border.color: "#8a97a8"
        border.width: 2

        Rectangle {
            id: pressedCircle
            anchors.centerIn: parent
            width: 26
            height: 26
            radius: 13
            color: "#c9d4e3"
            visible: false
        }
        Rectangle {
            id: mark
            anchors.centerIn: parent
            width: 16
            height: 16
            radius: 8
            color: "#3b7dd8"
            visible: false
        }
    }

    contentItem: Text {
        id: labelDisplay
        leftPadding: control.indicator && !control.mirrored ? control.indicator.width + control.spacing : 0
        rightPadding: control.indicator && control.mirrored ? control.indicator.width + control.spacing : 0
        text: control.text
        font.pixelSize: 16
        color: "#2d3a4a"
        verticalAlignment: Text.AlignVCenter
    }
}
