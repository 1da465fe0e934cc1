import QtQuick
import Ozo.Shell

// The dialog that hosts the phone file browser, in the skin of the pop-ups over the whole
// application.
MyDialog {
    objectName: "fileBrowserDialog"
    skin: Component {
        AlertSkinGlobal {}
    }
}
