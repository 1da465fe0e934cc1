pragma ComponentBehavior: Bound

import QtQuick
import QtQuick.Layouts
import Ozo.Shell

// The containers of one phone arrangement, made anew each time: the pager column with the paged
// list and the tab pager, beside the presenter column. The layout sets the widths and the pages.
Item {
    id: boxes
    anchors.fill: parent

    // Set by the layout.
    property bool rightToLeft: false
    property bool playback: false
    property real presenterWidth: 0
    // A width below 0 leaves the column, or the pages, to the row.
    property real pagerWidth: -1
    property real pageWidth: -1

    ColumnLayout {
        objectName: "mainColumn"
        anchors.fill: parent
        spacing: 0

        RowLayout {
            objectName: "panelsRow"
            Layout.fillWidth: true
            Layout.fillHeight: true
            spacing: 0

            ColumnLayout {
                objectName: "pagerColumn"
                Layout.fillHeight: true
                Layout.fillWidth: boxes.pagerWidth < 0
                Layout.preferredWidth: boxes.pagerWidth < 0 ? -1 : boxes.pagerWidth
                spacing: 0

                PagedListSkin {
                    id: pagedList
                    objectName: "pagedList"
                    rightToLeft: boxes.rightToLeft
                    Layout.fillWidth: true
                    Layout.fillHeight: true
                    delegate: MobileTabToolsItemRender {
                        id: pageItem
                        width: boxes.pageWidth < 0 ? pagedList.width : boxes.pageWidth
                        height: pagedList.height
                        rightToLeft: boxes.rightToLeft
                        // The list is drawn mirrored in a right-to-left language; its pages are not.
                        transform: Scale {
                            origin.x: pageItem.width / 2
                            xScale: boxes.rightToLeft ? -1 : 1
                        }
                    }
                }

                TabIndicator {
                    objectName: "tabIndicator"
                    host: pagedList
                    Layout.fillWidth: true
                }
            }

            Item {
                objectName: "presenterColumn"
                Layout.fillHeight: true
                Layout.preferredWidth: boxes.presenterWidth

                ColumnLayout {
                    anchors.fill: parent
                    spacing: 0

                    ViewSlot {
                        objectName: "presenterSlot"
                        Layout.fillWidth: true
                        Layout.fillHeight: true
                    }
                    // The playback bar's place, below the presenter area, in playback only.
                    ViewSlot {
                        objectName: "playbackBarSlot"
                        Layout.fillWidth: true
                        fillHeight: false
                    }
                }
            }
        }

        // In playback the publishers strip waits here, out of sight, until its page first shows.
        ViewSlot {
            objectName: "hiddenPublishersSlot"
            Layout.fillWidth: true
            Layout.preferredHeight: 0
            visible: false
        }
    }
}
