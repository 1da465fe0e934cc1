import QtQuick
import Ozo.Whiteboard

// The tool-options row of the desktop whiteboard: the options menu of the followed tab's tool.
// Each state's menu is made on the first entry into the state.
BottomMenubar {
    id: bar
    objectName: "bottomMenubar"

    property var madeStates: ({})
    onStateChanged: bar.markState()
    Component.onCompleted: bar.markState()

    function markState() {
        if (bar.madeStates[bar.state] !== true) {
            const next = Object.assign({}, bar.madeStates)
            next[bar.state] = true
            bar.madeStates = next
        }
    }
    function made(name: string): bool {
        return bar.madeStates[name] === true
    }

    Rectangle {
        anchors.fill: parent
        color: "#eef1f5"
    }

    Loader {
        objectName: "standardMenuLoader"
        anchors.fill: parent
        active: bar.made("standardMenubar")
        visible: bar.state === "standardMenubar"
        sourceComponent: StandardMenu { bar: bar }
    }
    Loader {
        objectName: "lineMenuLoader"
        anchors.fill: parent
        active: bar.made("lineMenubar")
        visible: bar.state === "lineMenubar"
        sourceComponent: LineMenu { bar: bar }
    }
    Loader {
        objectName: "freehandMenuLoader"
        anchors.fill: parent
        active: bar.made("freehandMenubar")
        visible: bar.state === "freehandMenubar"
        sourceComponent: FreehandMenu { bar: bar }
    }
    Loader {
        objectName: "whitePenMenuLoader"
        anchors.fill: parent
        active: bar.made("whitePenMenubar")
        visible: bar.state === "whitePenMenubar"
        sourceComponent: WhitePenMenu { bar: bar }
    }
}
