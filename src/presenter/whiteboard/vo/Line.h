/*
 * Declares the straight line shape, which adds its stroke to the dragged frame.
 */
#pragma once

#include "presenter/whiteboard/vo/FramedShape.h"

/// A straight line from the start to the end point.
class Line : public FramedShape
{
public:
    std::shared_ptr<WhiteboardShape> clone() const override { return std::make_shared<Line>(*this); }
    // Must match the number for which WhiteboardShape::make() builds this class.
    Line() { type = 1; }
    double lineWidth = 0;
    // 0 is black; only NO_COLOR draws nothing.
    quint32 lineColor = 0;
    double lineAlpha = 1;

    QVariantMap toRecord() const override;
    void draw(QPainter &painter) const override;
    double hitTolerance() const override;
    double penWidth() const override { return lineWidth > 0 ? lineWidth : 0; }

protected:
    bool fill(const QVariantMap &record) override;
};
