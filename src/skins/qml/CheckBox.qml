import QtQuick
import Ozo.Skins
import QtQuick.Templates as T

// Check boxes wear MyCheckBoxSkin; the label stands by the styles "labelPlacement" (right when
// unset: after the box in reading order) and "gap" (5 when unset).
T.CheckBox {
    id: control

    /// The styles "labelPlacement" and "gap".
    property var labelPlacement: undefined
    property var gap: undefined

    readonly property size boxSize: Qt.size(indicator ? indicator.implicitWidth : 16,
                                              indicator ? indicator.implicitHeight : 16)
    readonly property size labelSize: Qt.size(contentItem ? contentItem.implicitWidth : 0,
                                                contentItem ? contentItem.implicitHeight : 0)
    readonly property size wanted: SkinLayout.checkBoxSize(control.labelPlacement, control.gap,
                                                           control.boxSize, control.labelSize)
    readonly property rect boxRect: SkinLayout.checkBoxBox(control.labelPlacement, control.gap,
                                                           Qt.size(control.width, control.height),
                                                           control.boxSize, control.mirrored)
    readonly property rect labelRect: SkinLayout.checkBoxLabel(control.labelPlacement, control.gap,
                                                               Qt.size(control.width, control.height),
                                                               control.boxSize, control.labelSize,
                                                               control.mirrored)

    implicitWidth: control.wanted.width
    implicitHeight: Math.max(control.wanted.height, 22)
    padding: 0
    // The label's rectangle, as paddings: the control places its content item.
    leftPadding: control.labelRect.x
    rightPadding: control.width - control.labelRect.x - control.labelRect.width
    topPadding: control.labelRect.y
    bottomPadding: control.height - control.labelRect.y - control.labelRect.height

    indicator: MyCheckBoxSkin {
        host: control
        x: control.boxRect.x
        y: control.boxRect.y
    }

    contentItem: Text {
        objectName: "labelDisplay"
        text: control.text
        font: control.font
        color: control.enabled ? "#1f2a37" : "#6b7684"
        elide: Text.ElideRight
        verticalAlignment: Text.AlignVCenter
    }
}
