import QtQuick
import Ozo.Core

// The root view of the web and desktop editions, the global area's view. The layouts arrange
// the session screen inside it; it stays disabled, and with it everything placed in it, until
// the global area's shared object first reports.
BaseModuleViewer {
    id: mainView
    anchors.fill: parent
    anchors.margins: 10

    Rectangle {
        objectName: "background"
        anchors.fill: parent
        radius: 6
        color: "#e9edf2"
    }
}
