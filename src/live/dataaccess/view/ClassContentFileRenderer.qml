import QtQuick
import QtQuick.Layouts
import Ozo.Core

// One content entry: its name, by which the user picks, and its size.
Item {
    id: renderer

    required property File file

    RowLayout {
        anchors.fill: parent
        anchors.leftMargin: 8
        anchors.rightMargin: 8
        spacing: 12
        Text {
            objectName: "fileName"
            Layout.fillWidth: true
            text: renderer.file ? renderer.file.name : ""
            elide: Text.ElideMiddle
            horizontalAlignment: Text.AlignLeft
            font.pixelSize: 16
        }
        Text {
            objectName: "fileSize"
            text: renderer.file && !renderer.file.isDirectory && renderer.file.size >= 0
                  ? Math.max(1, Math.round(renderer.file.size / 1024)) + " KB" : ""
            color: "#666"
            font.pixelSize: 14
        }
    }
}
