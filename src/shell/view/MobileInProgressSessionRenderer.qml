import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Ozo.Shell

// One row of the phone's running-session list: course code, teacher and the scheduled time,
// then the join button, as wide as the list.
RowLayout {
    id: renderer

    required property var row
    required property InProgressSessionsModel sessions
    // The row's scheduled time, as the list writes it.
    readonly property string time: sessions.time(row)

    spacing: 6

    Label {
        horizontalAlignment: Text.AlignLeft
        Layout.preferredWidth: 120
        elide: Text.ElideRight
        color: "#ffffff"
        text: renderer.sessions.field(renderer.row, "courseCode")
    }
    Label {
        horizontalAlignment: Text.AlignLeft
        Layout.fillWidth: true
        elide: Text.ElideRight
        color: "#ffffff"
        text: renderer.sessions.field(renderer.row, "teacher")
    }
    Label {
        horizontalAlignment: Text.AlignLeft
        objectName: "timeLabel"
        color: "#ffffff"
        text: renderer.time
    }
    Button {
        objectName: "joinButton"
        Layout.preferredWidth: 70
        text: renderer.sessions.lang.ENTER
        onClicked: renderer.sessions.join(renderer.row)
    }
}
