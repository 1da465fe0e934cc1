import QtQuick
import QtQuick.Controls
import Ozo.Widget

// The rich-text editor: a text area over a transparent background with its formatting bar, which
// the embedding view places in a container of its own. Content goes in and out as markup; change
// is raised after every edit a user made.
FocusScope {
    id: widget

    property alias editor: textArea
    property bool editable: true
    property Item controlbarContainer: null
    readonly property RichTextDocument richText: document
    readonly property RTEControlbar controlbar: bar
    readonly property bool focused: bar.visibleControl
    readonly property bool mobile: RichTextTools.isMobile()
    property InputDialog openPopup: null
    signal change()

    function setMarkup(markup) {
        return document.setMarkup(markup)
    }
    function markup() {
        return document.markup()
    }
    function foucusOnTempEditor() {
        if (!widget.editable)
            return
        const dialog = inputDialogComponent.createObject(widget.Window.window ? widget.Window.window.contentItem : widget, {
            width: Math.min(RichTextTools.getScreenWidth(), widget.Window.window ? widget.Window.window.width : 400),
            height: Math.min(RichTextTools.getScreenHight() / 2, widget.Window.window ? widget.Window.window.height / 2 : 300)
        })
        widget.openPopup = dialog
        widget.openPopup.myTA.text = document.plainText()
        widget.openPopup.ready = true
        widget.openPopup.open()
    }

    ScrollView {
        anchors.fill: parent
        TextArea {
            id: textArea
            objectName: "richTextArea"
            textFormat: TextEdit.RichText
            wrapMode: TextEdit.Wrap
            readOnly: !widget.editable || widget.mobile
            selectByMouse: true
            persistentSelection: true
            background: Item {}
            onActiveFocusChanged: {
                if (widget.mobile)
                    return
                if (activeFocus)
                    bar.editor_focusInHandler()
                else
                    bar.editor_focusOutHandler()
            }
            TapHandler {
                enabled: widget.mobile
                onTapped: widget.foucusOnTempEditor()
            }
        }
    }

    RichTextDocument {
        id: document
        textDocument: textArea.textDocument
        selectionStart: textArea.selectionStart
        selectionEnd: textArea.selectionEnd
        editable: widget.editable
        onChange: widget.change()
    }

    RTEControlbar {
        id: bar
        editor: document
        container: widget.mobile ? null : widget.controlbarContainer
        onFormatApplied: textArea.forceActiveFocus()
    }

    Component {
        id: inputDialogComponent
        InputDialog {
            onTextEdited: text => document.applyPlainText(text)
            onClosed: destroy()
        }
    }
}
