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
    // The marker reads its look from these states; the disabled ones dim the whole skin.
    readonly property bool whiteFill: control.state.startsWith("over") || control.state.startsWith("down")
    readonly property bool pressedCircle: control.state.startsWith("down")
    readonly property bool selectionMark: control.state.endsWith("Selected")
    states: [
        State { name: "up" },
        State { name: "over" },
        State { name: "down" },
        State { name: "disabled"; PropertyChanges { control.opacity: 0.5 } },
        State { name: "upAndSelected" },
        State { name: "overAndSelected" },
        State { name: "downAndSelected" },
        State { name: "disabledAndSelected"; PropertyChanges { control.opacity: 0.5 } }
    ]

    indicator: Rectangle {
        x: control.mirrored ? control.width - width - control.rightPadding : control.leftPadding
        y: control.topPadding + (control.availableHeight - height) / 2
        implicitWidth: 36
        implicitHeight: 36
        radius: 18
        color: control.whiteFill ? "#ffffff" : "#e4e9f0"
        border.color: "#8a97a8"
        border.width: 2

        Rectangle {
            anchors.centerIn: parent
            width: 26
            height: 26
            radius: 13
            color: "#c9d4e3"
            visible: control.pressedCircle
        }
        Rectangle {
            anchors.centerIn: parent
            width: 16
            height: 16
            radius: 8
            color: "#3b7dd8"
            visible: control.selectionMark
        }
    }

    // The label (labelDisplay).
    contentItem: Text {
        leftPadding: control.indicator && !control.mirrored ? control.indicator.width + control.spacing : 0
        rightPadding: control.indicator && control.mirrored ? control.indicator.width + control.spacing : 0
        text: control.text
        font.pixelSize: 16
        color: "#2d3a4a"
        verticalAlignment: Text.AlignVCenter
    }
}
