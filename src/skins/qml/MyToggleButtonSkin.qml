import QtQuick

// The toggle button's look: the push button's, with the selected states.
ButtonSkin {
    selectable: true
}
