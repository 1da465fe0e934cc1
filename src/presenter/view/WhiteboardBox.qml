import QtQuick
import QtQuick.Controls
import Ozo.Presenter
import Ozo.Whiteboard

// The board of a whiteboard tab: an 800 by 600 page fitted into the content with its drawing
// panel, the shared pointer over it, and for holders the pointer tool.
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

        // The current page's shapes; holders draw on it with the current tool.
        DrawablePanel {
            id: drawing
            objectName: "drawablePanel"
            anchors.fill: parent
        }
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

    // The drawing tools of holders, until the whiteboard's own menus come.
    Row {
        id: drawingTools
        objectName: "drawingTools"
        visible: PresenterModel.hasPermission
        anchors.top: parent.top
        anchors.left: pointerTool.right
        anchors.margins: 6
        Repeater {
            model: [
                { tool: 0, icon: "select" }, { tool: 1, icon: "line" }, { tool: 2, icon: "rect" },
                { tool: 3, icon: "circle" }, { tool: 4, icon: "handshape" }, { tool: 5, icon: "text" },
                { tool: 9, icon: "white_pen" }, { tool: 8, icon: "eraser" }
            ]
            delegate: ToolButton {
                required property var modelData
                icon.source: "qrc:/qt/qml/Ozo/Whiteboard/assets/icons/" + modelData.icon + ".svg"
                icon.color: "transparent"
                onClicked: PresenterModel.setCurrentTool(modelData.tool)
            }
        }
    }

    Binding { target: PointerModel; property: "marginX"; value: board.x }
    Binding { target: PointerModel; property: "marginY"; value: board.y }

    Component.onCompleted: PointerModel.placeView(box, board)
}
