#pragma once

#include <QVariantMap>

/// Reading shape fields from a wire record: a missing field leaves the target as it is; a present
/// field that is no finite number (or no text, for texts) makes the read fail.
namespace WireFields {
bool readNumber(const QVariantMap &record, const QString &name, double &target);
bool readInt(const QVariantMap &record, const QString &name, qint32 &target);
/// 32-bit unsigned colours and sizes: the number wraps, so -1 reads as 4294967295.
bool readUnsigned(const QVariantMap &record, const QString &name, quint32 &target);
bool readBool(const QVariantMap &record, const QString &name, bool &target);
bool readText(const QVariantMap &record, const QString &name, QString &target);
} // namespace WireFields
