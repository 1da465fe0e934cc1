import QtQuick
import Ozo.Skins
import QtQuick.Templates as T
import QtQuick.Controls.impl

// A button's picture and text, light on the skin's dark fills, grey when disabled. The picture
// is drawn from its SVG at its own size times the screen's pixel ratio.
IconLabel {
    id: label

    required property T.AbstractButton host
    required property ButtonSkin skin

    spacing: label.host.spacing
    mirrored: label.host.mirrored
    display: label.host.display
    font: label.host.font
    text: label.host.text
    /// The picture shown: on a dark fill, the theme's light-stroked variant.
    readonly property url shownSource: label.skin.onDark ? SkinLayout.onDark(label.host.icon.source)
                                                         : label.host.icon.source

    icon.source: label.shownSource
    icon.name: label.host.icon.name
    icon.width: label.host.icon.width
    icon.height: label.host.icon.height
    icon.color: label.host.icon.color
    icon.cache: label.host.icon.cache
    color: {
        if (!label.host.enabled)
            return label.skin.onDark ? "#eef2fb" : "#6b7684"
        return label.skin.onDark ? "#ffffff" : "#1f2a37"
    }
}
