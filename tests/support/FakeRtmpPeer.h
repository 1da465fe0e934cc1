/*
 * Bytes given to feed() pass through the session, which yields whole messages; commands and
 * shared-object messages are decoded, recorded and then signalled. Everything sent goes the other
 * way, through the session's outgoing buffer and flush() to the writer. Without a writer the
 * output stays in the session. The recorded commands are also working state, because answer()
 * looks up the transaction number there.
 */
#pragma once

// The server end of one RTMP connection for tests, on the same session code as the client, over
// any byte pipe: bytes go in with feed(), come out through the writer. It records what the client
// sends and can answer connect by itself.
#include "protocol/rtmp/RtmpCommand.h"
#include "protocol/rtmp/RtmpSession.h"
#include "protocol/rtmp/SharedObjectMessage.h"

#include <QList>
#include <QObject>

#include <functional>

/// The server end of one RTMP connection in a test.
class FakeRtmpPeer : public QObject
{
    Q_OBJECT

public:
    using Writer = std::function<void(const QByteArray &bytes)>;

    explicit FakeRtmpPeer(Writer writer = {}) : m_writer(std::move(writer)) {}

    void setWriter(Writer writer)
    {
        m_writer = std::move(writer);
        // Delivers what the session queued while there was no writer.
        flush();
    }
    /// Answers connect with success as soon as it arrives.
    void setAcceptConnect(bool accept) { m_acceptConnect = accept; }

    void feed(const QByteArray &bytes)
    {
        m_session.receive(bytes);
        ozo::rtmp::RtmpMessage m;
        // One chunk of bytes may complete several messages or none, so this reads until the
        // session has no more.
        while (m_session.readMessage(&m)) {
            // Each message is kept, even one of another type or one whose payload does not decode.
            m_messages << m;
            if (m.typeId == ozo::rtmp::RtmpMessage::CommandAmf0) {
                if (const auto c = ozo::rtmp::RtmpCommand::decode(m.payload)) {
                    m_commands << *c;
                    // The reply goes out before commandReceived is emitted, so anything a slot
                    // sends in response to connect follows the success answer.
                    if (m_acceptConnect && c->name == QLatin1String("connect"))
                        answerConnect(ozo::rtmp::RtmpCommand::kResult, QStringLiteral("NetConnection.Connect.Success"));
                    Q_EMIT commandReceived(*c);
                }
            } else if (m.typeId == ozo::rtmp::RtmpMessage::SharedObjectAmf0) {
                if (const auto so = ozo::rtmp::SharedObjectMessage::decode(m.payload)) {
                    m_sharedObjectMessages << *so;
                    m_sharedObjectPayloads << m.payload;
                    Q_EMIT sharedObjectReceived(*so);
                }
            }
        }
        // Sends bytes the session queued by itself while receiving, which no send() call has
        // flushed.
        flush();
    }

    void send(const ozo::rtmp::RtmpMessage &m)
    {
        m_session.send(m);
        flush();
    }
    void sendCommand(const ozo::rtmp::RtmpCommand &c, quint32 streamId = 0)
    {
        send(ozo::rtmp::RtmpMessage{ozo::rtmp::RtmpMessage::CommandAmf0, streamId, 0, c.encode(), 3});
    }
    void sendSharedObject(const ozo::rtmp::SharedObjectMessage &m)
    {
        send(ozo::rtmp::RtmpMessage{ozo::rtmp::RtmpMessage::SharedObjectAmf0, 0, 0, m.encode(), 3});
    }
    void answerConnect(const QString &name, const QString &code)
    {
        // The level follows from the reply's name: kResult gives "status", and any other name
        // gives "error".
        const QVariantMap info{{QStringLiteral("level"), name == ozo::rtmp::RtmpCommand::kResult
                                                             ? QStringLiteral("status")
                                                             : QStringLiteral("error")},
                               {QStringLiteral("code"), code}};
        // RTMP fixes the transaction number of connect at 1, so this needs no recorded command and
        // can be called at any time.
        sendCommand(
            ozo::rtmp::RtmpCommand{name, 1, QVariantMap{{QStringLiteral("fmsVer"), QStringLiteral("test")}}, {info}});
    }
    /// Answers the last call named method with a result.
    bool answer(const QString &method, const QVariant &result, bool error = false)
    {
        // Searches from the newest command back. If "join" came with transaction 4 and later with
        // 7, the reply carries 7. The command stays in the list, so answering the same method
        // again reuses that number.
        for (auto it = m_commands.crbegin(); it != m_commands.crend(); ++it) {
            if (it->name == method) {
                sendCommand(
                    ozo::rtmp::RtmpCommand{error ? ozo::rtmp::RtmpCommand::kError : ozo::rtmp::RtmpCommand::kResult,
                                           it->transactionId,
                                           QVariant(),
                                           {result}});
                return true;
            }
        }
        // No such command has arrived yet and nothing was sent; a test can use this to tell that
        // it answered too early.
        return false;
    }

    ozo::rtmp::RtmpSession m_session{ozo::rtmp::Handshake::Role::Server};
    QList<ozo::rtmp::RtmpCommand> m_commands;
    QList<ozo::rtmp::RtmpMessage> m_messages;
    QList<ozo::rtmp::SharedObjectMessage> m_sharedObjectMessages;
    QList<QByteArray> m_sharedObjectPayloads;

Q_SIGNALS:
    void commandReceived(const ozo::rtmp::RtmpCommand &command);
    void sharedObjectReceived(const ozo::rtmp::SharedObjectMessage &message);

private:
    void flush()
    {
        // The writer is checked first, because taking the bytes out without one would lose them.
        if (m_writer && m_session.hasOutgoing())
            m_writer(m_session.takeOutgoing());
    }

    Writer m_writer;
    bool m_acceptConnect = false;
};
