/*
 * Traces a rounded rectangle with a tail, from the bottom-right corner along the bottom, left, top
 * and right sides and back to the start. The tail's feet and the corner offsets are worked out
 * first; each corner and side then tests the tip's position to see whether the tail belongs there.
 */
#include "chat/view/SpeechBubble.h"

#include "chat/view/PathSink.h"

#include <algorithm>
#include <cmath>

void SpeechBubble::drawSpeechBubble(PathSink &g, const QRectF &rect, double r, double px, double py)
{
    const double x = rect.x();
    const double y = rect.y();
    const double w = rect.width();
    const double h = rect.height();

    // The tail's base is a fifth of the side, at least 20, but no longer than the straight part
    // between the corners. A body 102 by 35 with r 2 gives tw 20.4 and th 20.
    const double tw = std::min(w - 2 * r, std::max(20.0, w / 5));
    const double th = std::min(h - 2 * r, std::max(20.0, h / 5));
    // The tail's feet on the top or bottom side, kept off the corner on the tip's half.
    double a1, a2;
    if (px <= x + w / 2) {
        a1 = std::max(x + r, px);
        a2 = std::max(x + r + tw, px + tw);
    } else {
        a1 = std::min(x + w - r - tw, px - tw);
        a2 = std::min(x + w - r, px);
    }
    // The same for the left and right sides: y 0, h 35, r 2 and py 2 give b1 2 and b2 22.
    double b1, b2;
    if (py < y + h / 2) {
        b1 = std::max(y + r, py);
        b2 = std::max(y + r + th, py + th);
    } else {
        b1 = std::min(y + h - r - th, py - th);
        b2 = std::min(y + h - r, py);
    }
    // Each corner is two quadratic curves: c1 places the point where they meet, c2 their control
    // points. For r 2 they are about 0.59 and 1.17.
    const double c1 = r - r * 0.707106781186547;
    const double c2 = r - r * 0.414213562373095;

    g.moveTo(x + w, y + h - r);
    // Bottom-right corner.
    if (r > 0) {
        // A tip beyond both straight ends and within r of the corner's diagonal replaces the
        // curves with two lines through it.
        if (px > x + w - r && py > y + h - r && std::fabs((px - x - w) - (py - y - h)) <= r) {
            g.lineTo(px, py);
            g.lineTo(x + w - r, y + h);
        } else {
            g.curveTo(x + w, y + h - c2, x + w - c1, y + h - c1);
            g.curveTo(x + w - c2, y + h, x + w - r, y + h);
        }
    }
    // Bottom tail.
    if (py > y + h && (px - x - w) < (py - y - h - r) && (py - y - h - r) > (x - px)) {
        // The outline runs leftwards here, so the foot with the larger x comes first; along the
        // top the order is reversed.
        g.lineTo(a2, y + h);
        g.lineTo(px, py);
        g.lineTo(a1, y + h);
    }
    g.lineTo(x + r, y + h);
    // Bottom-left corner.
    if (r > 0) {
        if (px < x + r && py > y + h - r && std::fabs((px - x) + (py - y - h)) <= r) {
            g.lineTo(px, py);
            g.lineTo(x, y + h - r);
        } else {
            g.curveTo(x + c2, y + h, x + c1, y + h - c1);
            g.curveTo(x, y + h - c2, x, y + h - r);
        }
    }
    // Left tail.
    if (px < x && (py - y - h + r) < (x - px) && (px - x) < (py - y - r)) {
        g.lineTo(x, b2);
        g.lineTo(px, py);
        g.lineTo(x, b1);
    }
    g.lineTo(x, y + r);
    // Top-left corner.
    if (r > 0) {
        if (px < x + r && py < y + r && std::fabs((px - x) - (py - y)) <= r) {
            g.lineTo(px, py);
            g.lineTo(x + r, y);
        } else {
            g.curveTo(x, y + c2, x + c1, y + c1);
            g.curveTo(x + c2, y, x + r, y);
        }
    }
    // Top tail.
    if (py < y && (px - x) > (py - y + r) && (py - y + r) < (x - px + w)) {
        g.lineTo(a1, y);
        g.lineTo(px, py);
        g.lineTo(a2, y);
    }
    g.lineTo(x + w - r, y);
    // Top-right corner.
    if (r > 0) {
        if (px > x + w - r && py < y + r && std::fabs((px - x - w) + (py - y)) <= r) {
            g.lineTo(px, py);
            g.lineTo(x + w, y + r);
        } else {
            g.curveTo(x + w - c2, y, x + w - c1, y + c1);
            g.curveTo(x + w, y + c2, x + w, y + r);
        }
    }
    // Right tail.
    if (px > x + w && (py - y - r) > (x - px + w) && (px - x - w) > (py - y - h + r)) {
        g.lineTo(x + w, b1);
        g.lineTo(px, py);
        g.lineTo(x + w, b2);
    }
    // Ends on the starting point, which closes the outline.
    g.lineTo(x + w, y + h - r);
}
