import QtQuick

// The stepper's decrease arrow.
StepperArrow {
    increase: false
    arrowSource: "qrc:/qt/qml/Ozo/Skins/icons/arrow_down.svg"
}
