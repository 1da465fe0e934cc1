/*
 * Converts between an error record and a map of its members, under the same three keys both ways.
 */
#include "protocol/remoting/ErrorRecord.h"

namespace ozo::remoting {

namespace {

// The type is tested because toString() would turn a number 5 into "5"; a missing key also ends as
// empty text.
QString textOf(const QVariantMap &fields, const QString &key)
{
    const QVariant value = fields.value(key);
    return value.typeId() == QMetaType::QString ? value.toString() : QString();
}

} // namespace

ErrorRecord ErrorRecord::fromFields(const QVariantMap &fields)
{
    return ErrorRecord{textOf(fields, QStringLiteral("message")), textOf(fields, QStringLiteral("exceptionType")),
                       textOf(fields, QStringLiteral("stacktrace"))};
}

QVariantMap ErrorRecord::toFields() const
{
    return {{QStringLiteral("message"), message},
            {QStringLiteral("exceptionType"), exceptionType},
            {QStringLiteral("stacktrace"), stacktrace}};
}

} // namespace ozo::remoting
