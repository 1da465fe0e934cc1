/*
 * Holds what the shapes share: the common wire fields, the building of a shape from a record, the
 * box arithmetic and the pen. fromRecord() checks the kind number, lets make() create the matching
 * class and then calls the virtual fill(), where the derived classes shown read their base's
 * fields before their own. A shape that fails any check is logged and dropped, so callers must
 * expect a null pointer.
 */
#include "presenter/whiteboard/vo/WhiteboardShape.h"

#include "core/util/ObjectTranslator.h"
#include "presenter/whiteboard/WhiteboardLogging.h"
#include "presenter/whiteboard/consts/WhiteboardKeys.h"
#include "presenter/whiteboard/vo/Circle.h"
#include "presenter/whiteboard/vo/Handshape.h"
#include "presenter/whiteboard/vo/Line.h"
#include "presenter/whiteboard/vo/Move.h"
#include "presenter/whiteboard/vo/Rectangle.h"
#include "presenter/whiteboard/vo/Select.h"
#include "presenter/whiteboard/vo/Text.h"
#include "presenter/whiteboard/vo/WireFields.h"

#include <cmath>

QVariantMap WhiteboardShape::toRecord() const
{
    return {
        {QStringLiteral("selected"), selected},   {QStringLiteral("updated"), updated},
        {QStringLiteral("deleted"), deleted},     {QStringLiteral("posStartX"), posStartX},
        {QStringLiteral("posStartY"), posStartY}, {QStringLiteral("type"), type},
        {QStringLiteral("id"), double(id)},       {QStringLiteral("index"), double(index)},
        {QStringLiteral("posEndX"), posEndX},     {QStringLiteral("posEndY"), posEndY},
    };
}

bool WhiteboardShape::fill(const QVariantMap &r)
{
    using namespace WireFields;
    // Reading stops at the first bad field and leaves the earlier ones already written, so a shape
    // whose fill() failed must not be used. The type is not read here; it stays as the constructor
    // set it.
    return readBool(r, QStringLiteral("selected"), selected) && readBool(r, QStringLiteral("updated"), updated) &&
           readBool(r, QStringLiteral("deleted"), deleted) && readNumber(r, QStringLiteral("posStartX"), posStartX) &&
           readNumber(r, QStringLiteral("posStartY"), posStartY) && readInt(r, QStringLiteral("id"), id) &&
           readInt(r, QStringLiteral("index"), index) && readNumber(r, QStringLiteral("posEndX"), posEndX) &&
           readNumber(r, QStringLiteral("posEndY"), posEndY);
}

std::unique_ptr<WhiteboardShape> WhiteboardShape::make(int type)
{
    switch (type) {
    case -1:
        return std::make_unique<Move>();
    case 0:
        return std::make_unique<Select>();
    case 1:
        return std::make_unique<Line>();
    case 2:
        return std::make_unique<Rectangle>();
    case 3:
        return std::make_unique<Circle>();
    case 4:
        return std::make_unique<Handshape>();
    case 5:
        return std::make_unique<Text>();
    default:
        return nullptr;
    }
}

std::unique_ptr<WhiteboardShape> WhiteboardShape::fromRecord(const QVariant &value)
{
    const std::optional<QVariantMap> record = ObjectTranslator::fieldsOf(value);
    if (!record) {
        qCDebug(lcWhiteboard) << "dropped a shape that is no record";
        return nullptr;
    }
    const double type = ObjectTranslator::toNumber(record->value(QStringLiteral("type")));
    // The kind numbers are compared exactly; 4.5 names no kind.
    if (!std::isfinite(type) || type != std::floor(type) || type < -1 || type > 5) {
        qCDebug(lcWhiteboard) << "dropped a shape of the type" << type;
        return nullptr;
    }
    // Not null here, because every whole number from -1 to 5 has a case in make(). A new kind
    // needs both a case there and a wider range above.
    std::unique_ptr<WhiteboardShape> shape = make(int(type));
    if (!shape->fill(*record)) {
        qCDebug(lcWhiteboard) << "dropped a shape with a value that is no finite number";
        return nullptr;
    }
    // The raw number is checked again because readInt() wraps to 32 bits: -4294967295 would have
    // become the valid slot 1. A record without an index keeps the default.
    const double index = ObjectTranslator::toNumber(record->value(QStringLiteral("index")));
    if (record->contains(QStringLiteral("index")) && (index < 0 || index > WhiteboardKeys::MAX_SHAPE_INDEX)) {
        qCDebug(lcWhiteboard) << "dropped a shape with the index" << index;
        return nullptr;
    }
    return shape;
}

void WhiteboardShape::moveRelatively(double dx, double dy)
{
    posStartX += dx;
    posStartY += dy;
    posEndX += dx;
    posEndY += dy;
}

QRectF WhiteboardShape::box() const
{
    // Corners (10, 2) and (4, 8) give a box from (4, 2) to (10, 8).
    return QRectF(QPointF(std::min(posStartX, posEndX), std::min(posStartY, posEndY)),
                  QPointF(std::max(posStartX, posEndX), std::max(posStartY, posEndY)));
}

bool WhiteboardShape::boxContains(const QPointF &p, double tolerance) const
{
    // Compared by hand because QRectF::contains() refuses a rectangle without width or height,
    // such as a level line's. With tolerance 3, a box from 10 to 20 accepts 7 to 23.
    const QRectF b = box();
    return p.x() >= b.left() - tolerance && p.x() <= b.right() + tolerance && p.y() >= b.top() - tolerance &&
           p.y() <= b.bottom() + tolerance;
}

QRectF WhiteboardShape::reach() const
{
    const QRectF r = paintedBox();
    // The tolerance covers half the stroke in the line kinds, and 2 more units leave a margin: a
    // line of width 10 grows by 7 on each side, one of width 1 by 5.
    const double grow = hitTolerance() + 2;
    return r.adjusted(-grow, -grow, grow, grow);
}

QPen WhiteboardShape::penOf(double width, quint32 colour, double alpha)
{
    // Must come before the mask below, which would turn NO_COLOR into white.
    if (colour == NO_COLOR)
        return QPen(Qt::NoPen);
    QColor c = QColor::fromRgb(QRgb(colour & 0xFFFFFFu));
    // The colour's top byte is masked off, so opacity comes from alpha alone, clamped to the range
    // QColor accepts.
    c.setAlphaF(float(std::clamp(alpha, 0.0, 1.0)));
    // A width of 0 is the thinnest line the surface draws.
    QPen pen(c, std::max(width, 0.0));
    pen.setCapStyle(Qt::RoundCap);
    pen.setJoinStyle(Qt::RoundJoin);
    return pen;
}
