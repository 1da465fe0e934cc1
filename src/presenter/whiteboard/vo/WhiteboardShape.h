#pragma once

#include <QPainter>
#include <QRectF>
#include <QVariantMap>
#include <limits>
#include <memory>

/// The base of every shape of a whiteboard page: three flags, a bounding box whose corners are not
/// ordered, the kind number (the tool number that draws it), a random id and the shape's slot in
/// its page. Shapes travel whole as plain records and are rebuilt by their type.
class WhiteboardShape
{
public:
    virtual ~WhiteboardShape() = default;

    /// The colour a menu's "no colour" leaves in an unsigned field: nothing is drawn for it.
    static constexpr quint32 NO_COLOR = 0xFFFFFFFFu;

    bool selected = false;
    bool updated = false;
    bool deleted = false;
    double posStartX = std::numeric_limits<double>::max();
    double posStartY = std::numeric_limits<double>::max();
    double type = 0;
    qint32 id = 0;
    qint32 index = 0;
    double posEndX = std::numeric_limits<double>::denorm_min();
    double posEndY = std::numeric_limits<double>::denorm_min();

    /// The plain record of the shape's wire fields, without any class name.
    virtual QVariantMap toRecord() const;
    /// A new shape of the record's type with the record's values; fields the record lacks keep the
    /// kind's defaults. Nothing for an unknown type or a record with non-finite numbers, an index
    /// outside 0 to 100000, more than 100000 points or a text above 256 KiB.
    static std::unique_ptr<WhiteboardShape> fromRecord(const QVariant &record);
    /// A new empty shape of a kind number; nothing for numbers that name no kind.
    static std::unique_ptr<WhiteboardShape> make(int type);

    /// A copy that shares nothing the original's owners may change later: a picture drawn on
    /// worker threads reads copies while the page's own shapes go on changing.
    virtual std::shared_ptr<WhiteboardShape> clone() const = 0;
    /// Paints the shape; a deleted shape paints nothing.
    virtual void draw(QPainter &painter) const { Q_UNUSED(painter); }
    /// Shifts the shape by an offset.
    virtual void moveRelatively(double dx, double dy);
    /// The bounding box with its corners ordered.
    QRectF box() const;
    /// Whether a point lies in the box grown by a tolerance on each side (edges included).
    bool boxContains(const QPointF &p, double tolerance) const;
    /// How far an erasing click may miss the shape's box: half the line width, at least 3.
    virtual double hitTolerance() const { return 3; }
    /// Where the shape may leave paint: what it draws over, grown by the stroke's reach.
    QRectF reach() const;
    /// What the shape draws over before its stroke is counted: the frame or the points of the
    /// kinds that draw, which a record's box need not agree with; the box for the others.
    virtual QRectF paintedBox() const { return box(); }
    /// The width of the pen it draws with, in page units (the outlines' is 1).
    virtual double penWidth() const { return 1; }

protected:
    WhiteboardShape() = default;
    /// Reads the record's fields into this shape; false when a value is garbage.
    virtual bool fill(const QVariantMap &record);
    static QPen penOf(double width, quint32 colour, double alpha);
};
