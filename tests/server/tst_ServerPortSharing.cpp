// The rtmp port of quilo-server takes rtmp, rtmps and rtmpt alike, as a client that falls back to
// another protocol on the same host and port needs; a connection that speaks none of them, or
// nothing at all, is closed.
#include "support/FakeClassClient.h"

#include "protocol/rtmp/HttpTunnelTransport.h"
#include "protocol/rtmp/TcpTransport.h"
#include "protocol/rtmp/TlsTransport.h"
#include "server/rtmp/SharedPortServer.h"
#include "support/LocalClassServer.h"

#include <QElapsedTimer>
#include <QSslCertificate>
#include <QSslConfiguration>
#include <QTcpSocket>
#include <QTest>

using namespace ozo::rtmp;

namespace {

const QString kRunning = QStringLiteral("MTH201_3_1402-07-08-08-00");
const QString kSeed = QStringLiteral(OZO_TEST_DATA_DIR "/seed.json");
const QString kGlobal = kRunning + QStringLiteral("_global");
constexpr int kWaitMs = 10000;

SharedObjectEvent ev(quint8 type, const QString &key = {}, const QVariant &value = {})
{
    return SharedObjectEvent::change(SharedObjectEvent::Type(type), key, value);
}

QString rtmpPortUrl(const LocalClassServer &server, const QString &scheme)
{
    return QStringLiteral("%1://127.0.0.1:%2/quilo").arg(scheme).arg(server.rtmpPort());
}

/// The client's transport for each scheme, rtmps trusting the server's development CA besides the
/// system's, as the client is told to.
void trustServer(FakeClassClient &c, const LocalClassServer &server)
{
    QSslConfiguration tls = QSslConfiguration::defaultConfiguration();
    tls.setCaCertificates(tls.caCertificates() + QSslCertificate::fromPath(server.caFile()));
    c.client.setTransportFactory([tls](const RtmpUrl &url) -> RtmpTransport * {
        if (url.scheme == QLatin1String("rtmps"))
            return new TlsTransport(tls);
        if (url.scheme == QLatin1String("rtmpt"))
            return new HttpTunnelTransport;
        return new TcpTransport;
    });
}

bool join(FakeClassClient &c, const QString &url, const QString &user)
{
    c.connectTo(url, FakeClassClient::connectArguments(user, kRunning));
    return QTest::qWaitFor([&] { return c.connectDone(); }, kWaitMs) &&
           c.result() == RtmpClient::ConnectResult::Success;
}

/// Registers and opens the global object, waiting for its first report.
bool openGlobal(FakeClassClient &c)
{
    const auto reg = c.call(QStringLiteral("registerSharedObject"), {kRunning, kGlobal, true});
    if (!QTest::qWaitFor([&] { return reg->answered; }, kWaitMs) || !reg->ok)
        return false;
    c.use(kGlobal);
    return QTest::qWaitFor([&] { return c.eventsOf(kGlobal).contains(ev(SharedObjectEvent::UseSuccess)); }, kWaitMs);
}

} // namespace

class tst_ServerPortSharing : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void everyProtocolOnTheRtmpPort_data();
    void everyProtocolOnTheRtmpPort();
    void silentConnectionIsClosed();
    void junkIsClosed_data();
    void junkIsClosed();
};

void tst_ServerPortSharing::everyProtocolOnTheRtmpPort_data()
{
    QTest::addColumn<QString>("scheme");
    QTest::newRow("rtmp") << QStringLiteral("rtmp");
    QTest::newRow("rtmps") << QStringLiteral("rtmps");
    QTest::newRow("rtmpt") << QStringLiteral("rtmpt");
}

void tst_ServerPortSharing::everyProtocolOnTheRtmpPort()
{
    QFETCH(QString, scheme);
    LocalClassServer server;
    QVERIFY2(server.start({QStringLiteral("--seed"), kSeed, LocalClassServer::kWithoutLogin}),
             qPrintable(server.errorString()));
    FakeClassClient c;
    trustServer(c, server);
    QVERIFY2(join(c, rtmpPortUrl(server, scheme), QStringLiteral("teacher")), qPrintable(server.log()));
    // The server's own calls come back over it too.
    QTRY_VERIFY_WITH_TIMEOUT(c.hasCall(QStringLiteral("syncTime")), kWaitMs);
    QVERIFY(openGlobal(c));

    // A write over it reaches a participant on plain rtmp: the same class, not a look-alike.
    FakeClassClient other;
    QVERIFY(join(other, server.url(), QStringLiteral("student1")));
    QVERIFY(openGlobal(other));
    c.write(kGlobal, QStringLiteral("owner#teacher"), QStringLiteral("true"));
    QTRY_VERIFY_WITH_TIMEOUT(
        c.eventsOf(kGlobal).contains(ev(SharedObjectEvent::Success, QStringLiteral("owner#teacher"))), kWaitMs);
    QTRY_VERIFY_WITH_TIMEOUT(other.eventsOf(kGlobal).contains(ev(
                                 SharedObjectEvent::Change, QStringLiteral("owner#teacher"), QStringLiteral("true"))),
                             kWaitMs);
    QVERIFY(!c.wasClosed());
}

void tst_ServerPortSharing::silentConnectionIsClosed()
{
    LocalClassServer server;
    QVERIFY2(server.start({QStringLiteral("--seed"), kSeed, LocalClassServer::kWithoutLogin}),
             qPrintable(server.errorString()));
    QTcpSocket socket;
    QElapsedTimer since;
    socket.connectToHost(QStringLiteral("127.0.0.1"), server.rtmpPort());
    QVERIFY(socket.waitForConnected(kWaitMs));
    since.start();
    QTRY_COMPARE_WITH_TIMEOUT(socket.state(), QAbstractSocket::UnconnectedState, kWaitMs);
    // After the time-out, not at once (a coarse timer may fire 5 % early).
    QVERIFY(since.elapsed() >= ozo::server::SharedPortServer::kFirstByteTimeoutMs * 9 / 10);
    QCOMPARE(socket.readAll(), QByteArray());

    // The port goes on taking clients.
    FakeClassClient c;
    QVERIFY(join(c, server.url(), QStringLiteral("student1")));
}

void tst_ServerPortSharing::junkIsClosed_data()
{
    QTest::addColumn<QByteArray>("junk");
    QTest::addColumn<QByteArray>("answerStart"); // the start of what the server says before closing
    QTest::newRow("text") << QByteArray("SSH-2.0-OpenSSH_9.2\r\n") << QByteArray();
    QTest::newRow("lower-case method") << QByteArray("post /open/1 HTTP/1.1\r\n\r\n") << QByteArray();
    QTest::newRow("binary") << QByteArray("\xff\xfe\x00\x01\x02", 5) << QByteArray();
    QTest::newRow("a TLS record that is no hello")
        << QByteArray("\x16\x00\x00\x05garbage-garbage-garbage", 26) << QByteArray();
    QTest::newRow("an HTTP method letter, then no request")
        << QByteArray("GARBAGE\r\n\r\n") << QByteArray("HTTP/1.1 400 Bad Request");
}

void tst_ServerPortSharing::junkIsClosed()
{
    QFETCH(QByteArray, junk);
    QFETCH(QByteArray, answerStart);
    LocalClassServer server;
    QVERIFY2(server.start({QStringLiteral("--seed"), kSeed, LocalClassServer::kWithoutLogin}),
             qPrintable(server.errorString()));
    QTcpSocket socket;
    QElapsedTimer since;
    socket.connectToHost(QStringLiteral("127.0.0.1"), server.rtmpPort());
    QVERIFY(socket.waitForConnected(kWaitMs));
    since.start();
    socket.write(junk);
    QByteArray answer;
    QObject::connect(&socket, &QTcpSocket::readyRead, &socket, [&] { answer += socket.readAll(); });
    QTRY_COMPARE_WITH_TIMEOUT(socket.state(), QAbstractSocket::UnconnectedState, kWaitMs);
    answer += socket.readAll();
    // At once, not after the time-out for a connection that says nothing.
    QVERIFY(since.elapsed() < ozo::server::SharedPortServer::kFirstByteTimeoutMs);
    if (answerStart.isEmpty())
        QCOMPARE(answer, QByteArray());
    else
        QVERIFY2(answer.startsWith(answerStart), answer.constData());

    FakeClassClient c;
    QVERIFY(join(c, server.url(), QStringLiteral("student1")));
}

QTEST_GUILESS_MAIN(tst_ServerPortSharing)
#include "tst_ServerPortSharing.moc"
