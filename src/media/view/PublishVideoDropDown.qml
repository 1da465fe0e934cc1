pragma ComponentBehavior: Bound
import QtQuick
import QtQuick.Controls
import Ozo.Media

// The publish drop-down: the open button with the publish icon and the selected choice's label;
// its list shows each choice as an icon and a caption.
ComboBox {
    id: control

    implicitWidth: 150
    implicitHeight: 26
    textRole: "caption"
    valueRole: "data"
    state: !control.enabled ? "disabled" : control.popup.visible ? "open" : "normal"
    states: [
        State { name: "normal" },
        State { name: "open" },
        State { name: "disabled"; PropertyChanges { control.opacity: 0.5 } }
    ]

    indicator: DropdownListBtn {
        objectName: "openButton"
        x: 0
        y: (control.height - height) / 2
        width: control.mobile ? 0 : 22
        visible: width > 0
        hovered: control.hovered
        pressed: control.pressed
    }
    // On a phone the open button takes no room.
    property bool mobile: false
    // The chosen row, -1 for none; the label shows it, whatever row the list last highlighted.
    property int selection: -1

    contentItem: Label {
        objectName: "labelDisplay"
        leftPadding: control.indicator.width + 4
        verticalAlignment: Text.AlignVCenter
        elide: Text.ElideRight
        color: "#2d3a4a"
        text: control.selection >= 0 && control.selection < control.count ? control.textAt(control.selection)
                                                                           : MediaModel.mLang.TO_PUBLISH
    }
    background: Rectangle {
        radius: 3
        color: "#ffffff"
        border.color: "#b8c2cf"
    }

    delegate: ItemDelegate {
        id: row
        required property var modelData
        required property int index
        width: ListView.view ? ListView.view.width : 150
        highlighted: control.highlightedIndex === row.index
        contentItem: Row {
            spacing: 6
            Image {
                width: 16
                height: 16
                sourceSize.width: 16
                sourceSize.height: 16
                anchors.verticalCenter: parent.verticalCenter
                source: row.modelData.icon
                // Each view keeps its own icons: Qt Quick's shared image cache would hold them, and the
                // textures drawn from them, past the last window until the program's exit.
                cache: false
            }
            Label {
                anchors.verticalCenter: parent.verticalCenter
                text: row.modelData.caption
            }
        }
    }
}
