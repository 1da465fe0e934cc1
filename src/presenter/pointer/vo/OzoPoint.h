#pragma once

#include <QPointF>

/// A shared pointer position: fractions of the content's width and height from its top left
/// corner; (-1, -1) when there is none.
struct OzoPoint
{
    double x = -1;
    double y = -1;

    QPointF toPointF() const { return {x, y}; }
    bool operator==(const OzoPoint &o) const { return x == o.x && y == o.y; }
};
