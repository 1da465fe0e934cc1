import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Ozo.Presenter
import Ozo.Whiteboard
import Ozo.Shell

// The phone tools page, the first page of the phone layout: the presenter tabs, the pages and
// zoom of the current whiteboard tab, the drawing tools, quitting, finishing the meeting and the
// teacher's own host right. A new one is made at every arrangement.
Item {
    id: page
    objectName: "mobileTabToolsMenu"
    anchors.fill: parent

    MobileTabToolsMenuModel {
        id: tools
    }

    // The page and zoom buttons show while a whiteboard tab is followed.
    state: tools.model !== null ? "publisher_state" : "subscriber_state"
    states: [
        State {
            name: "publisher_state"
            PropertyChanges { nextPage.visible: true; previousPage.visible: true }
            PropertyChanges { zoomIn.visible: true; zoomOut.visible: true }
        },
        State { name: "subscriber_state" }
    ]

    // The current page of the followed tab; the field shows it again whenever it changes, also
    // after the user typed into it.
    readonly property string pageText: tools.pageNumber >= 0 ? String(tools.pageNumber) : ""
    onPageTextChanged: pageTxt.text = page.pageText

    onVisibleChanged: if (visible) tools.follow()

    ColumnLayout {
        anchors.fill: parent
        anchors.margins: 6
        spacing: 6

        // The bordered strip: the tabs and the add-tab button.
        Rectangle {
            objectName: "tabsStrip"
            Layout.fillWidth: true
            Layout.preferredHeight: 48
            color: "#f4f6f9"
            border.color: "#b8c2cd"
            radius: 4

            RowLayout {
                anchors.fill: parent
                anchors.margins: 4
                spacing: 6

                // The presenter area's own tab drop-down; it acts by itself.
                ComboBoxWhiteboardTabs {
                    Layout.fillWidth: true
                    Layout.fillHeight: true
                }
                Button {
                    objectName: "addTabButton"
                    text: "+"
                    font.pixelSize: 20
                    Layout.preferredWidth: 40
                    Layout.fillHeight: true
                    onClicked: tools.addTab()
                }
            }
        }

        ScrollView {
            objectName: "toolsScroll"
            Layout.fillWidth: true
            Layout.fillHeight: true
            clip: true
            contentWidth: availableWidth

            ColumnLayout {
                width: parent.width
                spacing: 6

                RowLayout {
                    objectName: "pageRow"
                    Layout.alignment: Qt.AlignHCenter
                    spacing: 6

                    Button {
                        id: nextPage
                        objectName: "nextPageButton"
                        visible: false
                        icon.source: tools.model && tools.model.mAssets ? tools.model.mAssets.NEXT_ICON : ""
                        icon.cache: false
                        onClicked: tools.nextPage()
                    }
                    TextField {
                        id: pageTxt
                        objectName: "pageTxt"
                        Layout.preferredWidth: 70
                        horizontalAlignment: TextInput.AlignHCenter
                        inputMethodHints: Qt.ImhDigitsOnly
                        text: page.pageText
                        onAccepted: tools.submitPage(text)
                        onActiveFocusChanged: if (!activeFocus) tools.submitPage(text)
                    }
                    Button {
                        id: previousPage
                        objectName: "previousPageButton"
                        visible: false
                        icon.source: tools.model && tools.model.mAssets ? tools.model.mAssets.BACK_ICON : ""
                        icon.cache: false
                        onClicked: tools.previousPage()
                    }
                }

                RowLayout {
                    objectName: "zoomRow"
                    Layout.alignment: Qt.AlignHCenter
                    spacing: 6

                    Button {
                        id: zoomIn
                        objectName: "zoomInButton"
                        visible: false
                        icon.source: tools.model && tools.model.mAssets ? tools.model.mAssets.ZOOM_IN_ICON : ""
                        icon.cache: false
                        onClicked: tools.zoomIn()
                    }
                    Button {
                        id: zoomOut
                        objectName: "zoomOutButton"
                        visible: false
                        icon.source: tools.model && tools.model.mAssets ? tools.model.mAssets.ZOOM_OUT_ICON : ""
                        icon.cache: false
                        onClicked: tools.zoomOut()
                    }
                }

                Label {
                    objectName: "pageLabel"
                    Layout.alignment: Qt.AlignHCenter
                    text: tools.caption
                }
                Label {
                    objectName: "zoomLabel"
                    Layout.alignment: Qt.AlignHCenter
                    text: tools.model !== null ? tools.zoomPercent + "%" : ""
                }

                // The whiteboard's own tool menu; it acts by itself.
                MobileSideMenu {
                    Layout.fillWidth: true
                }
            }
        }

        Button {
            objectName: "exitButton"
            Layout.fillWidth: true
            text: tools.lang ? tools.lang.EXIT : ""
            onClicked: tools.exit()
        }
        Button {
            objectName: "finishButton"
            Layout.fillWidth: true
            text: tools.lang ? tools.lang.FINISH_CLASS : ""
            onClicked: tools.finishClass()
        }
        CheckBox {
            objectName: "hostCheckBox"
            Layout.alignment: Qt.AlignHCenter
            text: tools.lang ? tools.lang.HOST_PRIVILEDGE : ""
            enabled: tools.isTeacher
            checked: tools.isHost
            onToggled: tools.setHost(checked)
        }
    }
}
