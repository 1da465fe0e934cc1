/*
 * Runs either side of the plain RTMP handshake over input that may arrive in pieces of any size.
 * feed() moves the state from version byte to peer block to echo, collecting each 1536-byte block
 * in m_pending before handling it. A client sends its version and block from start(), a server in
 * reply to the peer's version byte; both answer the peer's block with an echo. A custom clock has
 * to be set before the local block is made to affect its time field.
 */
#include "protocol/rtmp/Handshake.h"

#include "protocol/amf/BigEndian.h"
#include "protocol/rtmp/RtmpLogging.h"

#include <QDateTime>
#include <QRandomGenerator>

namespace ozo::rtmp {

namespace {
constexpr int kRandomOffset = 8;
// Version bytes from 32 on are not RTMP at all (they keep it apart from text protocols).
constexpr int kFirstNonRtmpVersion = 32;
} // namespace

Handshake::Handshake(Role role) : m_role(role), m_startedAtMs(QDateTime::currentMSecsSinceEpoch()) {}

quint32 Handshake::nowMs() const
{
    if (m_clockMs)
        return m_clockMs();
    // The cast keeps the low 32 bits, so the default clock wraps after about 49.7 days.
    return quint32(QDateTime::currentMSecsSinceEpoch() - m_startedAtMs);
}

void Handshake::makeLocalBlock()
{
    m_localBlock = QByteArray(kBlockBytes, Qt::Uninitialized);
    auto *p = reinterpret_cast<uchar *>(m_localBlock.data());
    const quint32 t = nowMs();
    p[0] = uchar(t >> 24);
    p[1] = uchar(t >> 16);
    p[2] = uchar(t >> 8);
    p[3] = uchar(t);
    p[4] = p[5] = p[6] = p[7] = 0;
    // (1536 - 8) / 4 gives 382 words, or 1528 bytes, which with the two 4-byte fields above fill
    // the uninitialised block completely.
    quint32 random[(kBlockBytes - kRandomOffset) / 4];
    QRandomGenerator::global()->fillRange(random);
    memcpy(p + kRandomOffset, random, sizeof(random));
}

QByteArray Handshake::start()
{
    if (m_started)
        return {};
    m_started = true;
    if (m_role == Role::Server)
        return {};
    makeLocalBlock();
    QByteArray out;
    out.reserve(1 + kBlockBytes);
    out.append(char(kVersion));
    out.append(m_localBlock);
    return out;
}

qsizetype Handshake::feed(const char *data, qsizetype size, QByteArray *out)
{
    // A client that was not started explicitly gets its opening bytes out here, ahead of any
    // reply.
    if (!m_started)
        out->append(start());
    qsizetype used = 0;
    while (used < size && m_state != State::Done && m_state != State::Failed) {
        if (m_state == State::WaitingVersion) {
            onVersion(uchar(data[used]), out);
            ++used;
            continue;
        }
        // With 1000 bytes pending, want is 536, so bytes past the block stay for the next state. A
        // whole exchange takes 1 + 1536 + 1536 = 3073 bytes; the loop then ends at Done and leaves
        // a 3074th byte unconsumed.
        const qsizetype want = kBlockBytes - m_pending.size();
        const qsizetype take = qMin(want, size - used);
        m_pending.append(data + used, take);
        used += take;
        if (m_pending.size() < kBlockBytes)
            break;
        if (m_state == State::WaitingPeerBlock)
            onPeerBlock(out);
        else
            onEcho();
        m_pending.clear();
    }
    return used;
}

void Handshake::onVersion(int version, QByteArray *out)
{
    m_peerVersion = version;
    if (m_role == Role::Client) {
        // We asked for 3; a server answering anything else speaks something we do not.
        if (version != kVersion) {
            qCWarning(lcRtmp) << "handshake: server answered version" << version;
            m_error = Error::BadVersion;
            m_state = State::Failed;
            return;
        }
    } else {
        if (version >= kFirstNonRtmpVersion) {
            qCWarning(lcRtmp) << "handshake: not an RTMP client, version byte" << version;
            m_error = Error::BadVersion;
            m_state = State::Failed;
            return;
        }
        // An unknown RTMP version is answered with 3, and the client may go on with it.
        if (version != kVersion)
            qCInfo(lcRtmp) << "handshake: client asked for version" << version << "- answering 3";
        // The block is kept in m_localBlock as well as sent, because onEcho() compares the peer's
        // answer with it.
        makeLocalBlock();
        out->append(char(kVersion));
        out->append(m_localBlock);
    }
    m_state = State::WaitingPeerBlock;
}

void Handshake::onPeerBlock(QByteArray *out)
{
    const auto *p = reinterpret_cast<const uchar *>(m_pending.constData());
    m_peerEpochMs = wire::readU32(p);
    // The echo: the peer's time, the time we read its block, then its random bytes.
    QByteArray echo = m_pending;
    const quint32 readAt = nowMs();
    // The non-const data() detaches echo from m_pending, so the received block itself is not
    // changed.
    auto *e = reinterpret_cast<uchar *>(echo.data());
    e[4] = uchar(readAt >> 24);
    e[5] = uchar(readAt >> 16);
    e[6] = uchar(readAt >> 8);
    e[7] = uchar(readAt);
    out->append(echo);
    m_state = State::WaitingEcho;
}

void Handshake::onEcho()
{
    // Bytes 4 to 7 are left out because the peer may put its own read time there, as onPeerBlock()
    // does.
    m_echoMatched =
        m_pending.left(4) == m_localBlock.left(4) && m_pending.mid(kRandomOffset) == m_localBlock.mid(kRandomOffset);
    if (!m_echoMatched)
        qCInfo(lcRtmp) << "handshake: the peer's echo differs from the block we sent";
    m_state = State::Done;
}

} // namespace ozo::rtmp
