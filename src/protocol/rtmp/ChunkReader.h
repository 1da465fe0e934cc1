#pragma once

#include "protocol/rtmp/RtmpMessage.h"

#include <QByteArray>

#include <unordered_map>

namespace ozo::rtmp {

/// Reassembles RTMP messages from the chunk stream (bytes after the handshake), for either end.
/// Applies Set Chunk Size and Abort as they arrive; errors are sticky.
class ChunkReader
{
public:
    /// Bounds that keep a hostile peer from costing more memory than the bytes it sent.
    struct Limits
    {
        quint32 maxMessageBytes = 16 * 1024 * 1024; ///< a longer message is an error
        qint64 maxBufferedBytes = 64 * 1024 * 1024; ///< partial messages of all chunk streams together
    };

    enum class Error
    {
        None = 1,
        BadChunkSize,      ///< Set Chunk Size outside 1..0x7FFFFFFF
        MessageTooLarge,   ///< a message length above Limits::maxMessageBytes
        BufferLimit,       ///< partial messages above Limits::maxBufferedBytes
        MissingHeader,     ///< a compressed header on a chunk stream with no earlier full header
        BadControlMessage, ///< Set Chunk Size or Abort shorter than its 4 bytes
    };

    static constexpr quint32 kDefaultChunkSize = 128;
    static constexpr quint32 kMaxChunkSize = 0x7FFFFFFF;

    ChunkReader();
    explicit ChunkReader(Limits limits);
    ChunkReader(Limits limits, quint32 chunkSize) : ChunkReader(limits) { m_chunkSize = chunkSize; }

    /// Queues bytes; nothing is parsed until readMessage().
    void feed(const char *data, qsizetype size);
    void feed(const QByteArray &bytes) { feed(bytes.constData(), bytes.size()); }

    /// Parses the queued bytes up to the next complete message. Returns false when more bytes are
    /// needed or on error (see hasError()).
    bool readMessage(RtmpMessage *out);

    quint32 chunkSize() const { return m_chunkSize; }
    bool hasError() const { return m_error != Error::None; }
    Error error() const { return m_error; }
    /// Bytes held in partial messages.
    qint64 bufferedBytes() const { return m_bufferedBytes; }
    /// Bytes fed and not yet parsed.
    qsizetype pendingInputBytes() const { return m_input.size() - m_inputPos; }

private:
    struct StreamState
    {
        quint32 timestampMs = 0; // of the message started last
        quint32 deltaMs = 0;     // what a type 3 header adds for a new message
        quint32 length = 0;
        quint32 streamId = 0;
        quint8 typeId = 0;
        bool extended = false; // the last full header used an extended timestamp
        bool inProgress = false;
        QByteArray partial;
    };

    StreamState *findState(quint32 csid);
    int headerBytesNeeded(const uchar *p, int avail);
    bool parseHeader(const uchar *p, int length);
    void finishMessage(RtmpMessage *out);
    void fail(Error e);
    void dropPartial(StreamState &st);

    Limits m_limits;
    quint32 m_chunkSize = kDefaultChunkSize;
    Error m_error = Error::None;
    QByteArray m_input;
    qsizetype m_inputPos = 0;
    std::unordered_map<quint32, StreamState> m_streams;
    quint32 m_currentCsid = 0;
    StreamState *m_current = nullptr; // the chunk whose payload is being read
    quint32 m_chunkLeft = 0;
    qint64 m_bufferedBytes = 0;
    quint32 m_cachedCsid = 0;
    StreamState *m_cached = nullptr;
};

} // namespace ozo::rtmp
