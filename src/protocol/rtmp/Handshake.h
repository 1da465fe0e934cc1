#pragma once

#include <QByteArray>

#include <functional>

namespace ozo::rtmp {

/// The simple (non-digest) RTMP handshake of either end, as a state machine fed the bytes that
/// arrive; it says what to send back and stops exactly where the chunk stream begins.
class Handshake
{
public:
    enum class Role
    {
        Client = 1,
        Server
    };
    enum class State
    {
        WaitingVersion = 1, ///< expecting the peer's C0 / S0
        WaitingPeerBlock,   ///< expecting C1 / S1
        WaitingEcho,        ///< expecting C2 / S2, the echo of our own block
        Done,
        Failed,
    };
    enum class Error
    {
        None = 1,
        BadVersion
    };

    static constexpr int kBlockBytes = 1536;
    static constexpr int kVersion = 3;

    explicit Handshake(Role role);

    /// Milliseconds for the time fields; defaults to the time since construction.
    void setClock(std::function<quint32()> clockMs) { m_clockMs = std::move(clockMs); }

    /// Client: returns C0 + C1, which may be sent at once. Server: returns nothing. Called again it
    /// returns nothing.
    QByteArray start();

    /// Consumes handshake bytes from data (never more than the handshake needs) and appends what
    /// must be sent to out. Returns the bytes consumed; what is left belongs to the chunk stream.
    qsizetype feed(const char *data, qsizetype size, QByteArray *out);

    State state() const { return m_state; }
    bool isDone() const { return m_state == State::Done; }
    bool hasError() const { return m_state == State::Failed; }
    Error error() const { return m_error; }
    Role role() const { return m_role; }

    /// The version byte the peer sent.
    int peerVersion() const { return m_peerVersion; }
    /// The time field of the peer's C1 / S1.
    quint32 peerEpochMs() const { return m_peerEpochMs; }
    /// Whether the peer's C2 / S2 echoed our C1 / S1 (time and random fields). Peers that answer with
    /// a digest handshake do not; the connection still works, so this is reported, not enforced.
    bool peerEchoMatched() const { return m_echoMatched; }
    /// The C1 / S1 block we sent.
    const QByteArray &localBlock() const { return m_localBlock; }

private:
    quint32 nowMs() const;
    void makeLocalBlock();
    void onVersion(int version, QByteArray *out);
    void onPeerBlock(QByteArray *out);
    void onEcho();

    Role m_role;
    State m_state = State::WaitingVersion;
    Error m_error = Error::None;
    bool m_started = false;
    std::function<quint32()> m_clockMs;
    qint64 m_startedAtMs = 0;
    QByteArray m_localBlock;
    QByteArray m_pending; // a partly received block
    int m_peerVersion = 0;
    quint32 m_peerEpochMs = 0;
    bool m_echoMatched = false;
};

} // namespace ozo::rtmp
