#pragma once

#include "protocol/amf/AmfTypes.h"

#include <QHash>
#include <QString>
#include <functional>

namespace ozo::amf {

class Amf3Reader;
class Amf3Writer;

/// The closed list of class aliases the program accepts as typed records. Decoding never turns an
/// alias that is not listed here into anything but a plain TypedObject; decoding a listed alias runs
/// the entry's `decode` over the record's fields (no class is looked up by the wire's name).
class ClassRegistry
{
public:
    struct Entry
    {
        QString alias;
        /// The C++ value type this alias stands for (a QMetaType id), or 0 to keep TypedObject.
        int metaTypeId = 0;
        /// Builds the value from the decoded fields; empty keeps TypedObject{alias, fields}.
        std::function<QVariant(const QVariantMap &fields)> decode;
        /// Gives the fields to write for a value of metaTypeId; needed when metaTypeId != 0.
        std::function<QVariantMap(const QVariant &value)> encode;
        /// For a class that writes its own AMF3 body (an externalizable object): reads the body
        /// that follows the traits and gives the value. Without it such an object cannot be decoded,
        /// since nothing on the wire tells where its body ends. A body it cannot make sense of is
        /// reported through Amf3Reader::fail.
        std::function<QVariant(Amf3Reader &reader)> readExternal = {};
        /// Writes the AMF3 body of a value of metaTypeId; when set, such a value goes out as an
        /// externalizable object instead of one with sealed members.
        std::function<void(const QVariant &value, Amf3Writer &writer)> writeExternal = {};
    };

    static ClassRegistry &instance();

    /// Adds or replaces an alias. Called at start-up by the layers that own record types.
    void add(const Entry &entry);
    bool contains(const QString &alias) const;
    const Entry *find(const QString &alias) const;
    const Entry *findByMetaType(int metaTypeId) const;
    /// For tests: forgets every alias.
    void clear();

    /// Decodes a typed record read from the wire: a listed alias goes through its entry, any other
    /// stays a TypedObject with its alias.
    QVariant decodeTyped(const QString &alias, const QVariantMap &fields) const;

private:
    ClassRegistry();

    QHash<QString, Entry> m_byAlias;
    QHash<int, QString> m_byType;
};

} // namespace ozo::amf
