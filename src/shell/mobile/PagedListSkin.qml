import QtQuick
import QtQuick.Controls

// The phone's paged list: pages side by side, swiped through one at a time, with a scroller that
// shows no scroll bars. It runs left to right in either direction of the tables, so that its
// scroll position counts pages from the first.
ListView {
    id: list

    orientation: ListView.Horizontal
    snapMode: ListView.SnapOneItem
    boundsBehavior: Flickable.DragOverBounds
    flickableDirection: Flickable.HorizontalFlick
    highlightRangeMode: ListView.NoHighlightRange
    clip: true
    reuseItems: false
    LayoutMirroring.enabled: false
    LayoutMirroring.childrenInherit: true

    ScrollBar.horizontal: PagedListScrollerSkin {}
}
