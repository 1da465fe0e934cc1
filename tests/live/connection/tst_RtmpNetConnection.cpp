// RtmpNetConnection against a scripted server end over loopback: the connect command and its
// arguments, the status reports (success, refusal, failure, no listener, a drop, our own close, an
// untrusted certificate), calls both ways, and remote shared objects with their report kinds and
// the methods sent on them.
#include "live/connection/net/RtmpNetConnection.h"
#include "live/connection/net/RtmpRemoteSharedObject.h"
#include "support/CertificateFixture.h"
#include "support/FakeEventLoader.h"
#include "support/FakeRtmpPeer.h"

#include <QRegularExpression>
#include <QSignalSpy>
#include <QSslServer>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTest>

#include <memory>

using namespace ozo::rtmp;
using Status = INetConnection::Status;
using Kind = SharedObjectSync::Kind;

namespace {

/// One-connection RTMP server end over TCP (or TLS with a certificate).
class Server : public QObject
{
    Q_OBJECT

public:
    // Both variants end in take(), so the tests need not know whether TLS is underneath. With a
    // fixture, its server certificate and key go into a copy of the default TLS configuration.
    explicit Server(const CertificateFixture *tls = nullptr)
    {
        if (tls) {
            auto *s = new QSslServer(this);
            QSslConfiguration c = QSslConfiguration::defaultConfiguration();
            c.setLocalCertificate(tls->server);
            c.setPrivateKey(tls->serverKey);
            s->setSslConfiguration(c);
            // QSslServer queues a socket only once its TLS handshake is finished, so this signal,
            // unlike newConnection, means that nextPendingConnection() has one to give.
            connect(s, &QSslServer::pendingConnectionAvailable, this, [this, s] { take(s->nextPendingConnection()); });
            m_server = s;
        } else {
            m_server = new QTcpServer(this);
            connect(m_server, &QTcpServer::newConnection, this, [this] { take(m_server->nextPendingConnection()); });
        }
        // Port 0 lets the system pick a free port, so several servers can live in one test. url()
        // is therefore meaningful only after this call.
        QVERIFY(m_server->listen(QHostAddress::LocalHost, 0));
    }
    QString url(const QString &scheme = QStringLiteral("rtmp")) const
    {
        // The path part is what the client must send as "app" in its connect command;
        // connectCommand() checks for exactly this word.
        return QStringLiteral("%1://127.0.0.1:%2/quilo").arg(scheme).arg(m_server->serverPort());
    }
    // Ends the link from the server side. Qt writes out bytes still buffered before it closes, and
    // before a client has been accepted the call does nothing.
    void drop()
    {
        if (socket)
            socket->disconnectFromHost();
    }

    FakeRtmpPeer peer;
    // Null until take() has run. The socket is a child of the listening server, so it dies with it
    // and must not be deleted by a test.
    QTcpSocket *socket = nullptr;

private:
    // Ties the scripted peer to the accepted socket in both directions: what the peer writes goes
    // to the socket, and what arrives is fed to the peer in whatever pieces TCP delivers. A second
    // connection would replace the first here, hence one client per Server.
    void take(QTcpSocket *s)
    {
        socket = s;
        peer.setWriter([s](const QByteArray &bytes) { s->write(bytes); });
        connect(s, &QTcpSocket::readyRead, this, [this, s] { peer.feed(s->readAll()); });
    }

    QTcpServer *m_server = nullptr;
};

// Reduces recorded statusReport emissions to their first argument, in order of emission, so a
// whole sequence can be compared at once. The second argument, the information map, is read
// separately where a test needs it.
QList<Status> statusesOf(const QSignalSpy &spy)
{
    QList<Status> out;
    for (const QList<QVariant> &args : spy)
        out << args.at(0).value<Status>();
    return out;
}

SharedObjectEvent soEvent(quint8 type, const QString &key = {}, const QVariant &value = {})
{
    SharedObjectEvent e;
    e.type = type;
    e.key = key;
    e.value = value;
    return e;
}

SharedObjectMessage soMessage(const QString &name, quint32 version, const QList<SharedObjectEvent> &events)
{
    SharedObjectMessage m;
    m.name = name;
    m.version = version;
    // Matches the object that sharedObjects() creates, which is also persistent.
    m.persistent = true;
    m.events = events;
    return m;
}

} // namespace

// Lets the list travel in a QVariant, which is how QSignalSpy stores the argument of sync and how
// sharedObjects() reads it back.
Q_DECLARE_METATYPE(SharedObjectSyncList)

class tst_RtmpNetConnection : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void connectCommand();
    void statusReports_data();
    void statusReports();
    void unusableAddressFailsLater();
    void closeReportsOnlyALinkThatWasUp();
    void untrustedCertificate();
    void callsBothWays();
    void closeInsideAServerCall();
    void sharedObjects();

private:
    bool connectUp(RtmpNetConnection &connection, Server &server);
};

// Brings a connection up for tests whose subject comes afterwards. The peer is told to accept
// before connectTo() runs, so the answer cannot be missed. It returns false on a timeout or when
// the first report is not Success. The connect command stays in the peer's m_commands, so later
// counts start at 1.
bool tst_RtmpNetConnection::connectUp(RtmpNetConnection &connection, Server &server)
{
    QSignalSpy status(&connection, &INetConnection::statusReport);
    server.peer.setAcceptConnect(true);
    connection.connectTo(server.url(), {});
    return status.wait() && status.first().at(0).value<Status>() == Status::Success && connection.isConnected();
}

void tst_RtmpNetConnection::connectCommand()
{
    Server server;
    RtmpNetConnection connection;
    // Values of several kinds, in a fixed order, show that nothing is dropped, reordered or
    // converted on the way. Numbers are written as doubles because AMF0 has no integer type.
    const QVariantList args{
        QStringLiteral("quilo-participant"),         QVariantMap{{QStringLiteral("username"), QStringLiteral("sara")}},
        QVariantMap{{QStringLiteral("id"), 1001.0}}, QString(),
        QStringLiteral("PHY101_1_1402-07-08-10-00"), false};
    connection.connectTo(server.url(), args);
    QCOMPARE(connection.uri(), server.url());
    // The command arrives only after the event loop has run the TCP connection and the RTMP
    // handshake, so the test polls for it. It is never answered here, since only its content
    // matters.
    QTRY_COMPARE(server.peer.m_commands.size(), 1);
    const RtmpCommand connect = server.peer.m_commands.first();
    QCOMPARE(connect.name, QStringLiteral("connect"));
    QCOMPARE(connect.transactionId, 1.0);
    const QVariantMap object = connect.commandObject.toMap();
    QCOMPARE(object.value(QStringLiteral("app")), QVariant(QStringLiteral("quilo")));
    QCOMPARE(object.value(QStringLiteral("tcUrl")), QVariant(server.url()));
    // Zero announces AMF0 as the encoding of the objects that follow.
    QCOMPARE(object.value(QStringLiteral("objectEncoding")), QVariant(0.0));
    QVERIFY(object.value(QStringLiteral("flashVer")).toString().startsWith(QLatin1String("LNX")));
    QCOMPARE(connect.arguments, args);
}

void tst_RtmpNetConnection::statusReports_data()
{
    QTest::addColumn<QString>("answer"); // how the server answers connect
    QTest::addColumn<QList<Status>>("reports");
    // How many times connectedStatus and closedStatus must be emitted. A link that never came up
    // must leave both at 0, even though a status is reported.
    QTest::addColumn<int>("connected");
    QTest::addColumn<int>("closed");
    QTest::newRow("success") << QStringLiteral("success") << QList<Status>{Status::Success} << 1 << 0;
    QTest::newRow("rejected") << QStringLiteral("rejected") << QList<Status>{Status::Rejected} << 0 << 0;
    QTest::newRow("failed") << QStringLiteral("failed") << QList<Status>{Status::Failed} << 0 << 0;
    // The same event is judged by when it happens: before the answer a drop is a failed connect
    // with no closedStatus, while after Success, in the next row, it is Closed with one
    // closedStatus.
    QTest::newRow("link dropped before the answer")
        << QStringLiteral("drop") << QList<Status>{Status::Failed} << 0 << 0;
    QTest::newRow("drop after success") << QStringLiteral("success then drop")
                                        << QList<Status>{Status::Success, Status::Closed} << 1 << 1;
    QTest::newRow("nothing listening") << QStringLiteral("no listener") << QList<Status>{Status::Failed} << 0 << 0;
}

void tst_RtmpNetConnection::statusReports()
{
    QFETCH(QString, answer);
    QFETCH(QList<Status>, reports);
    QFETCH(int, connected);
    QFETCH(int, closed);
    auto server = std::make_unique<Server>();
    // Taken while the server is still alive, because the "no listener" row destroys it next. The
    // port is then known but closed, and the connect is refused.
    QString url = server->url();
    if (answer == QLatin1String("no listener"))
        server.reset();
    RtmpNetConnection connection;
    QSignalSpy status(&connection, &INetConnection::statusReport);
    QSignalSpy up(&connection, &IMediaConnection::connectedStatus);
    QSignalSpy down(&connection, &IMediaConnection::closedStatus);
    connection.connectTo(url, {});
    if (server) {
        // The answer must follow the command. Waiting here also guarantees that the socket exists,
        // without which drop() would do nothing.
        QTRY_COMPARE(server->peer.m_commands.size(), 1);
        if (answer.startsWith(QLatin1String("success")))
            server->peer.answerConnect(RtmpCommand::kResult, RtmpClient::kConnectSuccess);
        else if (answer == QLatin1String("rejected"))
            server->peer.answerConnect(RtmpCommand::kError, RtmpClient::kConnectRejected);
        else if (answer == QLatin1String("failed"))
            server->peer.answerConnect(RtmpCommand::kError, RtmpClient::kConnectFailed);
        else
            server->drop();
        // The client must have seen the success first; otherwise the row would not be testing the
        // loss of an established link.
        if (answer == QLatin1String("success then drop")) {
            QVERIFY(up.wait());
            server->drop();
        }
    }
    // Waits for the number of reports, then compares the sequence. For "success then drop" that is
    // two reports, Success followed by Closed.
    QTRY_COMPARE(status.size(), reports.size());
    QCOMPARE(statusesOf(status), reports);
    QCOMPARE(up.size(), connected);
    QCOMPARE(down.size(), closed);
    QCOMPARE(connection.isConnected(), reports.last() == Status::Success);
    const QString code = status.last().at(1).toMap().value(QStringLiteral("code")).toString();
    if (reports.last() == Status::Failed) {
        QCOMPARE(code, RtmpClient::kConnectFailed);
        // When the client itself finds the failure (a drop or no listener), it has to say why.
        // Only a failure sent by the server may come without a description.
        QVERIFY(!status.last().at(1).toMap().value(QStringLiteral("description")).toString().isEmpty() ||
                answer == QLatin1String("failed"));
    }
    if (reports.last() == Status::Closed)
        QCOMPARE(code, RtmpNetConnection::kConnectClosed);
}

void tst_RtmpNetConnection::unusableAddressFailsLater()
{
    RtmpNetConnection connection;
    QSignalSpy status(&connection, &INetConnection::statusReport);
    // Has to be set up before the call that logs. It also makes the test fail if the warning never
    // appears.
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("not a usable RTMP address")));
    connection.connectTo(QStringLiteral("http://127.0.0.1/quilo"), {});
    // Reported from the event loop, like every connect answer: not inside connectTo().
    QCOMPARE(status.size(), 0);
    QVERIFY(status.wait());
    QCOMPARE(statusesOf(status), QList<Status>{Status::Failed});
}

void tst_RtmpNetConnection::closeReportsOnlyALinkThatWasUp()
{
    // This server's peer is not told to accept, so the first connection stays in its connecting
    // phase until it is closed.
    Server server;
    RtmpNetConnection connection;
    QSignalSpy status(&connection, &INetConnection::statusReport);
    QSignalSpy down(&connection, &IMediaConnection::closedStatus);
    connection.connectTo(server.url(), {});
    QTRY_COMPARE(server.peer.m_commands.size(), 1);
    connection.close(); // still connecting: no report
    QCOMPARE(status.size(), 0);

    RtmpNetConnection second;
    QSignalSpy secondStatus(&second, &INetConnection::statusReport);
    QSignalSpy secondDown(&second, &IMediaConnection::closedStatus);
    Server other;
    QVERIFY(connectUp(second, other));
    second.close();
    // Compared without waiting: close() on a live link reports Closed before it returns.
    QCOMPARE(statusesOf(secondStatus), (QList<Status>{Status::Success, Status::Closed}));
    QCOMPARE(secondDown.size(), 1);
    QVERIFY(!second.isConnected());
    // Closing again is harmless and silent, so the count stays at the two reports already seen.
    second.close();
    QCOMPARE(secondStatus.size(), 2);
    QTRY_VERIFY(!other.socket || other.socket->state() == QAbstractSocket::UnconnectedState);
    // Checked again after the event loop has run for the second connection, which would have
    // exposed a delayed report from the first.
    QCOMPARE(status.size(), 0);
    QCOMPARE(down.size(), 0);
}

void tst_RtmpNetConnection::untrustedCertificate()
{
    // The certificate names the address being dialled, and the test never adds its issuer to the
    // client's trusted authorities, so trust is what fails here and not the host name.
    const CertificateFixture certs = CertificateFixture::make({QStringLiteral("IP:127.0.0.1")});
    QVERIFY(!certs.isNull());
    Server server(&certs);
    RtmpNetConnection connection;
    // Both signals write to one list because their order matters: the fault with the reason must
    // come before the Failed status.
    QStringList order;
    connect(&connection, &INetConnection::faultReport, this,
            [&order](const QString &description) { order << QStringLiteral("fault: ") + description; });
    connect(&connection, &INetConnection::statusReport, this,
            [&order](Status s, const QVariantMap &) { order << QStringLiteral("status %1").arg(int(s)); });
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("not accepted")));
    connection.connectTo(server.url(QStringLiteral("rtmps")), {});
    QTRY_COMPARE_WITH_TIMEOUT(order.size(), 2, 10000);
    QVERIFY2(order.at(0).startsWith(QLatin1String("fault: TLS: the certificate")), qPrintable(order.at(0)));
    QCOMPARE(order.at(1), QStringLiteral("status %1").arg(int(Status::Failed)));
    // The refusal comes before any RTMP command is sent, so the connect arguments never reach a
    // server that was not accepted.
    QVERIFY(server.peer.m_commands.isEmpty());
}

void tst_RtmpNetConnection::callsBothWays()
{
    Server server;
    RtmpNetConnection connection;
    QVERIFY(connectUp(connection, server));

    QList<QVariant> results, faults;
    connection.call(
        QStringLiteral("registerSharedObject"), {QStringLiteral("s"), QStringLiteral("s_global"), true},
        [&](const QVariant &r) { results << r; }, [&](const QVariant &f) { faults << f; });
    connection.call(
        QStringLiteral("finishClass"), {QStringLiteral("s")}, [&](const QVariant &r) { results << r; },
        [&](const QVariant &f) { faults << f; });
    connection.call(QStringLiteral("note"), {1.0});
    // The connect command from connectUp() plus the three calls make 4, so index 3 is the "note"
    // call.
    QTRY_COMPARE(server.peer.m_commands.size(), 4);
    QCOMPARE(server.peer.m_commands.at(3).transactionId, 0.0); // no handlers: no answer awaited
    server.peer.answer(QStringLiteral("registerSharedObject"), QStringLiteral("ok"));
    // The last argument turns the answer into an error, which must reach the fault handler of this
    // call and not its result handler.
    server.peer.answer(QStringLiteral("finishClass"), QVariantMap{{QStringLiteral("code"), QStringLiteral("no")}},
                       true);
    // Waits on the sum, so an answer delivered to the wrong handler shows up in the comparisons
    // below instead of as a timeout.
    QTRY_COMPARE(results.size() + faults.size(), 2);
    QCOMPARE(results, QList<QVariant>{QStringLiteral("ok")});
    QCOMPARE(faults.first().toMap().value(QStringLiteral("code")), QVariant(QStringLiteral("no")));

    // The server's calls: answered with the handler's value when the call wants an answer.
    QList<QVariantList> notices;
    connection.setServerCallHandler(QStringLiteral("onBWCheck"), [](const QVariantList &) { return QVariant(); });
    connection.setServerCallHandler(QStringLiteral("syncTime"), [&notices](const QVariantList &args) {
        notices << args;
        return QVariant();
    });
    // Forgets the connect and the three calls, so whatever is counted next is an answer to the
    // server.
    server.peer.m_commands.clear();
    // Transaction 7 asks for an answer and transaction 0 does not. Two calls therefore produce one
    // command back: a result numbered 7 whose single argument is the handler's empty value.
    server.peer.sendCommand(RtmpCommand{QStringLiteral("onBWCheck"), 7, QVariant(), {}});
    server.peer.sendCommand(RtmpCommand{QStringLiteral("syncTime"), 0, QVariant(), {1000.0, 6.0}});
    QTRY_COMPARE(notices.size(), 1);
    QTRY_COMPARE(server.peer.m_commands.size(), 1);
    QCOMPARE(server.peer.m_commands.first(), (RtmpCommand{RtmpCommand::kResult, 7, QVariant(), {QVariant()}}));

    // A call with nothing to call on still gets its one answer: a fault.
    connection.close();
    QVariant fault;
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("without a connection")));
    connection.call(
        QStringLiteral("registerSharedObject"), {}, [](const QVariant &) {},
        [&fault](const QVariant &f) { fault = f; });
    // The fault is not delivered inside call(); it arrives from the event loop, so a caller is
    // never re-entered by its own call.
    QVERIFY(!fault.isValid());
    QTRY_VERIFY(fault.isValid());
    QCOMPARE(fault.toMap().value(QStringLiteral("code")), QVariant(RtmpClient::kCallFailed));
}

void tst_RtmpNetConnection::closeInsideAServerCall()
{
    // The disconnection notice closes the connection from inside the server's call.
    Server server;
    auto connection = std::make_unique<RtmpNetConnection>();
    QVERIFY(connectUp(*connection, server));
    // Created after connectUp(), so the Success report is not in it and Closed is the only entry
    // expected.
    QSignalSpy status(connection.get(), &INetConnection::statusReport);
    RtmpNetConnection *raw = connection.get();
    connection->setServerCallHandler(QStringLiteral("disconnectionNotice"), [raw](const QVariantList &) {
        raw->close();
        return QVariant();
    });
    server.peer.sendCommand(RtmpCommand{QStringLiteral("disconnectionNotice"), 0, QVariant(), {-20.0}});
    QVERIFY(status.wait());
    QCOMPARE(statusesOf(status), QList<Status>{Status::Closed});
    QTRY_VERIFY(server.socket->state() == QAbstractSocket::UnconnectedState);
    // The client object is still there after the close and reports Closed: it was not destroyed
    // while it was handling the server's call.
    QCOMPARE(connection->client()->state(), RtmpClient::State::Closed);
}

void tst_RtmpNetConnection::sharedObjects()
{
    Server server;
    RtmpNetConnection connection;
    QVERIFY(connectUp(connection, server));
    // The caller owns the returned object, hence the unique_ptr.
    std::unique_ptr<IRemoteSharedObject> so(connection.createSharedObject(QStringLiteral("s_global"), true));
    QCOMPARE(so->name(), QStringLiteral("s_global"));
    QVERIFY(so->isPersistent());
    FakeEventLoader loader;
    so->setClient(&loader);
    QSignalSpy sync(so.get(), &IRemoteSharedObject::sync);
    so->connectObject();
    // The object counts as open as soon as connectObject() returns, before the server has answered
    // the Use event.
    QVERIFY(so->isOpen());
    QTRY_COMPARE(server.peer.m_sharedObjectMessages.size(), 1);
    QCOMPARE(server.peer.m_sharedObjectMessages.first().events.first().type, quint8(SharedObjectEvent::Use));

    server.peer.sendSharedObject(
        soMessage(QStringLiteral("s_global"), 1,
                  {soEvent(SharedObjectEvent::UseSuccess), soEvent(SharedObjectEvent::Clear),
                   soEvent(SharedObjectEvent::Change, QStringLiteral("layout#"), QStringLiteral("lobby_layout"))}));
    QVERIFY(sync.wait());
    const auto entries = [&sync](int i) { return sync.at(i).at(0).value<SharedObjectSyncList>(); };
    // Three events were sent but two entries come out: UseSuccess only confirms the subscription
    // and makes no entry of its own.
    QCOMPARE(entries(0).size(), 2);
    QCOMPARE(entries(0).at(0).kind, Kind::Clear);
    QCOMPARE(entries(0).at(1).kind, Kind::Change);
    QCOMPARE(so->slotValue(QStringLiteral("layout#")), QVariant(QStringLiteral("lobby_layout")));

    // Our accepted write, a refused one, a removal.
    so->setSlotValue(QStringLiteral("owner#sara"), QStringLiteral("true"));
    so->setSlotValue(QStringLiteral("owner#bob"), QStringLiteral("true"));
    // The Use message plus one message for each of the two writes.
    QTRY_COMPARE(server.peer.m_sharedObjectMessages.size(), 3);
    server.peer.sendSharedObject(
        soMessage(QStringLiteral("s_global"), 2, {soEvent(SharedObjectEvent::Success, QStringLiteral("owner#sara"))}));
    server.peer.sendSharedObject(
        soMessage(QStringLiteral("s_global"), 2, {soEvent(SharedObjectEvent::Remove, QStringLiteral("owner#bob"))}));
    server.peer.sendSharedObject(
        soMessage(QStringLiteral("s_global"), 2,
                  {soEvent(SharedObjectEvent::Change, QStringLiteral("owner#sara"), QStringLiteral("false"))}));
    // The first report plus one for each of the three messages above. They carry one event each,
    // so entries(1) to entries(3) match them in order.
    QTRY_COMPARE(sync.size(), 4);
    QCOMPARE(entries(1).first().kind, Kind::Success);
    QCOMPARE(entries(2).first().kind, Kind::Delete);
    QCOMPARE(entries(3).first().kind, Kind::Change); // no write of ours was waiting: someone else's
    QCOMPARE(so->slotValue(QStringLiteral("owner#sara")), QVariant(QStringLiteral("false")));
    // Puts a write of our own in waiting. The same Change event that was reported as Change a
    // moment ago now answers that write with the server's value, and so is reported as Reject.
    so->setSlotValue(QStringLiteral("owner#sara"), QStringLiteral("true"));
    QTRY_COMPARE(server.peer.m_sharedObjectMessages.size(), 4);
    server.peer.sendSharedObject(
        soMessage(QStringLiteral("s_global"), 2,
                  {soEvent(SharedObjectEvent::Change, QStringLiteral("owner#sara"), QStringLiteral("false"))}));
    QTRY_COMPARE(sync.size(), 5);
    QCOMPARE(entries(4).first().kind, Kind::Reject);

    // A method sent on the object reaches the loader.
    SharedObjectEvent call = soEvent(SharedObjectEvent::SendMessage, QStringLiteral("syncTotalTime"));
    // For SendMessage the key carries the method name and the arguments travel in their own list;
    // the loader must receive both unchanged.
    call.arguments = {60000.0, 6.0};
    server.peer.sendSharedObject(soMessage(QStringLiteral("s_global"), 2, {call}));
    QTRY_COMPARE(loader.serverMessages.size(), 1);
    QCOMPARE(loader.serverMessages.first().first, QStringLiteral("syncTotalTime"));
    QCOMPARE(loader.serverMessages.first().second, (QVariantList{60000.0, 6.0}));

    // The link drops: the object is closed with it.
    QSignalSpy down(&connection, &IMediaConnection::closedStatus);
    server.drop();
    QVERIFY(down.wait());
    QVERIFY(!so->isOpen());
}

// Runs with a QCoreApplication, which supplies the event loop that sockets and waits need without
// requiring a display.
QTEST_GUILESS_MAIN(tst_RtmpNetConnection)
#include "tst_RtmpNetConnection.moc"
