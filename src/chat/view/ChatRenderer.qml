import QtQuick
import QtQuick.Controls
import Ozo.Chat

// The desktop row: the sender and the time, and the message in its speech bubble.
Item {
    id: row

    required property ChatMessage chatMessage
    required property int index

    height: Math.max(bubble.height, 24) + 4

    // The list's hover background behind the row.
    Rectangle {
        anchors.fill: parent
        color: hover.hovered ? "#eef3f9" : "transparent"
    }
    HoverHandler { id: hover }

    Row {
        id: container
        anchors { left: parent.left; right: parent.right }
        spacing: 6
        layoutDirection: Qt.LeftToRight

        Column {
            width: 70
            Label {
                objectName: "chatSender"
                width: parent.width
                elide: Text.ElideRight
                font.bold: true
                font.pixelSize: 11
                textFormat: Text.PlainText
                text: row.chatMessage ? row.chatMessage.fromUser : ""
            }
            Label {
                width: parent.width
                font.pixelSize: 10
                color: "#6b7785"
                textFormat: Text.PlainText
                text: row.chatMessage ? row.chatMessage.time : ""
            }
        }

        ChatBubble {
            id: bubble
            objectName: "msgContainer"
            // In a right-to-left row the sender stands at the right: the outline is mirrored so its
            // tail points to him, and the text moves with the body.
            LayoutMirroring.enabled: false
            LayoutMirroring.childrenInherit: true
            mirrored: container.LayoutMirroring.enabled
            role: row.chatMessage ? row.chatMessage.role : 0
            textWidth: txtChat.width
            width: txtChat.width + 16
            height: txtChat.height + 21

            Text {
                id: txtChat
                objectName: "txtChat"
                x: bubble.textX(bubble.width, txtChat.width, bubble.mirrored)
                y: 3
                leftPadding: 5
                rightPadding: 5
                width: Math.min(implicitWidth, row.width - 70 - 6 - 24)
                wrapMode: Text.Wrap
                textFormat: Text.PlainText
                font.pixelSize: 13
                text: row.chatMessage ? row.chatMessage.message : ""
            }
        }
    }
}
