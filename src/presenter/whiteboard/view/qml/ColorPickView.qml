import QtQuick
import QtQuick.Controls
import Ozo.Presenter
import Ozo.Whiteboard

// A colour row of the phone's tools dialog: six colour swatches and one for no colour, one
// exclusive group. A press writes the colour at once, as the current whiteboard's fill colour for
// the fill row and as its line colour otherwise.
Row {
    id: row
    objectName: isFillColor ? "fillColorPick" : "lineColorPick"

    property bool isFillColor: false

    spacing: 8

    function choose(colour: int) {
        const wb = PresenterModel.getPresenterModule(-1) as WhiteboardModel
        if (wb)
            wb.updateProperties(row.isFillColor ? "fillColor" : "lineColor", colour)
    }

    ButtonGroup {
        id: swatches
        exclusive: true
    }

    Repeater {
        model: MobileDrawingRules.swatchColors
        delegate: MyRadioButton {
            required property int modelData
            required property int index
            objectName: "color" + (index + 1)
            // The linter of Qt 6.4 does not see the file's ids from inside a delegate.
            ButtonGroup.group: swatches // qmllint disable unqualified
            bgcolor1: modelData
            onClicked: row.choose(modelData) // qmllint disable unqualified
        }
    }

    MyRadioButton {
        objectName: "color7"
        ButtonGroup.group: swatches
        bgcolor1: -1
        onClicked: row.choose(-1)
    }
}
