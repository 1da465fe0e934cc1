import QtQuick
import QtQuick.Layouts
import Ozo.Shell

// The containers of one presenter-only arrangement: a holder of no size that keeps a publishers
// strip on stage without showing it, then the main column with the presenter area alone.
Item {
    id: boxes
    anchors.fill: parent

    Item {
        objectName: "publishersHolder"
        width: 0
        height: 0
        clip: true

        ViewSlot {
            objectName: "publishersSlot"
            width: 0
            height: 0
        }
    }

    ColumnLayout {
        objectName: "mainColumn"
        anchors.fill: parent
        anchors.margins: LayoutGeometry.PADDING
        spacing: 0

        ViewSlot {
            objectName: "presenterSlot"
            Layout.fillWidth: true
            Layout.fillHeight: true
        }

        ViewSlot {
            objectName: "playbackBarSlot"
            Layout.fillWidth: true
            fillHeight: false
        }
    }
}
