import QtQuick

// The text input's frame for prompts in right-to-left text; the text input then sets its
// prompt as a plain label that takes no pointer input, aligned to the right.
MyNativeTextInputSkin {
    readonly property bool rightToLeftPrompt: true
}
