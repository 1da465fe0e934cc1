import QtQuick
import QtQuick.Controls
import Ozo.Whiteboard

// The tool column of the desktop whiteboard: one toggle per drawing tool; the toggle of the
// followed tab's tool shows as selected.
Rectangle {
    id: menu
    objectName: "sideMenu"
    implicitWidth: 35
    color: "#dfe6f0"

    required property Whiteboard whiteboard

    component ToolToggle: ToolButton {
        id: toggle
        required property int tool
        required property string tip
        width: 35
        height: 35
        checkable: true
        checked: menu.whiteboard.selectedTool === toggle.tool
        icon.color: "transparent"
        ToolTip.text: toggle.tip
        ToolTip.visible: toggle.hovered
        // The toggle shows the tab's tool, whatever the click did to its own state.
        onClicked: {
            menu.whiteboard.chooseTool(toggle.tool)
            toggle.checked = Qt.binding(() => menu.whiteboard.selectedTool === toggle.tool)
        }
    }

    Column {
        anchors.horizontalCenter: parent.horizontalCenter
        anchors.top: parent.top
        anchors.topMargin: 4
        spacing: 2

        ToolToggle {
            objectName: "btnPointer"
            tool: 10
            tip: menu.whiteboard.texts ? menu.whiteboard.texts.POINTER : ""
            icon.source: menu.whiteboard.icons ? menu.whiteboard.icons.SHARE_POINTER_ICON : ""
        }
        ToolToggle {
            objectName: "btnSelect"
            tool: 0
            tip: menu.whiteboard.texts ? menu.whiteboard.texts.SELECT : ""
            icon.source: menu.whiteboard.icons ? menu.whiteboard.icons.SELECT_ICON : ""
        }
        ToolToggle {
            objectName: "btnLine"
            tool: 1
            tip: menu.whiteboard.texts ? menu.whiteboard.texts.LINE : ""
            icon.source: menu.whiteboard.icons ? menu.whiteboard.icons.LINE_ICON : ""
        }
        ToolToggle {
            objectName: "btnRect"
            tool: 2
            tip: menu.whiteboard.texts ? menu.whiteboard.texts.RECTANGLE : ""
            icon.source: menu.whiteboard.icons ? menu.whiteboard.icons.RECT_ICON : ""
        }
        ToolToggle {
            objectName: "btnCircle"
            tool: 3
            tip: menu.whiteboard.texts ? menu.whiteboard.texts.CIRCLE : ""
            icon.source: menu.whiteboard.icons ? menu.whiteboard.icons.CIRCLE_ICON : ""
        }
        ToolToggle {
            objectName: "btnFreehand"
            tool: 4
            tip: menu.whiteboard.texts ? menu.whiteboard.texts.FREEHAND : ""
            icon.source: menu.whiteboard.icons ? menu.whiteboard.icons.HANDSHAPE_ICON : ""
        }
        ToolToggle {
            objectName: "btnWhitePen"
            tool: 9
            tip: menu.whiteboard.texts ? menu.whiteboard.texts.WHITEPEN : ""
            icon.source: menu.whiteboard.icons ? menu.whiteboard.icons.WHITE_PEN_ICON : ""
        }
        ToolToggle {
            objectName: "btnEraser"
            tool: 8
            tip: menu.whiteboard.texts ? menu.whiteboard.texts.ERASER : ""
            icon.source: menu.whiteboard.icons ? menu.whiteboard.icons.ERASER_ICON : ""
        }
        ToolToggle {
            objectName: "btnText"
            tool: 5
            tip: menu.whiteboard.texts ? menu.whiteboard.texts.TEXT : ""
            icon.source: menu.whiteboard.icons ? menu.whiteboard.icons.TEXT_ICON : ""
        }
    }
}
