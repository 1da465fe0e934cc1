import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Ozo.Core
import Ozo.Attendeelist

// One participant of the attendee list: his name, his status picture (its caption as the hint),
// the settings button for hosts and, below, the container of his media panel.
Item {
    id: row

    required property User modelData
    readonly property UserOzoStatus status: AttendanceModel.revision >= 0 ? AttendanceModel.statusOf(modelData.username) : null

    signal settingsRequested(User user)

    objectName: "attendee_" + modelData.username
    implicitHeight: line.height + mediaContainer.height
    state: AttendanceModel.revision >= 0 ? AttendanceModel.rowState(modelData.username) : "no_media"
    states: [
        State { name: "no_media" },
        State { name: "media" }
    ]

    // The one media panel of the participant moves in and out; it is never copied.
    function placeMedia() {
        const held = mediaContainer.children;
        for (let i = held.length - 1; i >= 0; --i)
            held[i].parent = null;
        if (state !== "media")
            return;
        const media = AttendanceModel.mediaPanel(modelData.username);
        if (media) {
            media.parent = mediaContainer;
            media.anchors.fill = mediaContainer;
        }
    }
    onStateChanged: placeMedia()
    onModelDataChanged: placeMedia()
    Component.onCompleted: placeMedia()

    Rectangle {
        id: line
        width: parent.width
        height: 34
        color: hover.hovered ? "#f1f5fa" : "transparent"

        HoverHandler { id: hover }

        RowLayout {
            anchors.fill: parent
            anchors.leftMargin: 6
            anchors.rightMargin: 6
            spacing: 6

            Image {
                Layout.preferredWidth: 24
                Layout.preferredHeight: 24
                source: row.modelData.smallIcon
                sourceSize.width: 24
                sourceSize.height: 24
            }
            Label {
                objectName: "attendeeName"
                Layout.fillWidth: true
                horizontalAlignment: Text.AlignLeft
                elide: Text.ElideRight
                font.pixelSize: 13
                color: "#2d3a4a"
                text: row.modelData.fullName
            }
            Image {
                id: statusImg
                objectName: "statusImg"
                Layout.preferredWidth: 20
                Layout.preferredHeight: 20
                sourceSize.width: 20
                sourceSize.height: 20
                source: row.status ? row.status.icon : ""

                HoverHandler { id: statusHover }
                ToolTip.visible: statusHover.hovered && row.status !== null && row.status.listCaption.length > 0
                ToolTip.text: row.status ? row.status.listCaption : ""
            }
            ToolButton {
                objectName: "settingsButton"
                visible: AttendanceModel.hasPermission
                Layout.preferredWidth: 26
                Layout.preferredHeight: 26
                icon.source: AttendanceModel.mAssets ? AttendanceModel.mAssets.SETTINGS_ICON : ""
                icon.color: "transparent"
                ToolTip.visible: hovered
                ToolTip.text: AttendanceModel.mLang.SETTINGS
                onClicked: row.settingsRequested(row.modelData)
            }
        }
    }

    Rectangle {
        id: mediaContainer
        objectName: "mediaContainer"
        anchors.top: line.bottom
        width: parent.width
        // The panel's own height while it is held; collapsed otherwise.
        height: row.state === "media" && children.length > 0 ? children[0].implicitHeight : 0
        visible: row.state === "media"
        color: "#20262e"
    }
}
