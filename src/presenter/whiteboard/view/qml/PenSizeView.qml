import QtQuick
import QtQuick.Controls
import Ozo.Presenter
import Ozo.Whiteboard

// The pen-size row of the phone's tools dialog: a smaller and a larger button around the size,
// which presses keep within 2 to 15, each step written at once as the whiteboard's line width.
Row {
    id: row
    objectName: "penSizeView"

    /// The size shown: the current whiteboard's line width when the row was made, cut to a whole
    /// number (10 without a whiteboard).
    property int penSize: {
        const wb = PresenterModel.getPresenterModule(-1) as WhiteboardModel
        return wb ? MobileDrawingRules.penSizeOf(wb.lineWidth) : 10
    }

    spacing: 12

    // Read once: the row shows what its presses made of it, not later changes from elsewhere.
    Component.onCompleted: row.penSize = row.penSize

    function press(larger: bool) {
        const thisButton = larger ? btn2 : btn1
        const other = larger ? btn1 : btn2
        if (MobileDrawingRules.penSizeMoves(row.penSize, larger)) {
            row.penSize = MobileDrawingRules.penSizeAfter(row.penSize, larger)
            const wb = PresenterModel.getPresenterModule(-1) as WhiteboardModel
            if (wb)
                wb.updateProperties("lineWidth", row.penSize)
        } else {
            thisButton.enabled = false
        }
        other.enabled = true
    }

    Button {
        id: btn1
        objectName: "btn1"
        width: 56
        height: 44
        text: "\u2212"
        font.pixelSize: 20
        onClicked: row.press(false)
    }

    Label {
        id: labelSize
        objectName: "labelSize"
        width: 48
        height: 44
        horizontalAlignment: Text.AlignHCenter
        verticalAlignment: Text.AlignVCenter
        text: row.penSize.toString()
        font.pixelSize: 18
        color: "#2d3a4a"
    }

    Button {
        id: btn2
        objectName: "btn2"
        width: 56
        height: 44
        text: "+"
        font.pixelSize: 20
        onClicked: row.press(true)
    }
}
