import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Ozo.Shell

// The containers of one lobby arrangement, made anew each time. The layout moves the areas'
// views into the named places and makes a new publishers strip for its own.
Item {
    id: boxes
    anchors.fill: parent

    ColumnLayout {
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
            id: rows
            objectName: "rows"
            Layout.fillWidth: true
            Layout.fillHeight: true
            orientation: Qt.Vertical
            handle: Divider {}

            SplitView {
                id: upperRow
                objectName: "upperRow"
                orientation: Qt.Horizontal
                SplitView.preferredHeight: LayoutGeometry.share(rows.height, 70, 2)
                handle: Divider {}

                ViewSlot {
                    objectName: "attendanceSlot"
                    SplitView.preferredWidth: LayoutGeometry.share(upperRow.width, 15, 3)
                }
                ViewSlot {
                    objectName: "noteSlot"
                    SplitView.preferredWidth: LayoutGeometry.share(upperRow.width, 15, 3)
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

            SplitView {
                id: lowerRow
                objectName: "lowerRow"
                orientation: Qt.Horizontal
                SplitView.fillHeight: true
                handle: Divider {}

                ViewSlot {
                    objectName: "chatSlot"
                    SplitView.preferredWidth: LayoutGeometry.share(lowerRow.width, 30, 2)
                }
                ViewSlot {
                    objectName: "publishersSlot"
                    SplitView.fillWidth: true
                }
            }
        }

        ViewSlot {
            objectName: "playbackBarSlot"
            Layout.fillWidth: true
            fillHeight: false
        }
    }
}
