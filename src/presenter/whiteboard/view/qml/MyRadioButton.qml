import QtQuick
import QtQuick.Controls
import Ozo.Whiteboard

// A colour swatch: a radio button whose look is MyRadioButtonSkin; no label, no icon.
RadioButton {
    id: swatch

    /// The swatch's colour as 0xRRGGBB; -1 stands for no colour.
    property int bgcolor1: -1

    width: 40
    height: 40
    padding: 0
    text: ""
    indicator: null
    contentItem: Item {}
    background: MyRadioButtonSkin {
        colour: swatch.bgcolor1
        hovered: swatch.hovered
        pressed: swatch.down
        selected: swatch.checked
        disabled: !swatch.enabled
    }
}
