#pragma once

#include "presenter/whiteboard/vo/WhiteboardShape.h"

#include <QPointF>
#include <vector>

/// A freehand stroke, also the white pen's.
class Handshape : public WhiteboardShape
{
public:
    std::shared_ptr<WhiteboardShape> clone() const override { return std::make_shared<Handshape>(*this); }
    Handshape() { type = 4; }
    std::vector<QPointF> points;
    double lineWidth = 0;
    quint32 lineColor = 0;
    double lineAlpha = 1;

    /// Grows the box by the point and appends it.
    void addPoint(double x, double y);
    /// A stroke of one or two points (a tap) gets its first point + (1, 1) as its second point, so
    /// every reader of the record draws the dot. Longer strokes stay as they are.
    void settleTap();
    QVariantMap toRecord() const override;
    /// A stroke of one or two points is drawn as a one-unit diagonal dot at its first point; the
    /// record stays as it came.
    void draw(QPainter &painter) const override;
    void moveRelatively(double dx, double dy) override;
    double hitTolerance() const override;
    double penWidth() const override { return lineWidth > 0 ? lineWidth : 0; }
    /// Its points, which a record's box need not hold.
    QRectF paintedBox() const override;

protected:
    bool fill(const QVariantMap &record) override;
};
