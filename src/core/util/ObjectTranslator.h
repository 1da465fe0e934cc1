#pragma once

#include <QObject>
#include <QSharedPointer>
#include <QString>
#include <QVariant>
#include <QVariantMap>
#include <memory>
#include <optional>

/// Re-types a plain record (from a shared object, a recording or a server answer) into one of the
/// program's record classes and back, by the classes' stored Q_PROPERTYs. Only the record classes
/// listed in registerAliases() ever come out of decoding by alias; any other alias stays a plain record.
class ObjectTranslator
{
public:
    /// Enters User, UserLite, ClassSession, File and Institution in the AMF class registry under
    /// their class names; decoding such a typed record gives a QSharedPointer to a new instance,
    /// and writing that pointer writes the typed record again. Called once at start-up.
    static void registerAliases();

    /// The alias a record class is written under: its class name.
    template <class T> static QString aliasOf() { return QLatin1String(T::staticMetaObject.className()); }

    /// A new T whose stored, writable properties take the record's members of the same names;
    /// members the record lacks, or whose value does not fit the property, keep T's defaults, and
    /// members T has no property for (a password, say) are dropped. The record is a plain record
    /// (QVariantMap, or a TypedObject of an alias nobody registered) or an instance of T as decoding
    /// gives it. Nothing for anything else.
    template <class T> static std::unique_ptr<T> objectToInstance(const QVariant &record)
    {
        std::optional<QVariantMap> fields = fieldsOf(record);
        if (!fields && record.metaType() == QMetaType::fromType<QSharedPointer<T>>()) {
            if (const QSharedPointer<T> typed = record.value<QSharedPointer<T>>())
                fields = instanceToObject(typed.data()).toMap();
        }
        if (!fields)
            return nullptr;
        auto instance = std::make_unique<T>();
        fill(instance.get(), *fields);
        return instance;
    }

    /// A plain record (QVariantMap) of the instance's stored properties under their names, with no
    /// alias; transient (STORED false) and derived properties are left out, an unset text is null.
    /// Nothing for no instance.
    static QVariant instanceToObject(const QObject *instance);

    /// Writes the record's members into the instance's stored, writable properties of the same names.
    static void fill(QObject *instance, const QVariantMap &fields);

    /// The members of a plain record: a QVariantMap, or a TypedObject's fields; nothing otherwise.
    static std::optional<QVariantMap> fieldsOf(const QVariant &record);

    /// Wire values as the records read them: a number (not-a-number when absent, null or not
    /// numeric), a 32-bit integer (the number cut toward zero and wrapped; 0 when not finite) and a
    /// text (null for null and for values that are no text).
    static double toNumber(const QVariant &value);
    static int toInt(const QVariant &value);
    static QString toText(const QVariant &value);
};
