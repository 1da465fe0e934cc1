import QtQuick
import QtQuick.Controls

// The paged list's scroller: it keeps the list scrollable and draws nothing.
ScrollBar {
    objectName: "pagedListScroller"
    policy: ScrollBar.AlwaysOff
    contentItem: null
    background: null
    focusPolicy: Qt.NoFocus
}
