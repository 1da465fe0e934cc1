import QtQuick
import QtQuick.Controls
import Ozo.Presenter

// The phone's list of the open presenter tabs. The closed list shows the current tab's caption;
// picking another entry chooses that tab, and a holder closes tabs from the opened list.
Item {
    id: tabs
    objectName: "comboBoxWhiteboardTabs"

    readonly property PresenterModel model: PresenterModel

    width: 100
    height: 60
    implicitWidth: 100
    implicitHeight: 60
    LayoutMirroring.enabled: PresenterModel.mLang.DIRECTION === "rtl"
    LayoutMirroring.childrenInherit: true

    ComboBox {
        id: whiteboardNavigator
        objectName: "whiteboardNavigator"
        anchors.fill: parent
        anchors.margins: 4
        model: PresenterModel.visibleTabs
        readonly property PresenterModule selectedTab:
            whiteboardNavigator.currentIndex >= 0 && whiteboardNavigator.currentIndex < PresenterModel.visibleTabs.length
                ? PresenterModel.visibleTabs[whiteboardNavigator.currentIndex] : null
        displayText: whiteboardNavigator.selectedTab ? whiteboardNavigator.selectedTab.caption : ""
        font.pixelSize: 13

        delegate: ComboBoxWhiteboardTabsRenderer {
            onCloseRequested: tabIndex => {
                // The linter of Qt 6.4 does not see the file's ids from inside a delegate.
                whiteboardNavigator.popup.close() // qmllint disable unqualified
                PresenterModel.closePanel(tabIndex)
            }
        }

        // Opening the list and every pick choose the selected tab, the one already chosen too:
        // a holder so writes it as everyone's current tab again.
        onActivated: row => {
            if (row < 0 || row >= PresenterModel.visibleTabs.length)
                return
            PresenterModel.choosePanel(PresenterModel.visibleTabs[row].index)
        }
        Connections {
            target: whiteboardNavigator.popup
            function onOpened() {
                if (whiteboardNavigator.selectedTab)
                    PresenterModel.choosePanel(whiteboardNavigator.selectedTab.index)
            }
        }
    }

    // The selection follows the current tab, whether it changed by a pick or by a report.
    Binding {
        target: whiteboardNavigator
        property: "currentIndex"
        value: PresenterModel.currentVisibleRow
    }
}
