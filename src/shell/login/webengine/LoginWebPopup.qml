import QtQuick
import QtQuick.Controls
import QtWebEngine
import Ozo.LoginView

// The login pop-up: a modal window of 400 by 800 centred over the stage, with the server's login
// page in a web view below its close control.
Popup {
    id: popup
    objectName: "loginPopup"

    required property LoginWebBridge bridge
    // The address the web view loads when the pop-up opens.
    property url location

    width: 400
    height: 800
    anchors.centerIn: parent
    modal: true
    closePolicy: Popup.NoAutoClose
    padding: 0

    onAboutToShow: web.url = popup.location

    background: Rectangle {
        color: "#ffffff"
        border.color: "#9aa7b4"
    }

    contentItem: Item {
        Rectangle {
            id: bar
            anchors.top: parent.top
            anchors.left: parent.left
            anchors.right: parent.right
            height: 36
            color: "#1f4e79"

            Button {
                objectName: "closeButton"
                anchors.verticalCenter: parent.verticalCenter
                anchors.right: parent.right
                anchors.rightMargin: 4
                flat: true
                text: "✕"
                font.pixelSize: 16
                contentItem: Text {
                    text: "✕"
                    color: "#ffffff"
                    font.pixelSize: 16
                    horizontalAlignment: Text.AlignHCenter
                    verticalAlignment: Text.AlignVCenter
                }
                onClicked: popup.bridge.reportClose()
            }
        }

        WebEngineView {
            id: web
            objectName: "loginWebView"
            anchors.top: bar.bottom
            anchors.left: parent.left
            anchors.right: parent.right
            anchors.bottom: parent.bottom

            // Decided there and then: trusted chains are taken, every other one is refused.
            onCertificateError: function(error) {
                popup.bridge.checkCertificate(error);
            }

            onLoadingChanged: function(request) {
                if (request.status === WebEngineView.LoadSucceededStatus) {
                    const address = request.url;
                    // Read in the application's own script world: the page's scripts cannot
                    // replace what it reads there.
                    web.runJavaScript(
                        "[document.title, (document.getElementById('launch') || {}).textContent || '']",
                        WebEngineScript.ApplicationWorld,
                        function(result) {
                            const title = result && result.length > 0 ? String(result[0]) : "";
                            const launch = result && result.length > 1 ? String(result[1]) : "";
                            popup.bridge.reportLoad(true, address, title, launch);
                        });
                } else if (request.status === WebEngineView.LoadFailedStatus) {
                    popup.bridge.reportLoad(false, request.url, "", "");
                }
            }
        }
    }
}
