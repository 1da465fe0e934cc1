import QtQuick
import Ozo.Live
import Ozo.Whiteboard

// What the phone's presenter view shows for a whiteboard tab: the conversion progress of the
// tab's document while it converts, otherwise the phone whiteboard view. It keeps the whiteboard
// it shows connected. Each state's child is made when the state is first entered and kept.
Item {
    id: container
    objectName: "mobileWhiteboardContainer"

    /// The whiteboard shown; a current tab of another kind leaves it as it was.
    readonly property WhiteboardModel model: current.model
    readonly property ProgressPanel progressPanel: progressLoader.item as ProgressPanel

    property bool progressMade: false
    property bool mainMade: false

    state: current.backgroundStatus === "background_file_not_available" ? "progress" : "main"
    onStateChanged: {
        if (container.state === "progress")
            container.progressMade = true
        else
            container.mainMade = true
    }
    Component.onCompleted: {
        if (container.state === "progress")
            container.progressMade = true
        else
            container.mainMade = true
    }
    onVisibleChanged: {
        if (container.visible)
            current.refresh()
    }

    CurrentWhiteboard {
        id: current
        keepConnected: true
    }

    Loader {
        id: progressLoader
        objectName: "progressStateContent"
        anchors.fill: parent
        active: container.progressMade
        visible: container.state === "progress"
        sourceComponent: ProgressPanel {
            objectName: "progressPanel"
            // The linter of Qt 6.4 does not see the file's ids from inside a component.
            model: current.progressModel as ProgressModel // qmllint disable unqualified
        }
    }

    Loader {
        id: mainLoader
        objectName: "mainStateContent"
        anchors.fill: parent
        active: container.mainMade
        visible: container.state === "main"
        sourceComponent: MobileWhiteboardView {}
    }

    states: [
        State { name: "progress" },
        State { name: "main" }
    ]
}
