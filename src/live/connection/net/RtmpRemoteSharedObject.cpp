#include "live/connection/net/RtmpRemoteSharedObject.h"

#include "core/eventmanager/IEventLoader.h"
#include "live/LiveLogging.h"

#include <exception>

using ozo::rtmp::SharedObjectChange;

RtmpRemoteSharedObject::RtmpRemoteSharedObject(ozo::rtmp::RtmpClient *client, const QString &name, bool persistent,
                                               QObject *parent)
    : IRemoteSharedObject(parent), m_object(client, name, persistent)
{
    connect(&m_object, &ozo::rtmp::RemoteSharedObject::sync, this, &RtmpRemoteSharedObject::onSync);
    connect(&m_object, &ozo::rtmp::RemoteSharedObject::messageReceived, this, &RtmpRemoteSharedObject::onMessage);
}

SharedObjectSync::Kind RtmpRemoteSharedObject::kindOf(SharedObjectChange::Kind kind)
{
    switch (kind) {
    case SharedObjectChange::Kind::Change:
        return SharedObjectSync::Kind::Change;
    case SharedObjectChange::Kind::Success:
        return SharedObjectSync::Kind::Success;
    case SharedObjectChange::Kind::Reject:
        return SharedObjectSync::Kind::Reject;
    case SharedObjectChange::Kind::Delete:
        return SharedObjectSync::Kind::Delete;
    case SharedObjectChange::Kind::Clear:
        return SharedObjectSync::Kind::Clear;
    }
    return SharedObjectSync::Kind::Change;
}

void RtmpRemoteSharedObject::connectObject()
{
    if (!m_object.connectObject())
        qCWarning(lcRemoteObject) << "could not use" << m_object.name();
}

void RtmpRemoteSharedObject::setSlotValue(const QString &slot, const QVariant &value)
{
    if (!m_object.setValue(slot, value))
        qCWarning(lcRemoteObject) << "write of" << slot << "to" << m_object.name() << "not sent";
}

void RtmpRemoteSharedObject::onSync(const ozo::rtmp::SharedObjectChangeList &changes)
{
    SharedObjectSyncList entries;
    entries.reserve(changes.size());
    for (const SharedObjectChange &c : changes)
        entries.append(SharedObjectSync{kindOf(c.kind), c.name});
    // The report arrives inside a socket signal: nothing a loader throws may leave it.
    try {
        Q_EMIT sync(entries);
    } catch (const std::exception &e) {
        qCWarning(lcRemoteObject) << "report of" << m_object.name() << "failed:" << e.what();
    } catch (...) {
        qCWarning(lcRemoteObject) << "report of" << m_object.name() << "failed";
    }
}

void RtmpRemoteSharedObject::onMessage(const QString &method, const QVariantList &arguments)
{
    if (!m_client) {
        qCDebug(lcRemoteObject) << "no client for" << method << "on" << m_object.name();
        return;
    }
    try {
        m_client->onServerMessage(method, arguments);
    } catch (const std::exception &e) {
        qCWarning(lcRemoteObject) << method << "on" << m_object.name() << "failed:" << e.what();
    } catch (...) {
        qCWarning(lcRemoteObject) << method << "on" << m_object.name() << "failed";
    }
}
