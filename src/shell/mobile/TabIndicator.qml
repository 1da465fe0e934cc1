import QtQuick
import QtQuick.Controls
import Ozo.Shell

// The tab pager below the phone's paged list: one button for each of the five pages. It shows
// the page in view by disabling its button, and a press scrolls the list to that button's page.
// One page is as wide as the pager; its maker makes it as wide as the list.
Item {
    id: indicator

    // The paged list this pager drives, given by its maker.
    required property ListView host
    // The button (0 to 4) of the page in view, -1 while none is.
    property int currentButton: -1

    implicitHeight: 40
    height: 40
    // The buttons stand in the list's own order, left to right.
    LayoutMirroring.enabled: false
    LayoutMirroring.childrenInherit: true

    Rectangle {
        anchors.fill: parent
        color: "#c9d2dc"
    }

    Row {
        anchors.fill: parent

        Repeater {
            model: [
                "qrc:/qt/qml/Ozo/Shell/mobile/assets/tool.svg",
                "qrc:/qt/qml/Ozo/Shell/mobile/assets/people.svg",
                "qrc:/qt/qml/Ozo/Shell/mobile/assets/chat.svg",
                "qrc:/qt/qml/Ozo/Shell/mobile/assets/tribune.svg",
                "qrc:/qt/qml/Ozo/Shell/mobile/assets/note.svg"
            ]

            Button {
                id: button
                required property string modelData
                required property int index
                objectName: "btn" + (index + 1)
                width: indicator.width / TabPager.PAGE_COUNT
                height: indicator.height
                padding: 0
                enabled: index !== indicator.currentButton
                hoverEnabled: true
                background: ButtonSkinTab {
                    control: button
                }
                contentItem: Item {
                    Image {
                        anchors.centerIn: parent
                        width: 24
                        height: 24
                        sourceSize: Qt.size(24, 24)
                        source: button.modelData
                    }
                }
                onClicked: indicator.press(button.index + 1)
            }
        }
    }

    // Button k (1 to 5) was pressed.
    function press(k: int) {
        indicator.currentButton = k - 1;
        indicator.host.contentX = TabPager.scrollPosition(k, indicator.width);
    }

    // The list's every update: the page its scroll position shows.
    Connections {
        target: indicator.host
        function onContentXChanged() {
            indicator.currentButton = TabPager.buttonToDisable(indicator.host.contentX, indicator.width);
        }
        function onMovementEnded() {
            indicator.currentButton = TabPager.buttonToDisable(indicator.host.contentX, indicator.width);
        }
    }
}
