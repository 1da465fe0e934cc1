import QtQuick

// The skin of the pop-ups opened over the whole application (the running-session list, the file
// browser's dialog): a square frame with a deep shadow.
AlertSkinBase {
    frameColor: "#3c4a5a"
    shadowColor: "#50000000"
    shadow2Color: "#28000000"
    frameWidth: 2
    cornerRadius: 0
}
