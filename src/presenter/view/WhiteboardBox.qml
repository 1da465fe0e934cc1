import QtQuick
import QtQuick.Controls
import Ozo.Presenter

// The board of a whiteboard tab: an 800 by 600 page fitted into the content, the shared pointer
// over it, and for holders the pointer tool.
Item {
    id: box
    objectName: "whiteboardBox"

    readonly property rect fitted: BoardGeometry.fit(box.width, box.height - 8)

    Rectangle {
        id: board
        objectName: "board"
        x: box.fitted.x
        y: box.fitted.y + 4
        width: box.fitted.width
        height: box.fitted.height
        color: "#ffffff"
        border.color: "#c9d0da"
    }

    ToolButton {
        id: pointerTool
        objectName: "pointerToolButton"
        visible: PresenterModel.hasPermission
        anchors.top: parent.top
        anchors.left: parent.left
        anchors.margins: 6
        checkable: true
        icon.source: PointerModel.mAssets ? PointerModel.mAssets.POINTER_ICON : ""
        icon.color: "transparent"
        onToggled: PresenterModel.setCurrentTool(pointerTool.checked ? 10 : 0)
    }

    Binding { target: PointerModel; property: "marginX"; value: board.x }
    Binding { target: PointerModel; property: "marginY"; value: board.y }

    Component.onCompleted: PointerModel.placeView(box, board)
}
