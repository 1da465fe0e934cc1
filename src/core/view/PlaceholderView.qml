import QtQuick
import Ozo.Core

// Holds an area's place until the area has its own view: a frame titled with the area's title, or
// its name while it has none. Creating it starts the area, as every area view does.
BaseModuleViewer {
    id: view

    Rectangle {
        anchors.fill: parent
        radius: 4
        color: view.enabled ? "#ffffff" : "#f4f5f7"
        border.color: "#c9d0da"

        Rectangle {
            id: titleBar
            anchors { left: parent.left; right: parent.right; top: parent.top; margins: 1 }
            height: 28
            radius: 3
            color: view.enabled ? "#dfe6f0" : "#e8eaee"

            Text {
                anchors { fill: parent; leftMargin: 8; rightMargin: 8 }
                verticalAlignment: Text.AlignVCenter
                horizontalAlignment: Text.AlignLeft
                elide: Text.ElideRight
                font.bold: true
                font.pixelSize: 14
                color: view.enabled ? "#2d3a4a" : "#8a94a3"
                text: view.module ? (view.module.title.length > 0 ? view.module.title : view.module.name) : ""
            }
        }
    }
}
