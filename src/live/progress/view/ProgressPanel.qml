import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Ozo.Live

// The view of a progress model while a tab's document is uploaded or converted: a title, a text
// with a bar and, for an animated conversion, a second text with a second bar. Without a model it
// shows the wait text with empty bars.
Item {
    id: panel

    property ProgressModel model: null

    state: "single"
    states: [
        State { name: "single" },
        State { name: "dual" }
    ]

    onModelChanged: {
        const content = panel.model as ContentProgressModel
        if (content)
            panel.state = content.convertMode === "animated" ? "dual" : "single"
    }

    ColumnLayout {
        anchors.centerIn: parent
        width: Math.min(parent.width - 40, 420)
        spacing: 8
        LayoutMirroring.enabled: ProgressTexts.rightToLeft
        LayoutMirroring.childrenInherit: true

        Label {
            id: titleLbl
            objectName: "titleLbl"
            Layout.fillWidth: true
            visible: text.length > 0
            text: panel.model ? panel.model.title : ""
            font.bold: true
            horizontalAlignment: Text.AlignHCenter
        }
        Label {
            id: progressLbl1
            objectName: "progressLbl1"
            Layout.fillWidth: true
            text: panel.model ? panel.model.label : ProgressTexts.PLEASE_WAIT
            wrapMode: Text.Wrap
            horizontalAlignment: Text.AlignHCenter
        }
        LoadProgressBar {
            id: progress1
            objectName: "progress1"
            Layout.fillWidth: true
            maximum: panel.model ? panel.model.max : 0
            value: panel.model ? panel.model.value : 0
        }
        Label {
            id: progressLbl2
            objectName: "progressLbl2"
            Layout.fillWidth: true
            visible: panel.state === "dual"
            text: panel.model ? panel.model.label2 : ""
            wrapMode: Text.Wrap
            horizontalAlignment: Text.AlignHCenter
        }
        LoadProgressBar {
            id: progress2
            objectName: "progress2"
            Layout.fillWidth: true
            visible: panel.state === "dual"
            maximum: panel.model ? panel.model.max2 : 0
            value: panel.model ? panel.model.value2 : 0
        }
    }
}
