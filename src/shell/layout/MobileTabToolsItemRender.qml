import QtQuick
import Ozo.Shell

// The page holder of the phone layout's paged list: it holds exactly its page's view, moved in
// and kept at the holder's size (the list's height).
ViewSlot {
    id: holder

    required property Item pageView
    // The pages read in the tables' direction although the list itself runs left to right.
    property bool rightToLeft: false

    view: holder.pageView
    LayoutMirroring.enabled: holder.rightToLeft
    LayoutMirroring.childrenInherit: true
}
