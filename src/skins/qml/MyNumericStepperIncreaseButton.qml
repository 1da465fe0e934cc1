import QtQuick

// The stepper's increase arrow.
StepperArrow {
    increase: true
    arrowSource: "qrc:/qt/qml/Ozo/Skins/icons/arrow_up.svg"
}
