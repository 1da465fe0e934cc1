import QtQuick

// The skin of the phone's settings dialogs: a rounded, lighter frame with a soft shadow.
AlertSkinBase {
    frameColor: "#9aa4ae"
    shadowColor: "#30000000"
    shadow2Color: "#14000000"
    frameWidth: 1
    cornerRadius: 8
}
