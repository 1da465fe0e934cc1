/*
 * Works out the place in stage pixels, then converts it to application units, rounded down.
 */
#include "shell/mobile/SoftKeyboardPlacement.h"

#include <algorithm>
#include <cmath>

namespace SoftKeyboardPlacement {

Target place(const Input &in)
{
    const qreal s = in.scale > 0 ? in.scale : 1;
    // The arithmetic runs in stage pixels, where the keyboard's top is given.
    const qreal y = in.homeY * s;
    const qreal h = in.homeHeight * s;
    qreal newY = y;
    qreal newH = h;
    qreal overlap = y + h - in.keyboardTop;
    if (overlap > 0) {
        if (in.move)
            newY = std::max(in.marginTop * s, y - overlap);
        if (in.resize) {
            overlap = newY + h - in.keyboardTop;
            // Scale 2, home 100 and 200, keyboard at 400, margins 10: moving up stops at 20, 20
            // pixels still overlap, the height becomes 400 - 20 - 20 = 360, and the result is 10
            // and 180.
            if (overlap > 0)
                newH = h - overlap - in.marginBottom * s;
        }
    }
    if (newY == y && newH == h)
        return {in.homeY, in.homeHeight};
    Target target{std::floor(newY / s), std::floor(newH / s)};
    target.height = std::max(target.height, in.minHeight);
    return target;
}

} // namespace SoftKeyboardPlacement
