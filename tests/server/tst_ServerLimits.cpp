// quilo-server over real sockets against what any client can fill: silent and broken connections on
// every listener, tunnel sessions, partial messages before the connect, junk shared objects and
// large values, and streams published again (whose recordings are all kept).
#include "support/FakeClassClient.h"

#include "protocol/rtmp/ChunkWriter.h"
#include "protocol/rtmp/RtmpCommand.h"
#include "protocol/rtmp/RtmpSession.h"
#include "protocol/rtmp/TlsTransport.h"
#include "support/LocalClassServer.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>
#include <QSslCertificate>
#include <QSslConfiguration>
#include <QSslSocket>
#include <QTcpSocket>
#include <QTemporaryDir>
#include <QTest>

#include <algorithm>
#include <memory>
#include <vector>

using namespace ozo::rtmp;

namespace {

const QString kRunning = QStringLiteral("MTH201_3_1402-07-08-08-00");
const QString kSeed = QStringLiteral(OZO_TEST_DATA_DIR "/seed.json");
const QString kPassword = QStringLiteral("class-fixture-pass");
constexpr int kWaitMs = 10000;

QString object(const QString &area)
{
    return kRunning + QLatin1Char('_') + area;
}

SharedObjectEvent ev(quint8 type, const QString &key = {}, const QVariant &value = {})
{
    return SharedObjectEvent::change(SharedObjectEvent::Type(type), key, value);
}

QSslConfiguration trusting(const LocalClassServer &server)
{
    QSslConfiguration tls = QSslConfiguration::defaultConfiguration();
    tls.setCaCertificates(tls.caCertificates() + QSslCertificate::fromPath(server.caFile()));
    return tls;
}

bool join(FakeClassClient &c, LocalClassServer &server, const QString &user,
          const QString &scheme = QStringLiteral("rtmp"))
{
    if (scheme == QLatin1String("rtmps")) {
        const QSslConfiguration tls = trusting(server);
        c.client.setTransportFactory([tls](const RtmpUrl &) -> RtmpTransport * { return new TlsTransport(tls); });
    }
    c.connectTo(server.url(scheme),
                FakeClassClient::connectArguments(user, kRunning, 1, false, server.loginToken(user, kPassword)));
    return QTest::qWaitFor([&] { return c.connectDone(); }, kWaitMs) &&
           c.result() == RtmpClient::ConnectResult::Success;
}

bool answered(const std::shared_ptr<FakeClassClient::Answer> &a)
{
    return QTest::qWaitFor([&] { return a->answered; }, kWaitMs);
}

/// Opens the object and waits for its first report.
bool open(FakeClassClient &c, const QString &name)
{
    const auto reg = c.call(QStringLiteral("registerSharedObject"), {kRunning, name, true});
    if (!answered(reg) || !reg->ok)
        return false;
    c.use(name);
    return QTest::qWaitFor(
        [&] { return c.eventsOf(name).contains(SharedObjectEvent::change(SharedObjectEvent::UseSuccess, {}, {})); },
        kWaitMs);
}

/// The teacher writes his own owner key: he is a host from then on.
bool becomeHost(FakeClassClient &teacher)
{
    const QString global = object(QStringLiteral("global"));
    if (!open(teacher, global))
        return false;
    teacher.write(global, QStringLiteral("owner#teacher"), QStringLiteral("true"));
    return QTest::qWaitFor(
        [&] {
            return teacher.eventsOf(global).contains(
                SharedObjectEvent::change(SharedObjectEvent::Success, QStringLiteral("owner#teacher"), {}));
        },
        kWaitMs);
}

/// count sockets connected to port, kept open; none sends anything.
std::vector<std::unique_ptr<QTcpSocket>> silentSockets(quint16 port, int count)
{
    std::vector<std::unique_ptr<QTcpSocket>> sockets;
    for (int i = 0; i < count; ++i) {
        auto s = std::make_unique<QTcpSocket>();
        s->connectToHost(QHostAddress::LocalHost, port);
        sockets.push_back(std::move(s));
    }
    for (auto &s : sockets) {
        if (s->state() != QAbstractSocket::ConnectedState)
            s->waitForConnected(kWaitMs);
    }
    return sockets;
}

/// The status line of a GET / over TLS on the https port.
QByteArray httpsStatus(const LocalClassServer &server)
{
    QSslSocket socket;
    socket.setSslConfiguration(trusting(server));
    socket.connectToHostEncrypted(QStringLiteral("127.0.0.1"), server.httpsPort());
    if (!socket.waitForEncrypted(kWaitMs))
        return "no TLS: " + socket.errorString().toUtf8();
    socket.write("GET / HTTP/1.1\r\nHost: 127.0.0.1\r\nConnection: close\r\n\r\n");
    QByteArray answer;
    const bool answered = QTest::qWaitFor(
        [&] {
            answer += socket.readAll();
            return answer.contains("\r\n");
        },
        kWaitMs);
    if (!answered)
        return "no answer";
    return answer.left(answer.indexOf("\r\n"));
}

/// Runs the RTMP handshake on a raw socket; false when the server does not answer it.
bool handshake(QTcpSocket &socket, quint16 port)
{
    socket.connectToHost(QHostAddress::LocalHost, port);
    if (!socket.waitForConnected(kWaitMs))
        return false;
    // C0 and C1, then S0, S1 and S2 back, then C2 (S1 echoed).
    socket.write(QByteArray(1, '\x03') + QByteArray(1536, '\0'));
    QByteArray answer;
    if (!QTest::qWaitFor([&] { return (answer += socket.readAll()).size() >= 1 + 1536 * 2; }, kWaitMs))
        return false;
    socket.write(answer.mid(1, 1536));
    return true;
}

/// The test seed with pupil1 .. pupilN added as students of the running session.
QString seedWithPupils(const QTemporaryDir &dir, int count)
{
    QFile in(kSeed);
    if (!in.open(QIODevice::ReadOnly))
        return {};
    QJsonObject seed = QJsonDocument::fromJson(in.readAll()).object();
    QJsonArray users = seed.value(QStringLiteral("users")).toArray();
    QJsonObject pupil = users.at(1).toObject(); // student1, password and all
    QJsonArray sessions = seed.value(QStringLiteral("classSessions")).toArray();
    QJsonObject running = sessions.at(0).toObject();
    QJsonArray students = running.value(QStringLiteral("students")).toArray();
    for (int i = 1; i <= count; ++i) {
        const QString name = QStringLiteral("pupil%1").arg(i);
        pupil.insert(QStringLiteral("id"), 100 + i);
        pupil.insert(QStringLiteral("username"), name);
        users.append(pupil);
        students.append(name);
    }
    running.insert(QStringLiteral("students"), students);
    sessions.replace(0, running);
    seed.insert(QStringLiteral("users"), users);
    seed.insert(QStringLiteral("classSessions"), sessions);
    const QString path = dir.filePath(QStringLiteral("seed.json"));
    QFile out(path);
    if (!out.open(QIODevice::WriteOnly) || out.write(QJsonDocument(seed).toJson()) < 0)
        return {};
    return path;
}

/// The server's resident memory, from /proc.
qint64 residentBytes(qint64 pid)
{
    QFile status(QStringLiteral("/proc/%1/status").arg(pid));
    if (!status.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray &line : status.readAll().split('\n')) {
        if (line.startsWith("VmRSS:"))
            return line.mid(6).trimmed().split(' ').value(0).toLongLong() * 1024;
    }
    return -1;
}

/// A class participant on a bare socket that, once connected, asks and stops reading: what the
/// server sends it waits in the server. Joins without a login (the server runs without one).
class SilentReader
{
public:
    bool join(quint16 port, const QString &user)
    {
        m_socket.connectToHost(QHostAddress::LocalHost, port);
        if (!m_socket.waitForConnected(kWaitMs))
            return false;
        m_session.start();
        pump();
        if (!QTest::qWaitFor([&] { return pump(), m_session.isEstablished(); }, kWaitMs))
            return false;
        RtmpCommand connect{
            QStringLiteral("connect"), 1,
            QVariantMap{{QStringLiteral("app"), QStringLiteral("quilo")}, {QStringLiteral("objectEncoding"), 0.0}},
            FakeClassClient::connectArguments(user, kRunning)};
        sendCommand(connect);
        bool accepted = false;
        const bool answered = QTest::qWaitFor(
            [&] {
                pump();
                RtmpMessage m;
                while (m_session.readMessage(&m)) {
                    if (m.typeId != RtmpMessage::CommandAmf0)
                        continue;
                    const auto c = RtmpCommand::decode(m.payload);
                    if (c && c->transactionId == 1) {
                        accepted = c->name == RtmpCommand::kResult;
                        return true;
                    }
                }
                return false;
            },
            kWaitMs);
        // From here on the socket takes only what fits its small buffer.
        m_socket.setReadBufferSize(64 * 1024);
        return answered && accepted;
    }

    /// Asks for the object's whole content, times over, without reading any of it.
    void use(const QString &name, int times)
    {
        SharedObjectMessage m;
        m.name = name;
        m.persistent = true;
        m.events.append(SharedObjectEvent::change(SharedObjectEvent::Use, {}, {}));
        RtmpMessage message;
        message.typeId = RtmpMessage::SharedObjectAmf0;
        message.chunkStreamId = 3;
        message.payload = m.encode();
        for (int i = 0; i < times; ++i)
            m_session.send(message);
        flush();
    }

private:
    void pump()
    {
        const QByteArray in = m_socket.readAll();
        if (!in.isEmpty())
            m_session.receive(in);
        flush();
    }
    void flush()
    {
        if (m_session.hasOutgoing())
            m_socket.write(m_session.takeOutgoing());
        m_socket.flush();
    }
    void sendCommand(const RtmpCommand &command)
    {
        RtmpMessage m;
        m.typeId = RtmpMessage::CommandAmf0;
        m.chunkStreamId = 3;
        m.payload = command.encode();
        m_session.send(m);
        flush();
    }

    QTcpSocket m_socket;
    RtmpSession m_session{Handshake::Role::Client};
};

/// The teacher, made a host, fills a whiteboard page with shapes of about 250 KiB each.
bool fillPage(FakeClassClient &teacher, const QString &page, int shapes)
{
    if (!becomeHost(teacher) || !open(teacher, page))
        return false;
    const QString big(250 * 1024, QLatin1Char('s'));
    for (int i = 0; i < shapes; ++i)
        teacher.write(page, QStringLiteral("shape#0,1,%1").arg(i),
                      QVariantMap{{QStringLiteral("type"), 5.0}, {QStringLiteral("text"), big}});
    const QString last = QStringLiteral("shape#0,1,%1").arg(shapes - 1);
    return QTest::qWaitFor(
        [&] {
            return teacher.eventsOf(page).contains(SharedObjectEvent::change(SharedObjectEvent::Success, last, {}));
        },
        30000);
}

/// The flood set-up of the slow-reader cases: a server without logins whose seed has pupil1 ..
/// pupilN, and the teacher's page filled with shapes of about 250 KiB each, taken before the flood.
class FilledPageFixture
{
public:
    const QString page = object(QStringLiteral("whiteboard_page_0_1"));
    LocalClassServer server;

    bool start(int pupils, int shapes)
    {
        m_shapes = shapes;
        if (!server.start({QStringLiteral("--seed"), seedWithPupils(m_dir, pupils), LocalClassServer::kWithoutLogin})) {
            qWarning("%s", qPrintable(server.errorString()));
            return false;
        }
        if (!join(m_teacher, server, QStringLiteral("teacher")) || !fillPage(m_teacher, page, shapes))
            return false;
        m_before = residentBytes(server.pid());
        return m_before > 0;
    }
    /// What the server has grown by since the page was filled.
    qint64 grownBytes() const { return residentBytes(server.pid()) - m_before; }
    /// A student who joins after the flood is sent the whole page.
    bool othersAreServed()
    {
        FakeClassClient student;
        return join(student, server, QStringLiteral("student2")) && open(student, page) &&
               student.eventsOf(page).size() == 2 + m_shapes;
    }

private:
    QTemporaryDir m_dir;
    FakeClassClient m_teacher;
    int m_shapes = 0;
    qint64 m_before = 0;
};

/// The chunks of a class connect with the named user's login token, as a client's first message.
QByteArray connectMessage(LocalClassServer &server, const QString &user)
{
    const QVariantMap object{{QStringLiteral("app"), QStringLiteral("quilo")},
                             {QStringLiteral("tcUrl"), server.url()},
                             {QStringLiteral("objectEncoding"), 0.0}};
    const RtmpCommand connect{
        QStringLiteral("connect"), 1, object,
        FakeClassClient::connectArguments(user, kRunning, 1, false, server.loginToken(user, kPassword))};
    RtmpMessage m;
    m.typeId = RtmpMessage::CommandAmf0;
    m.payload = connect.encode();
    return ChunkWriter().write(m);
}

} // namespace

class tst_ServerLimits : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void tlsListenersOutliveSilentPeers_data();
    void tlsListenersOutliveSilentPeers();
    void silentSocketsDoNotFillTheRtmpPort();
    void tunnelOpensDoNotFillTheTunnel();
    void partialMessagesBeforeConnectAreBounded();
    void connectionsWithoutAConnectAreHeldPerAddress();
    void connectClosedAtOnceLeavesNoStaleLogin();
    void registrationsTakeOnlyAreaNames_data();
    void registrationsTakeOnlyAreaNames();
    void largeValuesAreRefused();
    void oneParticipantDoesNotFillTheChat();
    void aReaderThatDoesNotReadIsDropped();
    void slowestReadersAreShedUnderOverload();
    void aClassJoiningAtOnceFromOneAddressGetsIn();
    void publishingAgainKeepsEveryRecording();
};

void tst_ServerLimits::tlsListenersOutliveSilentPeers_data()
{
    QTest::addColumn<QString>("listener");
    QTest::addColumn<bool>("abort"); ///< close with a reset rather than a FIN
    QTest::newRow("rtmps, closed") << "rtmps" << false;
    QTest::newRow("rtmps, reset") << "rtmps" << true;
    QTest::newRow("https, closed") << "https" << false;
    QTest::newRow("https, reset") << "https" << true;
}

void tst_ServerLimits::tlsListenersOutliveSilentPeers()
{
    QFETCH(QString, listener);
    QFETCH(bool, abort);
    LocalClassServer server;
    // The server tells when it takes a TLS peer in and when it lets one go.
    const QByteArray rules = qgetenv("QT_LOGGING_RULES");
    qputenv("QT_LOGGING_RULES", rules + (rules.isEmpty() ? "" : ";") + "ozo.server.tls.debug=true");
    const bool started = server.start({QStringLiteral("--seed"), kSeed});
    if (rules.isEmpty())
        qunsetenv("QT_LOGGING_RULES");
    else
        qputenv("QT_LOGGING_RULES", rules);
    QVERIFY2(started, qPrintable(server.errorString()));
    const auto logged = [&server](const QString &line) { return int(server.log().count(line)); };
    // Forty peers that never start TLS and go away again, once the server has taken them in.
    constexpr int kPeers = 40;
    auto sockets = silentSockets(server.port(listener), kPeers);
    QTRY_COMPARE_WITH_TIMEOUT(logged(QStringLiteral("waiting for its TLS hello")), kPeers, kWaitMs);
    for (auto &s : sockets) {
        QCOMPARE(s->state(), QAbstractSocket::ConnectedState);
        if (abort)
            s->abort();
        else
            s->disconnectFromHost();
    }
    QTRY_COMPARE_WITH_TIMEOUT(logged(QStringLiteral("let go before its TLS connection")), kPeers, kWaitMs);
    // Both TLS listeners still take real clients.
    FakeClassClient c;
    QVERIFY2(join(c, server, QStringLiteral("teacher"), QStringLiteral("rtmps")), qPrintable(server.log()));
    QCOMPARE(httpsStatus(server), QByteArray("HTTP/1.1 200 OK"));
}

void tst_ServerLimits::silentSocketsDoNotFillTheRtmpPort()
{
    LocalClassServer server;
    QVERIFY2(server.start({QStringLiteral("--seed"), kSeed}), qPrintable(server.errorString()));
    // More silent peers than the port holds undecided: the oldest give way to new ones.
    const auto sockets = silentSockets(server.rtmpPort(), 300);
    // The server has taken them all in once it has let all but the newest it keeps from one
    // address go.
    constexpr int keptFromOneAddress = 64;
    auto dropped = [&] {
        return std::count_if(sockets.cbegin(), sockets.cend(),
                             [](const auto &s) { return s->state() == QAbstractSocket::UnconnectedState; });
    };
    QTRY_VERIFY_WITH_TIMEOUT(dropped() >= qsizetype(sockets.size()) - keptFromOneAddress, kWaitMs);
    FakeClassClient c;
    QVERIFY2(join(c, server, QStringLiteral("teacher")), qPrintable(server.log().right(2000)));
    // Silent peers are dropped soon, not after the connect time-out.
    QTRY_VERIFY_WITH_TIMEOUT(sockets.back()->state() == QAbstractSocket::UnconnectedState, kWaitMs);
}

void tst_ServerLimits::tunnelOpensDoNotFillTheTunnel()
{
    LocalClassServer server;
    QVERIFY2(server.start({QStringLiteral("--seed"), kSeed}), qPrintable(server.errorString()));
    QTcpSocket socket;
    socket.connectToHost(QHostAddress::LocalHost, server.rtmptPort());
    QVERIFY(socket.waitForConnected(kWaitMs));
    constexpr int kOpens = 600;
    const QByteArray open = "POST /open/1 HTTP/1.1\r\nHost: 127.0.0.1\r\nContent-Type: application/x-fcs\r\n"
                            "Content-Length: 1\r\n\r\n" +
                            QByteArray(1, '\0');
    QByteArray answers;
    for (int i = 0; i < kOpens; ++i) {
        socket.write(open);
        if (i % 50 == 49) {
            QTRY_VERIFY_WITH_TIMEOUT((answers += socket.readAll()).count("HTTP/1.1 ") > i, kWaitMs);
        }
    }
    QTRY_COMPARE_WITH_TIMEOUT(int((answers += socket.readAll()).count("HTTP/1.1 ")), kOpens, kWaitMs);
    QCOMPARE(int(answers.count("HTTP/1.1 200 OK")), kOpens);

    FakeClassClient c;
    QVERIFY2(join(c, server, QStringLiteral("teacher"), QStringLiteral("rtmpt")), qPrintable(server.log().right(2000)));
}

void tst_ServerLimits::partialMessagesBeforeConnectAreBounded()
{
    LocalClassServer server;
    QVERIFY2(server.start({QStringLiteral("--seed"), kSeed}), qPrintable(server.errorString()));
    QTcpSocket socket;
    QVERIFY(handshake(socket, server.rtmpPort()));
    // One command message of 4 MiB that is never finished: 128-byte chunks on chunk stream 3.
    QByteArray header;
    header += char(0x03);                    // format 0, chunk stream 3
    header += QByteArray(3, '\0');           // timestamp
    header += QByteArray("\x40\x00\x00", 3); // length 4 MiB
    header += char(0x14);                    // AMF0 command
    header += QByteArray(4, '\0');           // message stream 0
    QByteArray flood = header + QByteArray(128, 'x');
    for (int i = 0; i < 4095; ++i)
        flood += char(0xC3) + QByteArray(128, 'x'); // format 3 continuation, 512 KiB in all
    socket.write(flood);
    // The server drops it long before its connect would time out.
    QTRY_VERIFY_WITH_TIMEOUT(socket.state() == QAbstractSocket::UnconnectedState, kWaitMs);
    QVERIFY(server.log().contains(QStringLiteral("before its connect")));
    FakeClassClient c;
    QVERIFY(join(c, server, QStringLiteral("teacher")));
}

void tst_ServerLimits::connectionsWithoutAConnectAreHeldPerAddress()
{
    LocalClassServer server;
    QVERIFY2(server.start({QStringLiteral("--seed"), kSeed}), qPrintable(server.errorString()));
    // Peers that finish the handshake and then say nothing: past what one address may hold, the
    // oldest of them is closed at once rather than after the connect time-out.
    std::vector<std::unique_ptr<QTcpSocket>> idle;
    for (int i = 0; i < 40; ++i) {
        idle.push_back(std::make_unique<QTcpSocket>());
        QVERIFY(handshake(*idle.back(), server.rtmpPort()));
    }
    QTRY_VERIFY_WITH_TIMEOUT(idle.front()->state() == QAbstractSocket::UnconnectedState, kWaitMs);
    QCOMPARE(idle.back()->state(), QAbstractSocket::ConnectedState);
    FakeClassClient c;
    QVERIFY(join(c, server, QStringLiteral("teacher")));
}

void tst_ServerLimits::registrationsTakeOnlyAreaNames_data()
{
    QTest::addColumn<QString>("area");
    QTest::addColumn<bool>("ok");
    for (const char *area : {"global", "attendance", "media", "chat", "note", "presenter", "pointer", "deskshare",
                             "whiteboard_0", "whiteboard_12", "whiteboard_page_0_1", "whiteboard_page_3_250",
                             "whiteboard_page_0_10000", "convertprogress_970_simple", "convertprogress_-12ab_animated"})
        QTest::newRow(area) << QString::fromLatin1(area) << true;
    for (const char *area :
         {"junk", "global2", "whiteboard", "whiteboard_", "whiteboard_x", "whiteboard_123456", "whiteboard_page_0",
          "whiteboard_page_0_1_2", "convertprogress_970", "convertprogress_970_fast", "convertprogress__simple",
          "convertprogress_a/b_simple", "../global", ""})
        QTest::newRow(qPrintable(QStringLiteral("refused: \"%1\"").arg(QString::fromLatin1(area))))
            << QString::fromLatin1(area) << false;
}

void tst_ServerLimits::registrationsTakeOnlyAreaNames()
{
    QFETCH(QString, area);
    QFETCH(bool, ok);
    static LocalClassServer *server = nullptr; // one server for every row
    static FakeClassClient *c = nullptr;
    if (!server) {
        server = new LocalClassServer(this);
        QVERIFY2(server->start({QStringLiteral("--seed"), kSeed, QStringLiteral("--persist")}),
                 qPrintable(server->errorString()));
        c = new FakeClassClient(this);
        QVERIFY(join(*c, *server, QStringLiteral("student1")));
    }
    const QString name = object(area);
    const auto reg =
        c->call(QStringLiteral("registerSharedObject"), {kRunning, name, area != QLatin1String("pointer")});
    QVERIFY(answered(reg));
    QCOMPARE(reg->ok, ok);
    if (ok)
        return;
    QVERIFY(reg->reply.arguments.value(0)
                .toMap()
                .value(QStringLiteral("description"))
                .toString()
                .contains(QStringLiteral("area")));
    // Opening it without the call makes nothing either.
    c->use(name);
    const auto again =
        c->call(QStringLiteral("registerSharedObject"), {kRunning, object(QStringLiteral("chat")), true});
    QVERIFY(answered(again));
    QVERIFY(c->eventsOf(name).isEmpty());
}

void tst_ServerLimits::largeValuesAreRefused()
{
    LocalClassServer server;
    QVERIFY2(server.start({QStringLiteral("--seed"), kSeed}), qPrintable(server.errorString()));
    FakeClassClient writer;
    FakeClassClient reader;
    QVERIFY(join(writer, server, QStringLiteral("teacher")));
    QVERIFY(join(reader, server, QStringLiteral("student2")));
    QVERIFY(becomeHost(writer));
    const QString note = object(QStringLiteral("note"));
    for (FakeClassClient *c : {&writer, &reader}) {
        const auto reg = c->call(QStringLiteral("registerSharedObject"), {kRunning, note, true});
        QVERIFY(answered(reg) && reg->ok);
        c->use(note);
        QTRY_VERIFY_WITH_TIMEOUT(c->eventsOf(note).contains(ev(SharedObjectEvent::UseSuccess)), kWaitMs);
    }
    writer.write(note, QStringLiteral("note_changed#"), QString(1024 * 1024, QLatin1Char('x')));
    writer.write(note, QStringLiteral("note_changed#"), QStringLiteral("<p>short</p>"));
    // The large one comes back as a removal to the writer alone; the short one reaches everyone.
    QTRY_VERIFY_WITH_TIMEOUT(
        reader.eventsOf(note).contains(
            ev(SharedObjectEvent::Change, QStringLiteral("note_changed#"), QStringLiteral("<p>short</p>"))),
        kWaitMs);
    QCOMPARE(reader.eventsOf(note).size(), 3); // use success, clear, the short note
    QVERIFY(writer.eventsOf(note).contains(ev(SharedObjectEvent::Remove, QStringLiteral("note_changed#"))));
}

void tst_ServerLimits::oneParticipantDoesNotFillTheChat()
{
    LocalClassServer server;
    QVERIFY2(server.start({QStringLiteral("--seed"), kSeed}), qPrintable(server.errorString()));
    FakeClassClient teacher;
    FakeClassClient student;
    QVERIFY(join(teacher, server, QStringLiteral("teacher")));
    QVERIFY(join(student, server, QStringLiteral("student1")));
    QVERIFY(becomeHost(teacher));
    const auto say = [](FakeClassClient &c, const QString &text) {
        return c.call(QStringLiteral("sendMessage"), {QVariantMap{{QStringLiteral("message"), text}}, kRunning});
    };
    std::shared_ptr<FakeClassClient::Answer> last;
    for (int i = 0; i < 2000; ++i)
        last = say(student, QStringLiteral("m%1").arg(i));
    QVERIFY(answered(last));
    QVERIFY2(last->ok, qPrintable(last->reply.info().value(QStringLiteral("description")).toString()));
    const auto more = say(student, QStringLiteral("one more"));
    QVERIFY(answered(more));
    QVERIFY(!more->ok);
    // The others, and the hosts, still chat.
    const auto host = say(teacher, QStringLiteral("hello"));
    QVERIFY(answered(host) && host->ok);
    FakeClassClient other;
    QVERIFY(join(other, server, QStringLiteral("student2")));
    const auto theirs = say(other, QStringLiteral("hi"));
    QVERIFY(answered(theirs) && theirs->ok);
}

void tst_ServerLimits::aReaderThatDoesNotReadIsDropped()
{
    FilledPageFixture f;
    QVERIFY(f.start(1, 40)); // 10 MiB

    // Sixty reports of it would be 600 MiB held for one member.
    SilentReader reader;
    QVERIFY(reader.join(f.server.rtmpPort(), QStringLiteral("pupil1")));
    reader.use(f.page, 60);
    QTRY_VERIFY_WITH_TIMEOUT(f.server.log().contains(QStringLiteral("\"pupil1\" left")), kWaitMs);
    QVERIFY(f.server.log().contains(QStringLiteral("does not take what it is sent")));
    QVERIFY2(f.grownBytes() < 200 * 1024 * 1024, qPrintable(QString::number(f.grownBytes())));
    QVERIFY(f.othersAreServed());
}

void tst_ServerLimits::slowestReadersAreShedUnderOverload()
{
    constexpr int kReaders = 16;
    FilledPageFixture f;
    QVERIFY(f.start(kReaders, 36)); // 9 MiB

    // Each asks for less than one connection may hold; all together for more than the server does.
    std::vector<std::unique_ptr<SilentReader>> readers;
    for (int i = 1; i <= kReaders; ++i) {
        readers.push_back(std::make_unique<SilentReader>());
        QVERIFY(readers.back()->join(f.server.rtmpPort(), QStringLiteral("pupil%1").arg(i)));
        readers.back()->use(f.page, 3);
    }
    // A reader whose socket buffer is full does not see its end, so the server's word is taken.
    // Which of them go first follows what each had unread when the bound was passed, so any will do.
    static const QRegularExpression aReaderLeft(QStringLiteral("\"pupil\\d+\" left"));
    QTRY_VERIFY_WITH_TIMEOUT(f.server.log().contains(QStringLiteral("overloaded")), 3 * kWaitMs);
    QTRY_VERIFY_WITH_TIMEOUT(f.server.log().contains(aReaderLeft), 3 * kWaitMs);
    QVERIFY(!f.server.log().contains(QStringLiteral("does not take what it is sent")));
    QVERIFY2(f.grownBytes() < 400 * 1024 * 1024, qPrintable(QString::number(f.grownBytes())));
    QVERIFY(f.othersAreServed());
}

void tst_ServerLimits::aClassJoiningAtOnceFromOneAddressGetsIn()
{
    // A school behind one address, or a class coming back after an outage: everyone at once.
    QTemporaryDir dir;
    constexpr int kPupils = 60;
    LocalClassServer server;
    QVERIFY2(server.start({QStringLiteral("--seed"), seedWithPupils(dir, kPupils), LocalClassServer::kWithoutLogin}),
             qPrintable(server.errorString()));
    std::vector<std::unique_ptr<FakeClassClient>> pupils;
    for (int i = 1; i <= kPupils; ++i) {
        pupils.push_back(std::make_unique<FakeClassClient>());
        pupils.back()->connectTo(server.url(),
                                 FakeClassClient::connectArguments(QStringLiteral("pupil%1").arg(i), kRunning));
    }
    QTRY_VERIFY_WITH_TIMEOUT(
        std::all_of(pupils.cbegin(), pupils.cend(), [](const auto &p) { return p->connectDone(); }), 30000);
    const auto in = std::count_if(pupils.cbegin(), pupils.cend(),
                                  [](const auto &p) { return p->result() == RtmpClient::ConnectResult::Success; });
    QVERIFY2(in == kPupils, qPrintable(server.log().right(3000)));
}

void tst_ServerLimits::publishingAgainKeepsEveryRecording()
{
    LocalClassServer server;
    QVERIFY2(server.start({QStringLiteral("--seed"), kSeed}), qPrintable(server.errorString()));
    FakeClassClient teacher;
    QVERIFY(join(teacher, server, QStringLiteral("teacher")));
    const QString name = QStringLiteral("audio#") + kRunning + QStringLiteral("#teacher#1");
    for (int round = 1; round <= 3; ++round) {
        quint32 streamId = 0;
        teacher.client.createStream([&](quint32 id) { streamId = id; });
        QTRY_VERIFY_WITH_TIMEOUT(streamId != 0, kWaitMs);
        teacher.streamCodes.clear();
        teacher.client.publish(streamId, name);
        QTRY_VERIFY_WITH_TIMEOUT(teacher.streamCodes.contains(QStringLiteral("NetStream.Publish.Start")), kWaitMs);
        teacher.client.sendAudio(streamId, 0, QByteArray("\xb2", 1) + QByteArray::number(round));
        teacher.client.closeStream(streamId);
        QTRY_VERIFY_WITH_TIMEOUT(teacher.streamCodes.contains(QStringLiteral("NetStream.Unpublish.Success")), kWaitMs);
    }
    const QDir media(
        QDir(server.dataDir()).filePath(QStringLiteral("recordings/") + kRunning + QStringLiteral("/media")));
    QTRY_VERIFY_WITH_TIMEOUT(QFileInfo(media.filePath(name + QStringLiteral("-3.flv"))).size() > 13, kWaitMs);
    for (const QString &file : {name + QStringLiteral(".flv"), name + QStringLiteral("-2.flv")})
        QVERIFY2(QFileInfo(media.filePath(file)).size() > 13, qPrintable(file)); // more than the FLV header
}

void tst_ServerLimits::connectClosedAtOnceLeavesNoStaleLogin()
{
    LocalClassServer server;
    QVERIFY2(server.start({QStringLiteral("--seed"), kSeed}), qPrintable(server.errorString()));
    // Each peer sends a valid connect and goes in the same breath, so the server accepts and loses
    // it within one turn of its loop: it must forget the login as well as the connection.
    const QByteArray message = connectMessage(server, QStringLiteral("student1"));
    for (int i = 0; i < 40; ++i) {
        QTcpSocket peer;
        QVERIFY(handshake(peer, server.rtmpPort()));
        peer.write(message);
        peer.flush();
        peer.disconnectFromHost();
        if (peer.state() != QAbstractSocket::UnconnectedState)
            QVERIFY(peer.waitForDisconnected(kWaitMs));
    }
    FakeClassClient teacher;
    QVERIFY(join(teacher, server, QStringLiteral("teacher")));
    FakeClassClient student;
    QVERIFY(join(student, server, QStringLiteral("student1")));
    // The student's connection stays, and the teacher hears of nobody's second login.
    const auto reg =
        teacher.call(QStringLiteral("registerSharedObject"), {kRunning, object(QStringLiteral("global")), true});
    QVERIFY(answered(reg));
    QVERIFY(reg->ok);
    QVERIFY(!teacher.wasClosed());
    QVERIFY(!teacher.hasCall(QStringLiteral("disconnectionNotice")));
    QVERIFY(!student.wasClosed());
    QVERIFY(server.isRunning());
}

QTEST_GUILESS_MAIN(tst_ServerLimits)
#include "tst_ServerLimits.moc"
