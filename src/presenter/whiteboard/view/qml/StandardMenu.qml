import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Ozo.Whiteboard

// The options of the rectangle and ellipse tools: border on or off, its width and colour, fill on
// or off and its colour. Every change is written to the current whiteboard tab.
Item {
    id: menu
    objectName: "standardMenu"

    required property BottomMenubar bar

    implicitHeight: 40

    RowLayout {
        anchors.centerIn: parent
        height: 40
        spacing: 8

        CheckBox {
            id: noBorderCheckbox
            objectName: "noBorderCheckbox"
            text: menu.bar.texts ? menu.bar.texts.NO_SHAPE_BORDER : ""
            onToggled: {
                if (noBorderCheckbox.checked) {
                    menu.bar.updatePen("lineWidth", 0)
                    menu.bar.updatePen("lineColor", -1)
                } else {
                    menu.bar.updatePen("lineWidth", lineThickness.value)
                    menu.bar.updatePen("lineColor", menu.bar.colorValue(colorPicker.color))
                }
            }
        }
        Label { text: menu.bar.texts ? menu.bar.texts.SHAPE_BORDER_WIDTH : "" }
        LineStepper {
            id: lineThickness
            objectName: "lineThickness"
            onValueModified: menu.bar.updatePen("lineWidth", lineThickness.value)
        }
        Label { text: menu.bar.texts ? menu.bar.texts.SHAPE_BORDER_COLOR : "" }
        ColorPicker {
            id: colorPicker
            objectName: "colorPicker"
            onPicked: (picked) => {
                menu.bar.updatePen("lineColor", menu.bar.colorValue(picked))
                lineThickness.setColor(picked)
            }
        }
        CheckBox {
            id: noFillCheckbox
            objectName: "noFillCheckbox"
            text: menu.bar.texts ? menu.bar.texts.NO_SHAPE_FILL : ""
            onToggled: menu.bar.updatePen("fillColor", noFillCheckbox.checked ? -1
                                                      : menu.bar.colorValue(fillColorPicker.color))
        }
        Label { text: menu.bar.texts ? menu.bar.texts.SHAPE_FILL_COLOR : "" }
        // A fill picked while "no fill" is ticked takes effect at once; the box stays ticked.
        ColorPicker {
            id: fillColorPicker
            objectName: "fillColorPicker"
            color: "#ffffff"
            onPicked: (picked) => menu.bar.updatePen("fillColor", menu.bar.colorValue(picked))
        }
        // The pickers show the pen; a "none" colour leaves them at the colour last shown.
        Binding {
            target: colorPicker
            property: "color"
            value: menu.bar.lineColor
            when: menu.bar.lineColor.a > 0
            restoreMode: Binding.RestoreNone
        }
        Binding {
            target: fillColorPicker
            property: "color"
            value: menu.bar.fillColor
            when: menu.bar.fillColor.a > 0
            restoreMode: Binding.RestoreNone
        }
    }
}
