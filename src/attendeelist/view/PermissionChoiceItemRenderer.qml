import QtQuick
import QtQuick.Controls

// One entry of a batch permission list: its text on a single label.
ItemDelegate {
    required property string modelData
    width: ListView.view ? ListView.view.width : implicitWidth
    text: modelData
}
