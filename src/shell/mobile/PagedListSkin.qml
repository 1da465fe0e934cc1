import QtQuick
import QtQuick.Controls

// The phone's paged list: pages side by side, swiped through one at a time, with a scroller that
// shows no scroll bars. Its scroll position counts pages from the first in either direction of
// the tables; in a right-to-left language the list is drawn mirrored, so its first page stands at
// the right as the rest of the stage does (its maker mirrors the pages back).
ListView {
    id: list

    property bool rightToLeft: false
    transform: Scale {
        origin.x: list.width / 2
        xScale: list.rightToLeft ? -1 : 1
    }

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
