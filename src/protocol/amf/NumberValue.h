#pragma once

#include <QMetaType>
#include <QVariant>

#include <optional>

namespace ozo::amf {

/// The number a value of one of C++'s integer or floating types holds, as the double both AMF
/// formats carry; nothing for any other value (a bool or a text is not a number here). The writers
/// and the translator of records decide with this alone what counts as a number.
inline std::optional<double> numberValue(const QVariant &value)
{
    switch (value.typeId()) {
    case QMetaType::Short:
    case QMetaType::UShort:
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::Long:
    case QMetaType::ULong:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Float:
    case QMetaType::Double:
        return value.toDouble();
    default:
        return std::nullopt;
    }
}

} // namespace ozo::amf
