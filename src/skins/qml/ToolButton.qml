import QtQuick
import QtQuick.Templates as T

// Tool buttons wear the button skins flat: no chrome until pointed at, pressed or selected.
T.ToolButton {
    id: control

    implicitWidth: Math.max(implicitBackgroundWidth + leftInset + rightInset,
                            implicitContentWidth + leftPadding + rightPadding)
    implicitHeight: Math.max(implicitBackgroundHeight + topInset + bottomInset,
                             implicitContentHeight + topPadding + bottomPadding)

    padding: control.text.length > 0 ? 6 : 4
    spacing: 6
    icon.width: 22
    icon.height: 22
    icon.color: "transparent"

    contentItem: ButtonLabel {
        host: control
        skin: skin
    }

    background: ButtonSkin {
        id: skin
        host: control
        selectable: control.checkable
        flat: true
        implicitWidth: 32
        implicitHeight: 32
    }
}
