import QtQuick
import Ozo.Presenter

// The shared pointer over the whiteboard's content: shown while pointer sharing is on.
Pointer {
    id: pointerView
    objectName: "pointerView"
    width: 24
    height: 24
    z: 100
    visible: PointerModel.enabled

    Image {
        id: pointerImage
        anchors.fill: parent
        sourceSize.width: 24
        sourceSize.height: 24
        source: PointerModel.mAssets ? PointerModel.mAssets.POINTER_ICON : ""
        // Kept out of Qt Quick's shared image cache, which would hold it, and the texture drawn
        // from it, past the last window until the program's exit.
        cache: false
    }
}
