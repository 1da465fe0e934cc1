#include "presenter/whiteboard/vo/Circle.h"

void Circle::draw(QPainter &painter) const
{
    if (preparePainter(painter))
        painter.drawEllipse(frame());
}

std::shared_ptr<const PreparedGeometry> Circle::prepare() const
{
    auto g = std::make_shared<PreparedGeometry>();
    if (deleted || (lineColor == NO_COLOR && fillColor == NO_COLOR))
        return g; // draws nothing
    const QPen pen = borderPen();
    if (pen.style() != Qt::NoPen && pen.widthF() <= 0)
        return nullptr; // the thinnest border is one device pixel at any scale
    QPainterPath ellipse;
    ellipse.addEllipse(frame());
    g->fillBrush = fillBrush();
    if (g->fillBrush.style() != Qt::NoBrush)
        g->fill = PreparedGeometry::flattened(ellipse);
    g->stroke = PreparedGeometry::strokeOf(ellipse, pen);
    g->strokeBrush = pen.brush();
    return g;
}
