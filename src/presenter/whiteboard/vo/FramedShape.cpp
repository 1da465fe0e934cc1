/*
 * Adds the start and end points to the base shape's record, reads them back and moves them along
 * with the shape.
 */
#include "presenter/whiteboard/vo/FramedShape.h"

#include "presenter/whiteboard/vo/WireFields.h"

QVariantMap FramedShape::toRecord() const
{
    QVariantMap r = WhiteboardShape::toRecord();
    r.insert(QStringLiteral("startx"), startx);
    r.insert(QStringLiteral("starty"), starty);
    r.insert(QStringLiteral("endx"), endx);
    r.insert(QStringLiteral("endy"), endy);
    return r;
}

bool FramedShape::fill(const QVariantMap &r)
{
    using namespace WireFields;
    // Reading stops at the first field that fails, leaving the later ones untouched.
    return WhiteboardShape::fill(r) && readNumber(r, QStringLiteral("startx"), startx) &&
           readNumber(r, QStringLiteral("starty"), starty) && readNumber(r, QStringLiteral("endx"), endx) &&
           readNumber(r, QStringLiteral("endy"), endy);
}

void FramedShape::moveRelatively(double dx, double dy)
{
    WhiteboardShape::moveRelatively(dx, dy);
    // Both points shift equally, so the frame keeps its size.
    startx += dx;
    starty += dy;
    endx += dx;
    endy += dy;
}
