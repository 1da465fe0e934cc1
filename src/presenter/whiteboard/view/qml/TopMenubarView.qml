import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Ozo.Whiteboard

// The top bar of the desktop whiteboard: pages, fits and zoom for a user who may act on the tab;
// the page field and the labels for everyone.
TopMenubar {
    id: bar
    objectName: "topMenuBar"

    readonly property bool publisher: bar.viewState === "publisher_state"

    Rectangle {
        anchors.fill: parent
        color: "#dfe6f0"
    }

    RowLayout {
        anchors.centerIn: parent
        height: parent.height
        spacing: 6

        ToolButton {
            objectName: "backPageButton"
            visible: bar.publisher
            icon.source: bar.icons ? bar.icons.BACK_ICON : ""
            // Each view keeps its own icons: Qt Quick's shared image cache would hold them, and the
            // textures drawn from them, past the last window until the program's exit.
            icon.cache: false
            icon.color: "transparent"
            ToolTip.text: bar.texts ? bar.texts.BACK_PAGE : ""
            ToolTip.visible: hovered
            onClicked: bar.previousPage()
        }
        Label {
            objectName: "pageCaption"
            text: bar.texts ? bar.texts.PAGE : ""
        }
        TextField {
            id: pageTxt
            objectName: "pageTxt"
            Layout.preferredWidth: 56
            horizontalAlignment: TextInput.AlignHCenter
            text: bar.model ? bar.formatNumber(bar.page) : ""
            onEditingFinished: bar.pageEntered(pageTxt.text)
        }
        Label {
            objectName: "pageCountLabel"
            text: bar.pageCount > 0 ? "/ " + bar.formatNumber(bar.pageCount) : ""
        }
        ToolButton {
            objectName: "nextPageButton"
            visible: bar.publisher
            icon.source: bar.icons ? bar.icons.NEXT_ICON : ""
            icon.cache: false
            icon.color: "transparent"
            ToolTip.text: bar.texts ? bar.texts.NEXT_PAGE : ""
            ToolTip.visible: hovered
            onClicked: bar.nextPage()
        }

        Item { Layout.preferredWidth: 18 }

        Label {
            objectName: "zoomGroupLabel"
            visible: !bar.publisher
            text: bar.formatNumber(bar.zoom * 100) + "٪"
        }
        // The fit-width button carries FIT_PAGE, whose wording is the width fit; the fit-page
        // button carries FIT_WIDTH.
        Button {
            objectName: "fitWidthBtn"
            visible: bar.publisher
            flat: true
            text: bar.texts ? bar.texts.FIT_PAGE : ""
            icon.source: bar.icons ? bar.icons.FIT_WIDTH_ICON : ""
            icon.cache: false
            icon.color: "transparent"
            onClicked: bar.fitWidth()
        }
        Button {
            objectName: "fitPageBtn"
            visible: bar.publisher
            flat: true
            text: bar.texts ? bar.texts.FIT_WIDTH : ""
            icon.source: bar.icons ? bar.icons.FIT_PAGE_ICON : ""
            icon.cache: false
            icon.color: "transparent"
            onClicked: bar.fitPage()
        }
        Label {
            objectName: "zoomCaption"
            text: bar.texts ? bar.texts.ZOOM : ""
        }
        Slider {
            id: zoomSlider
            objectName: "zoomSlider"
            visible: bar.publisher
            Layout.preferredWidth: 140
            from: 10
            to: 300
            value: bar.zoom * 100
            onMoved: bar.zoomSliderMoved(zoomSlider.value)
        }
        Label {
            objectName: "zoomValueLabel"
            visible: bar.publisher
            text: bar.formatNumber(zoomSlider.value) + "٪"
        }
    }
}
