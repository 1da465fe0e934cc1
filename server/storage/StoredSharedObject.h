#pragma once

#include "server/rtmp/SharedObjectClient.h"

#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <optional>

namespace ozo::server {

/// One remote shared object as the server keeps it: its slots in the order they were first written,
/// its version (raised by every accepted change) and the members that have it open.
struct StoredSharedObject
{
    QString name;
    QString session;
    bool persistent = true;
    quint32 version = 0;
    QHash<QString, QVariant> values;
    QList<SharedObjectClient::MemberId> members; ///< in the order they opened it
    /// The AMF0 size of the values and the length of the slot names together, as the store counts it.
    qint64 valueBytes = 0;
    /// Who made it: a member's user name and connection, or empty and 0 for the server and storage.
    QString creator;
    SharedObjectClient::MemberId creatorMember = 0;
    /// Of a conversion progress object: the member who first reported its upload.
    QString uploader;
    /// Of a chat object, kept by the store as messages come and go: how many each sender has in it,
    /// and the index the next message takes (one past the highest ever stored, so none is reused).
    QHash<QString, int> messagesBySender;
    int nextMessageIndex = 0;

    bool has(const QString &key) const { return values.contains(key); }
    QVariant value(const QString &key) const { return values.value(key); }
    int slotCount() const { return int(values.size()); }
    /// Slot names, oldest first.
    QStringList keys() const
    {
        QStringList out;
        out.reserve(values.size());
        for (const auto &key : m_order) {
            if (key)
                out.append(*key);
        }
        return out;
    }
    void set(const QString &key, const QVariant &value)
    {
        if (!m_position.contains(key)) {
            m_position.insert(key, m_order.size());
            m_order.append(key);
        }
        values.insert(key, value);
    }
    /// Constant time: the slot's place in the order is left empty and the order is compacted now
    /// and then, since a whiteboard page may drop thousands of shapes at once.
    void remove(const QString &key)
    {
        const auto it = m_position.constFind(key);
        if (it == m_position.cend())
            return;
        m_order[*it].reset();
        m_position.erase(it);
        values.remove(key);
        if (++m_holes > kCompactAfterHoles && m_holes > m_order.size() / 2)
            compact();
    }
    /// The area part of the name: what follows the session name and "_".
    QString area() const { return name.mid(session.size() + 1); }

private:
    static constexpr qsizetype kCompactAfterHoles = 64;

    void compact()
    {
        QList<std::optional<QString>> order;
        order.reserve(values.size());
        m_position.clear();
        for (auto &key : m_order) {
            if (!key)
                continue;
            m_position.insert(*key, order.size());
            order.append(std::move(key));
        }
        m_order = std::move(order);
        m_holes = 0;
    }

    QList<std::optional<QString>> m_order; ///< slot names in the order first written; removed ones empty
    QHash<QString, qsizetype> m_position;  ///< each slot's place in m_order
    qsizetype m_holes = 0;
};

} // namespace ozo::server
