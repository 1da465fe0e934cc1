#pragma once

#include <QPointF>
#include <QSizeF>

/// Where the pointer view stands in the whiteboard's presenter panel for a shared position.
class PointerPlacement
{
public:
    /// location: fractions of the content; content: its displayed size; pointer: the view's own
    /// size; margin: the content's offset inside its viewport, not counted on a phone. The view
    /// never passes the content's right or bottom edge and never goes below 0.
    static QPointF place(const QPointF &location, const QSizeF &content, const QSizeF &pointer, const QPointF &margin,
                         bool phone);
    /// The shared position of a point in the content's own coordinates.
    static QPointF share(const QPointF &local, const QSizeF &contentSize);
};
