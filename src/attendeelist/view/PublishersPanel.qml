import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Ozo.Core
import Ozo.Attendeelist

// The strip of the participants at the front of the attendee order, side by side. It has no
// area of its own, so it starts nothing and is never disabled.
BaseModuleViewer {
    id: strip

    Rectangle {
        anchors.fill: parent
        radius: 4
        color: "#ffffff"
        border.color: "#c9d0da"

        ColumnLayout {
            anchors.fill: parent
            anchors.margins: 2
            spacing: 2
            LayoutMirroring.enabled: AttendanceModel.mLang.DIRECTION === "rtl"
            LayoutMirroring.childrenInherit: true

            Label {
                Layout.fillWidth: true
                horizontalAlignment: Text.AlignLeft
                font.bold: true
                color: "#2d3a4a"
                text: AttendanceModel.mLang.PUBLISHERS
            }
            ListView {
                id: hlist
                objectName: "hlist"
                Layout.fillWidth: true
                Layout.fillHeight: true
                orientation: ListView.Horizontal
                clip: true
                spacing: 4
                model: AttendanceModel.publishers
                delegate: PublisherItemRenderer {
                    height: ListView.view.height
                    width: 160
                }
            }
        }
    }
}
