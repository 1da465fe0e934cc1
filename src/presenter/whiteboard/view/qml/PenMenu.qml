import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Ozo.Whiteboard

// A pen's options: the width stepper and, unless told otherwise, the colour picker. Every change
// is written to the current whiteboard tab.
Item {
    id: menu

    required property BottomMenubar bar
    property string widthText
    property string colorText
    property bool withColor: true

    RowLayout {
        anchors.centerIn: parent
        height: parent.height
        spacing: 8

        Label { text: menu.widthText }
        LineStepper {
            id: lineThickness
            objectName: "lineThickness"
            value: Math.max(1, Math.round(menu.bar.lineWidth))
            onValueModified: menu.bar.updatePen("lineWidth", lineThickness.value)
        }
        Label {
            visible: menu.withColor
            text: menu.colorText
        }
        ColorPicker {
            id: colorPicker
            objectName: "colorPicker"
            visible: menu.withColor
            onPicked: (picked) => {
                menu.bar.updatePen("lineColor", menu.bar.colorValue(picked))
                lineThickness.setColor(picked)
            }
        }
        // The picker shows the pen, whichever tool's menu chose its colour last.
        Binding {
            target: colorPicker
            property: "color"
            value: menu.bar.lineColor
            when: menu.bar.lineColor.a > 0
            restoreMode: Binding.RestoreNone
        }
    }
}
