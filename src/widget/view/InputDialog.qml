import QtQuick
import QtQuick.Controls

// The phone's plain-text pop-up of the rich-text editor.
Popup {
    id: dialog

    property alias myTA: area
    // Set once the editor's text is in, so only later changes count as edits.
    property bool ready: false
    signal textEdited(string text)

    x: 0
    y: 0
    modal: false
    focus: true
    closePolicy: Popup.CloseOnEscape
    onOpened: { x = 0; y = 0; area.forceActiveFocus() }

    Column {
        anchors.fill: parent
        spacing: 6
        TextArea {
            id: area
            objectName: "myTA"
            width: dialog.availableWidth
            height: dialog.availableHeight - closeButton.height - 6
            textFormat: TextEdit.PlainText
            wrapMode: TextEdit.Wrap
            onTextChanged: if (dialog.ready) dialog.textEdited(text)
        }
        Button {
            id: closeButton
            objectName: "inputDialogClose"
            text: "✓"
            onClicked: dialog.close()
        }
    }
}
