/*
 * Stores a bordered, filled rectangle in its record and paints it over the normalised frame.
 * draw() paints only after preparePainter() has set pen and brush and reported that there is
 * something to show.
 */
#include "presenter/whiteboard/vo/Rectangle.h"

#include "presenter/whiteboard/vo/WireFields.h"

QVariantMap Rectangle::toRecord() const
{
    QVariantMap r = FramedShape::toRecord();
    r.insert(QStringLiteral("lineWidth"), lineWidth);
    r.insert(QStringLiteral("lineColor"), double(lineColor));
    // A double holds any 32-bit value exactly, so NO_COLOR goes out as 4294967295 and reads back
    // unchanged.
    r.insert(QStringLiteral("fillColor"), double(fillColor));
    r.insert(QStringLiteral("lineAlpha"), lineAlpha);
    return r;
}

bool Rectangle::fill(const QVariantMap &r)
{
    using namespace WireFields;
    return FramedShape::fill(r) && readNumber(r, QStringLiteral("lineWidth"), lineWidth) &&
           readUnsigned(r, QStringLiteral("lineColor"), lineColor) &&
           readUnsigned(r, QStringLiteral("fillColor"), fillColor) &&
           readNumber(r, QStringLiteral("lineAlpha"), lineAlpha);
}

bool Rectangle::preparePainter(QPainter &painter) const
{
    // Both colours must be missing to skip the shape; with only the border missing, penOf() gives
    // no pen and the fill is still drawn.
    if (deleted || (lineColor == NO_COLOR && fillColor == NO_COLOR))
        return false;
    painter.setPen(penOf(lineWidth, lineColor, lineAlpha));
    // Fills are opaque whatever the line's alpha; "no colour" fills nothing.
    if (fillColor == NO_COLOR)
        painter.setBrush(Qt::NoBrush);
    else
        painter.setBrush(QColor::fromRgb(QRgb(fillColor & 0xFFFFFFu)));
    return true;
}

void Rectangle::draw(QPainter &painter) const
{
    if (preparePainter(painter))
        painter.drawRect(frame());
}

double Rectangle::hitTolerance() const
{
    return std::max(lineWidth / 2, 3.0);
}
