#include "core/util/ObjectTranslator.h"

#include "core/vo/ClassSession.h"
#include "core/vo/File.h"
#include "core/vo/Institution.h"
#include "core/vo/User.h"
#include "core/vo/UserLite.h"
#include "protocol/amf/AmfTypes.h"
#include "protocol/amf/ClassRegistry.h"
#include "protocol/amf/NumberValue.h"

#include <QDateTime>
#include <QMetaProperty>
#include <QtNumeric>

#include <cmath>

namespace {

template <class T> void registerRecord()
{
    ozo::amf::ClassRegistry::Entry entry;
    entry.alias = ObjectTranslator::aliasOf<T>();
    entry.metaTypeId = qMetaTypeId<QSharedPointer<T>>();
    entry.decode = [](const QVariantMap &fields) {
        return QVariant::fromValue(QSharedPointer<T>(ObjectTranslator::objectToInstance<T>(fields).release()));
    };
    entry.encode = [](const QVariant &value) {
        return ObjectTranslator::instanceToObject(value.value<QSharedPointer<T>>().data()).toMap();
    };
    ozo::amf::ClassRegistry::instance().add(entry);
}

bool isNumeric(const QVariant &value)
{
    return ozo::amf::numberValue(value).has_value();
}

bool isList(const QVariant &value)
{
    const int id = value.metaType().id();
    return id == QMetaType::QVariantList || id == QMetaType::QStringList;
}

// The value a property of the given type takes from a wire value, or nothing when the value does
// not fit: a wrong-typed member never reaches a setter through a lossy conversion.
std::optional<QVariant> valueFor(const QMetaType &type, const QVariant &value)
{
    if (type.id() == QMetaType::QVariant)
        return value;
    if (type.id() == QMetaType::Double)
        return QVariant(ObjectTranslator::toNumber(value));
    if (!value.isValid())
        return QVariant(type);
    switch (type.id()) {
    case QMetaType::Int:
        return QVariant(ObjectTranslator::toInt(value));
    case QMetaType::Bool:
        if (value.metaType().id() == QMetaType::Bool || isNumeric(value))
            return QVariant(value.toBool());
        return std::nullopt;
    case QMetaType::QString:
        if (value.metaType().id() == QMetaType::QString || isNumeric(value) || value.metaType().id() == QMetaType::Bool)
            return QVariant(ObjectTranslator::toText(value));
        return std::nullopt;
    case QMetaType::QByteArray:
    case QMetaType::QDateTime:
    case QMetaType::QVariantMap:
        if (value.metaType() == type)
            return value;
        return std::nullopt;
    case QMetaType::QVariantList:
        if (isList(value))
            return QVariant(value.toList());
        return std::nullopt;
    default:
        if (value.metaType() == type)
            return value;
        return std::nullopt;
    }
}

} // namespace

void ObjectTranslator::registerAliases()
{
    registerRecord<User>();
    registerRecord<UserLite>();
    registerRecord<ClassSession>();
    registerRecord<File>();
    registerRecord<Institution>();
}

QVariant ObjectTranslator::instanceToObject(const QObject *instance)
{
    if (!instance)
        return {};
    const QMetaObject *meta = instance->metaObject();
    QVariantMap record;
    // QObject's own properties (objectName) are no part of a record.
    for (int i = QObject::staticMetaObject.propertyCount(); i < meta->propertyCount(); ++i) {
        const QMetaProperty property = meta->property(i);
        if (!property.isReadable() || !property.isStored() || !property.isWritable())
            continue;
        QVariant value = property.read(instance);
        if (value.metaType().id() == QMetaType::QString && value.toString().isNull())
            value = QVariant();
        record.insert(QLatin1String(property.name()), value);
    }
    return record;
}

void ObjectTranslator::fill(QObject *instance, const QVariantMap &fields)
{
    if (!instance)
        return;
    const QMetaObject *meta = instance->metaObject();
    for (int i = QObject::staticMetaObject.propertyCount(); i < meta->propertyCount(); ++i) {
        const QMetaProperty property = meta->property(i);
        if (!property.isWritable() || !property.isStored())
            continue;
        const auto member = fields.constFind(QLatin1String(property.name()));
        if (member == fields.cend())
            continue;
        if (const std::optional<QVariant> value = valueFor(property.metaType(), *member))
            property.write(instance, *value);
    }
}

std::optional<QVariantMap> ObjectTranslator::fieldsOf(const QVariant &record)
{
    if (record.metaType().id() == QMetaType::QVariantMap)
        return record.toMap();
    if (record.metaType() == QMetaType::fromType<ozo::amf::TypedObject>())
        return record.value<ozo::amf::TypedObject>().fields;
    return std::nullopt;
}

double ObjectTranslator::toNumber(const QVariant &value)
{
    if (value.metaType().id() == QMetaType::Bool)
        return value.toBool() ? 1 : 0;
    if (const std::optional<double> number = ozo::amf::numberValue(value))
        return *number;
    if (value.metaType().id() == QMetaType::QString) {
        bool ok = false;
        const double number = value.toString().toDouble(&ok);
        return ok ? number : qQNaN();
    }
    return qQNaN();
}

int ObjectTranslator::toInt(const QVariant &value)
{
    if (value.metaType().id() == QMetaType::Int)
        return value.toInt();
    const double number = toNumber(value);
    if (!std::isfinite(number))
        return 0;
    // Wrap as a 32-bit integer would, rather than overflow a cast.
    double wrapped = std::fmod(std::trunc(number), 4294967296.0);
    if (wrapped < 0)
        wrapped += 4294967296.0;
    if (wrapped >= 2147483648.0)
        wrapped -= 4294967296.0;
    return int(wrapped);
}

QString ObjectTranslator::toText(const QVariant &value)
{
    switch (value.metaType().id()) {
    case QMetaType::QString:
        return value.toString();
    case QMetaType::Bool:
        return value.toBool() ? QStringLiteral("true") : QStringLiteral("false");
    default:
        return isNumeric(value) ? value.toString() : QString();
    }
}
