// The rtmps and rtmpt byte pipes under a real RtmpClient: TLS against a QSslServer with a CA made
// for the run (trusted, untrusted, wrong name, not TLS at all), and the HTTP tunnel against a small
// RTMPT server in the test (the shape of every request, one at a time, polling, its ends).
#include "support/CertificateFixture.h"
#include "support/FakeRtmpPeer.h"

#include "protocol/rtmp/HttpTunnelTransport.h"
#include "protocol/rtmp/RtmpClient.h"
#include "protocol/rtmp/TlsTransport.h"

#include <QElapsedTimer>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QSslServer>
#include <QSslSocket>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTest>
#include <QTimer>

#include <memory>

using namespace ozo::rtmp;

namespace {

/// TLS server end: each connection is an RTMP peer that accepts connect.
class TlsRtmpServer : public QObject
{
    Q_OBJECT

public:
    // Port 0 lets the system pick a free port, which port() then reports, so runs side by side
    // don't collide.
    TlsRtmpServer(const QSslCertificate &certificate, const QSslKey &key)
    {
        QSslConfiguration c = QSslConfiguration::defaultConfiguration();
        c.setLocalCertificate(certificate);
        c.setPrivateKey(key);
        // The server asks the client for no certificate, so the only trust decision in these tests
        // is the client's.
        c.setPeerVerifyMode(QSslSocket::VerifyNone);
        m_server.setSslConfiguration(c);
        m_server.setHandshakeTimeout(10000);
        QVERIFY(m_server.listen(QHostAddress::LocalHost, 0));
        peer.setAcceptConnect(true);
        // QSslServer queues a connection only once its handshake is complete, so a client that
        // rejects the certificate during the handshake never reaches the peer.
        connect(&m_server, &QSslServer::pendingConnectionAvailable, this, [this] {
            while (QTcpSocket *s = m_server.nextPendingConnection()) {
                socket = s;
                // The one peer writes to the newest connection, since a later connection replaces
                // this writer and the socket pointer with its own.
                peer.setWriter([s](const QByteArray &bytes) { s->write(bytes); });
                connect(s, &QTcpSocket::readyRead, this, [this, s] { peer.feed(s->readAll()); });
            }
        });
        connect(&m_server, &QSslServer::errorOccurred, this,
                [this](QSslSocket *, QAbstractSocket::SocketError) { ++handshakeErrors; });
    }
    quint16 port() const { return m_server.serverPort(); }

    FakeRtmpPeer peer;
    // Null until a handshake has completed; the server owns the socket. A test uses it to drop the
    // link from the far side.
    QTcpSocket *socket = nullptr;
    int handshakeErrors = 0;

private:
    QSslServer m_server;
};

/// A small RTMPT server for one tunnel session: HTTP/1.1 with keep-alive, the four commands, and
/// what each request looked like. Empty idle answers are held briefly, so a second request sent
/// while one is open would be seen.
class TunnelServer : public QObject
{
    Q_OBJECT

public:
    // One request as it came in. The tests check the list afterwards, so the server itself judges
    // neither method nor content type.
    struct Request
    {
        QByteArray method;
        QByteArray path;
        QByteArray contentType;
        QByteArray body;
        // Milliseconds since the server was built, taken when the whole request has been read and
        // before it is answered.
        qint64 atMs = 0;
        bool previousAnswerEmpty = false; ///< the answer before it carried no RTMP bytes
    };

    // Handed out by open, and expected back as the third part of every later path.
    static inline const QByteArray kSessionId = QByteArrayLiteral("Q7x2Lm");

    TunnelServer()
    {
        m_clock.start();
        QVERIFY(m_server.listen(QHostAddress::LocalHost, 0));
        peer.setAcceptConnect(true);
        // HTTP gives the server no way to push, so what the peer writes gathers in m_out until the
        // next send or idle request carries it back.
        peer.setWriter([this](const QByteArray &bytes) { m_out.append(bytes); });
        connect(&m_server, &QTcpServer::newConnection, this, [this] {
            while (QTcpSocket *s = m_server.nextPendingConnection()) {
                // Counted to prove keep-alive: a client that reuses its connection leaves this at
                // 1.
                ++connections;
                connect(s, &QTcpSocket::readyRead, this, [this, s] { onReadable(s); });
                connect(s, &QTcpSocket::disconnected, s, &QObject::deleteLater);
            }
        });
    }
    QString url() const { return QStringLiteral("rtmpt://127.0.0.1:%1/classroom").arg(m_server.serverPort()); }

    FakeRtmpPeer peer;
    QList<Request> requests;
    // Any other status makes open fail and hands out no session id.
    int openStatus = 200;
    // When set, every command except open gets a 404, as if the session had been dropped.
    bool forgetSession = false;
    // Sent as the first byte of an empty answer; the client waits this many steps of
    // HttpTunnelTransport::kPollStepMs before it polls again.
    quint8 emptyInterval = 10;
    // Zero answers empty polls at once, which the interval test needs to measure the client's wait
    // alone.
    int holdEmptyMs = 20;
    // Requests read but not yet answered; an idle request being held still counts.
    int inFlight = 0;
    int maxInFlight = 0;
    int connections = 0;
    bool closed = false;

private:
    // Cuts the byte stream into requests. A request may arrive in pieces and one read may hold
    // several, so bytes collect per socket and the loop runs until no complete request is left.
    void onReadable(QTcpSocket *s)
    {
        QByteArray &buffer = m_buffers[s];
        buffer.append(s->readAll());
        while (true) {
            const qsizetype headEnd = buffer.indexOf("\r\n\r\n");
            if (headEnd < 0)
                return;
            // Splitting at the line feed leaves a carriage return on each line, which the
            // trimmed() calls below remove.
            const QList<QByteArray> lines = buffer.left(headEnd).split('\n');
            qsizetype length = 0;
            Request r;
            // For example "POST /idle/Q7x2Lm/5 HTTP/1.1" gives the method "POST" and the path
            // "/idle/Q7x2Lm/5".
            const QList<QByteArray> first = lines.value(0).trimmed().split(' ');
            r.method = first.value(0);
            r.path = first.value(1);
            for (const QByteArray &line : lines.mid(1)) {
                const qsizetype colon = line.indexOf(':');
                // HTTP header names are case-insensitive, so they are compared in lower case.
                const QByteArray name = line.left(colon).trimmed().toLower();
                const QByteArray value = line.mid(colon + 1).trimmed();
                if (name == "content-length")
                    length = value.toLongLong();
                else if (name == "content-type")
                    r.contentType = value;
            }
            // The 4 is the blank line's "\r\n\r\n": a head of 100 bytes and a body of 20 need 124
            // in the buffer. If fewer are there, nothing is removed, and the head is parsed again
            // when more arrives.
            if (buffer.size() < headEnd + 4 + length)
                return;
            r.body = buffer.mid(headEnd + 4, length);
            buffer.remove(0, headEnd + 4 + length);
            r.atMs = m_clock.elapsed();
            // Has to be read before handle(), which may answer at once and overwrite the flag with
            // this request's own answer.
            r.previousAnswerEmpty = m_lastAnswerEmpty;
            requests << r;
            // Counted before handle(), because respond() takes it off again, possibly before
            // handle() returns.
            ++inFlight;
            maxInFlight = qMax(maxInFlight, inFlight);
            handle(s, r);
        }
    }

    // Answers one request by the command in its path. Open, close and errors are answered
    // directly; send and idle end in answerExchange(), which returns the peer's waiting bytes.
    void handle(QTcpSocket *s, const Request &r)
    {
        const QList<QByteArray> parts = r.path.split('/'); // "", command, id, sequence
        const QByteArray command = parts.value(1);
        // Comes before the session check, since "/open/1" has no id yet and splits into three
        // parts, not four.
        if (command == "open") {
            respond(s, openStatus, openStatus == 200 ? kSessionId + '\n' : QByteArray("no"));
            return;
        }
        if (parts.size() != 4 || parts.value(2) != kSessionId || forgetSession) {
            respond(s, 404, "unknown session");
            return;
        }
        if (command == "close") {
            closed = true;
            respond(s, 200, QByteArray(1, '\0'));
            return;
        }
        // Whatever the peer writes while it is being fed lands in m_out and so goes back in the
        // answer to this same request.
        if (command == "send")
            peer.feed(r.body);
        if (m_out.isEmpty() && command == "idle" && holdEmptyMs > 0) {
            // With the socket as context, the timer does nothing if the socket is deleted first.
            // m_out is looked at only when the timer fires, so bytes written during the hold go
            // out with this answer.
            QTimer::singleShot(holdEmptyMs, s, [this, s] { answerExchange(s); });
            return;
        }
        answerExchange(s);
    }

    void answerExchange(QTcpSocket *s)
    {
        // Takes the bytes and empties m_out in one step, so nothing is sent twice.
        const QByteArray data = std::exchange(m_out, {});
        m_lastAnswerEmpty = data.isEmpty();
        // The body starts with the interval byte and RTMP bytes follow. With the defaults an empty
        // answer is the single byte 10, and one with 300 bytes of data is 301 bytes starting with
        // 1.
        respond(s, 200, char(data.isEmpty() ? emptyInterval : 1) + data);
    }

    // Every answer passes through here, which keeps inFlight in balance: one up per request read,
    // one down per answer.
    void respond(QTcpSocket *s, int status, const QByteArray &body)
    {
        --inFlight;
        // On a connection that stays open, Content-Length is what tells the client where the
        // answer ends; for the open answer, id plus newline, it is 7.
        QByteArray head = "HTTP/1.1 " + QByteArray::number(status) + (status == 200 ? " OK" : " Error") +
                          "\r\nContent-Type: application/x-fcs\r\nContent-Length: " + QByteArray::number(body.size()) +
                          "\r\nConnection: Keep-Alive\r\nCache-Control: no-cache\r\n\r\n";
        s->write(head + body);
    }

    QTcpServer m_server;
    // Bytes received on each connection that don't yet make a whole request.
    QHash<QTcpSocket *, QByteArray> m_buffers;
    QByteArray m_out;
    QElapsedTimer m_clock;
    bool m_lastAnswerEmpty = false;
};

// Works on a copy of the default configuration, so the added authority holds only where the result
// is used.
QSslConfiguration trusting(const QSslCertificate &authority)
{
    QSslConfiguration c = QSslConfiguration::defaultConfiguration();
    c.addCaCertificate(authority);
    return c;
}

} // namespace

// Each test runs its server and client in one thread over the loopback address. Both advance only
// while the event loop runs, so results are awaited with QSignalSpy::wait() or QTRY macros and not
// read straight after a call.
class tst_RtmpTransports : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void tls_data();
    void tls();
    void tlsTrustFromTheDefaultConfiguration();
    void tlsToAPlainServer();
    void tlsLinkDrops();
    void tunnel();
    void tunnelPollsAtTheServersInterval();
    void tunnelEnds_data();
    void tunnelEnds();
    void goodbyeOutlivesTheClient_data();
    void goodbyeOutlivesTheClient();

private:
    // Both sets are made once in initTestCase() and shared by all the tests, which only read them.
    CertificateFixture m_certificates;
    CertificateFixture m_otherName;
};

void tst_RtmpTransports::initTestCase()
{
    m_certificates = CertificateFixture::make({QStringLiteral("IP:127.0.0.1"), QStringLiteral("DNS:localhost")});
    m_otherName = CertificateFixture::make({QStringLiteral("DNS:media.invalid")});
    QVERIFY(!m_certificates.isNull());
    QVERIFY(!m_otherName.isNull());
}

void tst_RtmpTransports::tls_data()
{
    QTest::addColumn<bool>("otherName");
    QTest::addColumn<bool>("trustCa");
    QTest::addColumn<bool>("succeeds");
    QTest::addColumn<QString>("reason");
    QTest::newRow("trusted CA") << false << true << true << QString();
    QTest::newRow("unknown CA") << false << false << false
                                << QStringLiteral("certificate of 127.0.0.1:\\d+ is not accepted");
    // The CA is trusted here, so the name is the only thing left to reject.
    QTest::newRow("certificate for another name")
        << true << true << false << QStringLiteral("not accepted: .*host name");
}

void tst_RtmpTransports::tls()
{
    QFETCH(bool, otherName);
    QFETCH(bool, trustCa);
    QFETCH(bool, succeeds);
    QFETCH(QString, reason);
    const CertificateFixture &certs = otherName ? m_otherName : m_certificates;
    TlsRtmpServer server(certs.server, certs.serverKey);
    RtmpClient client;
    const QSslConfiguration configuration =
        trustCa ? trusting(certs.authority) : QSslConfiguration::defaultConfiguration();
    // The configuration is captured by value, so the factory doesn't depend on the local variable.
    client.setTransportFactory([configuration](const RtmpUrl &) { return new TlsTransport(configuration); });
    QSignalSpy done(&client, &RtmpClient::connectFinished);
    QSignalSpy security(&client, &RtmpClient::securityFailed);
    // The pattern serves twice: the warning must appear, or the test fails, and the failure
    // description must match it as well. It holds "\d+" or ".*" where the text varies, such as the
    // port chosen at run time.
    if (!succeeds)
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression(reason));
    QVERIFY(client.connectToServer(QStringLiteral("rtmps://127.0.0.1:%1/classroom").arg(server.port())));
    QVERIFY(done.wait(10000));
    QCOMPARE(done.size(), 1);
    if (succeeds) {
        QCOMPARE(done.first().at(0).value<RtmpClient::ConnectResult>(), RtmpClient::ConnectResult::Success);
        QCOMPARE(security.size(), 0);
        // The link carries more than the connect: a call and its answer.
        QVariant answer;
        client.call(QStringLiteral("registerSharedObject"), {QStringLiteral("s")},
                    [&answer](const RtmpCommand &r) { answer = r.arguments.value(0); });
        // Retried until the call has arrived and been answered; the client's callback then fills
        // in the answer.
        QTRY_VERIFY(server.peer.answer(QStringLiteral("registerSharedObject"), QStringLiteral("ok")));
        QTRY_COMPARE(answer, QVariant(QStringLiteral("ok")));
        return;
    }
    QCOMPARE(done.first().at(0).value<RtmpClient::ConnectResult>(), RtmpClient::ConnectResult::Failed);
    QCOMPARE(security.size(), 1);
    const QString description = done.first().at(2).toMap().value(QStringLiteral("description")).toString();
    QVERIFY2(QRegularExpression(reason).match(description).hasMatch(), qPrintable(description));
    // The signal and the connect result must give the user the same text.
    QCOMPARE(security.first().at(0).toString(), description);
    // Nothing of RTMP went to a server that was not trusted.
    QVERIFY(server.peer.m_commands.isEmpty());
}

void tst_RtmpTransports::tlsTrustFromTheDefaultConfiguration()
{
    // The program adds its CA file to the default configuration; the client's own rtmps transport
    // trusts it from there, besides the system's authorities.
    const QSslConfiguration saved = QSslConfiguration::defaultConfiguration();
    // The default is global to the process, so it must be set before the client connects and put
    // back afterwards.
    QSslConfiguration::setDefaultConfiguration(trusting(m_certificates.authority));
    const QList<QSslCertificate> trusted = TlsTransport::trustedAuthorities(QSslConfiguration::defaultConfiguration());
    QVERIFY(trusted.contains(m_certificates.authority));
    // Adding one CA must not replace the system's own, so more than one is expected unless the
    // system has none.
    QVERIFY(trusted.size() > 1 || QSslConfiguration::systemCaCertificates().isEmpty());

    TlsRtmpServer server(m_certificates.server, m_certificates.serverKey);
    RtmpClient client;
    QSignalSpy done(&client, &RtmpClient::connectFinished);
    QVERIFY(client.connectToServer(QStringLiteral("rtmps://127.0.0.1:%1/classroom").arg(server.port())));
    // Kept in a variable and checked only after the default is restored. QVERIFY returns from the
    // function when it fails, which would leave the changed default to the tests that follow.
    const bool answered = done.wait(10000);
    QSslConfiguration::setDefaultConfiguration(saved);
    QVERIFY(answered);
    QCOMPARE(done.first().at(0).value<RtmpClient::ConnectResult>(), RtmpClient::ConnectResult::Success);
}

void tst_RtmpTransports::tlsToAPlainServer()
{
    // A plain RTMP server on the rtmps port: the TLS handshake cannot complete.
    QTcpServer plain;
    QVERIFY(plain.listen(QHostAddress::LocalHost, 0));
    FakeRtmpPeer peer;
    connect(&plain, &QTcpServer::newConnection, this, [&] {
        QTcpSocket *s = plain.nextPendingConnection();
        peer.setWriter([s](const QByteArray &bytes) { s->write(bytes); });
        connect(s, &QTcpSocket::readyRead, this, [&peer, s] { peer.feed(s->readAll()); });
    });
    RtmpClient client;
    QSignalSpy done(&client, &RtmpClient::connectFinished);
    QSignalSpy security(&client, &RtmpClient::securityFailed);
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("TLS: ")));
    QVERIFY(client.connectToServer(QStringLiteral("rtmps://127.0.0.1:%1/classroom").arg(plain.serverPort())));
    QVERIFY(done.wait(15000));
    QCOMPARE(done.first().at(0).value<RtmpClient::ConnectResult>(), RtmpClient::ConnectResult::Failed);
    // A handshake that fails before any certificate is seen is reported as a security failure too,
    // not just as a failed connect.
    QCOMPARE(security.size(), 1);
}

void tst_RtmpTransports::tlsLinkDrops()
{
    TlsRtmpServer server(m_certificates.server, m_certificates.serverKey);
    RtmpClient client;
    const QSslConfiguration configuration = trusting(m_certificates.authority);
    client.setTransportFactory([configuration](const RtmpUrl &) { return new TlsTransport(configuration); });
    QSignalSpy done(&client, &RtmpClient::connectFinished);
    QSignalSpy closed(&client, &RtmpClient::closed);
    QSignalSpy security(&client, &RtmpClient::securityFailed);
    QVERIFY(client.connectToServer(QStringLiteral("rtmps://127.0.0.1:%1/classroom").arg(server.port())));
    QVERIFY(done.wait(10000));
    // Set on the server side when the handshake completes, which comes before any RTMP; checked
    // because the next line dereferences it.
    QVERIFY(server.socket);
    server.socket->disconnectFromHost();
    QVERIFY(closed.wait());
    QCOMPARE(client.state(), RtmpClient::State::Closed);
    // A link lost after a good handshake is an ordinary close and must not look like a trust
    // problem.
    QCOMPARE(security.size(), 0);
}

void tst_RtmpTransports::tunnel()
{
    TunnelServer server;
    RtmpClient client;
    QSignalSpy done(&client, &RtmpClient::connectFinished);
    // The extra argument must arrive in the connect command, which is checked below along with a
    // tcUrl that keeps the rtmpt scheme.
    QVERIFY(client.connectToServer(server.url(), {QStringLiteral("kind")}));
    QVERIFY(done.wait(10000));
    QCOMPARE(done.first().at(0).value<RtmpClient::ConnectResult>(), RtmpClient::ConnectResult::Success);
    QCOMPARE(server.peer.m_commands.first().arguments, QVariantList{QStringLiteral("kind")});
    QCOMPARE(server.peer.m_commands.first().commandObject.toMap().value(QStringLiteral("tcUrl")).toString(),
             server.url());

    // Both ways: our call answered, and a call of the server reaching us on a poll.
    QVariant answer;
    client.call(QStringLiteral("registerSharedObject"), {QStringLiteral("s")},
                [&answer](const RtmpCommand &r) { answer = r.arguments.value(0); });
    QTRY_VERIFY(server.peer.answer(QStringLiteral("registerSharedObject"), true));
    QTRY_COMPARE(answer, QVariant(true));
    QList<QVariantList> syncTimes;
    client.registerHandler(QStringLiteral("syncTime"), [&syncTimes](const QVariantList &args) {
        syncTimes << args;
        return QVariant();
    });
    // Goes into m_out and waits there; the client sees it only in the answer to a later request.
    server.peer.sendCommand(RtmpCommand{QStringLiteral("syncTime"), 0, QVariant(), {5000.0, 6.0}});
    QTRY_COMPARE(syncTimes.size(), 1);
    QCOMPARE(syncTimes.first(), (QVariantList{5000.0, 6.0}));

    client.disconnectFromServer();
    // Waiting for the close request to arrive makes the list of requests complete before it is
    // examined.
    QTRY_VERIFY(server.closed);

    // What the requests looked like.
    QVERIFY(server.requests.size() >= 4);
    QCOMPARE(server.requests.first().path, QByteArray("/open/1"));
    QCOMPARE(server.requests.first().body, QByteArray(1, '\0'));
    // Compares the 7 characters of "/close/" and the 6 of the id; the sequence number after them
    // depends on how many polls were made.
    QCOMPARE(server.requests.last().path.left(7 + TunnelServer::kSessionId.size()),
             "/close/" + TunnelServer::kSessionId);
    // Open used number 1, so the first request after it must carry a higher one. Numbers have to
    // rise strictly from request to request, across send, idle and close alike.
    int previous = 1;
    for (const TunnelServer::Request &r : std::as_const(server.requests)) {
        QCOMPARE(r.method, QByteArray("POST"));
        QCOMPARE(r.contentType, QByteArray("application/x-fcs"));
        if (r.path == "/open/1")
            continue;
        const QList<QByteArray> parts = r.path.split('/');
        QCOMPARE(parts.size(), 4);
        QVERIFY2(parts.at(1) == "send" || parts.at(1) == "idle" || parts.at(1) == "close", r.path.constData());
        QCOMPARE(parts.at(2), TunnelServer::kSessionId);
        QVERIFY2(parts.at(3).toInt() > previous, r.path.constData());
        previous = parts.at(3).toInt();
        // Idle and close have nothing to carry but still send one zero byte, while a send without
        // data would be pointless and counts as an error.
        if (parts.at(1) != "send")
            QCOMPARE(r.body, QByteArray(1, '\0'));
        else
            QVERIFY(!r.body.isEmpty());
    }
    QCOMPARE(server.maxInFlight, 1);
    QCOMPARE(server.connections, 1); // kept alive
}

void tst_RtmpTransports::tunnelPollsAtTheServersInterval()
{
    // After an empty answer the next poll waits the interval the answer asked for.
    TunnelServer server;
    server.emptyInterval = 10;
    server.holdEmptyMs = 0;
    RtmpClient client;
    QSignalSpy done(&client, &RtmpClient::connectFinished);
    QVERIFY(client.connectToServer(server.url()));
    QVERIFY(done.wait(10000));
    // Only requests after the connect are measured; the loop below starts one later, so each has a
    // predecessor to measure from.
    const qsizetype start = server.requests.size();
    QTRY_VERIFY_WITH_TIMEOUT(server.requests.size() >= start + 4, 10000);
    const qint64 intervalMs = server.emptyInterval * HttpTunnelTransport::kPollStepMs;
    int checked = 0;
    for (qsizetype i = start + 1; i < server.requests.size(); ++i) {
        const TunnelServer::Request &r = server.requests.at(i);
        // Only an idle request after an empty answer has to wait out the interval. A send may go
        // out sooner, and a poll after data follows the shorter interval of 1.
        if (!r.previousAnswerEmpty || !r.path.startsWith("/idle/"))
            continue;
        const qint64 gap = r.atMs - server.requests.at(i - 1).atMs;
        // Allows a tenth less than the interval, as timers and arrival times are not exact: for
        // 500 ms, a gap of 450 ms would pass.
        QVERIFY2(gap >= intervalMs * 9 / 10, qPrintable(QStringLiteral("gap %1 ms").arg(gap)));
        ++checked;
    }
    // Without this the test would pass even if the loop had skipped every request.
    QVERIFY(checked >= 2);
    client.disconnectFromServer();
}

void tst_RtmpTransports::tunnelEnds_data()
{
    QTest::addColumn<int>("openStatus");
    QTest::addColumn<bool>("forgetAfterConnect");
    QTest::newRow("open refused") << 500 << false;
    QTest::newRow("session forgotten by the server") << 200 << true;
}

// A refused open must fail the connect with the HTTP status in its description; a session lost
// later must close a client that was already connected.
void tst_RtmpTransports::tunnelEnds()
{
    QFETCH(int, openStatus);
    QFETCH(bool, forgetAfterConnect);
    TunnelServer server;
    server.openStatus = openStatus;
    RtmpClient client;
    QSignalSpy done(&client, &RtmpClient::connectFinished);
    QSignalSpy closed(&client, &RtmpClient::closed);
    if (openStatus != 200)
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("rtmpt: open of .* failed: HTTP 500")));
    QVERIFY(client.connectToServer(server.url()));
    QVERIFY(done.wait(10000));
    if (!forgetAfterConnect) {
        QCOMPARE(done.first().at(0).value<RtmpClient::ConnectResult>(), RtmpClient::ConnectResult::Failed);
        QVERIFY(done.first()
                    .at(2)
                    .toMap()
                    .value(QStringLiteral("description"))
                    .toString()
                    .contains(QStringLiteral("HTTP 500")));
        // After a refused open there is no session, so the client must send neither a poll nor a
        // close.
        QCOMPARE(server.requests.size(), 1);
        return;
    }
    QCOMPARE(done.first().at(0).value<RtmpClient::ConnectResult>(), RtmpClient::ConnectResult::Success);
    // The client learns of this from the 404 to its next request, a poll if it has nothing to
    // send.
    server.forgetSession = true;
    QVERIFY(closed.wait(10000));
    QCOMPARE(client.state(), RtmpClient::State::Closed);
}

void tst_RtmpTransports::goodbyeOutlivesTheClient_data()
{
    QTest::addColumn<QString>("scheme");
    QTest::newRow("rtmp") << QStringLiteral("rtmp");
    QTest::newRow("rtmps") << QStringLiteral("rtmps");
    QTest::newRow("rtmpt") << QStringLiteral("rtmpt");
}

void tst_RtmpTransports::goodbyeOutlivesTheClient()
{
    // The last message before a close, and the tunnel's close request, still go out when the client
    // is deleted right after closing, as a replaced connection object is.
    QFETCH(QString, scheme);
    QTcpServer plain;
    FakeRtmpPeer plainPeer;
    plainPeer.setAcceptConnect(true);
    QTcpSocket *plainSocket = nullptr;
    std::unique_ptr<TlsRtmpServer> tls;
    std::unique_ptr<TunnelServer> tunnel;
    // Points at the peer of whichever server the scheme starts, so the checks at the end are the
    // same for all three.
    FakeRtmpPeer *peer = &plainPeer;
    QString url;
    if (scheme == QLatin1String("rtmp")) {
        QVERIFY(plain.listen(QHostAddress::LocalHost, 0));
        connect(&plain, &QTcpServer::newConnection, this, [&] {
            plainSocket = plain.nextPendingConnection();
            QTcpSocket *s = plainSocket;
            plainPeer.setWriter([s](const QByteArray &bytes) { s->write(bytes); });
            connect(s, &QTcpSocket::readyRead, this, [&plainPeer, s] { plainPeer.feed(s->readAll()); });
        });
        url = QStringLiteral("rtmp://127.0.0.1:%1/classroom").arg(plain.serverPort());
    } else if (scheme == QLatin1String("rtmps")) {
        tls = std::make_unique<TlsRtmpServer>(m_certificates.server, m_certificates.serverKey);
        peer = &tls->peer;
        url = QStringLiteral("rtmps://127.0.0.1:%1/classroom").arg(tls->port());
    } else {
        tunnel = std::make_unique<TunnelServer>();
        peer = &tunnel->peer;
        url = tunnel->url();
    }
    // On the heap, so that the test chooses the moment of deletion.
    auto *client = new RtmpClient;
    // Only TLS needs the run's own CA; for the other two schemes the client picks its transport
    // itself.
    if (scheme == QLatin1String("rtmps")) {
        const QSslConfiguration configuration = trusting(m_certificates.authority);
        client->setTransportFactory([configuration](const RtmpUrl &) { return new TlsTransport(configuration); });
    }
    QSignalSpy done(client, &RtmpClient::connectFinished);
    QVERIFY(client->connectToServer(url));
    QVERIFY(done.wait(10000));
    QCOMPARE(done.first().at(0).value<RtmpClient::ConnectResult>(), RtmpClient::ConnectResult::Success);
    client->call(QStringLiteral("goodbye"), {QStringLiteral("last words")});
    client->disconnectFromServer();
    // The event loop doesn't run between the call and this deletion, so whatever is still unsent
    // has to be delivered without the client, while the QTRY below runs the loop.
    delete client;
    // The empty check comes first because last() must not be called on an empty list.
    QTRY_VERIFY(!peer->m_commands.isEmpty() && peer->m_commands.last().name == QLatin1String("goodbye"));
    if (tunnel)
        QTRY_VERIFY(tunnel->closed);
}

// Sockets and timers need an event loop but no display, so a core application is enough.
QTEST_GUILESS_MAIN(tst_RtmpTransports)
#include "tst_RtmpTransports.moc"
