/*
 * Keeps a freehand stroke as a list of points and carries it between pointer input, wire record
 * and painter. Points come either one by one through addPoint(), which also grows the base class's
 * box, or all at once through fill(), which takes the box from the record as it stands. Drawing
 * and paintedBox() therefore work from the points and not from the box. Fewer than three points
 * count as a tap in settleTap(), draw() and paintedBox(), so that limit must stay the same in all
 * three.
 */
#include "presenter/whiteboard/vo/Handshape.h"

#include "presenter/whiteboard/consts/WhiteboardKeys.h"
#include "presenter/whiteboard/vo/WireFields.h"

#include "core/util/ObjectTranslator.h"

#include <QVariantList>
#include <cmath>

void Handshape::addPoint(double x, double y)
{
    // The start corner begins at the largest double, so the first point replaces it: after (5, 7)
    // alone, both corners are (5, 7).
    posStartX = std::min(posStartX, x);
    posStartY = std::min(posStartY, y);
    posEndX = std::max(posEndX, x);
    posEndY = std::max(posEndY, y);
    points.emplace_back(x, y);
}

void Handshape::settleTap()
{
    // Calling this twice is harmless: a tap at (5, 5) becomes (5, 5), (6, 6) and stays so.
    if (points.empty() || points.size() >= 3)
        return;
    const QPointF second = points.front() + QPointF(1, 1);
    if (points.size() == 1)
        points.push_back(second);
    else
        points[1] = second;
}

QVariantMap Handshape::toRecord() const
{
    QVariantMap r = WhiteboardShape::toRecord();
    QVariantList list;
    list.reserve(qsizetype(points.size()));
    for (const QPointF &p : points)
        list.append(QVariantMap{{QStringLiteral("x"), p.x()}, {QStringLiteral("y"), p.y()}});
    r.insert(QStringLiteral("points"), list);
    r.insert(QStringLiteral("lineWidth"), lineWidth);
    r.insert(QStringLiteral("lineColor"), double(lineColor));
    r.insert(QStringLiteral("lineAlpha"), lineAlpha);
    return r;
}

bool Handshape::fill(const QVariantMap &r)
{
    using namespace WireFields;
    if (!(WhiteboardShape::fill(r) && readNumber(r, QStringLiteral("lineWidth"), lineWidth) &&
          readUnsigned(r, QStringLiteral("lineColor"), lineColor) &&
          readNumber(r, QStringLiteral("lineAlpha"), lineAlpha)))
        return false;
    const auto it = r.constFind(QStringLiteral("points"));
    if (it == r.constEnd())
        return true;
    // A value that is no list reads as an empty one, which leaves a stroke without points rather
    // than a failure.
    const QVariantList list = it->toList();
    if (list.size() > WhiteboardKeys::MAX_POINTS)
        return false;
    points.clear();
    points.reserve(size_t(list.size()));
    for (const QVariant &v : list) {
        // One bad point refuses the whole stroke. The points read so far stay behind, which is
        // fine only because fromRecord() discards a shape whose fill() failed.
        const std::optional<QVariantMap> p = ObjectTranslator::fieldsOf(v);
        if (!p)
            return false;
        const double x = ObjectTranslator::toNumber(p->value(QStringLiteral("x")));
        const double y = ObjectTranslator::toNumber(p->value(QStringLiteral("y")));
        if (!std::isfinite(x) || !std::isfinite(y))
            return false;
        points.emplace_back(x, y);
    }
    return true;
}

void Handshape::draw(QPainter &painter) const
{
    if (deleted || points.empty() || lineColor == NO_COLOR)
        return;
    painter.setPen(penOf(lineWidth, lineColor, lineAlpha));
    if (points.size() < 3) {
        // A tap: a one-unit diagonal dot at the first point, drawn without touching the record.
        const QPointF first = points.front();
        // A second point in the record is ignored here: (5, 5), (90, 90) still draws only from (5,
        // 5) to (6, 6).
        painter.drawLine(first, first + QPointF(1, 1));
        return;
    }
    painter.drawPolyline(points.data(), int(points.size()));
}

void Handshape::moveRelatively(double dx, double dy)
{
    WhiteboardShape::moveRelatively(dx, dy);
    for (QPointF &p : points)
        p += QPointF(dx, dy);
}

double Handshape::hitTolerance() const
{
    return std::max(lineWidth / 2, 3.0);
}

QRectF Handshape::paintedBox() const
{
    if (points.empty())
        return QRectF(); // draws nothing
    // Starts from a real point, not from zero, so a stroke far from the origin does not get a box
    // stretched to it.
    double left = points.front().x(), right = left, top = points.front().y(), bottom = top;
    for (const QPointF &p : points) {
        left = std::min(left, p.x());
        right = std::max(right, p.x());
        top = std::min(top, p.y());
        bottom = std::max(bottom, p.y());
    }
    if (points.size() < 3) { // the dot reaches one unit past its first point
        right = std::max(right, points.front().x() + 1);
        bottom = std::max(bottom, points.front().y() + 1);
    }
    return QRectF(QPointF(left, top), QPointF(right, bottom));
}
