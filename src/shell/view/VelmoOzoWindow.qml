import QtQuick
import QtQuick.Controls
import Ozo.Shell

// The web edition's stage: the start-up status panel in the state "preloader", the main group
// with the class session's root view in the state "main". Rows run right to left while the
// Persian tables are shown.
ApplicationWindow {
    id: window

    required property VelmoOzo app

    width: app.phoneSized ? 400 : 1280
    height: app.phoneSized ? 800 : 800
    visible: true
    title: "Quilo"
    color: "#d6dce4"

    Item {
        id: stage
        objectName: "stage"
        anchors.fill: parent
        LayoutMirroring.enabled: window.app.rightToLeft
        LayoutMirroring.childrenInherit: true

        state: window.app.currentState
        states: [
            State {
                name: "preloader"
                PropertyChanges { target: preloader; visible: true }
                PropertyChanges { target: mainPanel; visible: false }
            },
            State {
                name: "main"
                PropertyChanges { target: preloader; visible: false }
                PropertyChanges { target: mainPanel; visible: true }
            }
        ]

        PreloaderPanel {
            id: preloader
            objectName: "preloaderPanel"
            anchors.fill: parent
        }

        // The root view is moved in here when the session is ready.
        Item {
            id: mainPanel
            objectName: "mainPanel"
            anchors.fill: parent
        }
    }
}
