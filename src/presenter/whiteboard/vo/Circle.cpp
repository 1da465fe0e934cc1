/*
 * Draws an ellipse in the shape's frame, or nothing when preparePainter() returns false.
 */
#include "presenter/whiteboard/vo/Circle.h"

void Circle::draw(QPainter &painter) const
{
    if (preparePainter(painter))
        painter.drawEllipse(frame());
}
