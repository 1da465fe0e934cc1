/*
 * Accepts connections and holds each in an undecided set until it is known what it speaks. In
 * shared mode onReadable() peeks at the first byte and either hands the socket on by a signal,
 * starts TLS or drops it; in TLS-only mode the handshake starts straight away. A TLS socket stays
 * in the set until it is encrypted. There are two ways out of the set: release() before a signal
 * hands the socket on, and drop(), which itself releases before it aborts.
 */
#include "server/rtmp/SharedPortServer.h"

#include "server/common/ServerLogging.h"

#include <QSslSocket>
#include <QTimer>

#include <unistd.h>

#include <utility>

namespace ozo::server {

namespace {

constexpr uchar kTlsHandshakeRecord = 0x16;
// The server side of the RTMP handshake takes every version byte below this one (and answers 3);
// 0x16 among them is never an RTMP version in practice, so it goes to TLS.
constexpr uchar kFirstNonRtmpByte = 32;

QString peerOf(const QAbstractSocket *socket)
{
    return socket->peerAddress().toString() + QLatin1Char(':') + QString::number(socket->peerPort());
}

} // namespace

SharedPortServer::SharedPortServer(Mode mode, QObject *parent) : QTcpServer(parent), m_mode(mode)
{
    setListenBacklogSize(kListenBacklog);
}

// Sockets are ended here while m_undecided still exists, not left to the deletion of child objects
// that follows the members' destruction.
SharedPortServer::~SharedPortServer()
{
    stop();
}

// The TLS byte must be tested first, since 0x16 (22) also lies below 32. So 3 gives Rtmp, 22 Tls,
// 'P' (80) Http and 'p' (112) Unknown.
SharedPortServer::Protocol SharedPortServer::protocolOf(uchar firstByte)
{
    if (firstByte == kTlsHandshakeRecord)
        return Protocol::Tls;
    if (firstByte < kFirstNonRtmpByte)
        return Protocol::Rtmp;
    switch (firstByte) {
    case 'C': // CONNECT
    case 'D': // DELETE
    case 'G': // GET
    case 'H': // HEAD
    case 'O': // OPTIONS
    case 'P': // POST, PUT, PATCH
    case 'T': // TRACE
        return Protocol::Http;
    default:
        return Protocol::Unknown;
    }
}

void SharedPortServer::stop()
{
    close();
    // A copy of the keys, because drop() removes entries from the hash during the loop.
    const QList<QSslSocket *> sockets = m_undecided.keys();
    for (QSslSocket *socket : sockets)
        drop(socket);
}

void SharedPortServer::incomingConnection(qintptr descriptor)
{
    // A TLS socket left unencrypted reads as plain TCP, and its peek leaves the bytes in the
    // socket, so a TLS handshake started later still finds the client's hello.
    auto *socket = new QSslSocket(this);
    if (!socket->setSocketDescriptor(descriptor)) {
        qCWarning(lcServerRtmp) << "cannot take an incoming connection:" << socket->errorString();
        delete socket;
        ::close(int(descriptor));
        return;
    }
    const QHostAddress address = socket->peerAddress();
    // Done before the insert, so the newcomer cannot be picked as the oldest and the limits still
    // hold once it is added.
    makeRoomFor(address);
    // The timer belongs to the server, not to the socket, so release() has to delete it.
    auto *deadline = new QTimer(this);
    deadline->setSingleShot(true);
    m_undecided.insert(socket, Undecided{deadline, m_nextOrder++, address});
    connect(deadline, &QTimer::timeout, this, [this, socket] {
        if (socket->mode() == QSslSocket::UnencryptedMode && m_mode == Mode::Shared)
            qCInfo(lcServerRtmp) << peerOf(socket) << "sent nothing in" << kFirstByteTimeoutMs << "ms; closing";
        else
            qCInfo(lcServerTls) << "TLS handshake with" << peerOf(socket) << "not done in time; closing";
        drop(socket);
    });
    connect(socket, &QSslSocket::readyRead, this, [this, socket] { onReadable(socket); });
    connect(socket, &QAbstractSocket::disconnected, this, [this, socket] { drop(socket); });
    // One closing peer can raise both this signal and disconnected; whichever comes second no
    // longer reaches drop(), because the first cut the socket's connections.
    connect(socket, &QAbstractSocket::errorOccurred, this, [this, socket](QAbstractSocket::SocketError error) {
        if (error == QAbstractSocket::RemoteHostClosedError)
            qCDebug(lcServerTls) << peerOf(socket) << "closed before its connection was handed on";
        else if (socket->mode() != QSslSocket::UnencryptedMode)
            qCInfo(lcServerTls) << "TLS connection from" << peerOf(socket) << "failed:" << socket->errorString();
        drop(socket);
    });
    connect(socket, &QSslSocket::sslErrors, this, [this, socket](const QList<QSslError> &) { drop(socket); });
    if (m_mode == Mode::TlsOnly) {
        startTls(socket);
        return;
    }
    deadline->start(kFirstByteTimeoutMs);
}

// With 64 undecided connections from the address, one is dropped, 63 remain and the newcomer makes
// 64. The overall limit is checked afterwards, as that drop may already have made the room.
void SharedPortServer::makeRoomFor(const QHostAddress &address)
{
    // Real clients speak at once and leave the set within a round trip, so the oldest undecided
    // connection is the likeliest to be a silent one.
    const auto oldest = [this](bool sameAddress, const QHostAddress &a) {
        QSslSocket *found = nullptr;
        quint64 order = 0;
        int count = 0;
        for (auto it = m_undecided.cbegin(); it != m_undecided.cend(); ++it) {
            if (sameAddress && it->address != a)
                continue;
            ++count;
            if (!found || it->order < order) {
                found = it.key();
                order = it->order;
            }
        }
        return std::make_pair(found, count);
    };
    for (;;) {
        const auto [socket, count] = oldest(true, address);
        if (!socket || count < kMaxUndecidedPerAddress)
            break;
        qCInfo(lcServerRtmp) << "too many undecided connections from" << address.toString() << "; dropping"
                             << peerOf(socket);
        drop(socket);
    }
    while (m_undecided.size() >= kMaxUndecided) {
        const auto [socket, count] = oldest(false, address);
        Q_UNUSED(count)
        if (!socket)
            break;
        qCInfo(lcServerRtmp) << "too many undecided connections; dropping" << peerOf(socket);
        drop(socket);
    }
}

// Bytes may arrive several times before a decision, and nothing is consumed here: whoever receives
// the socket reads the stream from its first byte.
void SharedPortServer::onReadable(QSslSocket *socket)
{
    // Once encryption has started, the bytes are the TLS handshake's.
    if (!m_undecided.contains(socket) || socket->mode() != QSslSocket::UnencryptedMode)
        return;
    char first = 0;
    if (socket->peek(&first, 1) != 1)
        return;
    switch (protocolOf(uchar(first))) {
    case Protocol::Rtmp:
        // Released before the signal, so the receiver gets a socket with no deadline and no
        // handlers of this server that could still drop it.
        release(socket);
        Q_EMIT rtmpConnection(socket);
        return;
    case Protocol::Http:
        release(socket);
        Q_EMIT httpConnection(socket);
        return;
    case Protocol::Tls:
        startTls(socket);
        return;
    case Protocol::Unknown: {
        // char may be signed, so the byte goes through uchar first; otherwise 0xff would print as
        // 0xffffffff.
        const QString byte = QStringLiteral("0x%1").arg(uint(uchar(first)), 2, 16, QLatin1Char('0'));
        qCInfo(lcServerRtmp).noquote() << peerOf(socket) << "speaks neither RTMP, TLS nor HTTP (first byte" << byte
                                       << "); closing";
        drop(socket);
        return;
    }
    }
}

// The socket must be in m_undecided, since its deadline is used unchecked. Restarting that timer
// replaces what is left of the 2 seconds with the 10 of the handshake.
void SharedPortServer::startTls(QSslSocket *socket)
{
    m_undecided.value(socket).deadline->start(kHandshakeTimeoutMs);
    connect(socket, &QSslSocket::encrypted, this, [this, socket] {
        release(socket);
        Q_EMIT tlsConnection(socket);
    });
    // Must precede startServerEncryption(), which uses it. A configuration set on the server later
    // applies to later handshakes only.
    socket->setSslConfiguration(m_tls);
    socket->startServerEncryption();
    qCDebug(lcServerTls) << peerOf(socket) << "taken in; waiting for its TLS hello";
}

void SharedPortServer::release(QSslSocket *socket)
{
    if (QTimer *deadline = m_undecided.take(socket).deadline) {
        deadline->stop();
        deadline->deleteLater(); // this may run in its own timeout
    }
    // Removes every connection from the socket to this server at once, the encrypted handler of
    // startTls() included.
    socket->disconnect(this);
}

void SharedPortServer::drop(QSslSocket *socket)
{
    if (!m_undecided.contains(socket))
        return;
    if (socket->mode() != QSslSocket::UnencryptedMode)
        qCDebug(lcServerTls) << peerOf(socket) << "let go before its TLS connection was handed on";
    // Released before the abort, so the disconnected signal that abort() emits does not lead back
    // here. Deletion waits because the caller is often a handler of the socket's own signal.
    release(socket);
    socket->abort();
    socket->deleteLater();
}

} // namespace ozo::server
