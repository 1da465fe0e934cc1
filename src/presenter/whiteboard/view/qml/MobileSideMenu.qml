import QtQuick
import QtQuick.Controls
import Ozo.Presenter
import Ozo.Whiteboard

// The phone's column of tool toggles for the current whiteboard. A holder of its permission gets
// the drawing tools; everyone else the move toggle and the follow check box.
Column {
    id: menu
    objectName: "mobileSideMenu"

    readonly property WhiteboardModel model: current.model
    readonly property PresenterModel presenterModel: PresenterModel
    readonly property int tool: menu.model ? menu.model.selectedTool : -2

    spacing: 6
    LayoutMirroring.enabled: PresenterModel.mLang.DIRECTION === "rtl"
    LayoutMirroring.childrenInherit: true
    state: menu.model && menu.model.hasPermission ? "publisher_state" : "subscriber_state"

    CurrentWhiteboard {
        id: current
    }

    component ToolToggle: ToolButton {
        id: toggle
        required property int tool
        required property url iconSource
        required property string caption
        /// The tool of the whiteboard the menu works on.
        required property int currentTool
        width: parent ? parent.width : 0
        height: 45
        checkable: false
        checked: toggle.currentTool === toggle.tool
        display: AbstractButton.TextBesideIcon
        text: toggle.caption
        icon.source: toggle.iconSource
        // Each view keeps its own icons: Qt Quick's shared image cache would hold them, and the
        // textures drawn from them, past the last window until the program's exit.
        icon.cache: false
        icon.color: "transparent"
        icon.width: 24
        icon.height: 24
        font.pixelSize: 12
        ToolTip.text: toggle.caption
        ToolTip.visible: toggle.hovered && toggle.caption.length > 0
        background: Rectangle {
            color: toggle.checked ? "#cfe0f5" : (toggle.down ? "#e3eaf3" : "transparent")
            border.color: toggle.checked ? "#7fa3cf" : "transparent"
            radius: 4
        }
        onClicked: MobileDrawingRules.chooseTool(MobileDrawingRules.toolAfterToggle(toggle.tool, !toggle.checked))
    }

    ToolToggle {
        id: btnMove
        objectName: "btnMove"
        tool: -1
        currentTool: menu.tool
        caption: menu.model ? menu.model.mLang.MOVE : ""
        iconSource: menu.model && menu.model.mAssets ? menu.model.mAssets.MOVE_ICON : ""
    }

    Column {
        id: drawingTools
        objectName: "drawingToolToggles"
        width: menu.width
        spacing: menu.spacing
        visible: menu.state === "publisher_state"

        ToolToggle {
            objectName: "btnPointer"
            tool: 10
            currentTool: menu.tool
            caption: menu.model ? menu.model.mLang.POINTER : ""
            iconSource: menu.model && menu.model.mAssets ? menu.model.mAssets.SHARE_POINTER_ICON : ""
        }
        ToolToggle {
            objectName: "btnSelect"
            tool: 0
            currentTool: menu.tool
            caption: menu.model ? menu.model.mLang.SELECT : ""
            iconSource: menu.model && menu.model.mAssets ? menu.model.mAssets.SELECT_ICON : ""
        }
        ToolToggle {
            objectName: "btnLine"
            tool: 1
            currentTool: menu.tool
            caption: menu.model ? menu.model.mLang.LINE : ""
            iconSource: menu.model && menu.model.mAssets ? menu.model.mAssets.LINE_ICON : ""
        }
        ToolToggle {
            objectName: "btnRect"
            tool: 2
            currentTool: menu.tool
            caption: menu.model ? menu.model.mLang.RECTANGLE : ""
            iconSource: menu.model && menu.model.mAssets ? menu.model.mAssets.RECT_ICON : ""
        }
        ToolToggle {
            objectName: "btnCircle"
            tool: 3
            currentTool: menu.tool
            caption: menu.model ? menu.model.mLang.CIRCLE : ""
            iconSource: menu.model && menu.model.mAssets ? menu.model.mAssets.CIRCLE_ICON : ""
        }
        ToolToggle {
            objectName: "btnFreehand"
            tool: 4
            currentTool: menu.tool
            caption: menu.model ? menu.model.mLang.FREEHAND : ""
            iconSource: menu.model && menu.model.mAssets ? menu.model.mAssets.HANDSHAPE_ICON : ""
        }
        ToolToggle {
            objectName: "btnWhitePen"
            tool: 9
            currentTool: menu.tool
            caption: menu.model ? menu.model.mLang.WHITEPEN : ""
            iconSource: menu.model && menu.model.mAssets ? menu.model.mAssets.WHITE_PEN_ICON : ""
        }
        ToolToggle {
            objectName: "btnEraser"
            tool: 8
            currentTool: menu.tool
            caption: menu.model ? menu.model.mLang.ERASER : ""
            iconSource: menu.model && menu.model.mAssets ? menu.model.mAssets.ERASER_ICON : ""
        }
        ToolToggle {
            objectName: "btnText"
            tool: 5
            currentTool: menu.tool
            caption: menu.model ? menu.model.mLang.TEXT : ""
            iconSource: menu.model && menu.model.mAssets ? menu.model.mAssets.TEXT_ICON : ""
        }
    }

    CheckBox {
        id: syncChk
        objectName: "syncChk"
        width: menu.width
        height: 45
        visible: menu.state === "subscriber_state"
        text: PresenterModel.mLang.SYNC
        checked: PresenterModel.sync
        onToggled: PresenterModel.sync = syncChk.checked
    }

    states: [
        State { name: "publisher_state" },
        State { name: "subscriber_state" }
    ]
}
