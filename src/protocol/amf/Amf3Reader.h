#pragma once

#include "protocol/amf/AmfTypes.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>
#include <QVariantList>

namespace ozo::amf {

/// Reads AMF3 values into the value tree the AMF0 reader gives. Errors are sticky: after the first
/// one every read returns an invalid QVariant (or 0) and error() tells why. Every length and count is
/// checked against the bytes left before anything is allocated for it; the string, object and traits
/// tables, the nesting and what references expand to are bounded by DecodeLimits.
///
/// The reference tables cover everything one reader reads, so the bodies that externalizable classes
/// read through readExternal share them with the values around them.
class Amf3Reader
{
public:
    explicit Amf3Reader(const QByteArray &data, DecodeLimits limits = {});

    /// Reads one value (marker and body).
    QVariant read();
    /// Reads values until the input ends; on error returns what was read before it.
    QVariantList readAll();

    bool atEnd() const { return m_pos >= m_data.size(); }
    bool hasError() const { return m_error != DecodeError::None; }
    DecodeError error() const { return m_error; }
    qsizetype position() const { return m_pos; }
    qsizetype bytesLeft() const { return m_data.size() - m_pos; }

    // The parts an externalizable body is made of, big-endian. Past the end they fail with
    // Truncated and give 0 or an empty value.
    quint8 readUInt8();
    bool readBoolean() { return readUInt8() != 0; }
    quint16 readUInt16();
    qint32 readInt32();
    quint32 readUInt32();
    double readDouble();
    /// A 16-bit big-endian byte count, then that many bytes of UTF-8.
    QString readUtf();
    QByteArray readBytes(qsizetype count);

    /// Stops decoding with the given error (the first error stays); for a body reader whose data
    /// does not hold together.
    void fail(DecodeError error);

private:
    friend class Amf0Decoder;

    struct Traits
    {
        QString className;
        QStringList sealedNames;
        bool dynamic = false;
        bool externalizable = false;
    };
    /// A complex value already read, for references to it.
    struct Reference
    {
        QVariant value;
        qsizetype expandedBytes = -1; ///< what it stands for once copied; -1 while still being read
        int height = 0;               ///< nesting levels inside the value, itself included
    };
    struct StringEntry
    {
        QString text;
        qsizetype utf8Bytes = 0;
    };
    struct Complex
    {
        qsizetype startExpanded = 0;
        qsizetype slot = 0;
        int savedDeepest = 0;
    };

    /// One value at pos for the AMF0 reader that switched to AMF3 there: the nesting goes on from
    /// depth and the expansion from *expandedExtra; *deepest takes the deepest level reached.
    QVariant readEmbedded(qsizetype pos, int depth, qsizetype *expandedExtra, int *deepest);

    QVariant readValue();
    bool readU29(quint32 *value);
    bool readText(QString *text);
    template <typename ReadBody> QVariant readLeaf(ReadBody readBody);
    QVariant readDate();
    bool readNamedMembers(QVariantMap *members);
    QVariant readArray();
    QVariant readObject();
    bool readTraits(quint32 header, Traits *traits);
    QVariant readByteArray();
    QVariant readXml();
    QVariant readVector(uchar marker);
    QVariant readObjectReference(quint32 index);
    bool beginComplex(Complex *c);
    QVariant endComplex(const Complex &c, QVariant value);
    bool rememberLeaf(qsizetype startExpanded, const QVariant &value);
    bool addExpansion(qsizetype bytes);
    qsizetype expandedPosition() const { return m_pos + m_expandedExtra; }
    bool need(qsizetype bytes);

    QByteArray m_data;
    qsizetype m_pos = 0;
    DecodeLimits m_limits;
    DecodeError m_error = DecodeError::None;
    QList<StringEntry> m_strings;
    QList<Traits> m_traits;
    QList<Reference> m_objects;
    /// Bytes added on top of the input by the references resolved so far.
    qsizetype m_expandedExtra = 0;
    int m_depth = 0;
    /// Deepest nesting reached inside the container being read (references included).
    int m_deepest = 0;
};

} // namespace ozo::amf
