import QtQuick
import QtQuick.Controls
import Ozo.Core
import Ozo.Whiteboard

// The phone whiteboard: the slide and the drawing panel in the phone viewport, the shared
// pointer over them and, for a holder, the button that opens the drawing-tools dialog.
MobileWhiteboard {
    id: view
    objectName: "mobileWhiteboard"

    panzoom: panzoom
    slideLoader: slideLoader
    presenterPanel: presenterPanel

    // The tools-dialog button is made the first time the view is a holder's and kept.
    property bool publisherMade: false

    state: view.model && view.model.hasPermission ? "publisher_state" : "subscriber_state"
    onStateChanged: {
        if (view.state === "publisher_state")
            view.publisherMade = true
    }
    Component.onCompleted: {
        if (view.state === "publisher_state")
            view.publisherMade = true
    }

    function openDrawingTools() {
        // On the phone pop-up layer, in the settings dialogs' skin.
        const dialog = dialogComponent.createObject(view) as DrawingToolsDialog
        if (!PhonePopUps.open(dialog, "AlertSkin", 500, 400))
            dialog.destroy()
    }

    Rectangle {
        anchors.fill: parent
        color: "#eef1f5"
    }

    MobilePanzoom {
        id: panzoom
        objectName: "mobilePanzoom"
        anchors.fill: parent
        scroller: sc
        container: content
        zs: zs
        contentContainer: bc

        Flickable {
            id: sc
            objectName: "scroller"
            anchors.fill: parent
            contentWidth: Math.max(sc.width, zs.width * content.scale)
            contentHeight: Math.max(sc.height, zs.height * content.scale)
            boundsBehavior: Flickable.StopAtBounds
            flickableDirection: Flickable.HorizontalAndVerticalFlick

            Item {
                id: content
                objectName: "contentGroup"
                width: zs.width
                height: zs.height

                Item {
                    id: zs
                    objectName: "zoomLayer"
                    width: 800
                    height: 600

                    Rectangle {
                        id: bc
                        objectName: "board"
                        anchors.fill: parent
                        color: "#ffffff"
                        border.color: "#c9d0da"

                        // The slide under the drawing, at its own size, which the board takes;
                        // a blank board shows none.
                        SlideContainer {
                            id: slideLoader
                            objectName: "slideLoader"
                        }

                        DrawablePanel {
                            objectName: "drawablePanel"
                            anchors.fill: parent
                        }
                    }
                }
            }
        }
    }

    // Over the viewport without taking its input: the end of every touch, and the pinch.
    Item {
        objectName: "gestureLayer"
        anchors.fill: panzoom

        PointHandler {
            onActiveChanged: {
                if (!active) {
                    panzoom.touchInteractionEnded()
                    view.pointerReleased()
                }
            }
        }

        PinchHandler {
            id: pinch
            target: null
            property real lastScale: 1
            onActiveChanged: pinch.lastScale = 1
            onActiveScaleChanged: {
                const step = pinch.activeScale / pinch.lastScale
                pinch.lastScale = pinch.activeScale
                view.pinchStep(step, step)
            }
        }
    }

    Item {
        id: presenterPanel
        objectName: "presenterPanel"
        anchors.fill: parent
    }

    Loader {
        objectName: "drawingToolsButtonGroup"
        anchors.right: parent.right
        anchors.bottom: parent.bottom
        anchors.margins: 12
        active: view.publisherMade
        visible: view.state === "publisher_state"
        sourceComponent: RoundButton {
            objectName: "buttonDrawingToolsDialog"
            // The linter of Qt 6.4 does not see the file's ids from inside a component.
            visible: view.drawingToolsShown // qmllint disable unqualified
            width: 52
            height: 52
            icon.source: view.model && view.model.mAssets ? view.model.mAssets.PAINT_TOOL_ICON : "" // qmllint disable unqualified
            // Each view keeps its own icons: Qt Quick's shared image cache would hold them, and the
            // textures drawn from them, past the last window until the program's exit.
            icon.cache: false
            icon.color: "transparent"
            icon.width: 28
            icon.height: 28
            onClicked: view.openDrawingTools() // qmllint disable unqualified
        }
    }

    Component {
        id: dialogComponent
        DrawingToolsDialog {}
    }

    states: [
        State { name: "publisher_state" },
        State { name: "subscriber_state" }
    ]
}
