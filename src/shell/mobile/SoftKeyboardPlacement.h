#pragma once

#include <QtGlobal>

/// Where a phone pop-up goes to clear an open soft keyboard: first up, no higher than the top
/// margin, then, where that is not enough, shorter, keeping the bottom margin above the keyboard.
/// Positions and sizes are in application units, the keyboard's top in stage pixels.
namespace SoftKeyboardPlacement {

struct Input
{
    qreal homeY = 0;        ///< where the pop-up stands without the keyboard
    qreal homeHeight = 0;   ///< its height there
    qreal keyboardTop = 0;  ///< stage pixels
    qreal scale = 1;        ///< stage pixels per application unit
    qreal marginTop = 0;    ///< the least distance kept from the top of the screen
    qreal marginBottom = 0; ///< the gap kept above the keyboard when growing shorter
    bool move = true;       ///< the pop-up may move up
    bool resize = true;     ///< the pop-up may grow shorter
    qreal minHeight = 0;    ///< it never grows shorter than this
};

struct Target
{
    qreal y = 0;
    qreal height = 0;
    friend bool operator==(const Target &a, const Target &b) { return a.y == b.y && a.height == b.height; }
};

/// The place for an open keyboard; the home place when the pop-up already clears it.
Target place(const Input &in);

} // namespace SoftKeyboardPlacement
