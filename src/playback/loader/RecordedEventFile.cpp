#include "playback/loader/RecordedEventFile.h"

#include "playback/PlaybackLogging.h"
#include "protocol/amf/Amf0.h"

#include <QHash>
#include <QVariantMap>

#include <algorithm>
#include <cmath>
#include <limits>

namespace {

const QString kKey = QStringLiteral("key");
const QString kTimeStamp = QStringLiteral("timeStamp");
const QString kValue = QStringLiteral("value");
const QString kInternalValue = QStringLiteral("internalValue");

/// The fields of a record object, whichever AMF0 object form it came in.
bool recordFields(const QVariant &v, QVariantMap *fields)
{
    if (v.typeId() == QMetaType::QVariantMap) {
        *fields = v.toMap();
        return true;
    }
    if (v.userType() == qMetaTypeId<ozo::amf::EcmaArray>()) {
        *fields = v.value<ozo::amf::EcmaArray>().items;
        return true;
    }
    if (v.userType() == qMetaTypeId<ozo::amf::TypedObject>()) {
        *fields = v.value<ozo::amf::TypedObject>().fields;
        return true;
    }
    return false;
}

} // namespace

RecordedEventFile::RecordedEventFile(const QByteArray &bytes)
{
    QHash<QString, int> keyIds;
    QVector<int> lastOfKey;
    double reach = -std::numeric_limits<double>::infinity();
    qsizetype pos = 0;
    while (pos < bytes.size()) {
        // Each record is a value of its own: a reader per record, so that no record refers to
        // another and the reader's bounds hold per record, not for the whole file.
        ozo::amf::Amf0Reader reader(QByteArray::fromRawData(bytes.constData() + pos, bytes.size() - pos));
        const QVariant v = reader.read();
        QVariantMap fields;
        if (reader.hasError() || !recordFields(v, &fields)) {
            m_damaged = true;
            break;
        }
        const QVariant key = fields.value(kKey);
        const QVariant ts = fields.value(kTimeStamp);
        if (key.typeId() != QMetaType::QString || ts.typeId() != QMetaType::Double || std::isnan(ts.toDouble())) {
            m_damaged = true;
            break;
        }
        Record r;
        const QString k = key.toString();
        auto it = keyIds.constFind(k);
        if (it == keyIds.constEnd()) {
            it = keyIds.insert(k, int(m_keys.size()));
            m_keys.append(k);
            OzoEvent parsed;
            parsed.initByKey(k);
            m_events.append(parsed);
            lastOfKey.append(-1);
        }
        r.keyId = it.value();
        r.timeStamp = ts.toDouble();
        reach = std::max(reach, r.timeStamp);
        r.reach = reach;
        if (fields.value(kInternalValue).toBool()) {
            fields.remove(kKey);
            fields.remove(kTimeStamp);
            fields.remove(kInternalValue);
            r.value = fields;
        } else {
            r.value = fields.value(kValue);
        }
        const int index = int(m_records.size());
        if (lastOfKey[r.keyId] >= 0)
            m_records[lastOfKey[r.keyId]].nextSameKey = index;
        lastOfKey[r.keyId] = index;
        m_records.append(std::move(r));
        pos += reader.position();
        m_validBytes = pos;
    }
    const int count = int(m_records.size());
    for (int id : std::as_const(lastOfKey)) {
        if (id >= 0)
            m_records[id].nextSameKey = count;
    }
    if (m_damaged)
        qCWarning(lcPlaybackLoad) << "recorded event file damaged after" << count << "records at byte" << m_validBytes;
}

int RecordedEventFile::reachedAt(double t) const
{
    // reach never decreases along the file, so the reached records are a prefix.
    const auto it = std::upper_bound(m_records.cbegin(), m_records.cend(), t,
                                     [](double time, const Record &r) { return time < r.reach; });
    return int(it - m_records.cbegin());
}

RecordedEventFile::Change RecordedEventFile::change(int index) const
{
    const Record &r = m_records.at(index);
    return Change{m_keys.at(r.keyId), r.value, r.timeStamp};
}

QVector<RecordedEventFile::Change> RecordedEventFile::changes(int from, int to) const
{
    QVector<Change> out;
    from = std::max(from, 0);
    to = std::min(to, size());
    for (int i = from; i < to; ++i) {
        const Record &r = m_records.at(i);
        if (r.nextSameKey >= to) // the key's last record within the range
            out.append(Change{m_keys.at(r.keyId), r.value, r.timeStamp});
    }
    return out;
}
