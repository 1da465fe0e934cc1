import QtQuick
import Ozo.Core

// A row of the content list: "Directory" for a folder, "File" otherwise.
Rectangle {
    id: row

    required property File file
    required property int index
    required property bool selected
    required property bool hovered

    signal picked()
    signal doubleClicked()

    height: 36
    state: row.file && row.file.isDirectory ? "Directory" : "File"
    states: [
        State { name: "File" },
        State { name: "Directory"; PropertyChanges { fileRenderer.opacity: 0.7 } }
    ]
    color: row.selected ? "#cfe3f7" : (row.hovered ? "#eef5fc" : "transparent")

    ClassContentFileRenderer {
        id: fileRenderer
        anchors.fill: parent
        file: row.file
    }
}
