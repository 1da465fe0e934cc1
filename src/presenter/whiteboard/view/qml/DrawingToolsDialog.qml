import QtQuick
import QtQuick.Controls
import Ozo.Core
import Ozo.Whiteboard

// The phone's pen options for the current drawing tool: pen size and colours, each written at once
// into the current whiteboard's pen. Made afresh for each opening and shown on the phone pop-up
// layer in AlertSkin (PhonePopUps.open(dialog, "AlertSkin", 500, 400)); its state is chosen once,
// from the tool current when it is made. Back closes it without leaving the application.
Item {
    id: dialog
    objectName: "drawingToolsDialog"

    /// The whiteboard whose texts the dialog shows; it follows each whiteboard made current.
    readonly property WhiteboardModel model: current.model
    /// Whether its pop-up is up and its skin shows it; false again once it is closing.
    property bool opened: false

    /// "blankMenubar" (no rows), "standardMenubar", "freehandMenubar", "lineMenubar",
    /// "whitePenMenubar" or "textMenubar" (no rows); chosen once, when the dialog is made.
    property string state: "blankMenubar"

    function close() {
        dialog.opened = false
        PhonePopUps.close(dialog)
    }

    Connections {
        target: PhonePopUps
        function onOpened(content: Item) {
            if (content === dialog)
                dialog.opened = true
        }
    }

    CurrentWhiteboard {
        id: current
    }

    StageKeyGuard {
        id: guard
        window: dialog.Window.window
        active: dialog.opened
        onBackReleased: dialog.close()
    }

    Component.onCompleted: {
        MobileDrawingRules.raiseToolbarAvailable()
        if (current.model)
            dialog.state = MobileDrawingRules.dialogState(current.model.selectedTool)
    }

    Item {
        anchors.fill: parent
        LayoutMirroring.enabled: true
        LayoutMirroring.childrenInherit: true

        Rectangle {
            id: titleBar
            anchors.left: parent.left
            anchors.right: parent.right
            anchors.top: parent.top
            height: 44
            radius: 6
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
