import QtQuick
import QtQuick.Controls
import Ozo.Shell

// The handle between two children of a divided box, dragged to share the space between them.
Rectangle {
    implicitWidth: LayoutGeometry.DIVIDER
    implicitHeight: LayoutGeometry.DIVIDER
    color: SplitHandle.pressed ? "#9aa7b8" : (SplitHandle.hovered ? "#c0c9d6" : "transparent")
}
