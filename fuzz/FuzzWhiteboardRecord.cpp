// Shape and visible-area records as members write them into a whiteboard page's and tab's shared
// objects, read from AMF0 as they arrive. Reading must never crash; a record that is taken must
// write back to a record that reads back to the same one, and its geometry must be computable.
#include "presenter/whiteboard/vo/VisibleArea.h"
#include "presenter/whiteboard/vo/WhiteboardShape.h"
#include "protocol/amf/Amf0.h"

#include <QByteArray>
#include <QVariant>

#include <cmath>
#include <cstdint>
#include <cstdlib>

namespace {

void checkShape(const QVariant &value)
{
    const std::unique_ptr<WhiteboardShape> shape = WhiteboardShape::fromRecord(value);
    if (!shape)
        return;
    const QVariantMap record = shape->toRecord();
    const std::unique_ptr<WhiteboardShape> again = WhiteboardShape::fromRecord(record);
    if (!again || again->toRecord() != record)
        std::abort();
    // The record is also what goes out to the other members, written as AMF0.
    QVariantList decoded;
    if (!ozo::amf::decodeAmf0(ozo::amf::encodeAmf0({record}), &decoded) || decoded.size() != 1)
        std::abort();
    const std::unique_ptr<WhiteboardShape> sent = WhiteboardShape::fromRecord(decoded.first());
    if (!sent || sent->toRecord() != record)
        std::abort();
    const QRectF box = shape->box();
    shape->boxContains(box.center(), shape->hitTolerance());
    shape->reach();
    if (!std::isfinite(shape->hitTolerance()) || !std::isfinite(shape->penWidth()))
        std::abort();
}

void checkVisibleArea(const QVariant &value)
{
    const std::optional<VisibleArea> area = VisibleArea::fromRecord(value);
    if (!area)
        return;
    if (!std::isfinite(area->zoom) || area->zoom <= 0 || !std::isfinite(area->rotation))
        std::abort();
    const std::optional<VisibleArea> again = VisibleArea::fromRecord(area->toRecord());
    if (!again || again->zoom != area->zoom || again->rotation != area->rotation ||
        again->centerPoint != area->centerPoint)
        std::abort();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QByteArray input = QByteArray::fromRawData(reinterpret_cast<const char *>(data), qsizetype(size));
    ozo::amf::DecodeLimits limits;
    limits.maxExpandedBytes = 1024 * 1024;
    ozo::amf::Amf0Reader reader(input, limits);
    while (!reader.atEnd()) {
        const QVariant value = reader.read();
        if (reader.hasError())
            break;
        checkShape(value);
        checkVisibleArea(value);
    }
    return 0;
}
