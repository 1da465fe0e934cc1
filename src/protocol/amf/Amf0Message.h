#pragma once

#include "protocol/amf/AmfTypes.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QList>
#include <QVarLengthArray>
#include <QVariant>
#include <QVariantList>

#include <memory>
#include <vector>

namespace ozo::amf {

class Amf3Reader;
class Amf0Message;

/// One value of an Amf0Message, read in place: strings stay UTF-8 bytes of the message and an
/// object stays its list of properties until toVariant() builds the value tree. A reference to an
/// earlier object reads as that object. Holds a pointer to its message: it must not outlive it.
class Amf0Value
{
public:
    enum class Kind : quint8
    {
        Missing, ///< not a value: past the end, an absent property, a read that failed
        Number,
        Boolean,
        String, ///< string, long string and XML document alike
        Null,
        Undefined,
        Date,
        Object, ///< an anonymous object
        EcmaArray,
        StrictArray,
        TypedObject,
        Amf3, ///< a value behind the AVM+ marker, already in the value tree
    };

    Amf0Value() = default;

    Kind kind() const;
    bool isValid() const { return kind() != Kind::Missing; }
    bool isString() const { return kind() == Kind::String; }
    bool isNumber() const { return kind() == Kind::Number; }
    /// An object, ECMA array or typed object: a value with named properties.
    bool hasProperties() const;

    /// The number, or 0 for any other kind.
    double toNumber() const;
    /// The boolean, or false for any other kind.
    bool toBool() const;
    /// The bytes of a string as they came (not checked as UTF-8); empty for any other kind.
    QByteArrayView utf8() const;
    /// A string as text (bytes that are no UTF-8 replaced); empty for any other kind.
    QString toString() const;

    /// Properties (objects, ECMA and typed) or items (strict arrays); 0 for any other kind.
    /// A key sent twice counts twice here; the value tree keeps its last value.
    qsizetype count() const;
    /// The item at index of a strict array.
    Amf0Value item(qsizetype index) const;
    /// The value of a property by its UTF-8 key; the last one when the key came more than once.
    Amf0Value property(QByteArrayView key) const;
    /// The alias of a typed object as it came.
    QByteArrayView alias() const;
    /// Calls f(QByteArrayView key, Amf0Value value) for each property in the order sent.
    template <typename F> void forEachProperty(F &&f) const;

    /// The value as the value tree of AmfTypes.h, exactly as Amf0Reader gives it.
    QVariant toVariant() const;

private:
    friend class Amf0Message;
    Amf0Value(const Amf0Message *message, quint32 node);
    quint32 next() const;

    const Amf0Message *m_message = nullptr;
    quint32 m_node = 0;
};

/// The AMF0 values of one message in a flat form: one array of fixed-size entries in the order of
/// the bytes, strings left in the message's buffer, references kept as references. Decoding is one
/// pass with one allocation for most messages; the value tree of QVariants is built only for the
/// values a reader asks for. It holds the same bounds and gives the same errors as Amf0Reader,
/// which reads through it.
class Amf0Message
{
public:
    Amf0Message();
    /// Decodes every value of data; on error keeps the values read before it.
    explicit Amf0Message(const QByteArray &data, DecodeLimits limits = {});
    ~Amf0Message();
    Amf0Message(Amf0Message &&) noexcept;
    Amf0Message &operator=(Amf0Message &&) noexcept;
    Amf0Message(const Amf0Message &) = delete;
    Amf0Message &operator=(const Amf0Message &) = delete;

    bool hasError() const { return m_error != DecodeError::None; }
    DecodeError error() const { return m_error; }
    /// Where decoding stopped: the end of the input, or the value that failed.
    qsizetype position() const { return m_pos; }

    /// The values read completely.
    qsizetype size() const { return qsizetype(m_values.size()); }
    Amf0Value at(qsizetype index) const;
    /// The values from index on as value trees.
    QVariantList toVariantList(qsizetype from = 0) const;

private:
    friend class Amf0Value;
    friend class Amf0Reader;
    friend class Amf0Decoder;
    friend class Amf0Builder;

    struct Node
    {
        Amf0Value::Kind kind = Amf0Value::Kind::Missing;
        bool isReference = false; ///< stands for the complex value of reference slot `count`
        bool referenced = false;  ///< a complex value some reference stands for
        /// String: its byte length. Complex: properties or items. Boolean: 0 or 1.
        /// Amf3: its index in m_amf3Values. Reference: the slot.
        quint32 count = 0;
        union {
            double number; ///< Number, Date
            qint64 offset; ///< String: where its bytes start in the message
            struct
            {
                quint32 end;  ///< Complex: the entry after its last property or item
                quint32 slot; ///< Complex: its reference slot
            } complex;
        };
        Node() : offset(0) {}
    };
    /// A complex value for references to it.
    struct Reference
    {
        quint32 node = 0;
        qsizetype expandedBytes = -1; ///< what it stands for once copied; -1 while still being read
        int height = 0;               ///< nesting levels inside the value, itself included
    };

    /// How much of the input the caller means to read, for the first allocation.
    enum Extent
    {
        OneValue,
        ToTheEnd
    };
    /// Reads one more value at position(); false on error (and then never again).
    bool decodeNext(Extent extent);
    quint32 resolve(quint32 node) const
    {
        const Node &n = m_nodes[node];
        return n.isReference ? m_references[n.count].node : node;
    }
    static bool isComplex(const Node &n)
    {
        return !n.isReference && n.kind >= Amf0Value::Kind::Object && n.kind <= Amf0Value::Kind::TypedObject;
    }
    /// The entry after the value at node and everything inside it.
    quint32 after(quint32 node) const
    {
        const Node &n = m_nodes[node];
        return isComplex(n) ? n.complex.end : node + 1;
    }

    QByteArray m_data;
    qsizetype m_pos = 0;
    DecodeLimits m_limits;
    DecodeError m_error = DecodeError::None;
    std::vector<Node> m_nodes;
    /// The entry of each value read completely.
    QVarLengthArray<quint32, 8> m_values;
    QVarLengthArray<Reference, 8> m_references;
    QList<QVariant> m_amf3Values;
    /// Bytes added on top of the input by the references resolved so far.
    qsizetype m_expandedExtra = 0;
    int m_depth = 0;
    /// Deepest nesting reached inside the container being read (references included).
    int m_deepest = 0;
    /// Made at the first AVM+ marker.
    std::unique_ptr<Amf3Reader> m_amf3;
};

template <typename F> void Amf0Value::forEachProperty(F &&f) const
{
    if (!hasProperties())
        return;
    const auto &nodes = m_message->m_nodes;
    const Amf0Message::Node &n = nodes[m_node];
    quint32 i = m_node + 1;
    if (n.kind == Kind::TypedObject)
        ++i; // the alias
    for (quint32 k = 0; k < n.count; ++k) {
        const Amf0Message::Node &key = nodes[i];
        const QByteArrayView keyBytes(m_message->m_data.constData() + key.offset, qsizetype(key.count));
        const quint32 value = i + 1;
        f(keyBytes, Amf0Value(m_message, value));
        i = m_message->after(value);
    }
}

} // namespace ozo::amf
