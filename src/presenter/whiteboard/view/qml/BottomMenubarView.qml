import QtQuick
import Ozo.Whiteboard

// The tool-options row of the desktop whiteboard: the options menu of the followed tab's tool.
// Each state's menu is made on the first entry into the state.
BottomMenubar {
    id: menubar
    objectName: "bottomMenubar"

    onBarStateChanged: menubar.makeMenu()
    Component.onCompleted: menubar.makeMenu()

    // Makes the menu of the state entered, once.
    function makeMenu() {
        const menus = {
            "standardMenubar": [standardMenuLoader, "StandardMenu.qml"],
            "lineMenubar": [lineMenuLoader, "LineMenu.qml"],
            "freehandMenubar": [freehandMenuLoader, "FreehandMenu.qml"],
            "whitePenMenubar": [whitePenMenuLoader, "WhitePenMenu.qml"]
        }
        const entry = menus[menubar.barState]
        if (entry && entry[0].status === Loader.Null)
            entry[0].setSource(entry[1], { "bar": menubar })
    }

    Rectangle {
        anchors.fill: parent
        color: "#eef1f5"
    }

    Loader {
        id: standardMenuLoader
        objectName: "standardMenuLoader"
        anchors.fill: parent
        visible: menubar.barState === "standardMenubar"
    }
    Loader {
        id: lineMenuLoader
        objectName: "lineMenuLoader"
        anchors.fill: parent
        visible: menubar.barState === "lineMenubar"
    }
    Loader {
        id: freehandMenuLoader
        objectName: "freehandMenuLoader"
        anchors.fill: parent
        visible: menubar.barState === "freehandMenubar"
    }
    Loader {
        id: whitePenMenuLoader
        objectName: "whitePenMenuLoader"
        anchors.fill: parent
        visible: menubar.barState === "whitePenMenubar"
    }
}
