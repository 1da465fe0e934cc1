import QtQuick
import Ozo.Shell

// The build both phone pop-up skins share: the frame (chrome) with its background, two shadow
// strips and the group that receives the pop-up's children, following the pop-up's states.
Item {
    id: skin

    required property MySkinablePopUp hostComponent
    property alias chrome: chrome
    property alias background: background
    property alias shadow: shadow
    property alias shadow2: shadow2
    property alias contentGroup: contentGroup

    property color frameColor: "#5a5a5a"
    property color shadowColor: "#40000000"
    property color shadow2Color: "#20000000"
    property int frameWidth: 2
    property real cornerRadius: 0
    property int padding: 10

    implicitWidth: contentGroup.childrenRect.width + 2 * padding
    implicitHeight: contentGroup.childrenRect.height + 2 * padding
    state: "normal"

    Item {
        id: chrome
        objectName: "chrome"
        anchors.fill: parent

        Rectangle {
            id: shadow2
            x: 6; y: 6
            width: parent.width; height: parent.height
            radius: skin.cornerRadius
            color: skin.shadow2Color
        }
        Rectangle {
            id: shadow
            x: 3; y: 3
            width: parent.width; height: parent.height
            radius: skin.cornerRadius
            color: skin.shadowColor
        }
        Rectangle {
            id: background
            objectName: "background"
            anchors.fill: parent
            radius: skin.cornerRadius
            color: skin.hostComponent.backgroundColor
            border.color: skin.frameColor
            border.width: skin.frameWidth
        }
        Item {
            id: contentGroup
            objectName: "contentGroup"
            anchors.fill: parent
            anchors.margins: skin.padding
        }
    }

    states: [
        State { name: "normal" },
        State {
            name: "disabled"
            PropertyChanges { target: skin; opacity: 0.5 }
        },
        State {
            name: "closed"
            PropertyChanges { target: chrome; opacity: 0; visible: false }
        },
        State {
            name: "disabledAndClosed"
            PropertyChanges { target: chrome; opacity: 0; visible: false }
        }
    ]

    transitions: [
        Transition {
            from: "normal"; to: "closed"
            SequentialAnimation {
                NumberAnimation { target: chrome; property: "opacity"; duration: 150 }
                PropertyAction { target: chrome; property: "visible" }
            }
        },
        Transition {
            from: "closed"; to: "normal"
            SequentialAnimation {
                PropertyAction { target: chrome; property: "visible" }
                NumberAnimation { target: chrome; property: "opacity"; duration: 150 }
            }
        },
        Transition {
            from: "normal"; to: "disabled"
            NumberAnimation { target: skin; property: "opacity"; duration: 100 }
        },
        Transition {
            from: "disabled"; to: "normal"
            NumberAnimation { target: skin; property: "opacity"; duration: 100 }
        }
    ]
}
