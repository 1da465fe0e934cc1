import QtQuick
import QtQuick.Controls
import Ozo.Skins as Skins

// A page of every skinned control in its states, in English or (mirrored) in Persian.
Rectangle {
    id: page
    width: 520
    height: 330
    color: "#f4f6f9"

    property bool persian: false
    function t(en: string, fa: string): string { return page.persian ? fa : en }

    LayoutMirroring.enabled: page.persian
    LayoutMirroring.childrenInherit: true

    Column {
        anchors.fill: parent
        anchors.margins: 14
        spacing: 12

        Row {
            spacing: 10
            Button { objectName: "push"; text: page.t("Send", "ارسال") }
            Button { objectName: "pushDisabled"; text: page.t("Upload", "بارگذاری"); enabled: false }
            Button { objectName: "toggleOn"; text: page.t("Sync", "همگامی"); checkable: true; checked: true }
            Button { objectName: "toggleOff"; text: page.t("Grid", "شبکه"); checkable: true }
            Button {
                objectName: "toggleDisabledOn"; text: page.t("Lock", "قفل"); checkable: true; checked: true; enabled: false
            }
        }
        Row {
            spacing: 4
            ToolButton { objectName: "toolIcon"; icon.source: "qrc:/qt/qml/Ozo/Skins/icons/checkmark.svg"; icon.cache: false }
            ToolButton {
                objectName: "toolSelected"; checkable: true; checked: true
                icon.source: "qrc:/qt/qml/Ozo/Skins/icons/checkmark.svg"; icon.cache: false
            }
            ToolButton { text: page.t("Tools", "ابزارها") }
        }
        Row {
            spacing: 16
            CheckBox { objectName: "checkOn"; text: page.t("Microphone", "میکروفون"); checked: true }
            CheckBox { objectName: "checkOff"; text: page.t("Camera", "دوربین") }
            CheckBox { objectName: "checkDisabled"; text: page.t("Chat", "گفتگو"); checked: true; enabled: false }
        }
        Row {
            spacing: 16
            CheckBox { objectName: "checkLeft"; text: page.t("Label before", "برچسب پیش"); labelPlacement: "LEFT" }
            CheckBox { objectName: "checkBottom"; text: page.t("Below", "زیر"); labelPlacement: "bottom"; gap: 2 }
        }
        Row {
            spacing: 16
            SpinBox { objectName: "stepper"; from: 1; to: 20; value: 5 }
            SpinBox { objectName: "stepperDisabled"; from: 1; to: 20; value: 12; enabled: false }
            SpinBox { objectName: "stepperRound"; from: 1; to: 20; value: 3; cornerRadius: 6 }
        }
        Row {
            spacing: 10
            TextField { objectName: "textLtr"; width: 150; placeholderText: "user@example.org" }
            TextField { objectName: "textRtl"; width: 150; placeholderText: "نام کاربری" }
            TextField { objectName: "textDisabled"; width: 150; text: page.t("read only", "فقط خواندنی"); enabled: false }
        }
        ListView {
            objectName: "barless"
            width: 200
            height: 24
            orientation: ListView.Horizontal
            model: 30
            clip: true
            delegate: Text { required property int index; text: " " + index }
            ScrollBar.horizontal: Skins.AlwaysInVisibleScrollerSkin {}
        }
    }
}
