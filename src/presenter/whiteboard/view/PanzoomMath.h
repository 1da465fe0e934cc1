#pragma once

#include <QPointF>
#include <QTransform>
#include <algorithm>
#include <cmath>
#include <optional>

/// The arithmetic of the whiteboard viewports: the 4:3 fit of the board box and its margins, the
/// fit zooms, scroll positions as fractions of the visible size, the zoom layer's transform and
/// the pinch. Pure functions, shared by the desktop and phone viewports.
namespace panzoom {

/// The board box is always fitted to this ratio, whatever the document's own proportions.
inline constexpr double BOARD_RATIO = 4.0 / 3.0;

/// A size the viewports can use: a finite number above 0.
inline bool isUsable(double v)
{
    return std::isfinite(v) && v > 0;
}

/// Where the board box goes: the largest 4:3 box inside its layout size, and its offsets.
struct BoardFit
{
    double correctWidth = 0;
    double correctHeight = 0;
    double marginX = 0;
    double marginY = 0;
};

/// Fits the board box laid out `boxWidth` by `boxHeight`. The offsets centre the fitted box and
/// add half of any shortfall of the content group against it. Nothing while the document's width
/// or height is unknown (not a number, or not above 0) or the box has no size yet.
inline std::optional<BoardFit> fitBoard(double boxWidth, double boxHeight, double documentWidth, double documentHeight,
                                        double contentWidth, double contentHeight)
{
    if (!isUsable(documentWidth) || !isUsable(documentHeight))
        return std::nullopt;
    if (!isUsable(boxWidth) || !isUsable(boxHeight))
        return std::nullopt;
    BoardFit fit;
    fit.correctWidth = std::min(boxWidth, boxHeight * BOARD_RATIO);
    fit.correctHeight = std::min(boxHeight, boxWidth / BOARD_RATIO);
    fit.marginX = (boxWidth - fit.correctWidth) / 2;
    fit.marginY = (boxHeight - fit.correctHeight) / 2;
    if (std::isfinite(contentWidth) && contentWidth < fit.correctWidth)
        fit.marginX += (fit.correctWidth - contentWidth) / 2;
    if (std::isfinite(contentHeight) && contentHeight < fit.correctHeight)
        fit.marginY += (fit.correctHeight - contentHeight) / 2;
    return fit;
}

/// The zoom at which the document's width fills the fitted box; nothing without both sizes.
inline std::optional<double> fitWidthZoom(double correctWidth, double documentWidth)
{
    if (!isUsable(correctWidth) || !isUsable(documentWidth))
        return std::nullopt;
    return correctWidth / documentWidth;
}

/// The zoom at which the whole document fits the box: the smaller of the two quotients.
inline std::optional<double> fitPageZoom(double correctWidth, double correctHeight, double documentWidth,
                                         double documentHeight)
{
    if (!isUsable(correctWidth) || !isUsable(correctHeight) || !isUsable(documentWidth) || !isUsable(documentHeight))
        return std::nullopt;
    return std::min(correctHeight / documentHeight, correctWidth / documentWidth);
}

/// A scroll position in pixels as a fraction of the visible size; 0 while nothing is visible.
inline double scrollFraction(double position, double visibleSize)
{
    if (!isUsable(visibleSize) || !std::isfinite(position))
        return 0;
    return position / visibleSize;
}

/// A fraction of the visible size back in pixels; 0 for a fraction that is not a number.
inline double scrollPosition(double fraction, double visibleSize)
{
    if (!std::isfinite(fraction) || !isUsable(visibleSize))
        return 0;
    return fraction * visibleSize;
}

/// The furthest a scroll area can scroll on one axis.
inline double maxScroll(double contentSize, double visibleSize)
{
    return std::max(0.0, contentSize - std::max(0.0, visibleSize));
}

/// The zoom layer's transform after scaling it from `currentScale` to `scale` about the point at
/// the fractions (fx, fy) of its size (0, 0 is its top-left corner). A scale that is not a finite
/// number above 0, on either side, leaves the transform as it is.
inline QTransform scaledAt(const QTransform &current, double currentScale, double scale, double fx, double fy,
                           double width, double height)
{
    if (!isUsable(scale) || !isUsable(currentScale))
        return current;
    const double k = scale / currentScale;
    const double px = std::isfinite(fx * width) ? fx * width : 0;
    const double py = std::isfinite(fy * height) ? fy * height : 0;
    return current * QTransform::fromTranslate(-px, -py) * QTransform::fromScale(k, k) *
           QTransform::fromTranslate(px, py);
}

/// The transform turned by `radians` about the pixel point (px, py).
inline QTransform rotatedAt(const QTransform &current, double radians, double px, double py)
{
    if (!std::isfinite(radians))
        return current;
    QTransform turn;
    turn.rotateRadians(radians);
    return current * QTransform::fromTranslate(-px, -py) * turn * QTransform::fromTranslate(px, py);
}

/// A pinch step: the scale times the mean of the gesture's two factors; the scale unchanged for
/// factors that give no usable result.
inline double pinchScale(double scale, double factorX, double factorY)
{
    const double next = scale * (factorX + factorY) / 2;
    return isUsable(next) ? next : scale;
}

/// A zoom kept within [low, high]; `fallback` for one that is not a number.
inline double clampZoom(double zoom, double low, double high, double fallback)
{
    if (!std::isfinite(zoom))
        return fallback;
    return std::clamp(zoom, low, high);
}

} // namespace panzoom
