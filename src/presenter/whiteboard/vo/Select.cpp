/*
 * Outlines the dragged frame with a thin, half-transparent black pen.
 */
#include "presenter/whiteboard/vo/Select.h"

void Select::draw(QPainter &painter) const
{
    if (deleted)
        return;
    painter.setPen(penOf(1, 0, 0.5));
    painter.setBrush(Qt::NoBrush);
    painter.drawRect(frame());
}
