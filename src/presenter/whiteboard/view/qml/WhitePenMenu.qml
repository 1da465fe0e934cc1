import QtQuick

// The options of the white pen: its width only.
PenMenu {
    objectName: "whitePenMenu"
    withColor: false
    widthText: bar.texts ? bar.texts.ERASER_WIDTH : ""
}
