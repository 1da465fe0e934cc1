import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Ozo.Whiteboard

// The desktop whiteboard: the top bar, the board (the viewport holding the slide and the drawing
// panel, with the pointer over it) and, for a user who may act on the tab, the tool column and
// the tool-options row.
Whiteboard {
    id: view
    objectName: "whiteboardView"

    readonly property bool publisher: view.viewState === "publisher_state"
    // The tool column and the options row are made on the first entry into the publisher state.
    onPublisherChanged: view.makePublisherParts()
    Component.onCompleted: view.makePublisherParts()

    function makePublisherParts() {
        if (!view.publisher || sideMenuLoader.status !== Loader.Null)
            return
        sideMenuLoader.setSource("SideMenu.qml", { "whiteboard": view })
        bottomMenuLoader.setSource("BottomMenubarView.qml")
    }

    panzoom: viewport
    slideLoader: slides
    presenterPanel: presenterPanel
    topMenuBar: topBar

    ColumnLayout {
        anchors.fill: parent
        spacing: 0

        TopMenubarView {
            id: topBar
            Layout.fillWidth: true
            Layout.preferredHeight: 40
        }

        RowLayout {
            Layout.fillWidth: true
            Layout.fillHeight: true
            spacing: 0

            Loader {
                id: sideMenuLoader
                objectName: "sideMenuLoader"
                Layout.preferredWidth: 35
                Layout.fillHeight: true
                visible: view.publisher
            }

            Item {
                id: presenterPanel
                objectName: "presenterPanel"
                Layout.fillWidth: true
                Layout.fillHeight: true

                Rectangle {
                    anchors.fill: parent
                    color: "#e9edf2"
                }

                Panzoom2 {
                    id: viewport
                    objectName: "panzoom"
                    anchors.fill: parent

                    Item {
                        id: board
                        objectName: "board"

                        Rectangle {
                            anchors.fill: parent
                            color: "#ffffff"
                            border.color: "#9aa5b4"
                            border.width: 1
                        }

                        SlideContainer {
                            id: slides
                            objectName: "slideLoader"
                        }

                        // A text box's rich-text control bar stands in the tool-options row while
                        // its editor has the focus.
                        DrawablePanel {
                            id: drawing
                            objectName: "drawablePanel"
                            anchors.fill: parent
                            controlbarContainer: bottomMenuLoader.item as Item
                        }
                    }
                }

                // A pinch scales the viewport only; the next share carries the new scale.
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

                ScrollBar {
                    id: hbar
                    objectName: "hscroll"
                    orientation: Qt.Horizontal
                    anchors.left: parent.left
                    anchors.right: viewport.right
                    anchors.bottom: parent.bottom
                    visible: viewport.contentWidth > viewport.width
                    policy: ScrollBar.AlwaysOn
                    size: viewport.contentWidth > 0 ? Math.min(1, viewport.width / viewport.contentWidth) : 1
                    position: viewport.contentWidth > 0 ? viewport.hscrollPosition / viewport.contentWidth : 0
                    onPositionChanged: {
                        if (hbar.pressed)
                            viewport.scrollByUser(hbar.position * viewport.contentWidth, viewport.vscrollPosition)
                    }
                }

                ScrollBar {
                    id: vbar
                    objectName: "vscroll"
                    orientation: Qt.Vertical
                    anchors.top: parent.top
                    anchors.bottom: viewport.bottom
                    anchors.right: parent.right
                    visible: viewport.contentHeight > viewport.height
                    policy: ScrollBar.AlwaysOn
                    size: viewport.contentHeight > 0 ? Math.min(1, viewport.height / viewport.contentHeight) : 1
                    position: viewport.contentHeight > 0 ? viewport.vscrollPosition / viewport.contentHeight : 0
                    onPositionChanged: {
                        if (vbar.pressed)
                            viewport.scrollByUser(viewport.hscrollPosition, vbar.position * viewport.contentHeight)
                    }
                }
            }
        }

        Loader {
            id: bottomMenuLoader
            objectName: "bottomMenuLoader"
            Layout.fillWidth: true
            Layout.preferredHeight: 44
            visible: view.publisher
        }
    }
}
