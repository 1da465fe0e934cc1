// RtmpClient over loopback TCP against a scripted server built on the same session code: the connect
// command and its answers, calls both ways, ping, shared-object messages and a dropped link.
#include "protocol/rtmp/ControlMessages.h"
#include "protocol/rtmp/RtmpClient.h"
#include "protocol/rtmp/RtmpSession.h"

#include <QRegularExpression>
#include <QSignalSpy>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTest>

#include <cmath>
#include <stdexcept>

using namespace ozo::rtmp;

namespace {

/// One-connection RTMP server for the tests: records what the client sends and lets a test answer.
class ScriptedServer : public QObject
{
    Q_OBJECT

public:
    ScriptedServer()
    {
        // Port 0 lets the system pick a free loopback port, so test servers never fight over a
        // fixed one; url() reads the chosen port back from m_server.
        QVERIFY(m_server.listen(QHostAddress::LocalHost, 0));
        connect(&m_server, &QTcpServer::newConnection, this, [this] {
            // The socket is a child of m_server and is deleted with it, so m_socket is a plain
            // pointer that nothing here deletes.
            m_socket = m_server.nextPendingConnection();
            connect(m_socket, &QTcpSocket::readyRead, this, &ScriptedServer::onReadyRead);
            // The socket reports a disconnect whichever side ended the link. Tests that need to
            // know the client hung up therefore poll this flag without closing the server side
            // themselves.
            connect(m_socket, &QTcpSocket::disconnected, this, [this] { m_disconnected = true; });
        });
    }

    QString url(const QString &app = QStringLiteral("classroom")) const
    {
        return QStringLiteral("rtmp://127.0.0.1:%1/%2").arg(m_server.serverPort()).arg(app);
    }

    // The session only turns the message into bytes and queues them; flush() moves them to the
    // socket. Before a client has connected the bytes stay queued in the session and leave with a
    // later flush.
    void send(const RtmpMessage &m)
    {
        m_session.send(m);
        flush();
    }
    // Stream 0, the default, carries commands about the connection as a whole. A test passes
    // another id to speak about one media stream, as the onStatus in pingAndSharedObjects does
    // with 1.
    void sendCommand(const RtmpCommand &c, quint32 streamId = 0)
    {
        send(RtmpMessage{RtmpMessage::CommandAmf0, streamId, 0, c.encode(), 3});
    }
    // Answers the client's connect, which has transaction id 1, so the reply must carry 1 to be
    // matched. The level follows from the name: kResult gives "status", any other name gives
    // "error". The info map is the single argument and comes out of connectFinished as its third
    // value.
    void answerConnect(const QString &name, const QString &code)
    {
        const QVariantMap info{{QStringLiteral("level"),
                                name == RtmpCommand::kResult ? QStringLiteral("status") : QStringLiteral("error")},
                               {QStringLiteral("code"), code}};
        sendCommand(RtmpCommand{name, 1, QVariantMap{{QStringLiteral("fmsVer"), QStringLiteral("test")}}, {info}});
    }
    QTcpSocket *socket() const { return m_socket; }
    // Closes gracefully: bytes already written to the socket are still sent before the link ends.
    // Without a client it does nothing.
    void closeConnection()
    {
        if (m_socket)
            m_socket->disconnectFromHost();
    }

    // Holds the handshake and chunk state of one connection and is never reset, so a test that
    // connects a second time needs a second ScriptedServer. It is public so that tests can queue
    // protocol messages, such as a ping, directly.
    RtmpSession m_session{Handshake::Role::Server};
    // The AMF0 commands that could be decoded, in order of arrival. connectAndAccept() empties
    // this list so that tests count from zero after the connect; m_messages is not emptied and
    // still holds the connect message.
    QList<RtmpCommand> m_commands;
    QList<RtmpMessage> m_messages;
    bool m_disconnected = false;

private:
    // TCP delivers bytes without regard to message borders: one read may hold part of a message or
    // several. The session keeps the incomplete rest, and the loop drains whatever is complete.
    void onReadyRead()
    {
        m_session.receive(m_socket->readAll());
        RtmpMessage m;
        while (m_session.readMessage(&m)) {
            m_messages << m;
            if (m.typeId == RtmpMessage::CommandAmf0) {
                if (const auto c = RtmpCommand::decode(m.payload))
                    m_commands << *c;
            }
        }
        // Receiving can itself produce output, above all the server's half of the handshake.
        // Without this flush the client would wait for it and never send its connect command.
        flush();
    }
    void flush()
    {
        if (m_socket && m_session.hasOutgoing())
            m_socket->write(m_session.takeOutgoing());
    }

    QTcpServer m_server;
    QTcpSocket *m_socket = nullptr;
};

// Reads the third argument of a recorded connectFinished signal, after the result at 0 and the
// code at 1. It does not fit signals with fewer arguments.
QVariantMap infoOf(const QList<QVariant> &signalArgs)
{
    return signalArgs.at(2).toMap();
}

} // namespace

class tst_RtmpClient : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void urls_data();
    void urls();
    void refusesUnusableAddresses();
    void connectCommand();
    void connectAnswers_data();
    void connectAnswers();
    void callsAndAnswers();
    void serverCalls();
    void pingAndSharedObjects();
    void closedAfterSuccess();
    void droppedBeforeAnswer();
    void protocolErrorClosesTheLink();

private:
    // Brings a client to Connected and leaves the server's command list empty, the common starting
    // point for tests of an established connection.
    void connectAndAccept(RtmpClient &client, ScriptedServer &server);
};

void tst_RtmpClient::urls_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("port");
    QTest::addColumn<QString>("appPath");
    QTest::addColumn<QString>("tcUrl");
    // The default port is filled in for connecting but is not written into the tcUrl.
    QTest::newRow("host and app") << QStringLiteral("rtmp://media.example/classroom") << 1935
                                  << QStringLiteral("classroom") << QStringLiteral("rtmp://media.example/classroom");
    QTest::newRow("explicit port") << QStringLiteral("rtmp://127.0.0.1:19350/classroom") << 19350
                                   << QStringLiteral("classroom") << QStringLiteral("rtmp://127.0.0.1:19350/classroom");
    // The path after the host is the application with its instance, kept whole. The closing slash
    // is dropped from both results: "app/room/1/" becomes "app/room/1".
    QTest::newRow("instance") << QStringLiteral("rtmp://h/app/room/1/") << 1935 << QStringLiteral("app/room/1")
                              << QStringLiteral("rtmp://h/app/room/1");
    QTest::newRow("rtmps default port") << QStringLiteral("rtmps://h/app") << 443 << QStringLiteral("app")
                                        << QStringLiteral("rtmps://h/app");
    // The scheme is recognised in any case and written back in lower case; its default port is 80,
    // not 1935.
    QTest::newRow("rtmpt default port") << QStringLiteral("RTMPT://h/app") << 80 << QStringLiteral("app")
                                        << QStringLiteral("rtmpt://h/app");
    // The brackets must survive in the tcUrl, or the colons of the address could not be told from
    // the one before the port.
    QTest::newRow("IPv6") << QStringLiteral("rtmp://[::1]:1936/app") << 1936 << QStringLiteral("app")
                          << QStringLiteral("rtmp://[::1]:1936/app");
    // What the address had encoded is encoded again: the tcUrl is an address that reads back the same.
    QTest::newRow("encoded control character")
        << QStringLiteral("rtmp://h/app/a%00b") << 1935 << (QStringLiteral("app/a") + QChar(0) + QStringLiteral("b"))
        << QStringLiteral("rtmp://h/app/a%00b");
    // "50%25" decodes to "50%" for the application. Written back undecorated, the lone percent
    // sign would no longer be a valid escape, so the tcUrl has "%25" again.
    QTest::newRow("encoded percent") << QStringLiteral("rtmp://h/app/50%25") << 1935 << QStringLiteral("app/50%")
                                     << QStringLiteral("rtmp://h/app/50%25");
}

void tst_RtmpClient::urls()
{
    QFETCH(QString, text);
    QFETCH(int, port);
    QFETCH(QString, appPath);
    QFETCH(QString, tcUrl);
    const auto url = RtmpUrl::parse(text);
    QVERIFY(url);
    QCOMPARE(int(url->port), port);
    QCOMPARE(url->appPath(), appPath);
    QCOMPARE(url->tcUrl(), tcUrl);
}

void tst_RtmpClient::refusesUnusableAddresses()
{
    // In order: a foreign scheme, no application, an empty application, no host, text that is no
    // address, and port 0, which cannot be connected to.
    for (const char *bad : {"http://h/app", "rtmp://h", "rtmp://h/", "rtmp:///app", "not a url", "rtmp://h:0/app"})
        QVERIFY2(!RtmpUrl::parse(QString::fromLatin1(bad)), bad);

    RtmpClient client;
    QSignalSpy done(&client, &RtmpClient::connectFinished);
    // Expected warnings are announced before the call that logs them. The test also fails if an
    // announced message never appears, so this checks the warning as well as silencing it.
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("not a usable")));
    QVERIFY(!client.connectToServer(QStringLiteral("rtmp://h")));
    // A factory without a transport for the scheme: refused up front, nothing emitted.
    client.setTransportFactory([](const RtmpUrl &) -> RtmpTransport * { return nullptr; });
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("no transport")));
    // The address itself is usable, since rtmps is a scheme the parser accepts. The refusal comes
    // from the factory returning null.
    QVERIFY(!client.connectToServer(QStringLiteral("rtmps://127.0.0.1/app")));
    // A false return is the whole answer: no connectFinished follows it and the state is still
    // Idle, so a caller must handle the failure from the return value.
    QCOMPARE(done.size(), 0);
    QCOMPARE(client.state(), RtmpClient::State::Idle);
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("without a connection")));
    // Without a connection call() returns -1, which differs from the 0 of a call that wants no
    // answer and from the ids above 1 of calls that do.
    QCOMPARE(client.call(QStringLiteral("x"), {}), -1.0);
}

void tst_RtmpClient::connectAndAccept(RtmpClient &client, ScriptedServer &server)
{
    QSignalSpy done(&client, &RtmpClient::connectFinished);
    QVERIFY(client.connectToServer(server.url()));
    // The answer can be given only once the connect command is here; by then the handshake is over
    // and the server's session may send messages.
    QTRY_COMPARE(server.m_commands.size(), 1);
    server.answerConnect(RtmpCommand::kResult, RtmpClient::kConnectSuccess);
    // The reply cannot have been handled yet, because no event loop has run since it was written.
    // That is why waiting for a new signal here cannot miss it.
    QVERIFY(done.wait());
    QCOMPARE(done.first().at(0).value<RtmpClient::ConnectResult>(), RtmpClient::ConnectResult::Success);
    server.m_commands.clear();
}

void tst_RtmpClient::connectCommand()
{
    ScriptedServer server;
    RtmpClient client;
    QSignalSpy states(&client, &RtmpClient::stateChanged);
    // Extra connect arguments chosen to stress the encoding: non-ASCII text, nested maps, a NaN, a
    // null, an empty string and a boolean. They must arrive after the command object in the same
    // order.
    const QVariantList args{
        QStringLiteral("kind"),
        QVariantMap{{QStringLiteral("firstName"), QStringLiteral("سارا")},
                    {QStringLiteral("username"), QStringLiteral("sara")}},
        QVariantMap{{QStringLiteral("id"), std::nan("")}, {QStringLiteral("courseName"), QVariant()}},
        QString(),
        QStringLiteral("CS101_2_20240101"),
        false};
    QVERIFY(client.connectToServer(server.url(), args, {{QStringLiteral("flashVer"), QStringLiteral("LNX 13")}}));
    QTRY_COMPARE(server.m_commands.size(), 1);

    const RtmpCommand connect = server.m_commands.first();
    QCOMPARE(connect.name, QStringLiteral("connect"));
    QCOMPARE(connect.transactionId, 1.0);
    const QVariantMap object = connect.commandObject.toMap();
    QCOMPARE(object.value(QStringLiteral("app")).toString(), QStringLiteral("classroom"));
    QCOMPARE(object.value(QStringLiteral("tcUrl")).toString(), server.url());
    // 0 announces AMF0, the encoding the server's answers use. It is compared as a double because
    // AMF0 numbers are doubles.
    QCOMPARE(object.value(QStringLiteral("objectEncoding")), QVariant(0.0));
    QCOMPARE(object.value(QStringLiteral("flashVer")).toString(), QStringLiteral("LNX 13"));
    QCOMPARE(connect.arguments.size(), 6);
    QCOMPARE(connect.arguments.at(0), args.at(0));
    QCOMPARE(connect.arguments.at(1), args.at(1));
    // NaN is unequal to itself, so comparing the whole map as for the argument before it would
    // fail even when the value arrived correctly. The fields are checked one at a time instead.
    QVERIFY(std::isnan(connect.arguments.at(2).toMap().value(QStringLiteral("id")).toDouble()));
    QVERIFY(!connect.arguments.at(2).toMap().value(QStringLiteral("courseName")).isValid());
    QCOMPARE(connect.arguments.at(3).toString(), QString());
    QCOMPARE(connect.arguments.at(5), QVariant(false));
    // The connect command is the first message after the handshake, on message stream 0.
    QCOMPARE(server.m_messages.size(), 1);
    QCOMPARE(server.m_messages.first().streamId, 0u);

    // The server has not answered, so the client must still be waiting. Reaching Connected on
    // sending the command would be wrong.
    QCOMPARE(client.state(), RtmpClient::State::Connecting);
    QList<RtmpClient::State> seen;
    for (const auto &s : states)
        seen << s.at(0).value<RtmpClient::State>();
    // Exactly these steps, once each and in this order: the transport opens, the handshake runs,
    // then the connect command is out.
    QCOMPARE(seen, (QList<RtmpClient::State>{RtmpClient::State::Opening, RtmpClient::State::Handshaking,
                                             RtmpClient::State::Connecting}));
}

void tst_RtmpClient::connectAnswers_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("code");
    // The enum values travel through the data table as plain ints and are compared as ints in
    // connectAnswers().
    QTest::addColumn<int>("result");
    QTest::addColumn<int>("state");
    QTest::newRow("success") << RtmpCommand::kResult << RtmpClient::kConnectSuccess
                             << int(RtmpClient::ConnectResult::Success) << int(RtmpClient::State::Connected);
    QTest::newRow("rejected") << RtmpCommand::kError << RtmpClient::kConnectRejected
                              << int(RtmpClient::ConnectResult::Rejected) << int(RtmpClient::State::Closed);
    QTest::newRow("failed") << RtmpCommand::kError << RtmpClient::kConnectFailed
                            << int(RtmpClient::ConnectResult::Failed) << int(RtmpClient::State::Closed);
    // A code the client has no special result for counts as Failed, while the code itself is still
    // passed on unchanged.
    QTest::newRow("another error") << RtmpCommand::kError << QStringLiteral("NetConnection.Connect.InvalidApp")
                                   << int(RtmpClient::ConnectResult::Failed) << int(RtmpClient::State::Closed);
}

void tst_RtmpClient::connectAnswers()
{
    QFETCH(QString, name);
    QFETCH(QString, code);
    QFETCH(int, result);
    QFETCH(int, state);
    ScriptedServer server;
    RtmpClient client;
    QSignalSpy done(&client, &RtmpClient::connectFinished);
    QSignalSpy closed(&client, &RtmpClient::closed);
    QVERIFY(client.connectToServer(server.url()));
    QTRY_COMPARE(server.m_commands.size(), 1);
    server.answerConnect(name, code);
    QVERIFY(done.wait());
    QCOMPARE(int(done.first().at(0).value<RtmpClient::ConnectResult>()), result);
    // The code is reported as the server sent it, both as its own argument and inside the info
    // map, so callers can tell apart answers that share the result Failed.
    QCOMPARE(done.first().at(1).toString(), code);
    QCOMPARE(infoOf(done.first()).value(QStringLiteral("code")).toString(), code);
    QCOMPARE(int(client.state()), state);
    if (state == int(RtmpClient::State::Closed))
        QTRY_VERIFY(server.m_disconnected); // a refused connection is ended by the client
    // closed is kept for connections that had been accepted. A refused one is reported by
    // connectFinished alone, and just once, even though the link goes down afterwards.
    QCOMPARE(closed.size(), 0);
    QCOMPARE(done.size(), 1);
}

void tst_RtmpClient::callsAndAnswers()
{
    ScriptedServer server;
    RtmpClient client;
    connectAndAccept(client, server);

    QList<RtmpCommand> results, errors;
    // Each call gets its own transaction id, and the answer's id selects which call's callbacks
    // run; the answer's name then selects between the result and the error callback.
    const double first = client.call(
        QStringLiteral("registerSharedObject"), {QStringLiteral("s"), QStringLiteral("s_chat"), true},
        [&](const RtmpCommand &r) { results << r; }, [&](const RtmpCommand &r) { errors << r; });
    const double second = client.call(
        QStringLiteral("finishClass"), {QStringLiteral("s")}, [&](const RtmpCommand &r) { results << r; },
        [&](const RtmpCommand &r) { errors << r; });
    // A call without callbacks is sent with transaction id 0, which tells the other side that no
    // answer is wanted.
    QCOMPARE(client.call(QStringLiteral("note"), {1.0}), 0.0);
    // Id 1 was used by the connect command, so later calls start above it and keep rising.
    QVERIFY(first > 1 && second > first);
    QTRY_COMPARE(server.m_commands.size(), 3);
    QCOMPARE(server.m_commands.at(0).name, QStringLiteral("registerSharedObject"));
    QCOMPARE(server.m_commands.at(0).transactionId, first);
    QCOMPARE(server.m_commands.at(0).arguments, (QVariantList{QStringLiteral("s"), QStringLiteral("s_chat"), true}));
    QCOMPARE(server.m_commands.at(2).transactionId, 0.0);

    // Answers in another order than the calls; an answer to nothing is ignored.
    server.sendCommand(RtmpCommand{
        RtmpCommand::kError, second, QVariant(), {QVariantMap{{QStringLiteral("code"), QStringLiteral("x")}}}});
    // Id 99 belongs to no call. Were it delivered anyway, results would gain an entry without
    // arguments, and the size or the "ok" check below would fail.
    server.sendCommand(RtmpCommand{RtmpCommand::kResult, 99, QVariant(), {}});
    server.sendCommand(RtmpCommand{RtmpCommand::kResult, first, QVariant(), {QStringLiteral("ok")}});
    // The error for the second call was sent before the result for the first, so matching by order
    // of arrival instead of by id would put the answers in the wrong lists.
    QTRY_COMPARE(results.size() + errors.size(), 2);
    QCOMPARE(results.size(), 1);
    QCOMPARE(results.first().arguments, QVariantList{QStringLiteral("ok")});
    QCOMPARE(errors.first().info().value(QStringLiteral("code")).toString(), QStringLiteral("x"));
}

void tst_RtmpClient::serverCalls()
{
    ScriptedServer server;
    RtmpClient client;
    connectAndAccept(client, server);

    QList<QVariantList> syncTimes;
    client.registerHandler(QStringLiteral("syncTime"), [&](const QVariantList &args) {
        syncTimes << args;
        return QVariant();
    });
    client.registerHandler(QStringLiteral("onBWCheck"), [](const QVariantList &) { return QVariant(); });
    // value(0) gives an invalid QVariant when there are no arguments, where at(0) would assert.
    client.registerHandler(QStringLiteral("echo"), [](const QVariantList &args) { return args.value(0); });
    // An exception in a handler must not escape into the event loop. The client logs it and turns
    // it into an error answer for the caller.
    client.registerHandler(QStringLiteral("broken"),
                           [](const QVariantList &) -> QVariant { throw std::runtime_error("boom"); });

    // Transaction id 0 means the server wants no answer: the handler runs, but nothing is sent
    // back.
    server.sendCommand(RtmpCommand{QStringLiteral("syncTime"), 0, QVariant(), {125000.0, 5.0, 3000.0}});
    server.sendCommand(RtmpCommand{QStringLiteral("onBWCheck"), 4, QVariant(), {}});
    server.sendCommand(RtmpCommand{QStringLiteral("echo"), 5, QVariant(), {QStringLiteral("hello")}});
    // No handler is registered under this name. Since the id is not 0, the server must be told
    // with an error carrying kCallFailed.
    server.sendCommand(RtmpCommand{QStringLiteral("kickOutUser"), 6, QVariant(), {QStringLiteral("u")}});
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("handler for \"broken\" failed")));
    server.sendCommand(RtmpCommand{QStringLiteral("broken"), 7, QVariant(), {}});
    server.sendCommand(RtmpCommand{QStringLiteral("unanswered"), 0, QVariant(), {}});

    // Of the six calls, ids 4, 5, 6 and 7 get an answer and the two with id 0 get none. The
    // answers come in the order of the calls, which the indexes below rely on.
    QTRY_COMPARE(server.m_commands.size(), 4);
    QCOMPARE(syncTimes, (QList<QVariantList>{{125000.0, 5.0, 3000.0}}));
    const QList<RtmpCommand> &answers = server.m_commands;
    // A handler that returns an invalid QVariant still produces a result, with one null argument
    // instead of an empty list.
    QCOMPARE(answers.at(0), (RtmpCommand{RtmpCommand::kResult, 4, QVariant(), {QVariant()}}));
    QCOMPARE(answers.at(1), (RtmpCommand{RtmpCommand::kResult, 5, QVariant(), {QStringLiteral("hello")}}));
    QCOMPARE(answers.at(2).name, RtmpCommand::kError);
    QCOMPARE(answers.at(2).transactionId, 6.0);
    QCOMPARE(answers.at(2).info().value(QStringLiteral("code")).toString(), RtmpClient::kCallFailed);
    QCOMPARE(answers.at(3).name, RtmpCommand::kError);
    QCOMPARE(answers.at(3).transactionId, 7.0);
    // Neither the unknown call nor the throwing handler costs the client its connection.
    QCOMPARE(client.state(), RtmpClient::State::Connected);
}

void tst_RtmpClient::pingAndSharedObjects()
{
    ScriptedServer server;
    RtmpClient client;
    connectAndAccept(client, server);
    QSignalSpy so(&client, &RtmpClient::sharedObjectMessageReceived);
    QSignalSpy status(&client, &RtmpClient::streamStatus);

    // This only queues the ping in the session; it goes onto the wire with the flush of the next
    // send() below.
    server.m_session.sendPingRequest(4242);
    SharedObjectMessage m;
    m.name = QStringLiteral("s_global");
    m.version = 2;
    m.events = {SharedObjectEvent{SharedObjectEvent::UseSuccess, {}, {}, {}, {}, {}},
                SharedObjectEvent::change(SharedObjectEvent::Change, QStringLiteral("layout#"),
                                          QStringLiteral("lobby_layout"))};
    server.send(RtmpMessage{RtmpMessage::SharedObjectAmf0, 0, 0, m.encode(), 3});
    // Sent on message stream 1, and that number must come out as the first argument of
    // streamStatus so the receiver knows which stream is meant.
    server.sendCommand(RtmpCommand{QStringLiteral("onStatus"),
                                   0,
                                   QVariant(),
                                   {QVariantMap{{QStringLiteral("code"), QStringLiteral("NetStream.Play.Start")}}}},
                       1);

    QVERIFY(so.wait());
    QCOMPARE(so.first().at(0).value<SharedObjectMessage>(), m);
    QTRY_COMPARE(status.size(), 1);
    QCOMPARE(status.first().at(0).toUInt(), 1u);
    QCOMPARE(status.first().at(1).toMap().value(QStringLiteral("code")).toString(),
             QStringLiteral("NetStream.Play.Start"));
    // The client answers a ping by returning its timestamp, and the server's session remembers the
    // last one returned. Seeing 4242 proves the round trip without any test code replying.
    QTRY_COMPARE(server.m_session.lastPingTimestampMs(), 4242u);

    // And the client's own shared-object message reaches the server intact.
    SharedObjectMessage request;
    request.name = QStringLiteral("s_global");
    request.persistent = true;
    request.events = {
        SharedObjectEvent::change(SharedObjectEvent::RequestChange, QStringLiteral("owner#u"), QStringLiteral("true"))};
    client.sendSharedObjectMessage(request);
    // The list still holds the connect message from earlier, so the check looks at the type of the
    // last message and not at the count.
    QTRY_VERIFY(!server.m_messages.isEmpty() && server.m_messages.last().typeId == RtmpMessage::SharedObjectAmf0);
    // A payload that cannot be decoded becomes a default message, which differs from the request
    // and fails the comparison.
    QCOMPARE(SharedObjectMessage::decode(server.m_messages.last().payload).value_or(SharedObjectMessage{}), request);
}

void tst_RtmpClient::closedAfterSuccess()
{
    ScriptedServer server;
    RtmpClient client;
    connectAndAccept(client, server);
    // Both spies start after the connection was accepted, so they record only what the loss of the
    // link causes: one closed and no second connectFinished.
    QSignalSpy closed(&client, &RtmpClient::closed);
    QSignalSpy done(&client, &RtmpClient::connectFinished);
    server.closeConnection();
    QVERIFY(closed.wait());
    QCOMPARE(client.state(), RtmpClient::State::Closed);
    QCOMPARE(done.size(), 0);
    // Closed clients connect again.
    ScriptedServer second;
    // The same client object is used again, but against a new server, whose session is ready for a
    // fresh handshake. Reconnecting must not emit closed again.
    connectAndAccept(client, second);
    QCOMPARE(closed.size(), 1);
}

void tst_RtmpClient::droppedBeforeAnswer()
{
    ScriptedServer server;
    RtmpClient client;
    QSignalSpy done(&client, &RtmpClient::connectFinished);
    QSignalSpy closed(&client, &RtmpClient::closed);
    QVERIFY(client.connectToServer(server.url()));
    QTRY_COMPARE(server.m_commands.size(), 1);
    server.closeConnection();
    // The link ended before the server answered, so the pending connect is finished as Failed. The
    // client supplies the code and the info map itself, since the server sent neither.
    QVERIFY(done.wait());
    QCOMPARE(done.first().at(0).value<RtmpClient::ConnectResult>(), RtmpClient::ConnectResult::Failed);
    QCOMPARE(done.first().at(1).toString(), RtmpClient::kConnectFailed);
    // Why it failed travels with the answer.
    QCOMPARE(infoOf(done.first()).value(QStringLiteral("code")).toString(), RtmpClient::kConnectFailed);
    QCOMPARE(infoOf(done.first()).value(QStringLiteral("description")).toString(),
             QStringLiteral("closed by the server"));
    // The connection was never accepted, so its end is not reported as closed too.
    QCOMPARE(closed.size(), 0);
}

void tst_RtmpClient::protocolErrorClosesTheLink()
{
    ScriptedServer server;
    RtmpClient client;
    connectAndAccept(client, server);
    QSignalSpy closed(&client, &RtmpClient::closed);
    // Two warnings are expected for the one fault: one about the chunk stream and one about the
    // protocol error that ends the connection. Both must be announced before the bytes are sent.
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("chunk stream error")));
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("protocol error")));
    // A Set Chunk Size of 0 on the wire, written by hand: the session would refuse to send it.
    QByteArray bad = QByteArray::fromHex("02 000000 000004 01 00000000 00000000");
    QTcpSocket *raw = server.socket();
    QVERIFY(raw);
    // Written straight to the socket, past m_session, so the server's own state knows nothing of
    // these bytes. The handshake is over, so the client reads them as a message.
    raw->write(bad);
    QVERIFY(closed.wait());
    QCOMPARE(client.state(), RtmpClient::State::Closed);
    // The server did not close anything, so the disconnect seen here was made by the client.
    QTRY_VERIFY(server.m_disconnected);
}

// Runs the slots under a QCoreApplication, which gives sockets and spies their event loop without
// needing a display. The .moc include follows because the Q_OBJECT classes are defined in this
// source file.
QTEST_GUILESS_MAIN(tst_RtmpClient)
#include "tst_RtmpClient.moc"
