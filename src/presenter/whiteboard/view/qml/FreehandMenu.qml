import QtQuick

// The options of the freehand tool: its width and colour.
PenMenu {
    objectName: "freehandMenu"
    widthText: bar.texts ? bar.texts.HANDSHAPE_WIDTH : ""
    colorText: bar.texts ? bar.texts.HANDSHAPE_COLOR : ""
}
