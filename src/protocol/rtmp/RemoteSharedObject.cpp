#include "protocol/rtmp/RemoteSharedObject.h"

#include "protocol/rtmp/RtmpClient.h"
#include "protocol/rtmp/RtmpLogging.h"

#include <algorithm>

namespace ozo::rtmp {

RemoteSharedObject::RemoteSharedObject(RtmpClient *client, const QString &name, bool persistent, QObject *parent)
    : QObject(parent), m_client(client), m_name(name), m_persistent(persistent)
{
    if (!client)
        return;
    // The client hands us our own messages only, however many objects are open on it.
    client->addSharedObjectRoute(name, this, [this](const SharedObjectMessage &m) { onMessage(m); });
    connect(client, &RtmpClient::stateChanged, this, [this](RtmpClient::State state) {
        if (state != RtmpClient::State::Connected)
            onLinkEnded();
    });
}

RemoteSharedObject::~RemoteSharedObject()
{
    close();
    if (m_client)
        m_client->removeSharedObjectRoute(m_name, this);
}

bool RemoteSharedObject::connectObject()
{
    if (m_used) {
        qCWarning(lcRtmp) << "shared object" << m_name << "was used already; make a new one";
        return false;
    }
    if (!m_client || m_client->state() != RtmpClient::State::Connected) {
        qCWarning(lcRtmp) << "shared object" << m_name << "not used: no connection";
        return false;
    }
    SharedObjectEvent use;
    use.type = SharedObjectEvent::Use;
    if (!send(use))
        return false;
    m_used = true;
    m_open = true;
    qCDebug(lcRtmp) << "using shared object" << m_name;
    return true;
}

void RemoteSharedObject::close()
{
    if (!m_open)
        return;
    m_open = false;
    m_pending.clear();
    SharedObjectEvent release;
    release.type = SharedObjectEvent::Release;
    send(release);
    qCDebug(lcRtmp) << "released shared object" << m_name;
}

void RemoteSharedObject::onLinkEnded()
{
    // The server forgets our use with the link; a new connection needs a new object.
    m_open = false;
    m_synchronized = false;
    m_pending.clear();
}

bool RemoteSharedObject::send(const SharedObjectEvent &event)
{
    if (!m_client || m_client->state() != RtmpClient::State::Connected)
        return false;
    SharedObjectMessage m;
    m.name = m_name;
    m.version = m_version;
    m.persistent = m_persistent;
    m.events = {event};
    return m_client->sendSharedObjectMessage(m);
}

bool RemoteSharedObject::setValue(const QString &slot, const QVariant &value)
{
    if (!m_open) {
        qCWarning(lcRtmp) << "slot" << slot << "of" << m_name << "not set: the object is not open";
        return false;
    }
    if (slot.isEmpty() || !send(SharedObjectEvent::change(SharedObjectEvent::RequestChange, slot, value)))
        return false;
    m_slots.insert(slot, value);
    m_pending[slot].append(value);
    return true;
}

int RemoteSharedObject::pendingCount() const
{
    int n = 0;
    for (const QList<QVariant> &values : m_pending)
        n += int(values.size());
    return n;
}

bool RemoteSharedObject::answersPending(const QString &slot, bool mayAnswerUs)
{
    const auto it = m_pending.find(slot);
    if (it == m_pending.end() || !mayAnswerUs)
        return false;
    it->removeFirst();
    if (it->isEmpty())
        m_pending.erase(it);
    return true;
}

void RemoteSharedObject::onMessage(const SharedObjectMessage &message)
{
    if (!m_open)
        return;
    const auto has = [&message](quint8 type) {
        return std::any_of(message.events.cbegin(), message.events.cend(),
                           [type](const SharedObjectEvent &e) { return e.type == type; });
    };
    // The server answers a refused change by sending the writer the slot as it stands, which on the
    // wire is an ordinary change (or a remove). It counts as the answer to our oldest change of that
    // slot when the message cannot be someone else's news: it acknowledges another change of ours,
    // or it leaves the version where it was (every accepted change raises it). The answer to a use
    // only ever carries what is stored.
    const bool mayAnswerUs =
        !has(SharedObjectEvent::UseSuccess) && (has(SharedObjectEvent::Success) || message.version <= m_version);
    m_version = message.version;

    SharedObjectChangeList changes;
    bool report = false;
    QList<SharedObjectEvent> afterwards;
    for (const SharedObjectEvent &e : message.events) {
        switch (e.type) {
        case SharedObjectEvent::UseSuccess:
            m_synchronized = true;
            report = true;
            break;
        case SharedObjectEvent::Clear:
            m_slots.clear();
            changes << SharedObjectChange{SharedObjectChange::Kind::Clear, QString()};
            report = true;
            break;
        case SharedObjectEvent::Change: {
            if (e.key.isEmpty())
                break;
            m_slots.insert(e.key, e.value);
            const bool rejected = answersPending(e.key, mayAnswerUs);
            changes << SharedObjectChange{
                rejected ? SharedObjectChange::Kind::Reject : SharedObjectChange::Kind::Change, e.key};
            report = true;
            break;
        }
        case SharedObjectEvent::Success: {
            if (e.key.isEmpty())
                break;
            // The value the server took is the one of our oldest change of the slot, even when
            // someone else's change of it reached us in between.
            const auto it = m_pending.find(e.key);
            if (it != m_pending.end()) {
                m_slots.insert(e.key, it->takeFirst());
                if (it->isEmpty())
                    m_pending.erase(it);
            }
            changes << SharedObjectChange{SharedObjectChange::Kind::Success, e.key};
            report = true;
            break;
        }
        case SharedObjectEvent::Remove:
            if (e.key.isEmpty())
                break;
            m_slots.remove(e.key);
            answersPending(e.key, mayAnswerUs);
            changes << SharedObjectChange{SharedObjectChange::Kind::Delete, e.key};
            report = true;
            break;
        case SharedObjectEvent::SendMessage:
        case SharedObjectEvent::Status:
            afterwards << e;
            break;
        default:
            qCDebug(lcRtmp) << "shared object" << m_name << ": ignoring event type" << e.type;
            break;
        }
    }

    // Handlers may close or delete the object; each step checks before the next.
    QPointer<RemoteSharedObject> guard(this);
    if (report)
        Q_EMIT sync(changes);
    for (const SharedObjectEvent &e : std::as_const(afterwards)) {
        if (!guard || !m_open)
            return;
        if (e.type == SharedObjectEvent::SendMessage) {
            Q_EMIT messageReceived(e.key, e.arguments);
        } else {
            qCInfo(lcRtmp) << "shared object" << m_name << "status" << e.key << e.level;
            Q_EMIT statusReceived(e.key, e.level);
        }
    }
}

} // namespace ozo::rtmp
