#pragma once

#include "core/eventmanager/OzoEvent.h"

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVector>

#include <utility>

/// One recorded event file, decoded once: the run of AMF0 records (key, timeStamp, value or
/// internalValue fields) indexed by position, so that the state at any time is found without
/// decoding the file again.
///
/// A record is reached at time t when it and every record before it carry a time stamp not later
/// than t: a record out of order holds back those behind it until the clock passes its time. The
/// file is read up to its first record that cannot be decoded (or lacks a key or a time stamp);
/// what stands before it is kept.
class RecordedEventFile
{
public:
    struct Change
    {
        QString key;    ///< as recorded, with its "@" if any
        QVariant value; ///< the value, or the object of an internalValue record
        double timeStamp = 0;
    };

    RecordedEventFile() = default;
    explicit RecordedEventFile(const QByteArray &bytes);

    int size() const { return int(m_records.size()); }
    bool isEmpty() const { return m_records.isEmpty(); }
    /// True when reading stopped at a record that could not be decoded.
    bool damaged() const { return m_damaged; }
    /// The bytes read as records (the whole file unless damaged).
    qsizetype validBytes() const { return m_validBytes; }

    /// How many records are reached at time t (records [0, n) are).
    int reachedAt(double t) const;
    /// The changes that records [from, to) bring, each recorded key once with its last value
    /// and time stamp within the range, in the order of those last records.
    QVector<Change> changes(int from, int to) const;
    /// The change of one record.
    Change change(int index) const;

    /// Calls f(event, timeStamp) for what changes() would give, the key parsed once when the
    /// file was read; stops early when f returns false.
    template <class F> void forEachChange(int from, int to, F &&f) const
    {
        from = from < 0 ? 0 : from;
        to = to > size() ? size() : to;
        for (int i = from; i < to; ++i) {
            const Record &r = m_records.at(i);
            if (r.nextSameKey < to)
                continue;
            // The key's parsed event takes the value in place: no copy of key, prefix and parameters.
            OzoEvent &event = m_events[r.keyId];
            event.setValue(r.value);
            const bool goOn = f(std::as_const(event), r.timeStamp);
            event.setValue(QVariant());
            if (!goOn)
                return;
        }
    }

private:
    struct Record
    {
        int keyId = 0;
        double timeStamp = 0;
        double reach = 0;    ///< the latest time stamp up to this record: when it is reached
        int nextSameKey = 0; ///< the next record of the same key, or the record count
        QVariant value;
    };
    QVector<Record> m_records;
    QStringList m_keys;
    mutable QVector<OzoEvent> m_events; ///< each key parsed, by key id; the value only while handed over
    bool m_damaged = false;
    qsizetype m_validBytes = 0;
};
