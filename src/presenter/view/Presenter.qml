import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Ozo.Core
import Ozo.Presenter
import Ozo.Whiteboard

// The presenter area off the phone: the tab strip with the area's controls on top, the current
// tab's content below. Each state's content is made the first time its state is entered.
BaseModuleViewer {
    id: view
    objectName: "presenterView"

    readonly property string presenterState: PresenterModel.presenterState
    readonly property bool holder: PresenterModel.hasPermission
    // States whose content has been made, so leaving a state keeps its content for later.
    property var madeStates: ({})

    function made(name: string): bool {
        return view.madeStates[name] === true
    }

    onPresenterStateChanged: {
        if (!view.made(view.presenterState)) {
            const next = Object.assign({}, view.madeStates)
            next[view.presenterState] = true
            view.madeStates = next
        }
    }
    Component.onCompleted: view.madeStates = ({ [view.presenterState]: true })

    LayoutMirroring.enabled: PresenterModel.mLang.DIRECTION === "rtl"
    LayoutMirroring.childrenInherit: true

    Connections {
        target: view.Window.window
        function onVisibilityChanged(visibility: int) {
            PresenterModel.stageDisplayChanged(visibility === Window.FullScreen)
        }
    }

    Rectangle {
        anchors.fill: parent
        color: "#ffffff"
        border.color: "#c9d0da"
        radius: 4
    }

    ColumnLayout {
        anchors.fill: parent
        anchors.margins: 1
        spacing: 0

        Rectangle {
            id: topRow
            objectName: "presenterTopRow"
            Layout.fillWidth: true
            Layout.preferredHeight: 45
            color: "#dfe6f0"
            radius: 3

            RowLayout {
                anchors.fill: parent
                anchors.leftMargin: 6
                anchors.rightMargin: 6
                spacing: 6

                Item {
                    Layout.fillWidth: true
                    Layout.fillHeight: true
                    Layout.topMargin: 6

                    // A click beside the rows stands for the row selected now, if any.
                    MouseArea {
                        objectName: "stripBackground"
                        anchors.fill: parent
                        onClicked: {
                            const row = whiteboardNavigator.currentIndex
                            if (row >= 0 && row < PresenterModel.visibleTabs.length)
                                PresenterModel.choosePanel(PresenterModel.visibleTabs[row].index)
                        }
                    }

                    ListView {
                        id: whiteboardNavigator
                        objectName: "whiteboardNavigator"
                        anchors.fill: parent
                        // Clicks beside the rows reach the strip below unless there is more to scroll.
                        interactive: contentWidth > width
                        orientation: ListView.Horizontal
                        spacing: 2
                        clip: true
                        currentIndex: -1
                        model: PresenterModel.visibleTabs

                        delegate: PresenterTabRenderer {
                            onChosen: (tabIndex, row) => {
                                whiteboardNavigator.currentIndex = row
                                PresenterModel.choosePanel(tabIndex)
                            }
                            onCloseRequested: (tabIndex, row) => {
                                PresenterModel.closePanel(tabIndex)
                                // The same click selects the row; the change command ignores a closing tab.
                                whiteboardNavigator.currentIndex = row
                                PresenterModel.choosePanel(tabIndex)
                            }
                        }
                    }
                }

                Button {
                    id: addButton
                    objectName: "addPanelButton"
                    visible: view.holder
                    text: PresenterModel.mLang.ADD_PANEL
                    icon.source: PresenterModel.mAssets ? PresenterModel.mAssets.ADD_ICON : ""
                    icon.color: "transparent"
                    onClicked: PresenterModel.addPanel()
                }

                CheckBox {
                    id: syncChk
                    objectName: "syncCheckBox"
                    text: PresenterModel.mLang.SYNC
                    checked: PresenterModel.sync
                    onToggled: PresenterModel.sync = syncChk.checked
                }

                Button {
                    id: fullScrBtn
                    objectName: "fullScreenButton"
                    checkable: true
                    checked: PresenterModel.contentFullScreen
                    text: fullScrBtn.checked ? PresenterModel.mLang.EXIT_CONTENT_FULL_SCREEN
                                             : PresenterModel.mLang.CONTENT_FULL_SCREEN
                    icon.source: PresenterModel.mAssets ? PresenterModel.mAssets.FULL_SCREEN : ""
                    icon.color: "transparent"
                    onToggled: PresenterModel.contentFullScreen = fullScrBtn.checked
                }
            }
        }

        Item {
            id: content
            Layout.fillWidth: true
            Layout.fillHeight: true

            Loader {
                objectName: "blankStateContent"
                anchors.fill: parent
                active: view.made("blank_state")
                visible: view.presenterState === "blank_state"
                sourceComponent: Item {
                    Text {
                        objectName: "openTabHint"
                        anchors.centerIn: parent
                        width: parent.width - 40
                        horizontalAlignment: Text.AlignHCenter
                        wrapMode: Text.WordWrap
                        font.pixelSize: 16
                        color: "#5a6677"
                        text: PresenterModel.mLang.OPEN_TAB_HINT
                    }
                }
            }

            Loader {
                objectName: "initStateContent"
                anchors.fill: parent
                active: view.made("init_state")
                visible: view.presenterState === "init_state"
                sourceComponent: SharePanel {}
            }

            Loader {
                objectName: "whiteboardStateContent"
                anchors.fill: parent
                active: view.made("whiteboard_state")
                visible: view.presenterState === "whiteboard_state"
                sourceComponent: WhiteboardContainerView {}
            }

            Loader {
                objectName: "usermediaStateContent"
                anchors.fill: parent
                active: view.made("usermedia_state")
                visible: view.presenterState === "usermedia_state"
                sourceComponent: PresenterLiveVideoPanel {}
            }

            Loader {
                objectName: "deskshareStateContent"
                anchors.fill: parent
                active: view.made("deskshare_state")
                visible: view.presenterState === "deskshare_state"
                sourceComponent: DeskshareContainerView {}
            }
        }
    }
}
