/*
 * Reads single fields of a wire record into typed targets. The integer readers go through
 * readNumber(), so a missing field and a non-finite number are handled in one place. A failed read
 * leaves its target untouched.
 */
#include "presenter/whiteboard/vo/WireFields.h"

#include "core/util/ObjectTranslator.h"

#include <cmath>

namespace WireFields {

namespace {
bool present(const QVariantMap &record, const QString &name, QVariant &value)
{
    const auto it = record.constFind(name);
    if (it == record.constEnd())
        return false;
    value = *it;
    return true;
}
} // namespace

bool readNumber(const QVariantMap &record, const QString &name, double &target)
{
    QVariant value;
    if (!present(record, name, value))
        return true;
    const double n = ObjectTranslator::toNumber(value);
    if (!std::isfinite(n))
        return false;
    target = n;
    return true;
}

bool readInt(const QVariantMap &record, const QString &name, qint32 &target)
{
    // Starting from the target lets a missing field write the same value back.
    double n = target;
    if (!readNumber(record, name, n))
        return false;
    if (std::fabs(n) > 4294967296.0)
        return false;
    // Goes through 64 bits because converting an out-of-range double straight to 32 bits is
    // undefined. The fraction is cut off and the rest wraps: 3000000000 becomes -1294967296.
    target = qint32(quint32(qint64(n)));
    return true;
}

bool readUnsigned(const QVariantMap &record, const QString &name, quint32 &target)
{
    double n = target;
    if (!readNumber(record, name, n))
        return false;
    if (std::fabs(n) > 4294967296.0)
        return false;
    target = quint32(qint64(n));
    return true;
}

bool readBool(const QVariantMap &record, const QString &name, bool &target)
{
    QVariant value;
    // Cannot fail; it returns true so that it fits into the callers' && chains.
    if (present(record, name, value))
        target = value.toBool();
    return true;
}

bool readText(const QVariantMap &record, const QString &name, QString &target)
{
    QVariant value;
    if (!present(record, name, value))
        return true;
    // A null counts as missing and keeps the target; any other non-string fails.
    if (value.typeId() != QMetaType::QString)
        return value.isNull();
    target = value.toString();
    return true;
}

} // namespace WireFields
