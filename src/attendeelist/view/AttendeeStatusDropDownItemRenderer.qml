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
    icon.source: modelData.icon
    icon.color: "transparent"
    icon.width: 18
    icon.height: 18
}
