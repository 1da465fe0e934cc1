/*
 * Converts a tab's zoom, rotation and scroll position to a wire record and back. Reading is strict
 * about zoom and a centre that is present, but forgiving about rotation.
 */
#include "presenter/whiteboard/vo/VisibleArea.h"

#include "core/util/ObjectTranslator.h"
#include "presenter/whiteboard/consts/WhiteboardKeys.h"

#include <QVariantMap>
#include <cmath>

QVariant VisibleArea::toRecord() const
{
    // The record has all three keys even without a centre, which is then written as an explicit
    // null.
    QVariantMap record{{QStringLiteral("zoom"), zoom}, {QStringLiteral("rotation"), rotation}};
    if (centerPoint)
        record.insert(QStringLiteral("centerPoint"),
                      QVariantMap{{QStringLiteral("x"), centerPoint->x()}, {QStringLiteral("y"), centerPoint->y()}});
    else
        record.insert(QStringLiteral("centerPoint"), QVariant::fromValue(nullptr));
    return record;
}

std::optional<VisibleArea> VisibleArea::fromRecord(const QVariant &value)
{
    const std::optional<QVariantMap> record = ObjectTranslator::fieldsOf(value);
    if (!record)
        return std::nullopt;
    VisibleArea area;
    area.zoom = ObjectTranslator::toNumber(record->value(QStringLiteral("zoom")));
    // A zoom of 0, NaN or a million would break every viewport; such a record is garbage.
    if (!std::isfinite(area.zoom) || area.zoom < WhiteboardKeys::MIN_ZOOM || area.zoom > WhiteboardKeys::MAX_ZOOM)
        return std::nullopt;
    const double rotation = ObjectTranslator::toNumber(record->value(QStringLiteral("rotation")));
    // A bad rotation costs only itself; the rest of the record is kept.
    area.rotation = std::isfinite(rotation) ? rotation : 0;
    // Without readable fields the centre stays empty and the record is still accepted. Once there
    // are fields, x and y must both be finite, or the whole record is refused.
    if (const std::optional<QVariantMap> centre =
            ObjectTranslator::fieldsOf(record->value(QStringLiteral("centerPoint")))) {
        const double x = ObjectTranslator::toNumber(centre->value(QStringLiteral("x")));
        const double y = ObjectTranslator::toNumber(centre->value(QStringLiteral("y")));
        if (!std::isfinite(x) || !std::isfinite(y))
            return std::nullopt;
        area.centerPoint = QPointF(x, y);
    }
    return area;
}
