import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Ozo.Shell

// The phone's list of the user's running class sessions: a modal pop-up, by default as wide as
// the application and 400 high, one row per session. Joining a row takes the list down.
Popup {
    id: window

    property alias classList: sessionsModel.classList
    property var lang: null

    modal: true
    closePolicy: Popup.NoAutoClose
    width: parent ? parent.width : 400
    height: 400
    anchors.centerIn: parent
    padding: 12

    background: Rectangle {
        color: "#898989"
    }

    InProgressSessionsModel {
        id: sessionsModel
        onJoined: window.close()
    }

    contentItem: ListView {
        objectName: "sessionList"
        clip: true
        spacing: 6
        model: sessionsModel.classList
        LayoutMirroring.enabled: window.lang ? window.lang.DIRECTION === "rtl" : false
        LayoutMirroring.childrenInherit: true

        delegate: MobileInProgressSessionRenderer {
            required property var modelData
            width: ListView.view.width
            row: modelData
            sessions: sessionsModel
            lang: window.lang
        }
    }
}
