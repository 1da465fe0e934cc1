#include "protocol/rtmp/TlsTransport.h"

#include "protocol/rtmp/RtmpLogging.h"

#include <QSslCipher>
#include <QStringList>

namespace ozo::rtmp {

TlsTransport::TlsTransport(QObject *parent) : TlsTransport(QSslConfiguration::defaultConfiguration(), parent) {}

TlsTransport::TlsTransport(const QSslConfiguration &configuration, QObject *parent)
    : SocketTransport(parent), m_configuration(configuration)
{
    attach(m_socket);
    connect(&m_socket, &QSslSocket::connected, this, [this] { m_tcpConnected = true; });
    connect(&m_socket, &QSslSocket::encrypted, this, [this] {
        if (m_ended)
            return;
        m_encrypted = true;
        m_socket.setSocketOption(QAbstractSocket::LowDelayOption, 1);
        qCDebug(lcRtmp) << "tls: encrypted with" << m_peer << m_socket.sessionCipher().name();
        Q_EMIT connected();
    });
    // The errors are only recorded: not ignoring them makes the socket end the handshake, and
    // errorOccurred() then says why.
    connect(&m_socket, &QSslSocket::sslErrors, this, [this](const QList<QSslError> &errors) { m_sslErrors = errors; });
    connect(&m_socket, &QSslSocket::errorOccurred, this, &TlsTransport::onError);
    connect(&m_socket, &QSslSocket::disconnected, this, &TlsTransport::onDisconnected);
}

QList<QSslCertificate> TlsTransport::trustedAuthorities(const QSslConfiguration &configuration)
{
    // Adding certificates to a configuration turns off Qt's loading of the system store on
    // demand, so the system's authorities are listed explicitly, read once per run.
    static const QList<QSslCertificate> system = QSslConfiguration::systemCaCertificates();
    QList<QSslCertificate> all = system;
    for (const QSslCertificate &c : configuration.caCertificates()) {
        if (!all.contains(c))
            all.append(c);
    }
    return all;
}

void TlsTransport::open(const RtmpUrl &url)
{
    resetEnd();
    m_encrypted = false;
    m_tcpConnected = false;
    m_sslErrors.clear();
    m_peer = url.host + QLatin1Char(':') + QString::number(url.port);
    QSslConfiguration configuration = m_configuration;
    configuration.setCaCertificates(trustedAuthorities(m_configuration));
    configuration.setPeerVerifyMode(QSslSocket::VerifyPeer);
    m_socket.setSslConfiguration(configuration);
    m_socket.setPeerVerifyName(url.host);
    qCDebug(lcRtmp) << "tls: connecting to" << url.host << url.port;
    m_socket.connectToHostEncrypted(url.host, url.port);
}

void TlsTransport::write(const QByteArray &bytes)
{
    if (m_encrypted && !m_ended && m_socket.state() == QAbstractSocket::ConnectedState)
        m_socket.write(bytes);
}

void TlsTransport::onError(QAbstractSocket::SocketError error)
{
    if (settleError())
        return;
    if (!m_sslErrors.isEmpty()) {
        QStringList texts;
        for (const QSslError &e : std::as_const(m_sslErrors))
            texts << e.errorString();
        fail(QStringLiteral("TLS: the certificate of %1 is not accepted: %2")
                 .arg(m_peer, texts.join(QStringLiteral("; "))),
             true);
        return;
    }
    // The peer was reached but no TLS session came of it: not a TLS server, or no common protocol.
    if (m_tcpConnected && !m_encrypted) {
        fail(QStringLiteral("TLS: the handshake with %1 failed: %2").arg(m_peer, m_socket.errorString()), true);
        return;
    }
    // A peer's orderly close also reports an error; disconnected() tells it as a close.
    if (error == QAbstractSocket::RemoteHostClosedError)
        return;
    fail(QStringLiteral("%1: %2").arg(m_peer, m_socket.errorString()), false);
}

void TlsTransport::onDisconnected()
{
    if (settleDisconnect())
        return;
    if (!m_encrypted) {
        // Ended before the handshake finished and without an error of its own.
        fail(QStringLiteral("TLS: %1 closed the connection during the handshake").arg(m_peer), m_tcpConnected);
        return;
    }
    m_ended = true;
    Q_EMIT closed();
}

void TlsTransport::fail(const QString &reason, bool security)
{
    m_ended = true;
    m_socket.abort();
    qCWarning(lcRtmp).noquote() << reason;
    if (security)
        Q_EMIT securityFailed(reason);
    Q_EMIT failed(reason);
}

} // namespace ozo::rtmp
