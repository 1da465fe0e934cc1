#include "shell/layout/LayoutGeometry.h"

#include <QtGlobal>

qreal LayoutGeometry::shareOf(qreal boxSize, qreal percent, int childCount)
{
    const qreal dividers = childCount > 1 ? (childCount - 1) * DIVIDER_PX : 0;
    return qMax<qreal>(0, (boxSize - dividers) * percent / 100);
}

qreal LayoutGeometry::mediaFrameHeight(qreal frameWidth)
{
    return frameWidth * 3 / 4 + MEDIA_PANEL_EXTRA_HEIGHT_PX;
}

QSizeF LayoutGeometry::fitMediaPanel(const QSizeF &frame)
{
    const qreal w = frame.width();
    const qreal h = frame.height();
    const qreal pictureHeight = h - MEDIA_PANEL_EXTRA_HEIGHT_PX;
    if (pictureHeight > w * 3 / 4)
        return QSizeF(w, w * 3 / 4 + MEDIA_PANEL_EXTRA_HEIGHT_PX);
    // A frame lower than the bar leaves no room for a picture: the panel gets no width, not a negative one.
    if (w > pictureHeight * 4 / 3)
        return QSizeF(qMax<qreal>(0, pictureHeight * 4 / 3), h);
    return QSizeF(w, h);
}
