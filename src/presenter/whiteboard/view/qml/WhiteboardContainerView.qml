import QtQuick
import Ozo.Live
import Ozo.Whiteboard

// The desktop whiteboard tab: the conversion progress of its document while that converts, the
// whiteboard view otherwise. Each state's content is made when first shown and then kept.
WhiteboardContainer {
    id: container
    objectName: "whiteboardContainer"

    property bool progressMade: false
    property bool mainMade: false

    onContainerStateChanged: container.mark()
    Component.onCompleted: container.mark()

    function mark() {
        if (container.containerState === "progress")
            container.progressMade = true
        else
            container.mainMade = true
    }

    Loader {
        id: progressContent
        objectName: "progressContent"
        anchors.fill: parent
        active: container.progressMade
        visible: container.containerState === "progress"
        sourceComponent: ProgressPanel {
            objectName: "whiteboardProgressPanel"
        }
    }
    Binding {
        target: progressContent.item
        property: "model"
        value: container.progressModel
        when: progressContent.status === Loader.Ready
    }

    Loader {
        objectName: "mainContent"
        anchors.fill: parent
        active: container.mainMade
        visible: container.containerState === "main"
        sourceComponent: WhiteboardView {}
    }
}
