import QtQuick
import Ozo.Skins
import QtQuick.Templates as T
import QtQuick.Controls.impl

// Single-line text inputs: the editable text takes the padded width and height at the top edge
// and the prompt stands centred in the padded area (SkinRules::textInputLayout). A prompt in
// right-to-left text is a plain label aligned to the right, which takes no pointer input.
T.TextField {
    id: control

    /// The styles "paddingLeft", "paddingRight", "paddingTop", "paddingBottom".
    property real paddingLeft: 6
    property real paddingRight: 6
    property real paddingTop: 1
    property real paddingBottom: 1
    readonly property bool rightToLeftPrompt: SkinLayout.rightToLeft(control.placeholderText)
    readonly property rect textRect: SkinLayout.textRect(Qt.size(control.width, control.height),
                                                         control.paddingLeft, control.paddingRight,
                                                         control.paddingTop, control.paddingBottom)
    readonly property rect promptRect: SkinLayout.promptRect(Qt.size(control.width, control.height),
                                                             control.paddingLeft, control.paddingRight,
                                                             control.paddingTop, control.paddingBottom,
                                                             placeholder.implicitHeight)

    // From the styles, not from the paddings: those follow the width.
    implicitWidth: Math.max(implicitBackgroundWidth + leftInset + rightInset,
                            Math.max(contentWidth, placeholder.implicitWidth) + control.paddingLeft + control.paddingRight)
    implicitHeight: Math.max(implicitBackgroundHeight + topInset + bottomInset,
                             contentHeight + control.paddingTop + control.paddingBottom,
                             placeholder.implicitHeight + control.paddingTop + control.paddingBottom)

    // The editable text's rectangle, as paddings.
    leftPadding: control.textRect.x
    rightPadding: control.width - control.textRect.x - control.textRect.width
    topPadding: control.textRect.y
    bottomPadding: control.height - control.textRect.y - control.textRect.height
    verticalAlignment: TextInput.AlignVCenter

    color: control.enabled ? "#1f2a37" : "#6b7684"
    selectionColor: "#2e68fb"
    selectedTextColor: "#ffffff"
    placeholderTextColor: "#7a8594"

    PlaceholderText {
        id: placeholder
        objectName: "prompt"
        x: control.promptRect.x
        y: control.promptRect.y
        width: control.promptRect.width
        text: control.placeholderText
        font: control.font
        color: control.placeholderTextColor
        verticalAlignment: Text.AlignVCenter
        horizontalAlignment: control.rightToLeftPrompt ? Text.AlignRight : Text.AlignLeft
        visible: !control.length && !control.preeditText && (!control.activeFocus || control.horizontalAlignment !== Qt.AlignHCenter)
        elide: Text.ElideRight
        renderType: control.renderType
        // The alignment is the text's own, whatever the view's mirroring.
        LayoutMirroring.enabled: false
    }

    background: Item {
        implicitWidth: 120
        implicitHeight: 28
        MyNativeTextInputSkin {
            anchors.fill: parent
            visible: !control.rightToLeftPrompt
            focused: control.activeFocus
            enabledLook: control.enabled
        }
        RTLNativeTextInputSkin {
            anchors.fill: parent
            visible: control.rightToLeftPrompt
            focused: control.activeFocus
            enabledLook: control.enabled
        }
    }
}
