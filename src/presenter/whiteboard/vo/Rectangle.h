#pragma once

#include "presenter/whiteboard/vo/FramedShape.h"

/// A rectangle with a border and an opaque fill.
class Rectangle : public FramedShape
{
public:
    std::shared_ptr<WhiteboardShape> clone() const override { return std::make_shared<Rectangle>(*this); }
    Rectangle() { type = 2; }
    double lineWidth = 0;
    quint32 lineColor = 0;
    quint32 fillColor = 0;
    double lineAlpha = 1;

    QVariantMap toRecord() const override;
    void draw(QPainter &painter) const override;
    double hitTolerance() const override;
    double penWidth() const override { return lineWidth > 0 ? lineWidth : 0; }

protected:
    bool fill(const QVariantMap &record) override;
    /// Sets the border and the fill on the painter; false when neither draws anything.
    bool preparePainter(QPainter &painter) const;
};
