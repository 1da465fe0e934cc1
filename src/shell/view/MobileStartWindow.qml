import QtQuick
import QtQuick.Controls
import QtQuick.Layouts
import Ozo.Shell

// The mobile edition's window: the start screen ("init") with the server address, the login
// button, the open-file button, the failure line and the version; the start-up status panel
// ("preloader"); the main group with the session's root view ("main"). Rows run right to left
// while the Persian tables are shown.
ApplicationWindow {
    id: window

    // The mobile edition's main application.
    required property MobileApplication app

    width: 400
    height: 800
    visible: true
    title: "Quilo"
    color: "#d6dce4"

    Item {
        id: startScreen
        objectName: "startScreen"
        anchors.fill: parent
        visible: window.app.currentState === "init"
        focus: true
        LayoutMirroring.enabled: window.app.language.DIRECTION === "rtl"
        LayoutMirroring.childrenInherit: true
        Keys.onEscapePressed: window.app.backKey()
        Keys.onBackPressed: window.app.backKey()

        ColumnLayout {
            anchors.centerIn: parent
            width: parent.width - 48
            spacing: 14

            Label {
                text: "Quilo"
                font.pixelSize: 36
                font.bold: true
                color: "#1f4e79"
                Layout.alignment: Qt.AlignHCenter
            }
            Label {
                text: window.app.language.SERVER_URL
                font.pixelSize: 18
                Layout.fillWidth: true
                horizontalAlignment: Text.AlignLeft
            }
            TextField {
                id: serverUrl
                objectName: "serverUrl"
                text: window.app.serverUrl
                onTextEdited: window.app.serverUrl = text
                placeholderText: window.app.language.EXAMPLE + ": class.example.org"
                inputMethodHints: Qt.ImhUrlCharactersOnly | Qt.ImhNoAutoUppercase
                // Addresses read left to right inside a right-to-left screen.
                horizontalAlignment: TextInput.AlignLeft
                LayoutMirroring.enabled: false
                font.pixelSize: 18
                Layout.fillWidth: true
            }
            Button {
                objectName: "loginButton"
                text: window.app.language.LOGIN
                font.pixelSize: 20
                Layout.fillWidth: true
                onClicked: window.app.submit()
            }
            Label {
                objectName: "resultLabel"
                text: window.app.resultLabel
                color: "#b00020"
                font.pixelSize: 16
                visible: text.length > 0
                Layout.alignment: Qt.AlignHCenter
            }
            Item { Layout.preferredHeight: 24 }
            Label {
                text: window.app.language.OFFLINE_PACKAGE
                font.pixelSize: 16
                Layout.fillWidth: true
                horizontalAlignment: Text.AlignLeft
            }
            Button {
                objectName: "openFileButton"
                text: window.app.language.OPEN_FROM_MY_COMPUTER
                font.pixelSize: 18
                Layout.fillWidth: true
                onClicked: window.app.browseForPackage()
            }
        }

        Label {
            objectName: "version"
            anchors.bottom: parent.bottom
            anchors.horizontalCenter: parent.horizontalCenter
            anchors.bottomMargin: 16
            text: window.app.language.VERSION + " " + window.app.appVersion
            font.pixelSize: 14
            color: "#555555"
        }
    }

    // Made on first entering "preloader": the panel makes the connection model, and with it the
    // session-wide model from the launch parameters that the login completed.
    Loader {
        id: preloader
        objectName: "preloaderLoader"
        anchors.fill: parent
        active: false
        visible: window.app.currentState === "preloader"
        focus: visible
        LayoutMirroring.enabled: window.app.language.DIRECTION === "rtl"
        LayoutMirroring.childrenInherit: true
        Keys.onEscapePressed: window.app.backKey()
        Keys.onBackPressed: window.app.backKey()
        sourceComponent: PreloaderPanel {
            objectName: "preloaderPanel"
        }
    }

    // The group of state "main": the session's root view is moved in here when the class is up.
    Item {
        id: mainView
        objectName: "mainView"
        anchors.fill: parent
        visible: window.app.currentState === "main"
        LayoutMirroring.enabled: window.app.language.DIRECTION === "rtl"
        LayoutMirroring.childrenInherit: true
    }

    Connections {
        target: window.app
        function onCurrentStateChanged() {
            if (window.app.currentState === "preloader")
                preloader.active = true;
        }
    }
}
