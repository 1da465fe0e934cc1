/*
 * Applies members' events to named slot tables held in memory and turns each incoming message into
 * at most one reply message per member. handle queues the replies in an Outbox while it changes
 * the object, then writes ahead, delivers and reports the change for saving, in that order;
 * serverWrite keeps the same order. Accepted slot changes go through put and drop, which keep the
 * byte and chat counts in step and tell the observer. Objects enter through ensure or restore and
 * leave through forget, which keep the object counts. Write rights are themselves read from slots
 * of the session's objects, so an accepted write can alter what a later event may do.
 */
#include "server/storage/SharedObjectStore.h"

#include "server/common/ServerLogging.h"
#include "server/rtmp/SlotRules.h"

#include "protocol/amf/Amf0.h"

#include <limits>

namespace ozo::server {

using rtmp::SharedObjectEvent;
using rtmp::SharedObjectMessage;

// Encodes the value just to measure it, so the cost grows with the value. An invalid QVariant,
// which stands for no value, counts as 0.
qint64 SharedObjectStore::encodedSize(const QVariant &value)
{
    return value.isValid() ? amf::encodeAmf0({value}).size() : 0;
}

// Does nothing unless the object's name is as long as its session name plus "_chat" and ends so,
// and the key's prefix is "message". The sender is read from the value, so a removal must pass the
// value that was stored, or the wrong sender's count goes down.
void SharedObjectStore::countMessage(StoredSharedObject &object, const QString &key, const QVariant &value, int delta)
{
    static const QLatin1String kChat("_chat");
    if (object.name.size() != object.session.size() + kChat.size() || !object.name.endsWith(kChat) ||
        SlotRules::prefixOf(key) != QLatin1String("message"))
        return;
    const QString sender = SlotRules::fieldsOf(value).value(QStringLiteral("fromUser")).toString();
    auto count = object.messagesBySender.find(sender);
    if (delta > 0) {
        if (count == object.messagesBySender.end())
            count = object.messagesBySender.insert(sender, 0);
        ++*count;
        bool ok = false;
        // With the next index at 5, a slot whose first parameter is 7 moves it to 8, while one at
        // 3 leaves it alone. The largest int is passed over because adding one would overflow.
        // Losing a message never lowers the index.
        const int index = SlotRules::firstParamOf(key).toInt(&ok);
        if (ok && !key.startsWith(QLatin1Char('@')) && index >= object.nextMessageIndex &&
            index < std::numeric_limits<int>::max())
            object.nextMessageIndex = index + 1;
    } else if (count != object.messagesBySender.end() && --*count <= 0) {
        object.messagesBySender.erase(count);
    }
}

// Takes the old value out of the counts before the new one goes in. A new 5-character key with a
// 10-byte value adds 15 to valueBytes; overwriting it with 12 bytes makes that 17, as the key is
// counted once. It checks neither rights nor limits, which is left to the caller.
void SharedObjectStore::put(StoredSharedObject &object, const QString &key, const QVariant &value)
{
    if (object.has(key)) {
        object.valueBytes -= encodedSize(object.value(key));
        countMessage(object, key, object.value(key), -1);
    } else {
        object.valueBytes += key.size();
    }
    countMessage(object, key, value, +1);
    object.valueBytes += encodedSize(value);
    object.set(key, value);
    // Told after the slot is stored, so the object passed along already holds the new value.
    if (m_observer)
        m_observer->slotChanged(object, key, value);
}

void SharedObjectStore::drop(StoredSharedObject &object, const QString &key)
{
    if (!object.has(key))
        return;
    // The size and the sender both come from the stored value, so they must be read before the
    // slot is removed.
    object.valueBytes -= encodedSize(object.value(key)) + key.size();
    countMessage(object, key, object.value(key), -1);
    object.remove(key);
    if (m_observer)
        m_observer->slotChanged(object, key, QVariant());
}

// Reports each slot as gone with an invalid value, as drop does, but while the object still holds
// its slots.
void SharedObjectStore::dropping(const StoredSharedObject &object)
{
    if (!m_observer)
        return;
    const QStringList keys = object.keys();
    for (const QString &key : keys)
        m_observer->slotChanged(object, key, QVariant());
}

// Every removal from m_objects has to come through here, or the session and creator counts would
// stay too high and use up room under the limits. The counts are found by fields of the object, so
// they are lowered before the erase. Returns the iterator after the erased one, and references to
// the object are dead from then on.
QHash<QString, StoredSharedObject>::iterator SharedObjectStore::forget(QHash<QString, StoredSharedObject>::iterator it)
{
    dropping(*it);
    auto count = m_objectsPerSession.find(it->session);
    if (count != m_objectsPerSession.end() && --*count <= 0)
        m_objectsPerSession.erase(count);
    if (!it->creator.isEmpty()) {
        auto made = m_objectsByCreator.find({it->session, it->creator});
        if (made != m_objectsByCreator.end() && --*made <= 0)
            m_objectsByCreator.erase(made);
    }
    return m_objects.erase(it);
}

// An object that exists is accepted as it is: it keeps its own session and persistence, and no
// limit is checked.
bool SharedObjectStore::ensure(const QString &session, const QString &name, bool persistent,
                               const SharedObjectClient &by)
{
    if (m_objects.contains(name))
        return true;
    const int inSession = m_objectsPerSession.value(session);
    if (m_objects.size() >= kMaxObjects || inSession >= kMaxObjectsPerSession) {
        qCWarning(lcServerSo) << "object limit reached; not making" << name;
        return false;
    }
    // Members who are not hosts stop at 4096 - 256 = 3840 objects in the session, counting
    // everyone's, and at 256 of their own making. While the session has no global object nobody
    // counts as a host, so these bounds then hold for every member.
    if (!by.isServer() && !isHost(session, by.username)) {
        if (inSession >= kMaxObjectsPerSession - kHostReserveObjects) {
            qCWarning(lcServerSo) << "the rest of" << session << "'s objects is kept for the hosts; not making" << name
                                  << "for" << by.username;
            return false;
        }
        if (m_objectsByCreator.value({session, by.username}) >= kMaxObjectsPerMember) {
            qCWarning(lcServerSo) << by.username << "has made" << kMaxObjectsPerMember << "objects in" << session
                                  << "; not making" << name;
            return false;
        }
    }
    StoredSharedObject object;
    object.name = name;
    object.session = session;
    object.persistent = persistent;
    object.creator = by.username;
    object.creatorMember = by.memberId;
    m_objects.insert(name, object);
    ++m_objectsPerSession[session];
    if (!by.isServer())
        ++m_objectsByCreator[{session, by.username}];
    qCDebug(lcServerSo) << "made" << name << (persistent ? "(persistent)" : "(transient)");
    return true;
}

// Runs the events in order against the live object, so each one sees the effect of those before
// it, and gathers all the answers into one message per member. Two accepted changes to an object
// at version 4 are therefore delivered together, marked version 6.
void SharedObjectStore::handle(const QString &session, const SharedObjectClient &from,
                               const SharedObjectMessage &message)
{
    const QString name = message.name;
    QList<MemberId> used;
    Outbox out;
    bool anyChange = false;
    m_touched.clear();
    for (const SharedObjectEvent &e : message.events) {
        auto it = m_objects.find(name);
        if (e.type == SharedObjectEvent::Use) {
            if (it == m_objects.end()) {
                // Nothing is queued yet if this fails: without an object the earlier events were
                // skipped, so returning drops no answer.
                if (!ensure(session, name, message.persistent, from))
                    return;
                // ensure inserts into the hash, which makes the earlier iterator useless, so the
                // object is looked up again.
                it = m_objects.find(name);
            }
            use(*it, from, out, &used);
            continue;
        }
        // Only a member who has the object open may act on it, though a use earlier in the same
        // message is enough.
        if (it == m_objects.end() || !it->members.contains(from.memberId)) {
            qCDebug(lcServerSo) << from.username << "sent event" << e.type << "on" << name << "without using it";
            continue;
        }
        switch (e.type) {
        case SharedObjectEvent::RequestChange:
            requestChange(*it, from, e, out, &anyChange);
            break;
        case SharedObjectEvent::RequestRemove:
            requestRemove(*it, from, e, out, &anyChange);
            break;
        case SharedObjectEvent::SendMessage:
            if (SlotRules::isServerMessage(e.key)) {
                qCInfo(lcServerSo) << "refused" << e.key << "from" << from.username << "on" << name;
                break;
            }
            // The relay goes to the sender too. It stores nothing, so the version, the journal and
            // the saved file are untouched.
            for (MemberId m : std::as_const(it->members)) {
                SharedObjectEvent relay;
                relay.type = SharedObjectEvent::SendMessage;
                relay.key = e.key;
                relay.arguments = e.arguments;
                out[m].append(relay);
            }
            break;
        case SharedObjectEvent::Release:
            if (anyChange)
                writeAhead(*it);
            // The queued answers go out before the release, because the leaving member is still
            // due his and the release may destroy the object that flush reads. For the same reason
            // the object is found by name afterwards instead of through the iterator.
            flush(*it, out);
            out.clear();
            release(*it, from.memberId);
            if (anyChange && m_objects.contains(name))
                changed(m_objects[name]);
            return; // the object may be gone; nothing after a release is for it
        default:
            qCDebug(lcServerSo) << "ignoring event type" << e.type << "on" << name;
            break;
        }
    }
    const auto it = m_objects.constFind(name);
    if (it == m_objects.cend())
        return;
    // The write-ahead must come before the flush: once a member has seen a success or a change,
    // that change has to survive a crash.
    if (anyChange)
        writeAhead(*it);
    flush(*it, out);
    if (anyChange)
        changed(*it);
    for (MemberId m : std::as_const(used)) {
        // A use handler may call back into the store and add or drop objects, so the object is
        // looked up afresh for each call.
        const auto again = m_objects.constFind(name);
        if (again != m_objects.cend() && m_useHandler)
            m_useHandler(*again, m);
    }
}

// The reply is a full snapshot. The clear comes before the slots so that a member who opens the
// object again drops stale ones, and the slots include changes made by earlier events of the same
// message. Using it twice adds the member once but answers both times.
void SharedObjectStore::use(StoredSharedObject &object, const SharedObjectClient &from, Outbox &out,
                            QList<MemberId> *used)
{
    if (!object.members.contains(from.memberId))
        object.members.append(from.memberId);
    QList<SharedObjectEvent> &events = out[from.memberId];
    SharedObjectEvent success;
    success.type = SharedObjectEvent::UseSuccess;
    events.append(success);
    SharedObjectEvent clear;
    clear.type = SharedObjectEvent::Clear;
    events.append(clear);
    const QStringList keys = object.keys();
    for (const QString &key : keys)
        events.append(SharedObjectEvent::change(SharedObjectEvent::Change, key, object.values.value(key)));
    used->append(from.memberId);
    qCDebug(lcServerSo) << from.username << "uses" << object.name << "with" << object.slotCount() << "slots";
}

// Hands the rules the means to look up each right when they ask for it, so a grant given by an
// earlier event already counts. The lambdas hold the object by reference and must not outlive this
// call. A removal is checked with an invalid value.
bool SharedObjectStore::mayWrite(const StoredSharedObject &object, const SharedObjectClient &from, const QString &key,
                                 const QVariant &value) const
{
    SlotRules::Rights rights;
    rights.isHost = [this, &object](const QString &user) { return isHost(object.session, user); };
    rights.isPresenterOwner = [this, &object](const QString &user) { return isPresenterOwner(object.session, user); };
    rights.isNoteOwner = [this, &object](const QString &user) { return isNoteOwner(object.session, user); };
    rights.isDeskshareOwner = [this, &object](const QString &user) { return isDeskshareOwner(object.session, user); };
    rights.uploader = object.uploader;
    return SlotRules::mayWrite(object.area(), from, key, value, rights);
}

bool SharedObjectStore::leavesHostRoom(const StoredSharedObject &object, const SharedObjectClient &from,
                                       qint64 bytesAfter, bool newSlot) const
{
    if (from.isServer() || isHost(object.session, from.username))
        return true;
    // Members who are not hosts can fill an object to 20000 - 1000 = 19000 slots; overwriting a
    // slot that exists is not held to this.
    if (newSlot && object.slotCount() >= kMaxSlotsPerObject - kHostReserveSlots)
        return false;
    // A write that does not enlarge the object passes even above the 15 MiB mark, so a member can
    // still shorten a value in an object the hosts have filled to 15.5 MiB.
    return bytesAfter <= object.valueBytes || bytesAfter <= kMaxObjectBytes - kHostReserveBytes;
}

// Checks the size limits first, then the rights, and changes nothing unless both pass. An empty
// key is ignored without an answer.
void SharedObjectStore::requestChange(StoredSharedObject &object, const SharedObjectClient &from,
                                      const SharedObjectEvent &e, Outbox &out, bool *changed)
{
    if (e.key.isEmpty())
        return;
    const qint64 size = encodedSize(e.value);
    const qint64 oldSize = object.has(e.key) ? encodedSize(object.value(e.key)) : 0;
    const char *tooBig = nullptr;
    if (!object.has(e.key) && object.slotCount() >= kMaxSlotsPerObject)
        tooBig = "the object holds its most slots";
    else if (e.key.size() > kMaxKeyLength)
        tooBig = "the slot name is too long";
    else if (size > kMaxValueBytes)
        tooBig = "the value is too large";
    else if (object.valueBytes - oldSize + size + (object.has(e.key) ? 0 : e.key.size()) > kMaxObjectBytes)
        tooBig = "the object's values are too large together";
    else if (!leavesHostRoom(object, from, object.valueBytes - oldSize + size + (object.has(e.key) ? 0 : e.key.size()),
                             !object.has(e.key)))
        tooBig = "the rest of the object is kept for the hosts";
    if (tooBig || !mayWrite(object, from, e.key, e.value)) {
        qCInfo(lcServerSo).noquote() << "refused" << from.username << "writing" << e.key << "in" << object.name
                                     << (tooBig ? QStringLiteral("(%1)").arg(QLatin1String(tooBig)) : QString());
        // The writer's copy goes back to what the server holds.
        if (object.has(e.key))
            out[from.memberId].append(SharedObjectEvent::change(SharedObjectEvent::Change, e.key, object.value(e.key)));
        else
            out[from.memberId].append(SharedObjectEvent::change(SharedObjectEvent::Remove, e.key, {}));
        return;
    }
    put(object, e.key, e.value);
    ++object.version;
    *changed = true;
    // Noted for the write-ahead that handle makes once all events are done. A key written twice in
    // one message is listed twice.
    m_touched.append(e.key);
    // A document's progress is reported by the member who uploads it.
    if (!from.isServer() && object.uploader.isEmpty() && object.area().startsWith(QLatin1String("convertprogress_")))
        object.uploader = from.username;
    // The writer already has the value, so he gets a success without it; the others get the value
    // itself.
    for (MemberId m : std::as_const(object.members)) {
        if (m == from.memberId)
            out[m].append(SharedObjectEvent::change(SharedObjectEvent::Success, e.key, {}));
        else
            out[m].append(SharedObjectEvent::change(SharedObjectEvent::Change, e.key, e.value));
    }
}

void SharedObjectStore::requestRemove(StoredSharedObject &object, const SharedObjectClient &from,
                                      const SharedObjectEvent &e, Outbox &out, bool *changed)
{
    // Removing a missing slot is answered to the requester alone, and leaves the version and the
    // journal as they are.
    if (!object.has(e.key)) {
        out[from.memberId].append(SharedObjectEvent::change(SharedObjectEvent::Remove, e.key, {}));
        return;
    }
    if (!mayWrite(object, from, e.key, {})) {
        qCInfo(lcServerSo) << "refused" << from.username << "removing" << e.key << "in" << object.name;
        out[from.memberId].append(SharedObjectEvent::change(SharedObjectEvent::Change, e.key, object.value(e.key)));
        return;
    }
    drop(object, e.key);
    ++object.version;
    *changed = true;
    m_touched.append(e.key);
    // Unlike a change, a removal is confirmed to the requester with the same event the others get.
    for (MemberId m : std::as_const(object.members))
        out[m].append(SharedObjectEvent::change(SharedObjectEvent::Remove, e.key, {}));
}

void SharedObjectStore::release(StoredSharedObject &object, MemberId member)
{
    object.members.removeOne(member);
    // An object without slots holds nothing worth keeping, persistent or not: it is made again
    // when it is next used, and does not take the session's room meanwhile.
    if (object.members.isEmpty() && (!object.persistent || object.slotCount() == 0)) {
        qCDebug(lcServerSo) << "dropping" << object.name << "with its last member";
        // The handler needs the object, so it runs before forget destroys it. A persistent object
        // that gets this far has no slots left.
        if (object.persistent && m_changeHandler)
            m_changeHandler(object); // its stored file goes too
        forget(m_objects.find(object.name));
    }
}

// Writes straight through put, without the rights and size checks a member's change meets; just
// the limits on the number of objects can stop it. There is no member to confirm to, so everyone
// who has the object open gets a change.
void SharedObjectStore::serverWrite(const QString &session, const QString &name, const QString &key,
                                    const QVariant &value)
{
    if (!ensure(session, name, true))
        return;
    StoredSharedObject &object = m_objects[name];
    put(object, key, value);
    ++object.version;
    m_touched = {key};
    writeAhead(object);
    Outbox out;
    for (MemberId m : std::as_const(object.members))
        out[m].append(SharedObjectEvent::change(SharedObjectEvent::Change, key, value));
    flush(object, out);
    changed(object);
}

// Sends nothing when the object does not exist, or when the one member named does not have it
// open.
void SharedObjectStore::serverSend(const QString &name, const QString &method, const QVariantList &arguments,
                                   std::optional<MemberId> only)
{
    const auto it = m_objects.constFind(name);
    if (it == m_objects.cend())
        return;
    SharedObjectEvent e;
    e.type = SharedObjectEvent::SendMessage;
    e.key = method;
    e.arguments = arguments;
    Outbox out;
    for (MemberId m : it->members) {
        if (!only || *only == m)
            out[m].append(e);
    }
    flush(*it, out);
}

void SharedObjectStore::leaveAll(MemberId member)
{
    // Works from a copy of the names, because release and forget erase from the hash during the
    // loop. Each name is then looked up again.
    const QStringList names = m_objects.keys();
    for (const QString &name : names) {
        auto it = m_objects.find(name);
        if (it == m_objects.end())
            continue;
        if (it->members.contains(member)) {
            release(*it, member);
        } else if (it->creatorMember == member && it->members.isEmpty() && it->slotCount() == 0) {
            // Registered and never used or written.
            forget(it);
        }
    }
}

// Drops the objects even while members have them open, and sends those members nothing. The
// iterator that forget returns carries the loop on, as the erased one cannot be advanced.
void SharedObjectStore::dropTransient(const QString &session)
{
    for (auto it = m_objects.begin(); it != m_objects.end();) {
        if (it->session == session && !it->persistent)
            it = forget(it); // the observer hears of its slots going
        else
            ++it;
    }
}

// The pointer leads into the hash, so it must not be kept across a call that may make or drop
// objects.
const StoredSharedObject *SharedObjectStore::find(const QString &name) const
{
    const auto it = m_objects.constFind(name);
    return it == m_objects.cend() ? nullptr : &*it;
}

QVariant SharedObjectStore::value(const QString &name, const QString &key) const
{
    const StoredSharedObject *object = find(name);
    return object ? object->value(key) : QVariant();
}

// Either form of the key is enough, with or without the leading "@". Without a global object the
// answer is false.
bool SharedObjectStore::isHost(const QString &session, const QString &username) const
{
    const StoredSharedObject *global = find(session + QStringLiteral("_global"));
    if (!global)
        return false;
    const QString key = QStringLiteral("owner#") + username;
    return SlotRules::isTrue(global->value(key)) || SlotRules::isTrue(global->value(QLatin1Char('@') + key));
}

bool SharedObjectStore::isPresenterOwner(const QString &session, const QString &username) const
{
    const StoredSharedObject *presenter = find(session + QStringLiteral("_presenter"));
    if (!presenter)
        return false;
    const QString key = QStringLiteral("grant#") + username;
    return SlotRules::isTrue(presenter->value(key)) || SlotRules::isTrue(presenter->value(QLatin1Char('@') + key));
}

bool SharedObjectStore::isNoteOwner(const QString &session, const QString &username) const
{
    const StoredSharedObject *note = find(session + QStringLiteral("_note"));
    if (!note)
        return false;
    // Key lookup is case-sensitive: this object's grants are in capitals, unlike the "grant#" keys
    // of the presenter and desk-share objects.
    const QString key = QStringLiteral("GRANT#") + username;
    return SlotRules::isTrue(note->value(key)) || SlotRules::isTrue(note->value(QLatin1Char('@') + key));
}

bool SharedObjectStore::isDeskshareOwner(const QString &session, const QString &username) const
{
    const StoredSharedObject *deskshare = find(session + QStringLiteral("_deskshare"));
    if (!deskshare)
        return false;
    const QString key = QStringLiteral("grant#") + username;
    return SlotRules::isTrue(deskshare->value(key)) || SlotRules::isTrue(deskshare->value(QLatin1Char('@') + key));
}

// These pointers also lead into the hash and last no longer than those from find.
QList<const StoredSharedObject *> SharedObjectStore::objects() const
{
    QList<const StoredSharedObject *> out;
    for (const StoredSharedObject &o : m_objects)
        out.append(&o);
    return out;
}

// An object that members have open wins over the stored one, which is then ignored. Neither the
// observer nor the save and write-ahead handlers are called, so loading does not set off new
// saves.
void SharedObjectStore::restore(const StoredSharedObject &object)
{
    const auto it = m_objects.constFind(object.name);
    if (it != m_objects.cend() && !it->members.isEmpty())
        return;
    StoredSharedObject copy = object;
    copy.members.clear();
    // The derived figures are rebuilt from the slots instead of being taken from the argument. The
    // order of the walk does not matter, since the next index ends one past the highest one found.
    copy.valueBytes = 0;
    copy.messagesBySender.clear();
    copy.nextMessageIndex = 0;
    for (auto v = copy.values.cbegin(); v != copy.values.cend(); ++v) {
        copy.valueBytes += encodedSize(*v) + v.key().size();
        countMessage(copy, v.key(), *v, +1);
    }
    // Replacing an object of the same name leaves the session's count alone, since the session
    // gains none.
    if (it == m_objects.cend())
        ++m_objectsPerSession[copy.session];
    m_objects.insert(copy.name, copy);
}

// Each message carries the object's version at this moment, so flush must run after the version
// has been raised. Members with no events get nothing.
void SharedObjectStore::flush(const StoredSharedObject &object, const Outbox &out)
{
    if (!m_deliver)
        return;
    for (const auto &[member, events] : out) {
        if (events.isEmpty())
            continue;
        SharedObjectMessage m;
        m.name = object.name;
        m.version = object.version;
        m.persistent = object.persistent;
        m.events = events;
        m_deliver(member, m);
    }
}

void SharedObjectStore::writeAhead(const StoredSharedObject &object)
{
    if (object.persistent && m_writeAhead && !m_touched.isEmpty())
        m_writeAhead(object, m_touched);
    // Cleared even for a transient object or without a handler, so that these keys are not
    // journaled with a later change to another object.
    m_touched.clear();
}

void SharedObjectStore::changed(const StoredSharedObject &object)
{
    if (object.persistent && m_changeHandler)
        m_changeHandler(object);
}

} // namespace ozo::server
