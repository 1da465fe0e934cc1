#pragma once

#include "core/seams/IRemoteSharedObject.h"
#include "protocol/rtmp/RemoteSharedObject.h"

namespace ozo::rtmp {
class RtmpClient;
}

/// IRemoteSharedObject over the RTMP client's remote shared object: the server's reports become
/// the manager's sync entries, and methods sent on the object reach the client (the area's loader).
class RtmpRemoteSharedObject : public IRemoteSharedObject
{
    Q_OBJECT
public:
    RtmpRemoteSharedObject(ozo::rtmp::RtmpClient *client, const QString &name, bool persistent,
                           QObject *parent = nullptr);

    QString name() const override { return m_object.name(); }
    bool isPersistent() const override { return m_object.isPersistent(); }
    void setClient(IEventLoader *client) override { m_client = client; }
    void connectObject() override;
    void close() override { m_object.close(); }
    bool isOpen() const override { return m_object.isOpen(); }
    QVariant slotValue(const QString &slot) const override { return m_object.value(slot); }
    void setSlotValue(const QString &slot, const QVariant &value) override;

    ozo::rtmp::RemoteSharedObject *object() { return &m_object; }

    static SharedObjectSync::Kind kindOf(ozo::rtmp::SharedObjectChange::Kind kind);

private:
    void onSync(const ozo::rtmp::SharedObjectChangeList &changes);
    void onMessage(const QString &method, const QVariantList &arguments);

    ozo::rtmp::RemoteSharedObject m_object;
    IEventLoader *m_client = nullptr;
};
