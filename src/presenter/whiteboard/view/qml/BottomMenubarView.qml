import QtQuick
import Ozo.Whiteboard

// The tool-options row of the desktop whiteboard: the options menu of the followed tab's tool.
// Each state's menu is made on the first entry into the state.
BottomMenubar {
    id: menubar
    objectName: "bottomMenubar"

    property var madeStates: ({})
    onBarStateChanged: menubar.markState()
    Component.onCompleted: menubar.markState()

    function markState() {
        if (menubar.madeStates[menubar.barState] !== true) {
            const next = Object.assign({}, menubar.madeStates)
            next[menubar.barState] = true
            menubar.madeStates = next
        }
    }
    function made(name: string): bool {
        return menubar.madeStates[name] === true
    }

    Rectangle {
        anchors.fill: parent
        color: "#eef1f5"
    }

    Loader {
        objectName: "standardMenuLoader"
        anchors.fill: parent
        active: menubar.made("standardMenubar")
        visible: menubar.barState === "standardMenubar"
        sourceComponent: StandardMenu { bar: menubar }
    }
    Loader {
        objectName: "lineMenuLoader"
        anchors.fill: parent
        active: menubar.made("lineMenubar")
        visible: menubar.barState === "lineMenubar"
        sourceComponent: LineMenu { bar: menubar }
    }
    Loader {
        objectName: "freehandMenuLoader"
        anchors.fill: parent
        active: menubar.made("freehandMenubar")
        visible: menubar.barState === "freehandMenubar"
        sourceComponent: FreehandMenu { bar: menubar }
    }
    Loader {
        objectName: "whitePenMenuLoader"
        anchors.fill: parent
        active: menubar.made("whitePenMenubar")
        visible: menubar.barState === "whitePenMenubar"
        sourceComponent: WhitePenMenu { bar: menubar }
    }
}
