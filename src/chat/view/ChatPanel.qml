import QtQuick
import QtQuick.Controls
import Ozo.Core
import Ozo.Chat

// The chat: its caption, the messages following the newest one, and in live the input row.
BaseModuleViewer {
    id: view
    objectName: "chatPanel"

    state: ChatModel.classMode === "playback" ? "playback" : "live"
    states: [
        State { name: "live" },
        State { name: "playback" }
    ]

    LayoutMirroring.enabled: ChatModel.mLang.DIRECTION === "rtl"
    LayoutMirroring.childrenInherit: true

    Rectangle {
        anchors.fill: parent
        radius: 4
        color: "#ffffff"
        border.color: "#c9d0da"
    }

    Column {
        anchors { fill: parent; margins: 1 }

        Rectangle {
            id: caption
            width: parent.width
            height: 28
            radius: 3
            color: view.enabled ? "#dfe6f0" : "#e8eaee"
            Label {
                objectName: "chatCaption"
                anchors { fill: parent; leftMargin: 8; rightMargin: 8 }
                verticalAlignment: Text.AlignVCenter
                horizontalAlignment: Text.AlignLeft
                font.bold: true
                font.pixelSize: 14
                text: ChatModel.mLang.CHAT
            }
        }

        ListView {
            id: chatList
            objectName: "chatList"
            width: parent.width
            height: parent.height - caption.height - (inputRow.visible ? inputRow.height : 0)
                    - (sendNotice.visible ? sendNotice.height : 0)
            clip: true
            spacing: 2
            model: ChatModel.messages
            delegate: ChatModel.mobile ? mobileRow : desktopRow
            ScrollBar.vertical: ScrollBar {}
        }

        Label {
            id: sendNotice
            objectName: "sendNotice"
            visible: view.state === "live" && ChatModel.sendNotice !== ""
            width: parent.width
            leftPadding: 8
            rightPadding: 8
            wrapMode: Text.Wrap
            horizontalAlignment: Text.AlignLeft
            color: "#b3261e"
            font.pixelSize: 12
            text: ChatModel.sendNotice
        }

        Row {
            id: inputRow
            objectName: "chatInputRow"
            visible: view.state === "live"
            width: parent.width
            height: visible ? 36 : 0
            spacing: 4
            padding: 3

            TextField {
                id: msgText
                objectName: "msgText"
                width: inputRow.width - sendButton.width - 10
                height: 30
                enabled: ChatModel.hasPermission
                onAccepted: msgText.text = ChatModel.enterStep(msgText.text)
            }
            Button {
                id: sendButton
                objectName: "sendButton"
                height: 30
                enabled: ChatModel.hasPermission
                text: ChatModel.mLang.SEND_MSG
                onClicked: msgText.text = ChatModel.sendMsg(msgText.text)
            }
        }
    }

    Connections {
        target: ChatModel
        function onMessagesChanged() {
            chatList.forceLayout()
            chatList.positionViewAtEnd()
        }
        function onMessageGivenBack(body) {
            msgText.text = ChatModel.givenBack(msgText.text, body)
        }
    }

    Component {
        id: desktopRow
        ChatRenderer {
            width: ListView.view ? ListView.view.width : 0
        }
    }
    Component {
        id: mobileRow
        MobileChatRenderer {
            width: ListView.view ? ListView.view.width : 0
        }
    }
}
