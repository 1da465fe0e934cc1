import QtQuick
import QtQuick.Controls
import Ozo.Attendeelist

// One entry of the own status chooser: the status's picture and its menu caption on one line.
ItemDelegate {
    id: entry

    required property UserOzoStatus modelData

    objectName: "statusEntry" + modelData.code
    width: ListView.view ? ListView.view.width : implicitWidth
    highlighted: ListView.isCurrentItem
    text: modelData.menuCaption
    // Pop-up lists stand outside the panel's mirroring; entries follow the text direction themselves.
    LayoutMirroring.enabled: AttendanceModel.mLang.DIRECTION === "rtl"
    LayoutMirroring.childrenInherit: true
    icon.source: modelData.icon
    icon.color: "transparent"
    icon.width: 18
    icon.height: 18
}
