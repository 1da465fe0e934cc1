#pragma once

#include "presenter/whiteboard/vo/WhiteboardShape.h"

/// A shape dragged from a start point (where the pointer went down) to an end point (where it is
/// or was released); the frame may run leftwards or upwards.
class FramedShape : public WhiteboardShape
{
public:
    double startx = 1;
    double starty = 1;
    double endx = 2;
    double endy = 2;

    QVariantMap toRecord() const override;
    void moveRelatively(double dx, double dy) override;
    /// The dragged frame, normalised.
    QRectF frame() const { return QRectF(QPointF(startx, starty), QPointF(endx, endy)).normalized(); }
    /// Every kind with a frame draws inside it (its stroke aside), whatever the box says.
    QRectF paintedBox() const override { return frame(); }

protected:
    bool fill(const QVariantMap &record) override;
};
