import QtQuick
import Ozo.Shell

// An area's phone pop-up (the drawing-tools dialog, the media settings) on the pop-up layer, in
// the skin its opener names; the area's content fills its content group.
MySkinablePopUp {
    id: popUp
    objectName: "areaPopUp"

    /// "AlertSkin" or "AlertSkinGlobal".
    property string skinName: "AlertSkin"

    backgroundColor: "#f4f6f9"
    skin: popUp.skinName === "AlertSkinGlobal" ? globalSkin : alertSkin

    Component {
        id: alertSkin
        AlertSkin {}
    }
    Component {
        id: globalSkin
        AlertSkinGlobal {}
    }
}
