import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Ozo.Shell

// The containers of one presentation arrangement, made anew each time. The layout moves the
// areas' views into the named places; a divided box lets the user drag its dividers.
Item {
    id: boxes
    anchors.fill: parent

    ColumnLayout {
        id: mainColumn
        objectName: "mainColumn"
        anchors.fill: parent
        anchors.margins: LayoutGeometry.PADDING
        spacing: 0

        ViewSlot {
            objectName: "infoPanelSlot"
            Layout.fillWidth: true
            fillHeight: false
            visible: view !== null
        }

        SplitView {
            id: panelsRow
            objectName: "panelsRow"
            Layout.fillWidth: true
            Layout.fillHeight: true
            orientation: Qt.Horizontal
            handle: Divider {}

            SplitView {
                id: sideColumn
                objectName: "sideColumn"
                orientation: Qt.Vertical
                SplitView.preferredWidth: LayoutGeometry.share(panelsRow.width, 30, 2)
                handle: Divider {}

                SplitView {
                    id: upperPart
                    objectName: "upperPart"
                    orientation: Qt.Horizontal
                    SplitView.preferredHeight: LayoutGeometry.share(sideColumn.height, 70, 2)
                    handle: Divider {}

                    // The media owner's block, when there is one, goes in above the note.
                    SplitView {
                        objectName: "mediaNoteColumn"
                        orientation: Qt.Vertical
                        SplitView.preferredWidth: LayoutGeometry.share(upperPart.width, 50, 2)
                        handle: Divider {}

                        ViewSlot {
                            objectName: "noteSlot"
                            SplitView.fillHeight: true
                        }
                    }

                    ViewSlot {
                        objectName: "attendanceSlot"
                        SplitView.fillWidth: true
                    }
                }

                ViewSlot {
                    objectName: "chatSlot"
                    SplitView.fillHeight: true
                }
            }

            Item {
                objectName: "presenterColumn"
                SplitView.fillWidth: true

                ViewSlot {
                    objectName: "presenterSlot"
                    anchors.fill: parent
                }
            }
        }

        // The playback bar's place, below everything, in playback only; of no height while empty.
        // It stays visible, so the bar moved into it keeps a drag of its slider.
        ViewSlot {
            objectName: "playbackBarSlot"
            Layout.fillWidth: true
            fillHeight: false
        }
    }
}
