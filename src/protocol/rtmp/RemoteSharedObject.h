#pragma once

#include "protocol/rtmp/SharedObjectChange.h"
#include "protocol/rtmp/SharedObjectMessage.h"

#include <QHash>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QStringList>
#include <QVariant>
#include <QVariantList>

namespace ozo::rtmp {

class RtmpClient;

/// The client side of one AMF0 remote shared object on one RtmpClient connection: use and release,
/// the slots as the server last told them, and our requests to change them. Each received message
/// becomes one change report. It serves one connection: after the link ends it stays closed.
class RemoteSharedObject : public QObject
{
    Q_OBJECT

public:
    RemoteSharedObject(RtmpClient *client, const QString &name, bool persistent, QObject *parent = nullptr);
    /// Releases the object when it is still in use.
    ~RemoteSharedObject() override;

    QString name() const { return m_name; }
    bool isPersistent() const { return m_persistent; }

    /// Sends use. False (and nothing sent) when the connection is not up or the object was used already.
    bool connectObject();
    /// Sends release when in use; no report follows.
    void close();
    /// In use on a live connection: use sent, not released, link not ended.
    bool isOpen() const { return m_open; }
    /// The server answered the use.
    bool isSynchronized() const { return m_synchronized; }
    /// The object's version as the server last sent it.
    quint32 version() const { return m_version; }

    QVariant value(const QString &slot) const { return m_slots.value(slot); }
    bool contains(const QString &slot) const { return m_slots.contains(slot); }
    QStringList slotNames() const { return m_slots.keys(); }
    /// Sets the slot here and asks the server to change it; the answer comes as a Success or Reject
    /// entry. False (nothing changed) when the object is not open or the name cannot be sent.
    bool setValue(const QString &slot, const QVariant &value);
    /// Our changes the server has not answered yet.
    int pendingCount() const;

Q_SIGNALS:
    /// One report per received message that touched the slots (a use answer alone gives an empty one).
    void sync(const ozo::rtmp::SharedObjectChangeList &changes);
    /// A method the server (or a member) sent on the object, after the report of the same message.
    void messageReceived(const QString &method, const QVariantList &arguments);
    /// A status event of the object, such as an error the server reports on it.
    void statusReceived(const QString &code, const QString &level);

private:
    void onMessage(const SharedObjectMessage &message);
    void onLinkEnded();
    bool send(const SharedObjectEvent &event);
    bool answersPending(const QString &slot, bool mayAnswerUs);

    QPointer<RtmpClient> m_client;
    QString m_name;
    bool m_persistent = false;
    bool m_used = false;
    bool m_open = false;
    bool m_synchronized = false;
    quint32 m_version = 0;
    QHash<QString, QVariant> m_slots;
    /// The values of our unanswered changes, oldest first, by slot.
    QHash<QString, QList<QVariant>> m_pending;
};

} // namespace ozo::rtmp
