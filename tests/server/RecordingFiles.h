#pragma once
// Reading what the class server records, for the tests: event files record by record, the session
// info file, and the tags of an FLV file.

#include "protocol/amf/Amf0.h"
#include "protocol/amf/AmfTypes.h"

#include <QFile>
#include <QList>
#include <QString>
#include <QVariantMap>

namespace recording {

struct Record
{
    QString key;
    double timeStamp = -1;
    QVariant value;
    bool hasValue = false; ///< the record carries a value field (null included)
};

inline QByteArray readFile(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

inline QVariantMap fields(const QVariant &v)
{
    if (v.typeId() == QMetaType::QVariantMap)
        return v.toMap();
    if (v.metaType() == QMetaType::fromType<ozo::amf::EcmaArray>())
        return v.value<ozo::amf::EcmaArray>().items;
    return {};
}

/// Every record of an event file; *ok is false when a value does not decode as a record.
inline QList<Record> records(const QByteArray &bytes, bool *ok = nullptr)
{
    QList<Record> out;
    ozo::amf::Amf0Reader reader(bytes);
    bool good = true;
    while (!reader.atEnd()) {
        const QVariant v = reader.read();
        if (reader.hasError() || v.typeId() != QMetaType::QVariantMap) {
            good = false;
            break;
        }
        const QVariantMap m = v.toMap();
        out.append(Record{m.value(QStringLiteral("key")).toString(), m.value(QStringLiteral("timeStamp")).toDouble(),
                          m.value(QStringLiteral("value")), m.contains(QStringLiteral("value"))});
        if (m.size() != 3)
            good = false;
    }
    if (ok)
        *ok = good;
    return out;
}

struct Tag
{
    quint8 type = 0;
    quint32 timestampMs = 0;
    QByteArray data;
};

/// The tags of an FLV file; *ok is false when the file is not a well-formed FLV.
inline QList<Tag> flvTags(const QByteArray &file, bool *ok)
{
    QList<Tag> out;
    *ok = file.startsWith("FLV\x01") && file.size() >= 13;
    qsizetype p = 13;
    const auto u8 = [&](qsizetype at) { return quint32(quint8(file.at(at))); };
    while (*ok && p < file.size()) {
        if (p + 11 > file.size()) {
            *ok = false;
            break;
        }
        Tag t;
        t.type = quint8(u8(p));
        const quint32 size = (u8(p + 1) << 16) | (u8(p + 2) << 8) | u8(p + 3);
        t.timestampMs = (u8(p + 4) << 16) | (u8(p + 5) << 8) | u8(p + 6) | (u8(p + 7) << 24);
        if (quint64(p) + 11 + size + 4 > quint64(file.size())) {
            *ok = false;
            break;
        }
        t.data = file.mid(p + 11, size);
        out.append(t);
        p += 11 + size + 4;
    }
    return out;
}

} // namespace recording
