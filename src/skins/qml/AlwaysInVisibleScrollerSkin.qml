import QtQuick
import QtQuick.Templates as T

// A scroll bar with no parts at all, for scrollers that must never show bars:
// ScrollBar.vertical: AlwaysInVisibleScrollerSkin {}
T.ScrollBar {
    implicitWidth: 0
    implicitHeight: 0
    contentItem: null
    background: null
    visible: false
}
