import QtQuick
import QtQuick.Controls
import Ozo.Core
import Ozo.Widget
import Ozo.Note

// The shared note: the editor with its formatting bar for those who hold the note's permission,
// a read-only view of the same note for everyone else.
BaseModuleViewer {
    id: view
    objectName: "notePanel"

    state: NoteModel.hasPermission ? "publisherState" : "subscriberState"
    states: [
        State { name: "publisherState" },
        State { name: "subscriberState" }
    ]

    function showNote() {
        if (!NoteModel.hasNote)
            return
        noteEditor.setMarkup(NoteModel.note)
        viewerDocument.setMarkup(NoteModel.note)
    }

    Rectangle {
        anchors.fill: parent
        radius: 4
        color: "#ffffff"
        border.color: "#c9d0da"
    }

    Rectangle {
        id: title
        anchors { left: parent.left; right: parent.right; top: parent.top; margins: 1 }
        height: 28
        radius: 3
        color: view.enabled ? "#dfe6f0" : "#e8eaee"
        Label {
            objectName: "noteTitle"
            anchors { fill: parent; leftMargin: 8; rightMargin: 8 }
            verticalAlignment: Text.AlignVCenter
            horizontalAlignment: NoteModel.mLang.DIRECTION === "rtl" ? Text.AlignRight : Text.AlignLeft
            font.bold: true
            font.pixelSize: 14
            text: NoteModel.mLang.NOTE
        }
    }

    // The editor's formatting bar is shown here while the editor has the focus.
    Column {
        id: container
        objectName: "noteBarContainer"
        anchors { left: parent.left; right: parent.right; top: title.bottom; margins: 3 }
    }

    DynamicRichTextEditor {
        id: noteEditor
        objectName: "noteEditor"
        visible: view.state === "publisherState"
        anchors { left: parent.left; right: parent.right; top: container.bottom; margins: 3 }
        height: Math.max(0, view.height - 35 - (noteEditor.focused ? noteEditor.controlbar.controlbarHeight : 0))
        controlbarContainer: container
        onChange: NoteModel.editorChanged(noteEditor.markup())
        Component.onCompleted: if (NoteModel.hasNote) noteEditor.setMarkup(NoteModel.note)
    }

    Rectangle {
        id: viewerBox
        visible: view.state === "subscriberState"
        anchors { left: parent.left; right: parent.right; top: title.bottom; bottom: parent.bottom; margins: 4 }
        border.color: "#c9d0da"
        radius: 3
        color: "transparent"
        clip: true

        Flickable {
            anchors { fill: parent; margins: 4 }
            contentHeight: textViewer.contentHeight
            TextEdit {
                id: textViewer
                objectName: "textViewer"
                width: parent.width
                readOnly: true
                selectByMouse: true
                textFormat: TextEdit.RichText
                wrapMode: TextEdit.Wrap
            }
        }
        RichTextDocument {
            id: viewerDocument
            textDocument: textViewer.textDocument
            editable: false
            Component.onCompleted: if (NoteModel.hasNote) viewerDocument.setMarkup(NoteModel.note)
        }
    }

    Connections {
        target: NoteModel
        function onNoteChanged() { view.showNote() }
    }
}
