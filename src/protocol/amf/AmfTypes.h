#pragma once

#include <QMetaType>
#include <QString>
#include <QVariant>
#include <QVariantMap>

/// Value tree shared by the AMF codecs. A decoded AMF value is a QVariant holding:
///   number -> double, boolean -> bool, string / long string / XML document -> QString,
///   null -> invalid QVariant (QVariant()), undefined -> Undefined,
///   anonymous object -> QVariantMap, ECMA array -> EcmaArray, strict array -> QVariantList,
///   date -> QDateTime (UTC), typed object -> TypedObject (or what the alias registry makes of it).
/// AMF3 adds: integer -> double, byte array -> QByteArray, XML -> QString, vectors -> QVariantList,
/// and an array with named members -> EcmaArray (its dense items under the keys "0", "1", ...).
/// The encoders accept the same tree plus int, uint, qint64, quint64, float (numbers), QStringList
/// (strict array of strings), QVariantHash (object), QByteArray (AMF0: UTF-8 string, or an AMF3 byte
/// array behind the AVM+ marker when the writer is told so; AMF3: byte
/// array) and QVariant::fromValue(nullptr) (null).
namespace ozo::amf {

/// The AMF "undefined" value, kept apart from null.
struct Undefined
{
    bool operator==(const Undefined &) const { return true; }
};

/// An associative (ECMA) array; kept apart from a plain object so that it re-encodes as it came.
struct EcmaArray
{
    QVariantMap items;
    bool operator==(const EcmaArray &o) const { return items == o.items; }
};

/// A record sent under a class alias. Unknown aliases decode to this plain form with the alias kept.
struct TypedObject
{
    QString alias;
    QVariantMap fields;
    bool operator==(const TypedObject &o) const { return alias == o.alias && fields == o.fields; }
};

/// An anonymous object whose members go out in the order given, for records whose readers take the
/// members by position. Decoding gives a plain QVariantMap; QVariant::toMap() converts this to one.
struct OrderedObject
{
    QList<QPair<QString, QVariant>> fields;
    QVariantMap toMap() const
    {
        QVariantMap map;
        for (const auto &field : fields)
            map.insert(field.first, field.second);
        return map;
    }
    bool operator==(const OrderedObject &o) const { return fields == o.fields; }
    /// The object as a value; the first call teaches QVariant to convert it to a map.
    QVariant toVariant() const;
};

/// Why decoding stopped. Zero is not a valid value; None means no error.
enum class DecodeError
{
    None = 1,
    Truncated,     ///< a length or value ran past the end of the input
    UnknownMarker, ///< a type marker this codec does not know
    TooDeep,       ///< nesting beyond the depth bound
    BadReference,  ///< a reference to an object not (yet) read
    TooLarge,      ///< a count or length beyond the configured bound
    Unsupported,   ///< a known marker this codec does not decode (an AMF3 dictionary, an unknown externalizable class)
};

/// Bounds that keep a hostile input from costing more than it carries.
struct DecodeLimits
{
    int maxDepth = 64;         ///< nested objects / arrays, also where a reference puts a copy
    int maxReferences = 65536; ///< complex values (and, in AMF3, strings and traits) remembered for references
    /// Bytes the decoded tree may stand for once references are expanded; stops a small input whose
    /// references nest on each other from turning into an exponentially large value.
    qsizetype maxExpandedBytes = 64 * 1024 * 1024;
};

} // namespace ozo::amf

Q_DECLARE_METATYPE(ozo::amf::Undefined)
Q_DECLARE_METATYPE(ozo::amf::EcmaArray)
Q_DECLARE_METATYPE(ozo::amf::TypedObject)
Q_DECLARE_METATYPE(ozo::amf::OrderedObject)

inline QVariant ozo::amf::OrderedObject::toVariant() const
{
    static const bool registered = QMetaType::registerConverter<OrderedObject, QVariantMap>(&OrderedObject::toMap);
    Q_UNUSED(registered);
    return QVariant::fromValue(*this);
}
