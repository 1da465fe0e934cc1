#pragma once

#include <QPointF>
#include <QVariant>
#include <optional>

/// The shared visible area of a whiteboard tab. centerPoint is the viewport's scroll position as
/// fractions of its visible width and height, not a centre.
struct VisibleArea
{
    double zoom = 1;
    std::optional<QPointF> centerPoint;
    double rotation = 0;

    /// The wire record {zoom, centerPoint {x, y} or null, rotation}.
    QVariant toRecord() const;
    /// Reads a wire record; nothing when zoom or a present centre is no finite number or the zoom
    /// lies outside the sane range. A missing or non-numeric rotation reads as 0.
    static std::optional<VisibleArea> fromRecord(const QVariant &record);
};
