import QtQuick
import Ozo.Core

// The phone's root view, the global area's view on phones; the phone layout arranges it.
BaseModuleViewer {
    id: mainView
    anchors.fill: parent

    Rectangle {
        objectName: "background"
        anchors.fill: parent
        color: "#e9edf2"
    }
}
