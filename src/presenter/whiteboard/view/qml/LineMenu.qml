import QtQuick

// The options of the line tool: its width and colour.
PenMenu {
    objectName: "lineMenu"
    widthText: bar.texts ? bar.texts.LINE_WIDTH : ""
    colorText: bar.texts ? bar.texts.LINE_COLOR : ""
}
