#pragma once

#include "protocol/rtmp/AcknowledgementCounter.h"
#include "protocol/rtmp/ChunkReader.h"
#include "protocol/rtmp/ChunkWriter.h"
#include "protocol/rtmp/Handshake.h"
#include "protocol/rtmp/RtmpMessage.h"

#include <QByteArray>

#include <vector>

namespace ozo::rtmp {

/// One end of an RTMP connection above the byte pipe, for either role: runs the handshake, reads and
/// writes chunks, and answers what the protocol asks of both ends (acknowledgements, peer bandwidth,
/// ping). Bytes go in and out; messages go up.
class RtmpSession
{
public:
    enum class Error
    {
        None = 1,
        Handshake,
        ChunkStream
    };

    explicit RtmpSession(Handshake::Role role, ChunkReader::Limits limits = {});

    /// Client: queues C0 + C1. Either role may call it; the server sends nothing until C0 is in.
    void start();

    /// Takes bytes from the peer: handshake first, then the chunk stream.
    void receive(const char *data, qsizetype size);
    void receive(const QByteArray &bytes) { receive(bytes.constData(), bytes.size()); }

    /// The next complete message. Control messages (types 1-6) come up too, after the session has
    /// acted on them, so the layer above can watch them; it need not answer them.
    bool readMessage(RtmpMessage *out);

    /// Queues a message. Before the handshake is done messages wait, and go out right after it.
    void send(const RtmpMessage &message);

    /// Sends Set Chunk Size and splits later messages at that size (1..0x7FFFFFFF; else refused).
    bool setOutgoingChunkSize(quint32 chunkSize);
    /// Tells the peer to acknowledge every windowBytes bytes.
    void sendWindowAckSize(quint32 windowBytes);
    void sendSetPeerBandwidth(quint32 windowBytes, quint8 limitType);
    void sendPingRequest(quint32 timestampMs);

    /// What is to be written to the peer, emptied by the call.
    QByteArray takeOutgoing();
    bool hasOutgoing() const { return !m_out.isEmpty(); }

    bool isEstablished() const { return m_handshake.isDone(); }
    bool hasError() const { return m_error != Error::None; }
    Error error() const { return m_error; }

    const Handshake &handshake() const { return m_handshake; }
    Handshake &handshake() { return m_handshake; }
    const ChunkReader &reader() const { return m_reader; }
    quint32 outgoingChunkSize() const { return m_writer.chunkSize(); }
    /// The window the peer asked us to acknowledge at (0 = none yet).
    quint32 ackWindowBytes() const { return m_acks.windowBytes(); }
    quint64 bytesReceived() const { return m_acks.totalReceived(); }
    /// The timestamp of the last Ping Response from the peer.
    quint32 lastPingTimestampMs() const { return m_lastPingTimestampMs; }

private:
    void handleControl(const RtmpMessage &m);
    void writeNow(const RtmpMessage &message);

    Handshake m_handshake;
    ChunkReader m_reader;
    ChunkWriter m_writer;
    AcknowledgementCounter m_acks;
    QByteArray m_out;
    std::vector<RtmpMessage> m_waiting; // sent before the handshake ended
    Error m_error = Error::None;
    quint32 m_lastWindowSentBytes = 0;
    quint32 m_peerBandwidthBytes = 0;
    int m_lastLimitType = -1;
    quint32 m_lastPingTimestampMs = 0;
};

} // namespace ozo::rtmp
