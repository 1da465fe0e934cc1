import QtQuick
import Ozo.Shell

// The tab pager below the phone's paged list: one button for each of the five pages. It shows
// the page in view by disabling its button, and a press scrolls the list to that button's page.
// One page is as wide as the pager; its maker makes it as wide as the list.
Item {
    id: indicator

    // The paged list this pager drives, given by its maker.
    required property PagedListSkin host
    // The button (0 to 4) of the page in view, -1 while none is.
    property int currentButton: -1

    implicitHeight: 40
    height: 40
    // The buttons stand in the list's own order: the first page's at the right in a right-to-left
    // language, as the list shows its first page there.
    LayoutMirroring.enabled: indicator.host.rightToLeft
    LayoutMirroring.childrenInherit: true

    Rectangle {
        anchors.fill: parent
        color: "#c9d2dc"
    }

    Row {
        anchors.fill: parent

        TabPagerButton {
            id: btn1
            objectName: "btn1"
            picture: "qrc:/qt/qml/Ozo/Shell/mobile/assets/tool.svg"
            width: indicator.width / TabPager.PAGE_COUNT
            height: indicator.height
            enabled: indicator.currentButton !== 0
            onClicked: indicator.press(1)
        }
        TabPagerButton {
            id: btn2
            objectName: "btn2"
            picture: "qrc:/qt/qml/Ozo/Shell/mobile/assets/people.svg"
            width: indicator.width / TabPager.PAGE_COUNT
            height: indicator.height
            enabled: indicator.currentButton !== 1
            onClicked: indicator.press(2)
        }
        TabPagerButton {
            id: btn3
            objectName: "btn3"
            picture: "qrc:/qt/qml/Ozo/Shell/mobile/assets/chat.svg"
            width: indicator.width / TabPager.PAGE_COUNT
            height: indicator.height
            enabled: indicator.currentButton !== 2
            onClicked: indicator.press(3)
        }
        TabPagerButton {
            id: btn4
            objectName: "btn4"
            picture: "qrc:/qt/qml/Ozo/Shell/mobile/assets/tribune.svg"
            width: indicator.width / TabPager.PAGE_COUNT
            height: indicator.height
            enabled: indicator.currentButton !== 3
            onClicked: indicator.press(4)
        }
        TabPagerButton {
            id: btn5
            objectName: "btn5"
            picture: "qrc:/qt/qml/Ozo/Shell/mobile/assets/note.svg"
            width: indicator.width / TabPager.PAGE_COUNT
            height: indicator.height
            enabled: indicator.currentButton !== 4
            onClicked: indicator.press(5)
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
