/*
 * Adds width, colour and alpha to the dragged frame's record and draws the line between the two
 * end points.
 */
#include "presenter/whiteboard/vo/Line.h"

#include "presenter/whiteboard/vo/WireFields.h"

QVariantMap Line::toRecord() const
{
    QVariantMap r = FramedShape::toRecord();
    r.insert(QStringLiteral("lineWidth"), lineWidth);
    r.insert(QStringLiteral("lineColor"), double(lineColor));
    r.insert(QStringLiteral("lineAlpha"), lineAlpha);
    return r;
}

bool Line::fill(const QVariantMap &r)
{
    using namespace WireFields;
    return FramedShape::fill(r) && readNumber(r, QStringLiteral("lineWidth"), lineWidth) &&
           readUnsigned(r, QStringLiteral("lineColor"), lineColor) &&
           readNumber(r, QStringLiteral("lineAlpha"), lineAlpha);
}

void Line::draw(QPainter &painter) const
{
    if (deleted || lineColor == NO_COLOR)
        return;
    painter.setPen(penOf(lineWidth, lineColor, lineAlpha));
    // Uses the raw end points, not frame(): normalising a line from (0, 10) to (10, 0) would draw
    // the other diagonal.
    painter.drawLine(QPointF(startx, starty), QPointF(endx, endy));
}

double Line::hitTolerance() const
{
    return std::max(lineWidth / 2, 3.0);
}
