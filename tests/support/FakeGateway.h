#pragma once

#include "protocol/remoting/RemotingGateway.h"

#include <QByteArray>
#include <QHash>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QTcpServer>
#include <QUrl>

#include <functional>

class QTcpSocket;

/// A remoting gateway on loopback for the tests: a small HTTP/1.1 server that records each request
/// and answers each call through a handler, or misbehaves as told.
class FakeGateway : public QObject
{
    Q_OBJECT

public:
    enum class Mode
    {
        Answer,    ///< answer at once
        Hold,      ///< keep the answer until release()
        Never,     ///< read the request, never answer
        HttpError, ///< HTTP 500
        Raw,       ///< HTTP 200 with the bytes given to setRawAnswer
        Close,     ///< close the connection without answering
    };

    struct Request
    {
        QByteArray method;
        QByteArray path;
        QByteArray contentType;
        QByteArray body;
        QList<ozo::remoting::RemotingGateway::Call> calls; ///< the body decoded, if it decodes
        bool decoded = false;
    };

    using Handler = std::function<ozo::remoting::RemotingGateway::Answer(const ozo::remoting::RemotingGateway::Call &)>;

    explicit FakeGateway(QObject *parent = nullptr);
    ~FakeGateway() override;

    bool listen();
    /// The gateway's address, as the configuration would name it.
    QUrl url() const;
    void setMode(Mode mode) { m_mode = mode; }
    /// Answers every call (an answer without a response URI goes to its call); by default each call
    /// gets a null result.
    void setHandler(Handler handler) { m_handler = std::move(handler); }
    void setRawAnswer(const QByteArray &bytes) { m_raw = bytes; }
    /// Sends the answers held in Hold mode.
    void release();

    const QList<Request> &requests() const { return m_requests; }
    int answersSent() const { return m_answersSent; }

Q_SIGNALS:
    void requestReceived();
    void answerSent();

private:
    void onReadyRead(QTcpSocket *socket);
    void respond(QTcpSocket *socket, const Request &request);
    void send(QTcpSocket *socket, int status, const QByteArray &body);

    QTcpServer m_server;
    Mode m_mode = Mode::Answer;
    Handler m_handler;
    QByteArray m_raw;
    QList<Request> m_requests;
    QList<QPair<QPointer<QTcpSocket>, QByteArray>> m_held;
    QHash<QTcpSocket *, QByteArray> m_buffers;
    int m_answersSent = 0;
};
