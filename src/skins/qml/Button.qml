import QtQuick
import QtQuick.Templates as T

// Push buttons wear buttonSkin; checkable ones the toggle button's skin.
T.Button {
    id: control

    implicitWidth: Math.max(implicitBackgroundWidth + leftInset + rightInset,
                            implicitContentWidth + leftPadding + rightPadding)
    implicitHeight: Math.max(implicitBackgroundHeight + topInset + bottomInset,
                             implicitContentHeight + topPadding + bottomPadding)

    // A picture alone keeps its size in a small square button.
    padding: control.text.length > 0 ? 6 : 4
    horizontalPadding: control.text.length > 0 ? 10 : 4
    spacing: 6
    icon.width: 20
    icon.height: 20
    // Theme pictures keep their own colours; a view that names a colour tints them.
    icon.color: "transparent"

    contentItem: ButtonLabel {
        host: control
        skin: skin
    }

    background: ButtonSkin {
        id: skin
        host: control
        selectable: control.checkable
        implicitWidth: 64
        implicitHeight: 28
    }
}
