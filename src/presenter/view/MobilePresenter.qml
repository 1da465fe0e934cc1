import QtQuick
import QtQuick.Controls
import Ozo.Core
import Ozo.Presenter
import Ozo.Whiteboard

// The presenter area on a phone: the current tab's content alone, without controls. The tabs are
// chosen on the phone's tools page. Each state's content is made the first time its state is
// entered and kept afterwards.
BaseModuleViewer {
    id: view
    objectName: "mobilePresenter"

    readonly property PresenterModel model: PresenterModel
    readonly property string presenterState: PresenterModel.presenterState
    /// The whiteboard state's container, once that state has been entered.
    readonly property MobileWhiteboardContainer whiteboard: whiteboardContent.item as MobileWhiteboardContainer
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

    Rectangle {
        anchors.fill: parent
        color: "#ffffff"
    }

    Item {
        id: main
        anchors.fill: parent

        Loader {
            objectName: "blankStateContent"
            anchors.fill: parent
            active: view.made("blank_state")
            visible: view.presenterState === "blank_state"
            sourceComponent: Item {
                Label {
                    objectName: "openTabHint"
                    anchors.centerIn: parent
                    width: parent.width - 40
                    horizontalAlignment: Text.AlignHCenter
                    wrapMode: Text.WordWrap
                    font.pixelSize: 16
                    color: "#5a6677"
                    text: PresenterModel.mLang.OPEN_TAB_HINT_MOBILE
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
            id: whiteboardContent
            objectName: "whiteboardStateContent"
            anchors.fill: parent
            active: view.made("whiteboard_state")
            visible: view.presenterState === "whiteboard_state"
            sourceComponent: MobileWhiteboardContainer {}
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
