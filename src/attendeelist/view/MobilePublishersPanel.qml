import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Ozo.Core
import Ozo.Attendeelist

// The phone's strip of the participants at the front of the attendee order, one under another.
BaseModuleViewer {
    id: strip

    ColumnLayout {
        anchors.fill: parent
        spacing: 2
        LayoutMirroring.enabled: AttendanceModel.mLang.DIRECTION === "rtl"
        LayoutMirroring.childrenInherit: true

        Label {
            Layout.fillWidth: true
            horizontalAlignment: Text.AlignLeft
            font.bold: true
            text: AttendanceModel.mLang.PUBLISHERS
        }
        ListView {
            id: hlist
            objectName: "hlist"
            Layout.fillWidth: true
            Layout.fillHeight: true
            clip: true
            spacing: 4
            model: AttendanceModel.publishers
            delegate: MobilePublisherItemRenderer {
                width: ListView.view.width
                height: 150
            }
        }
    }
}
