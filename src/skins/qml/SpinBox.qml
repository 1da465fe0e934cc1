import QtQuick
import QtQuick.Templates as T

// Numeric steppers wear MyNumericStepperSkin with its two arrows stacked at the end of the line
// (on the left for right-to-left text); the style "cornerRadius" passes on to both arrows.
T.SpinBox {
    id: control

    /// The style "cornerRadius".
    property var cornerRadius: undefined

    implicitWidth: Math.max(implicitBackgroundWidth + leftInset + rightInset,
                            contentItem.implicitWidth + leftPadding + rightPadding)
    implicitHeight: Math.max(implicitBackgroundHeight + topInset + bottomInset,
                             implicitContentHeight + topPadding + bottomPadding)
    padding: 2
    leftPadding: control.mirrored ? 19 : 4
    rightPadding: control.mirrored ? 4 : 19
    opacity: control.enabled ? 1 : 0.5
    editable: true

    validator: IntValidator {
        bottom: Math.min(control.from, control.to)
        top: Math.max(control.from, control.to)
    }

    contentItem: TextInput {
        objectName: "textDisplay"
        text: control.displayText
        font: control.font
        color: "#1f2a37"
        selectionColor: "#2e68fb"
        selectedTextColor: "#ffffff"
        horizontalAlignment: Qt.AlignHCenter
        verticalAlignment: Qt.AlignVCenter
        readOnly: !control.editable
        validator: control.validator
        inputMethodHints: control.inputMethodHints
        clip: true
    }

    up.indicator: MyNumericStepperIncreaseButton {
        objectName: "incrementButton"
        x: control.mirrored ? 1 : control.width - width - 1
        y: 1
        width: 17
        height: (control.height - 2) / 2
        pressed: control.up.pressed
        hovered: control.up.hovered
        mirrored: control.mirrored
        cornerRadius: control.cornerRadius
    }

    down.indicator: MyNumericStepperDecreaseButton {
        objectName: "decrementButton"
        x: control.mirrored ? 1 : control.width - width - 1
        y: 1 + (control.height - 2) / 2
        width: 17
        height: (control.height - 2) / 2
        pressed: control.down.pressed
        hovered: control.down.hovered
        mirrored: control.mirrored
        cornerRadius: control.cornerRadius
    }

    background: MyNumericStepperSkin {
        enabledLook: control.enabled
        implicitWidth: 64
        implicitHeight: 25
    }
}
