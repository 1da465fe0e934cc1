import QtQuick
import QtQuick.Controls
import Ozo.Widget

// The formatting bar of the rich-text editor. The bar proper moves into the embedding view's
// container while the editor has the focus, and stays there while the pointer is over it.
Item {
    id: bar

    property RichTextDocument editor: null
    property Item container: null
    readonly property bool visibleControl: shown
    readonly property real controlbarHeight: barProper.height
    property bool shown: false
    readonly property bool pointerOver: hover.hovered
    // Tells the editor to take the focus back after a format change.
    signal formatApplied()

    readonly property var fontFamilies: ["Vazirmatn", "Noto Naskh Arabic", "DejaVu Sans", "Tahoma", "Times New Roman"]
    readonly property var fontSizes: [8, 10, 12, 14, 16, 18, 20, 24, 28, 36]
    readonly property string iconFolder: "qrc:/qt/qml/Ozo/Widget/assets/icons/"

    component Swatch: Rectangle {
        id: swatchItem
        property color swatch
        signal picked(color c)
        width: 16
        height: 28
        color: swatch
        border.color: "#ffffff"
        TapHandler { onTapped: swatchItem.picked(swatchItem.swatch) }
    }
    component IconButton: Button {
        width: 28
        height: 28
        focusPolicy: Qt.NoFocus
        // Each bar keeps its own icons: Qt Quick's shared image cache would hold them, and the
        // textures drawn from them, past the last window until the program's exit.
        icon.cache: false
    }

    width: parent ? parent.width : 0
    height: 0

    function editor_focusInHandler() {
        shown = container !== null
    }
    function editor_focusOutHandler() {
        if (!pointerOver)
            shown = false
    }
    function fontSizeLabelFucntion(item) {
        return RichTextTools.fontSizeLabel(item)
    }
    function applied() {
        formatApplied()
    }
    function pickColor(c) {
        if (editor) editor.setColor(c)
        applied()
    }
    function align(value) {
        if (editor) editor.setAlignment(value)
        applied()
    }
    function direct(value) {
        if (editor) editor.setDirection(value)
        applied()
    }

    Rectangle {
        id: barProper
        objectName: "rteBarProper"
        parent: bar.shown && bar.container ? bar.container : bar
        visible: bar.shown && bar.container !== null
        width: parent ? parent.width : 0
        height: controls.implicitHeight + 6
        color: "#eef2f7"
        border.color: "#c9d0da"
        radius: 3

        HoverHandler { id: hover }

        Flow {
            id: controls
            x: 3
            y: 3
            width: parent.width - 6
            spacing: 3
            layoutDirection: Qt.LeftToRight

            ComboBox {
                id: fontDDL
                objectName: "fontDDL"
                width: 120; height: 28
                focusPolicy: Qt.NoFocus
                model: bar.fontFamilies
                currentIndex: -1
                displayText: currentIndex < 0 ? "Aa" : currentText
                onActivated: index => {
                    if (bar.editor) bar.editor.setFontFamily(bar.fontFamilies[index])
                    bar.applied()
                }
            }
            ComboBox {
                id: sizeDDL
                objectName: "sizeDDL"
                width: 64; height: 28
                focusPolicy: Qt.NoFocus
                model: bar.fontSizes.map(size => bar.fontSizeLabelFucntion(size))
                currentIndex: -1
                displayText: currentIndex < 0 ? "…" : currentText
                onActivated: index => {
                    if (bar.editor) bar.editor.setFontSize(bar.fontSizes[index])
                    bar.applied()
                }
            }
            IconButton {
                id: boldBtn
                objectName: "boldBtn"
                checkable: true
                icon.source: bar.iconFolder + "bold.svg"
                onClicked: { if (bar.editor) bar.editor.toggleBold(); bar.applied() }
            }
            IconButton {
                id: italBtn
                objectName: "italBtn"
                checkable: true
                icon.source: bar.iconFolder + "italic.svg"
                onClicked: { if (bar.editor) bar.editor.toggleItalic(); bar.applied() }
            }
            IconButton {
                id: underBtn
                objectName: "underBtn"
                checkable: true
                icon.source: bar.iconFolder + "underline.svg"
                onClicked: { if (bar.editor) bar.editor.toggleUnderline(); bar.applied() }
            }
            IconButton {
                id: lineBtn
                objectName: "lineBtn"
                checkable: true
                icon.source: bar.iconFolder + "strikethrough.svg"
                onClicked: { if (bar.editor) bar.editor.setLineThrough(checked); bar.applied() }
            }
            Row {
                id: colorCP
                objectName: "colorCP"
                spacing: 1
                Swatch { swatch: "#000000"; onPicked: c => bar.pickColor(c) }
                Swatch { swatch: "#C62828"; onPicked: c => bar.pickColor(c) }
                Swatch { swatch: "#1565C0"; onPicked: c => bar.pickColor(c) }
                Swatch { swatch: "#2E7D32"; onPicked: c => bar.pickColor(c) }
                Swatch { swatch: "#EF6C00"; onPicked: c => bar.pickColor(c) }
                Swatch { swatch: "#6A1B9A"; onPicked: c => bar.pickColor(c) }
                Swatch { swatch: "#00838F"; onPicked: c => bar.pickColor(c) }
                Swatch { swatch: "#757575"; onPicked: c => bar.pickColor(c) }
            }
            Row {
                id: txtAlignBB
                objectName: "txtAlignBB"
                IconButton { icon.source: bar.iconFolder + "align_left.svg"; onClicked: bar.align("left") }
                IconButton { icon.source: bar.iconFolder + "align_center.svg"; onClicked: bar.align("center") }
                IconButton { icon.source: bar.iconFolder + "align_right.svg"; onClicked: bar.align("right") }
                IconButton { icon.source: bar.iconFolder + "align_justify.svg"; onClicked: bar.align("justify") }
            }
            Row {
                id: txtDirectionBB
                objectName: "txtDirectionBB"
                IconButton { icon.source: bar.iconFolder + "left_to_right.svg"; onClicked: bar.direct("ltr") }
                IconButton { icon.source: bar.iconFolder + "right_to_left.svg"; onClicked: bar.direct("rtl") }
            }
        }
    }
}
