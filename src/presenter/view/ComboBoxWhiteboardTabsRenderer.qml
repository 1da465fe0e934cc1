import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Ozo.Presenter

// One entry of the phone's tab list: the tab's caption and, for holders, its close button.
ItemDelegate {
    id: entry

    required property PresenterModule modelData
    required property int index

    signal closeRequested(int tabIndex)

    objectName: "tabEntry" + entry.modelData.index
    implicitHeight: 40
    width: ListView.view ? ListView.view.width : implicitWidth
    highlighted: ListView.isCurrentItem
    // The opened list lives in the window's overlay, outside the list's own mirroring.
    LayoutMirroring.enabled: PresenterModel.mLang.DIRECTION === "rtl"
    LayoutMirroring.childrenInherit: true

    contentItem: RowLayout {
        spacing: 6

        Label {
            objectName: "tabCaption"
            Layout.fillWidth: true
            // Captions come from the wire (file and user names): never read as markup.
            textFormat: Text.PlainText
            text: entry.modelData.caption
            elide: Text.ElideRight
            font.pixelSize: 13
            color: "#2d3a4a"
        }

        ToolButton {
            objectName: "tabCloseButton"
            visible: PresenterModel.hasPermission
            implicitWidth: 28
            implicitHeight: 28
            padding: 0
            icon.source: PresenterModel.mAssets ? PresenterModel.mAssets.CLOSE_ICON : ""
            icon.color: "transparent"
            icon.width: 14
            icon.height: 14
            onClicked: entry.closeRequested(entry.modelData.index)
        }
    }
}
