import QtQuick
import QtQuick.Controls
import Ozo.Chat

// The phone row: the sender above the message, with nothing drawn of its own.
Item {
    id: row

    required property ChatMessage chatMessage
    required property int index

    height: container.height + 6

    Column {
        id: container
        width: parent.width
        spacing: 2
        Label {
            width: parent.width
            font.bold: true
            font.pixelSize: 12
            textFormat: Text.PlainText
            text: row.chatMessage ? row.chatMessage.fromUser + "  " + row.chatMessage.time : ""
        }
        Column {
            id: msgContainer
            width: parent.width
            Text {
                id: txtChat
                objectName: "txtChat"
                width: parent.width
                wrapMode: Text.Wrap
                textFormat: Text.PlainText
                font.pixelSize: 14
                text: row.chatMessage ? row.chatMessage.message : ""
            }
        }
    }
}
