#pragma once

#include "protocol/amf/Amf0Message.h"
#include "protocol/amf/AmfTypes.h"

#include <QByteArray>
#include <QVarLengthArray>
#include <QVariantList>

#include <memory>
#include <vector>

namespace ozo::amf {

class Amf3Reader;
class Amf3Writer;

/// Reads AMF0 values from a byte buffer into the value tree of AmfTypes.h. Errors are sticky:
/// after the first error every read returns an invalid QVariant and error() tells why. Every length
/// is checked against the bytes left before anything is allocated for it. A value behind the AVM+
/// marker (0x11) is read as AMF3; such values share one set of AMF3 tables per reader, and count
/// towards the same bounds. References may point into values read before by the same reader.
/// Reads through Amf0Message; a reader that needs only some of the values can use that directly.
class Amf0Reader
{
public:
    explicit Amf0Reader(const QByteArray &data, DecodeLimits limits = {});
    ~Amf0Reader();
    Amf0Reader(Amf0Reader &&) noexcept;
    Amf0Reader &operator=(Amf0Reader &&) noexcept;

    /// Reads one value (marker and body).
    QVariant read();
    /// Reads values until the input ends; on error returns what was read before it.
    QVariantList readAll();

    bool atEnd() const;
    bool hasError() const { return m_message.hasError(); }
    DecodeError error() const { return m_message.error(); }
    qsizetype position() const { return m_message.position(); }

private:
    Amf0Message m_message;
    /// The value trees of the complex values references stand for, by reference slot.
    std::vector<QVariant> m_built;
};

/// Writes AMF0 values. Maps are written with their keys in the map's (sorted) order.
/// Strings whose UTF-8 form is longer than 65535 bytes are written as long strings.
/// A QVariant whose type the registry knows is written as a typed object under its alias.
/// A value it cannot write (an unknown type, a key longer than 65535 bytes) sets hasError(); the
/// value is written as null (a property with such a key is left out) so the output stays well formed.
class Amf0Writer
{
public:
    /// How a QByteArray value goes out.
    enum class ByteArrayForm
    {
        Utf8String = 1, ///< an AMF0 string of its bytes, taken as UTF-8 text (bytes that are no UTF-8 are lost)
        Amf3ByteArray,  ///< an AMF3 byte array behind the AVM+ marker, read back as the same bytes (the default)
    };

    Amf0Writer();
    ~Amf0Writer();
    Amf0Writer(Amf0Writer &&) noexcept;
    Amf0Writer &operator=(Amf0Writer &&) noexcept;

    void write(const QVariant &value);
    /// Writes the AVM+ marker (0x11) and the value in AMF3. The AMF3 tables go on from one such
    /// value to the next of the same writer, as the reader expects.
    void writeAmf3(const QVariant &value);
    void writeAll(const QVariantList &values);
    const QByteArray &data() const { return m_data; }
    QByteArray take();
    bool hasError() const { return m_error; }
    /// For a peer that wants a byte array as text.
    void setByteArrayForm(ByteArrayForm form) { m_byteArrayForm = form; }

private:
    friend class Amf0WriterPrivate;
    QByteArray m_data;
    bool m_error = false;
    ByteArrayForm m_byteArrayForm = ByteArrayForm::Amf3ByteArray;
    /// Made at the first AMF3 value.
    std::unique_ptr<Amf3Writer> m_amf3;
};

/// Convenience wrappers.
QByteArray encodeAmf0(const QVariantList &values);
/// Decodes every value; returns false (and leaves the values read so far) on error.
bool decodeAmf0(const QByteArray &data, QVariantList *values, DecodeError *error = nullptr);

} // namespace ozo::amf
