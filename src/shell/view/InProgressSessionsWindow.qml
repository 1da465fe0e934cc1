import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Ozo.Shell

// The list of the user's running class sessions outside the phone: a modal window of 400 by
// 300, one row per session in the server's order. Joining a row takes the list down.
Dialog {
    id: window

    // The rows, set by the opener.
    property alias classList: sessionsModel.classList

    modal: true
    closePolicy: Popup.NoAutoClose
    width: 400
    height: 300
    anchors.centerIn: parent

    InProgressSessionsModel {
        id: sessionsModel
        onJoined: window.close()
    }

    contentItem: ColumnLayout {
        spacing: 6
        LayoutMirroring.enabled: sessionsModel.lang.DIRECTION === "rtl"
        LayoutMirroring.childrenInherit: true

        RowLayout {
            Layout.fillWidth: true
            spacing: 6
            Label { Layout.preferredWidth: 80; horizontalAlignment: Text.AlignLeft; font.bold: true; text: sessionsModel.lang.COURSE_CODE }
            Label { Layout.preferredWidth: 40; horizontalAlignment: Text.AlignLeft; font.bold: true; text: sessionsModel.lang.GROUP }
            Label { Layout.fillWidth: true; horizontalAlignment: Text.AlignLeft; font.bold: true; text: sessionsModel.lang.TEACHER }
            Label { Layout.preferredWidth: 80; horizontalAlignment: Text.AlignLeft; font.bold: true; text: sessionsModel.lang.STATUS }
            // Above the join buttons.
            Item { Layout.preferredWidth: 70 }
        }

        ListView {
            objectName: "sessionList"
            Layout.fillWidth: true
            Layout.fillHeight: true
            clip: true
            spacing: 4
            model: sessionsModel.classList

            delegate: InProgressSessionRenderer {
                required property var modelData
                width: ListView.view.width
                row: modelData
                // The linter of Qt 6.4 does not see the file's ids from inside a delegate.
                sessions: sessionsModel // qmllint disable unqualified
            }
        }
    }
}
