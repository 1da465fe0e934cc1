import QtQuick
import QtQuick.Controls
import Ozo.Attendeelist

// One entry of a batch permission list: its text on a single label.
ItemDelegate {
    required property string modelData
    width: ListView.view ? ListView.view.width : implicitWidth
    text: modelData
    // Pop-up lists stand outside the panel's mirroring; entries follow the text direction themselves.
    LayoutMirroring.enabled: AttendanceModel.mLang.DIRECTION === "rtl"
    LayoutMirroring.childrenInherit: true
}
