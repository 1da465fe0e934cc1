#pragma once

#include "protocol/rtmp/SocketTransport.h"

#include <QList>
#include <QSslConfiguration>
#include <QSslError>
#include <QSslSocket>

namespace ozo::rtmp {

/// RtmpTransport over TLS (rtmps). Trusts the system's authorities plus the CA certificates of the
/// configuration it is given; the peer is always verified and a certificate error always fails.
class TlsTransport : public SocketTransport
{
    Q_OBJECT

public:
    /// Uses QSslConfiguration::defaultConfiguration(), where the program adds its extra CA file.
    explicit TlsTransport(QObject *parent = nullptr);
    explicit TlsTransport(const QSslConfiguration &configuration, QObject *parent = nullptr);

    void open(const RtmpUrl &url) override;
    void write(const QByteArray &bytes) override;

    /// The authorities a connection made with this configuration trusts.
    static QList<QSslCertificate> trustedAuthorities(const QSslConfiguration &configuration);

private:
    void onError(QAbstractSocket::SocketError error);
    void onDisconnected();
    void fail(const QString &reason, bool security);

    QSslSocket m_socket;
    QSslConfiguration m_configuration;
    QString m_peer;               // host:port, for messages
    QList<QSslError> m_sslErrors; // of the handshake under way
    bool m_tcpConnected = false;
    bool m_encrypted = false;
};

} // namespace ozo::rtmp
