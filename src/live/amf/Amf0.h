#pragma once

#include "live/amf/AmfTypes.h"

#include <QByteArray>
#include <QVarLengthArray>
#include <QVariantList>

namespace ozo::amf {

/// Bounds that keep a hostile input from costing more than it carries.
struct DecodeLimits
{
    int maxDepth = 64;           ///< nested objects / arrays, also where a reference puts a copy
    int maxReferences = 65536;   ///< complex values remembered for references
    /// Bytes the decoded tree may stand for once references are expanded; stops a small input whose
    /// references nest on each other from turning into an exponentially large value.
    qsizetype maxExpandedBytes = 64 * 1024 * 1024;
};

/// Reads AMF0 values from a byte buffer. Errors are sticky: after the first error every read
/// returns an invalid QVariant and error() tells why. Every length is checked against the bytes
/// left before anything is allocated for it.
class Amf0Reader
{
public:
    explicit Amf0Reader(const QByteArray &data, DecodeLimits limits = {});

    /// Reads one value (marker and body).
    QVariant read();
    /// Reads values until the input ends; on error returns what was read before it.
    QVariantList readAll();

    bool atEnd() const;
    bool hasError() const { return m_error != DecodeError::None; }
    DecodeError error() const { return m_error; }
    qsizetype position() const { return m_pos; }

private:
    friend class Amf0ReaderPrivate;
    QByteArray m_data;
    qsizetype m_pos = 0;
    DecodeLimits m_limits;
    DecodeError m_error = DecodeError::None;
    /// A complex value already read, for references to it.
    struct Reference
    {
        QVariant value;
        qsizetype expandedBytes = -1;   ///< what it stands for once copied; -1 while still being read
        int height = 0;                 ///< nesting levels inside the value, itself included
    };
    /// Most messages hold a handful of complex values; these stay inside the reader.
    QVarLengthArray<Reference, 8> m_references;
    /// Bytes added on top of the input by the references resolved so far.
    qsizetype m_expandedExtra = 0;
    int m_depth = 0;
    /// Deepest nesting reached inside the container being read (references included).
    int m_deepest = 0;
};

/// Writes AMF0 values. Maps are written with their keys in the map's (sorted) order.
/// Strings whose UTF-8 form is longer than 65535 bytes are written as long strings.
/// A QVariant whose type the registry knows is written as a typed object under its alias.
/// A value it cannot write (an unknown type, a key longer than 65535 bytes) sets hasError(); the
/// value is written as null (a property with such a key is left out) so the output stays well formed.
class Amf0Writer
{
public:
    void write(const QVariant &value);
    void writeAll(const QVariantList &values);
    const QByteArray &data() const { return m_data; }
    QByteArray take();
    bool hasError() const { return m_error; }

private:
    friend class Amf0WriterPrivate;
    QByteArray m_data;
    bool m_error = false;
};

/// Convenience wrappers.
QByteArray encodeAmf0(const QVariantList &values);
/// Decodes every value; returns false (and leaves the values read so far) on error.
bool decodeAmf0(const QByteArray &data, QVariantList *values, DecodeError *error = nullptr);

} // namespace ozo::amf
