import QtQuick
import QtQuick.Controls

// One button of the tab pager: its page's picture on the tab skin.
Button {
    id: button

    required property url picture

    padding: 0
    hoverEnabled: true
    background: ButtonSkinTab {
        control: button
    }
    contentItem: Item {
        Image {
            anchors.centerIn: parent
            width: 24
            height: 24
            sourceSize.width: 24
            sourceSize.height: 24
            source: button.picture
        }
    }
}
