import QtQuick
import QtQuick.Controls
import Ozo.Whiteboard

// The phone's pen options for the current drawing tool: pen size and colours, each written at once
// into the current whiteboard's pen. Made afresh for each opening; its state is chosen once, from
// the tool current when it is made. Back closes it without leaving the application.
Popup {
    id: dialog
    objectName: "drawingToolsDialog"

    /// The whiteboard whose texts the dialog shows; it follows each whiteboard made current.
    readonly property WhiteboardModel model: current.model

    parent: Overlay.overlay
    anchors.centerIn: parent
    // 500 by 400, kept inside a screen that is smaller.
    width: Math.min(500, parent ? parent.width - 20 : 500)
    height: Math.min(400, parent ? parent.height - 20 : 400)
    modal: true
    focus: true
    // Back is the guard's; a press beside the dialog does not close it.
    closePolicy: Popup.NoAutoClose
    padding: 0

    /// "blankMenubar" (no rows), "standardMenubar", "freehandMenubar", "lineMenubar",
    /// "whitePenMenubar" or "textMenubar" (no rows); chosen once, when the dialog is made.
    property string state: "blankMenubar"

    function dropped() {
        guard.active = false
        dialog.destroy()
    }

    onClosed: dialog.dropped()

    CurrentWhiteboard {
        id: current
    }

    StageKeyGuard {
        id: guard
        window: dialog.parent ? dialog.parent.Window.window : null
        active: dialog.opened
        onBackReleased: dialog.close()
    }

    Component.onCompleted: {
        MobileDrawingRules.raiseToolbarAvailable()
        if (current.model)
            dialog.state = MobileDrawingRules.dialogState(current.model.selectedTool)
    }

    // The phone pop-up's chrome: a shadow, the frame and its title bar.
    background: Item {
        Rectangle {
            anchors.fill: parent
            anchors.topMargin: 3
            anchors.leftMargin: 3
            radius: 8
            color: "#33000000"
        }
        Rectangle {
            anchors.fill: parent
            anchors.bottomMargin: 3
            anchors.rightMargin: 3
            radius: 8
            color: "#fbfcfe"
            border.color: "#9fb0c6"
        }
    }

    contentItem: Item {
        LayoutMirroring.enabled: true
        LayoutMirroring.childrenInherit: true

        Rectangle {
            id: titleBar
            anchors.left: parent.left
            anchors.right: parent.right
            anchors.top: parent.top
            anchors.rightMargin: 3
            height: 44
            radius: 8
            color: "#dfe6f0"

            Label {
                anchors.verticalCenter: parent.verticalCenter
                anchors.left: parent.left
                anchors.leftMargin: 14
                objectName: "dialogTitle"
                text: {
                    if (!dialog.model)
                        return ""
                    switch (dialog.state) {
                    case "lineMenubar": return dialog.model.mLang.LINE
                    case "freehandMenubar": return dialog.model.mLang.FREEHAND
                    case "whitePenMenubar": return dialog.model.mLang.WHITEPEN
                    case "standardMenubar":
                        return dialog.model.selectedTool === 3 ? dialog.model.mLang.CIRCLE : dialog.model.mLang.RECTANGLE
                    default: return ""
                    }
                }
                font.pixelSize: 15
                font.bold: true
                color: "#2d3a4a"
            }

            ToolButton {
                id: closeButton
                objectName: "closeButton"
                anchors.right: parent.right
                anchors.verticalCenter: parent.verticalCenter
                anchors.rightMargin: 6
                text: "\u2715"
                font.pixelSize: 16
                onClicked: dialog.close()
            }
        }

        Column {
            id: rows
            objectName: "rows"
            anchors.top: titleBar.bottom
            anchors.left: parent.left
            anchors.right: parent.right
            anchors.margins: 16
            spacing: 8

            Label {
                objectName: "widthCaption"
                width: rows.width
                visible: penSizeLoader.active
                text: {
                    if (!dialog.model)
                        return ""
                    switch (dialog.state) {
                    case "lineMenubar": return dialog.model.mLang.LINE_WIDTH
                    case "freehandMenubar": return dialog.model.mLang.HANDSHAPE_WIDTH
                    case "standardMenubar": return dialog.model.mLang.SHAPE_BORDER_WIDTH
                    case "whitePenMenubar": return dialog.model.mLang.ERASER_WIDTH
                    default: return ""
                    }
                }
                font.pixelSize: 14
                color: "#2d3a4a"
            }

            Loader {
                id: penSizeLoader
                objectName: "penSizeRow"
                width: rows.width
                active: dialog.state !== "blankMenubar" && dialog.state !== "textMenubar"
                sourceComponent: PenSizeView {}
            }

            Label {
                objectName: "lineColorCaption"
                width: rows.width
                visible: lineColorLoader.active
                text: {
                    if (!dialog.model)
                        return ""
                    switch (dialog.state) {
                    case "lineMenubar": return dialog.model.mLang.LINE_COLOR
                    case "freehandMenubar": return dialog.model.mLang.HANDSHAPE_COLOR
                    case "standardMenubar": return dialog.model.mLang.SHAPE_BORDER_COLOR
                    default: return ""
                    }
                }
                font.pixelSize: 14
                color: "#2d3a4a"
            }

            Loader {
                id: lineColorLoader
                objectName: "lineColorRow"
                width: rows.width
                active: dialog.state === "lineMenubar" || dialog.state === "freehandMenubar"
                        || dialog.state === "standardMenubar"
                sourceComponent: ColorPickView {}
            }

            Label {
                objectName: "fillColorCaption"
                width: rows.width
                visible: fillColorLoader.active
                text: dialog.model ? dialog.model.mLang.SHAPE_FILL_COLOR : ""
                font.pixelSize: 14
                color: "#2d3a4a"
            }

            Loader {
                id: fillColorLoader
                objectName: "fillColorRow"
                width: rows.width
                active: dialog.state === "standardMenubar"
                sourceComponent: ColorPickView {
                    isFillColor: true
                }
            }
        }
    }
}
