/*
 * Fits a 4:3 board into a box: 1000 by 600 gives scale 1, x 100 and y 0.
 */
#include "presenter/model/BoardGeometry.h"

#include <algorithm>

QRectF BoardGeometry::fitBoard(qreal width, qreal height)
{
    if (width <= 0 || height <= 0)
        return {};
    const qreal scale = std::min(width / 800.0, height / 600.0);
    const qreal w = 800.0 * scale;
    const qreal h = 600.0 * scale;
    return {(width - w) / 2, (height - h) / 2, w, h};
}
