import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Ozo.Presenter

// One tab of the presenter's strip: its caption and, for holders, its close button.
Rectangle {
    id: row

    required property PresenterModule modelData
    required property int index
    readonly property bool holder: PresenterModel.hasPermission

    signal chosen(int tabIndex, int row)
    signal closeRequested(int tabIndex, int row)

    objectName: "presenterTab" + row.modelData.index
    implicitWidth: rowContent.implicitWidth + 16
    height: ListView.view ? ListView.view.height : 30
    radius: 3
    color: row.modelData.index === PresenterModel.currentTabIndex ? "#ffffff" : "#c9d4e3"
    border.color: "#aab6c6"

    MouseArea {
        anchors.fill: parent
        onClicked: row.chosen(row.modelData.index, row.index)
    }

    RowLayout {
        id: rowContent
        anchors.centerIn: parent
        spacing: 6

        Label {
            objectName: "tabCaption"
            // Captions come from the wire (file and user names): never read as markup.
            textFormat: Text.PlainText
            text: row.modelData.caption
            font.pixelSize: 13
            color: "#2d3a4a"
            elide: Text.ElideRight
            Layout.maximumWidth: 180
        }

        ToolButton {
            objectName: "tabCloseButton"
            visible: row.holder
            implicitWidth: 20
            implicitHeight: 20
            padding: 0
            icon.source: PresenterModel.mAssets ? PresenterModel.mAssets.CLOSE_ICON : ""
            icon.color: "transparent"
            icon.width: 14
            icon.height: 14
            onClicked: row.closeRequested(row.modelData.index, row.index)
        }
    }
}
