#pragma once

#include "protocol/amf/AmfTypes.h"

#include <QByteArray>
#include <QHash>
#include <QString>
#include <QVariantList>

class QDateTime;

namespace ozo::amf {

/// Writes AMF3 values from the value tree. Strings and traits are written once and referred to
/// after that; objects are always written out in full (a value tree has no identity to refer to).
/// Whole numbers in the 29-bit range go out as integers, other numbers as doubles. Maps are anonymous
/// dynamic objects with their keys in sorted order; a TypedObject or a value whose type the registry
/// knows is a typed object with sealed members in sorted order, or an externalizable object when its
/// registry entry has writeExternal. A value it cannot write sets hasError() and goes out as null (a
/// member that cannot be named is left out), so the output stays well formed.
///
/// The tables last as long as the writer: use one writer per message.
class Amf3Writer
{
public:
    void write(const QVariant &value);
    void writeAll(const QVariantList &values);

    // The parts an externalizable body is made of, big-endian.
    void writeUInt8(quint8 value);
    void writeBoolean(bool value) { writeUInt8(value ? 1 : 0); }
    void writeUInt16(quint16 value);
    void writeInt32(qint32 value);
    void writeUInt32(quint32 value);
    void writeDouble(double value);
    /// A 16-bit big-endian byte count, then the UTF-8 bytes; a text over 65535 bytes sets hasError()
    /// and goes out empty.
    void writeUtf(const QString &text);
    void writeBytes(const QByteArray &bytes);

    const QByteArray &data() const { return m_data; }
    /// Hands over the bytes written so far; the tables go on.
    QByteArray take();
    bool hasError() const { return m_error; }
    /// Marks the output as incomplete; for a body writer given a value it cannot write.
    void setError() { m_error = true; }

private:
    void putU29(quint32 value);
    void writeText(const QString &text);
    bool writeMemberName(const QString &name);
    void writeNumber(double d);
    void writeInteger(qint64 i);
    void writeByteArray(const QByteArray &bytes);
    void writeDate(const QDateTime &dt);
    void writeList(const QVariantList &list);
    template <typename Map> void writeAnonymous(const Map &map);
    void writeOrdered(const QList<QPair<QString, QVariant>> &fields);
    void writeEcmaArray(const QVariantMap &items);
    void writeTyped(const QString &alias, const QVariantMap &fields);
    void writeOther(const QVariant &value);
    /// Writes the traits header for key; false when it was a reference to traits written before.
    bool writeTraitsHeader(const QString &key, quint32 inlineHeader);
    void writeUnsupported();

    QByteArray m_data;
    bool m_error = false;
    QHash<QString, int> m_strings;
    QHash<QString, int> m_traits;
};

} // namespace ozo::amf
