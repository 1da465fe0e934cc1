#pragma once

#include "protocol/rtmp/SharedObjectMessage.h"
#include "server/rtmp/SharedObjectClient.h"
#include "server/storage/SharedObjectObserver.h"
#include "server/storage/StoredSharedObject.h"

#include <QHash>
#include <QList>
#include <QPair>
#include <QString>
#include <QVariant>

#include <functional>
#include <map>
#include <optional>

namespace ozo::server {

/// The remote shared objects of every class session, without sockets: it takes the members'
/// shared-object messages and hands each member the messages it is to receive.
/// - use: one message with use-success, clear and a change for every stored slot;
/// - an accepted write: change to every other member, success to the writer; a refused one sends
///   the writer the slot as it stands (a change, or a remove when there is none);
/// - remove: to every member; send message: to every member;
/// - each accepted change raises the object's version; persistent objects outlive their members,
///   the others go with their last member.
class SharedObjectStore
{
public:
    using MemberId = SharedObjectClient::MemberId;
    using Deliver = std::function<void(MemberId member, const rtmp::SharedObjectMessage &message)>;
    using UseHandler = std::function<void(const StoredSharedObject &object, MemberId member)>;
    using ChangeHandler = std::function<void(const StoredSharedObject &object)>;
    /// The slots of a persistent object that a message changed (removed ones no longer in it).
    using WriteAheadHandler = std::function<void(const StoredSharedObject &object, const QStringList &keys)>;

    static constexpr int kMaxObjects = 100000;
    /// Whiteboard tabs and pages are objects of their own; this many in one class session.
    static constexpr int kMaxObjectsPerSession = 4096;
    /// A whiteboard page holds a slot per shape.
    static constexpr int kMaxSlotsPerObject = 20000;
    /// One slot's value, AMF0-encoded (the whole shared note is one value).
    static constexpr qint64 kMaxValueBytes = 256 * 1024;
    static constexpr int kMaxKeyLength = 1024;
    /// The values (and slot names) of one object together.
    static constexpr qint64 kMaxObjectBytes = 16 * 1024 * 1024;
    /// What members who are not hosts leave of each bound, so the hosts can always write.
    static constexpr int kHostReserveSlots = 1000;
    static constexpr qint64 kHostReserveBytes = 1024 * 1024;
    static constexpr int kHostReserveObjects = 256;
    /// Objects one participant who is not a host may make in a class session.
    static constexpr int kMaxObjectsPerMember = 256;

    /// The AMF0-encoded size of a value, as the limits count it.
    static qint64 encodedSize(const QVariant &value);

    void setDeliver(Deliver deliver) { m_deliver = std::move(deliver); }
    /// Runs after a member's use has been answered.
    void setUseHandler(UseHandler handler) { m_useHandler = std::move(handler); }
    /// Runs after every change to a persistent object (for saving it).
    void setChangeHandler(ChangeHandler handler) { m_changeHandler = std::move(handler); }
    /// Runs for every accepted change to a persistent object before any member hears of it (for a
    /// journal that outlives a crash).
    void setWriteAheadHandler(WriteAheadHandler handler) { m_writeAhead = std::move(handler); }
    /// Told of every accepted slot change (the recordings); none by default.
    void setObserver(SharedObjectObserver *observer) { m_observer = observer; }

    /// Makes the object when it does not exist. False when no more objects may be made, or when a
    /// member who is not a host has made his share or would take the room kept for the hosts.
    bool ensure(const QString &session, const QString &name, bool persistent,
                const SharedObjectClient &by = SharedObjectClient::server());

    /// One message from a member of session; its events are answered in order.
    void handle(const QString &session, const SharedObjectClient &from, const rtmp::SharedObjectMessage &message);

    /// The server's own write, reported to every member as a change (makes the object, persistent).
    void serverWrite(const QString &session, const QString &name, const QString &key, const QVariant &value);
    /// A send-message event from the server, to one member or (without one) to every member.
    void serverSend(const QString &name, const QString &method, const QVariantList &arguments,
                    std::optional<MemberId> only = std::nullopt);

    /// The member leaves every object it has open (its connection ended).
    void leaveAll(MemberId member);
    /// Drops every object of a session that is not persistent.
    void dropTransient(const QString &session);

    const StoredSharedObject *find(const QString &name) const;
    QVariant value(const QString &name, const QString &key) const;
    /// Whether the user holds an owner key valued true in the session's global object.
    bool isHost(const QString &session, const QString &username) const;
    /// Whether the user holds the presenter grant of the session (its presenter object says so).
    bool isPresenterOwner(const QString &session, const QString &username) const;
    /// Whether the user holds the note's grant of the session.
    bool isNoteOwner(const QString &session, const QString &username) const;
    /// Whether the user holds the desk-share grant of the session (its desk-share object says so).
    bool isDeskshareOwner(const QString &session, const QString &username) const;
    QList<const StoredSharedObject *> objects() const;
    /// Puts back an object read from storage, replacing one of the same name that has no members.
    void restore(const StoredSharedObject &object);

private:
    using Outbox = std::map<MemberId, QList<rtmp::SharedObjectEvent>>;

    void use(StoredSharedObject &object, const SharedObjectClient &from, Outbox &out, QList<MemberId> *used);
    void requestChange(StoredSharedObject &object, const SharedObjectClient &from, const rtmp::SharedObjectEvent &e,
                       Outbox &out, bool *changed);
    void requestRemove(StoredSharedObject &object, const SharedObjectClient &from, const rtmp::SharedObjectEvent &e,
                       Outbox &out, bool *changed);
    void release(StoredSharedObject &object, MemberId member);
    bool mayWrite(const StoredSharedObject &object, const SharedObjectClient &from, const QString &key,
                  const QVariant &value) const;
    void flush(const StoredSharedObject &object, const Outbox &out);
    void changed(const StoredSharedObject &object);
    void writeAhead(const StoredSharedObject &object);
    /// Whether a member who is not a host has left the hosts their room in the object.
    bool leavesHostRoom(const StoredSharedObject &object, const SharedObjectClient &from, qint64 bytesAfter,
                        bool newSlot) const;

    /// Stores the slot and keeps the object's byte count.
    void put(StoredSharedObject &object, const QString &key, const QVariant &value);
    void drop(StoredSharedObject &object, const QString &key);
    /// Keeps a chat object's count of each sender's messages as a message slot gains or loses a
    /// value (delta +1 or -1), so that a new message costs the same however many came before.
    static void countMessage(StoredSharedObject &object, const QString &key, const QVariant &value, int delta);
    /// The observer hears of the slots of an object that goes.
    void dropping(const StoredSharedObject &object);
    QHash<QString, StoredSharedObject>::iterator forget(QHash<QString, StoredSharedObject>::iterator it);

    QHash<QString, StoredSharedObject> m_objects;
    QHash<QString, int> m_objectsPerSession;
    /// Objects made by each participant, by session and user name.
    QHash<QPair<QString, QString>, int> m_objectsByCreator;
    /// The slots changed by the message being handled, for the write-ahead handler.
    QStringList m_touched;
    Deliver m_deliver;
    UseHandler m_useHandler;
    ChangeHandler m_changeHandler;
    WriteAheadHandler m_writeAhead;
    SharedObjectObserver *m_observer = nullptr;
};

} // namespace ozo::server
