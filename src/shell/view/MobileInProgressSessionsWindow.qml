import QtQuick
import Ozo.Shell

// The phone's list of the user's running class sessions: a phone pop-up, by default as wide as
// the application and 400 high, one row per session. Joining a row takes the list off the
// screen at once.
MySkinablePopUp {
    id: window

    property alias classList: sessionsModel.classList

    objectName: "mobileSessionsWindow"
    width: parent ? parent.width : 400
    height: 400
    backgroundColor: "#898989"
    skin: Component {
        AlertSkinGlobal {}
    }

    InProgressSessionsModel {
        id: sessionsModel
        onJoined: window.removeFromPopUpLayer()
    }

    ListView {
        objectName: "sessionList"
        anchors.fill: parent
        clip: true
        spacing: 6
        model: sessionsModel.classList
        LayoutMirroring.enabled: sessionsModel.lang.DIRECTION === "rtl"
        LayoutMirroring.childrenInherit: true

        delegate: MobileInProgressSessionRenderer {
            required property var modelData
            width: ListView.view.width
            row: modelData
            // The linter of Qt 6.4 does not see the file's ids from inside a delegate.
            sessions: sessionsModel // qmllint disable unqualified
        }
    }
}
