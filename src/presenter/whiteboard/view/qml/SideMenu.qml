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
        required property Whiteboard view
        width: 35
        height: 35
        checkable: true
        checked: toggle.view.selectedTool === toggle.tool
        icon.color: "transparent"
        ToolTip.text: toggle.tip
        ToolTip.visible: toggle.hovered
        // The toggle shows the tab's tool, whatever the click did to its own state.
        onClicked: {
            toggle.view.chooseTool(toggle.tool)
            toggle.checked = Qt.binding(() => toggle.view.selectedTool === toggle.tool)
        }
    }

    Column {
        anchors.horizontalCenter: parent.horizontalCenter
        anchors.top: parent.top
        anchors.topMargin: 4
        spacing: 2

        ToolToggle {
            objectName: "btnPointer"
            view: menu.whiteboard
            tool: 10
            tip: menu.whiteboard.texts ? menu.whiteboard.texts.POINTER : ""
            icon.source: menu.whiteboard.icons ? menu.whiteboard.icons.SHARE_POINTER_ICON : ""
            // Each view keeps its own icons: Qt Quick's shared image cache would hold them, and the
            // textures drawn from them, past the last window until the program's exit.
            icon.cache: false
        }
        ToolToggle {
            objectName: "btnSelect"
            view: menu.whiteboard
            tool: 0
            tip: menu.whiteboard.texts ? menu.whiteboard.texts.SELECT : ""
            icon.source: menu.whiteboard.icons ? menu.whiteboard.icons.SELECT_ICON : ""
            icon.cache: false
        }
        ToolToggle {
            objectName: "btnLine"
            view: menu.whiteboard
            tool: 1
            tip: menu.whiteboard.texts ? menu.whiteboard.texts.LINE : ""
            icon.source: menu.whiteboard.icons ? menu.whiteboard.icons.LINE_ICON : ""
            icon.cache: false
        }
        ToolToggle {
            objectName: "btnRect"
            view: menu.whiteboard
            tool: 2
            tip: menu.whiteboard.texts ? menu.whiteboard.texts.RECTANGLE : ""
            icon.source: menu.whiteboard.icons ? menu.whiteboard.icons.RECT_ICON : ""
            icon.cache: false
        }
        ToolToggle {
            objectName: "btnCircle"
            view: menu.whiteboard
            tool: 3
            tip: menu.whiteboard.texts ? menu.whiteboard.texts.CIRCLE : ""
            icon.source: menu.whiteboard.icons ? menu.whiteboard.icons.CIRCLE_ICON : ""
            icon.cache: false
        }
        ToolToggle {
            objectName: "btnFreehand"
            view: menu.whiteboard
            tool: 4
            tip: menu.whiteboard.texts ? menu.whiteboard.texts.FREEHAND : ""
            icon.source: menu.whiteboard.icons ? menu.whiteboard.icons.HANDSHAPE_ICON : ""
            icon.cache: false
        }
        ToolToggle {
            objectName: "btnWhitePen"
            view: menu.whiteboard
            tool: 9
            tip: menu.whiteboard.texts ? menu.whiteboard.texts.WHITEPEN : ""
            icon.source: menu.whiteboard.icons ? menu.whiteboard.icons.WHITE_PEN_ICON : ""
            icon.cache: false
        }
        ToolToggle {
            objectName: "btnEraser"
            view: menu.whiteboard
            tool: 8
            tip: menu.whiteboard.texts ? menu.whiteboard.texts.ERASER : ""
            icon.source: menu.whiteboard.icons ? menu.whiteboard.icons.ERASER_ICON : ""
            icon.cache: false
        }
        ToolToggle {
            objectName: "btnText"
            view: menu.whiteboard
            tool: 5
            tip: menu.whiteboard.texts ? menu.whiteboard.texts.TEXT : ""
            icon.source: menu.whiteboard.icons ? menu.whiteboard.icons.TEXT_ICON : ""
            icon.cache: false
        }
    }
}
