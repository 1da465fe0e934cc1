#pragma once

#include "core/platform/ILocalMessageBridge.h"

#include <QByteArray>
#include <QList>
#include <QObject>

class QLocalSocket;

/// The local message bridge over a local socket of this user (in the user's runtime folder, else
/// a name with the user's id in the temporary folder), on which a desk-share program of this
/// machine may listen. Each message goes as one line of JSON, {"type": ..., "data": ...}; a
/// message without data has no "data". It connects when the first message is sent and again after
/// the listener went away; messages sent while it connects wait, and are dropped when nobody
/// listens, so the client behaves the same without a listener.
class LocalSocketMessageBridge : public QObject, public ILocalMessageBridge
{
    Q_OBJECT
public:
    /// An empty name takes defaultServerName().
    explicit LocalSocketMessageBridge(const QString &serverName = {}, QObject *parent = nullptr);
    ~LocalSocketMessageBridge() override;

    void send(const QString &type, const QString &data = {}) override;

    QString serverName() const { return m_serverName; }
    /// "$XDG_RUNTIME_DIR/quilo-deskshare" when that folder is set, else "quilo-deskshare-<uid>".
    static QString defaultServerName();
    /// One message as it goes on the wire, line end included.
    static QByteArray frame(const QString &type, const QString &data);

    /// At most this many messages wait for a connection; older ones give way.
    static constexpr int kMaxPending = 256;

private:
    void connectNow();
    void flush();

    QString m_serverName;
    QLocalSocket *m_socket = nullptr;
    QList<QByteArray> m_pending;
};
