#pragma once

#include "protocol/rtmp/RtmpTransport.h"

#include <QNetworkAccessManager>
#include <QPointer>
#include <QTimer>
#include <QUrl>

class QNetworkReply;

namespace ozo::rtmp {

/// RtmpTransport over RTMPT: the RTMP bytes travel in HTTP/1.1 POSTs of application/x-fcs
/// ("/open/1", then "/send/<id>/<seq>", "/idle/<id>/<seq>" and "/close/<id>/<seq>"), one request at
/// a time, polling the server at the interval it asks for.
class HttpTunnelTransport : public RtmpTransport
{
    Q_OBJECT

public:
    static inline const QByteArray kContentType = QByteArrayLiteral("application/x-fcs");
    /// What one step of the server's polling byte is worth; its largest usual value (0x21) is then
    /// about half a second.
    static constexpr int kPollStepMs = 15;
    /// A request not answered in this time ends the tunnel.
    static constexpr int kRequestTimeoutMs = 30000;

    explicit HttpTunnelTransport(QObject *parent = nullptr);
    ~HttpTunnelTransport() override;

    void open(const RtmpUrl &url) override;
    void write(const QByteArray &bytes) override;
    void close() override;

    /// The session id the server gave, empty before.
    QString sessionId() const { return m_sessionId; }

    /// The session id in the answer to "/open/1", or empty when it holds none that can go into a path.
    static QString sessionIdOf(const QByteArray &openAnswer);
    /// How long to wait before the next poll, from the first byte of an exchange's answer.
    static int pollDelayMsOf(const QByteArray &answer);

private:
    enum class Phase
    {
        Idle = 1,
        Opening,
        Open,
        Closing,
        Ended
    };

    void post(const QString &path, const QByteArray &body);
    void onFinished(QNetworkReply *reply);
    void onOpenAnswered(const QByteArray &body);
    void onExchangeAnswered(const QByteArray &body);
    void next();
    void sendClose();
    void fail(const QString &reason);
    void endByPeer();
    void stop();
    QString numbered(const QString &command);

    QNetworkAccessManager m_network;
    QTimer m_pollTimer;
    QUrl m_base;
    QString m_sessionId;
    quint32 m_sequence = 0;
    QByteArray m_outgoing;
    QPointer<QNetworkReply> m_reply;
    QString m_replyCommand;
    Phase m_phase = Phase::Idle;
    bool m_closeRequested = false;
    bool m_finished = false;
};

} // namespace ozo::rtmp
