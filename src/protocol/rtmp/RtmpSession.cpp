/*
 * Turns received bytes into messages and sent messages into chunk bytes, with everything for the
 * peer collecting in m_out until takeOutgoing(). Control messages take effect only when
 * readMessage() pulls them, so a caller drains readMessage() after receive() and takes the
 * outgoing bytes last; otherwise ping replies and acknowledgements stay behind. The first
 * handshake or chunk error is kept in m_error and stops receiving, reading and sending.
 */
#include "protocol/rtmp/RtmpSession.h"

#include "protocol/rtmp/ControlMessages.h"
#include "protocol/rtmp/RtmpLogging.h"

namespace ozo::rtmp {

RtmpSession::RtmpSession(Handshake::Role role, ChunkReader::Limits limits) : m_handshake(role), m_reader(limits) {}

void RtmpSession::start()
{
    m_out.append(m_handshake.start());
}

void RtmpSession::receive(const char *data, qsizetype size)
{
    if (hasError() || size <= 0)
        return;
    qsizetype used = 0;
    if (!m_handshake.isDone()) {
        used = m_handshake.feed(data, size, &m_out);
        if (m_handshake.hasError()) {
            m_error = Error::Handshake;
            return;
        }
        if (m_handshake.isDone()) {
            qCDebug(lcRtmp) << "handshake done, peer echo matched:" << m_handshake.peerEchoMatched();
            // Whatever feed() appended to m_out is already ahead of these, so the held messages
            // follow the handshake in the order they were sent.
            for (const RtmpMessage &m : m_waiting)
                writeNow(m);
            m_waiting.clear();
        }
    }
    // One read can hold the end of the handshake and the first chunks: if feed() uses 100 of 150
    // bytes, the last 50 go to the reader.
    if (used < size)
        m_reader.feed(data + used, size - used);
    // Handshake bytes count too, but an acknowledgement is itself a chunked message and cannot go
    // out before the handshake is done.
    if (const auto seq = m_acks.addReceived(quint64(size)); seq && m_handshake.isDone())
        writeNow(control::acknowledgement(*seq));
}

bool RtmpSession::readMessage(RtmpMessage *out)
{
    if (hasError())
        return false;
    // False means either that no message is complete yet or that the stream is broken; hasError()
    // tells them apart.
    if (!m_reader.readMessage(out)) {
        if (m_reader.hasError())
            m_error = Error::ChunkStream;
        return false;
    }
    if (out->typeId >= RtmpMessage::SetChunkSize && out->typeId <= RtmpMessage::SetPeerBandwidth)
        handleControl(*out);
    return true;
}

void RtmpSession::handleControl(const RtmpMessage &m)
{
    switch (m.typeId) {
    case RtmpMessage::WindowAckSize:
        if (const auto w = control::decodeU32(m.payload)) {
            m_acks.setWindowBytes(*w);
            // Bytes that came before the window was known count towards it.
            if (const auto seq = m_acks.addReceived(0))
                writeNow(control::acknowledgement(*seq));
        }
        break;
    case RtmpMessage::SetPeerBandwidth: {
        const auto b = control::decodeSetPeerBandwidth(m.payload);
        if (!b)
            break;
        quint32 limit = m_peerBandwidthBytes;
        int type = b->limitType;
        // A dynamic limit is taken and stored as hard if the last applied one was hard, so several
        // in a row all apply; with no earlier limit it is ignored.
        if (type == control::LimitDynamic)
            type = m_lastLimitType == control::LimitHard ? int(control::LimitHard) : -1;
        // Hard replaces the limit, soft can only lower it: after hard 5000, soft 8000 leaves 5000
        // and soft 3000 gives 3000.
        if (type == control::LimitHard)
            limit = b->windowBytes;
        else if (type == control::LimitSoft)
            limit = m_peerBandwidthBytes == 0 ? b->windowBytes : qMin(m_peerBandwidthBytes, b->windowBytes);
        else
            break; // dynamic after a soft limit: ignored
        m_peerBandwidthBytes = limit;
        m_lastLimitType = type;
        // A limit equal to the window last sent is not announced again.
        if (limit != m_lastWindowSentBytes)
            sendWindowAckSize(limit);
        break;
    }
    case RtmpMessage::UserControl: {
        const auto e = control::decodeUserControl(m.payload);
        if (e && e->type == UserControlEvent::PingRequest) {
            UserControlEvent pong;
            pong.type = UserControlEvent::PingResponse;
            pong.value = e->value;
            send(control::userControl(pong));
        } else if (e && e->type == UserControlEvent::PingResponse) {
            m_lastPingTimestampMs = e->value;
        }
        break;
    }
    default:
        break; // chunk size and abort were applied by the reader; acknowledgements need nothing
    }
}

void RtmpSession::send(const RtmpMessage &message)
{
    if (hasError())
        return;
    if (!m_handshake.isDone()) {
        m_waiting.push_back(message);
        return;
    }
    writeNow(message);
}

void RtmpSession::writeNow(const RtmpMessage &message)
{
    if (!m_writer.write(message, &m_out)) {
        qCWarning(lcRtmp) << "message not sent: chunk stream" << message.chunkStreamId << "or length"
                          << message.payload.size() << "out of range";
        return;
    }
    // The peer reads every later chunk at the new size, so ours switch right after this message.
    if (message.typeId == RtmpMessage::SetChunkSize) {
        if (const auto size = control::decodeU32(message.payload))
            m_writer.setChunkSize(*size);
    }
}

bool RtmpSession::setOutgoingChunkSize(quint32 chunkSize)
{
    if (chunkSize < 1 || chunkSize > ChunkReader::kMaxChunkSize)
        return false;
    // Before the handshake ends this waits in line like other messages, so those queued earlier
    // still go out at the old size.
    send(control::setChunkSize(chunkSize));
    return true;
}

void RtmpSession::sendWindowAckSize(quint32 windowBytes)
{
    m_lastWindowSentBytes = windowBytes;
    send(control::windowAckSize(windowBytes));
}

void RtmpSession::sendSetPeerBandwidth(quint32 windowBytes, quint8 limitType)
{
    send(control::setPeerBandwidth(windowBytes, limitType));
}

void RtmpSession::sendPingRequest(quint32 timestampMs)
{
    UserControlEvent ping;
    ping.type = UserControlEvent::PingRequest;
    ping.value = timestampMs;
    send(control::userControl(ping));
}

QByteArray RtmpSession::takeOutgoing()
{
    QByteArray out;
    out.swap(m_out);
    return out;
}

} // namespace ozo::rtmp
