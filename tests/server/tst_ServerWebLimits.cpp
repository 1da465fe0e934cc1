// quilo-server's web side over real sockets against what anyone can send before a login: upload
// bodies, pipelined requests never read, unfinished heads from one address on the web listeners
// and the tunnel, and a flood of login forms. Floods come from a second loopback address
// (127.0.0.2); the server's memory is read from /proc while they run, and a legitimate login and
// class connect from 127.0.0.1 must still succeed. Also: login sessions across a restart, and
// whose user records the gateway answers and to whom it lists a session's recording.
#include "support/FakeClassClient.h"

#include "core/util/ObjectTranslator.h"
#include "protocol/remoting/RemotingChannel.h"
#include "support/LocalClassServer.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QNetworkAccessManager>
#include <QNetworkCookie>
#include <QNetworkReply>
#include <QSignalSpy>
#include <QSslCertificate>
#include <QSslConfiguration>
#include <QSslSocket>
#include <QTcpSocket>
#include <QTemporaryDir>
#include <QTest>

#include <memory>
#include <vector>

using namespace ozo::rtmp;
using ozo::remoting::RemotingChannel;

namespace {

const QString kSeed = QStringLiteral(OZO_TEST_DATA_DIR "/web-seed.json");
const QString kPassword = QStringLiteral("web-fixture-pass");
const QString kRunning = QStringLiteral("MTH201_3_1402-07-08-08-00");
const QHostAddress kFlooder(QStringLiteral("127.0.0.2"));
constexpr int kWaitMs = 15000;
#if defined(__SANITIZE_ADDRESS__)
// Shadow memory and red zones; the server's quarantine is kept small (initTestCase).
constexpr qint64 kSanitizerFactor = 3;
#else
constexpr qint64 kSanitizerFactor = 1;
#endif
/// What the server may grow by while a flood runs.
constexpr qint64 kBudgetKb = 64 * 1024 * kSanitizerFactor;

qint64 rssKb(qint64 pid)
{
    QFile status(QStringLiteral("/proc/%1/status").arg(pid));
    if (!status.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray &line : status.readAll().split('\n')) {
        if (line.startsWith("VmRSS:"))
            return line.mid(6).trimmed().split(' ').first().toLongLong();
    }
    return -1;
}

QSslConfiguration trusting(const LocalClassServer &server)
{
    QSslConfiguration tls = QSslConfiguration::defaultConfiguration();
    tls.setCaCertificates(tls.caCertificates() + QSslCertificate::fromPath(server.caFile()));
    return tls;
}

/// A socket from address to the server's port, plain or (https) in TLS; null when it does not connect.
std::unique_ptr<QTcpSocket> socketFrom(const QHostAddress &address, const LocalClassServer &server,
                                       const QString &scheme)
{
    std::unique_ptr<QTcpSocket> socket;
    if (scheme == QLatin1String("https")) {
        auto tls = std::make_unique<QSslSocket>();
        tls->setSslConfiguration(trusting(server));
        if (!tls->bind(address))
            return nullptr;
        tls->connectToHostEncrypted(QStringLiteral("127.0.0.1"), server.port(scheme));
        if (!tls->waitForEncrypted(kWaitMs))
            return nullptr;
        socket = std::move(tls);
    } else {
        socket = std::make_unique<QTcpSocket>();
        if (!socket->bind(address))
            return nullptr;
        socket->connectToHost(QHostAddress::LocalHost, server.port(scheme));
        if (!socket->waitForConnected(kWaitMs))
            return nullptr;
    }
    return socket;
}

/// A login of its own (never one kept from earlier): the token of its session cookie, or empty.
QByteArray freshLogin(const LocalClassServer &server, const QString &user, QNetworkAccessManager *network = nullptr)
{
    QNetworkAccessManager own;
    QNetworkRequest request(server.webUrl(QStringLiteral("http"), QStringLiteral("/Quilo/login.jsp?dest=app")));
    request.setHeader(QNetworkRequest::ContentTypeHeader, QByteArrayLiteral("application/x-www-form-urlencoded"));
    QNetworkReply *reply =
        (network ? network : &own)->post(request, "username=" + user.toUtf8() + "&password=" + kPassword.toUtf8());
    QSignalSpy finished(reply, &QNetworkReply::finished);
    if (!reply->isFinished() && !finished.wait(kWaitMs))
        return {};
    QByteArray token;
    for (const QNetworkCookie &c : reply->header(QNetworkRequest::SetCookieHeader).value<QList<QNetworkCookie>>()) {
        if (c.name() == "quilo_session")
            token = c.value();
    }
    reply->deleteLater();
    return token;
}

bool classConnect(LocalClassServer &server, const QString &user, const QByteArray &token,
                  const QString &scheme = QStringLiteral("rtmp"))
{
    FakeClassClient c;
    c.connectTo(server.url(scheme),
                FakeClassClient::connectArguments(user, kRunning, 1, false, QString::fromLatin1(token)));
    return QTest::qWaitFor([&] { return c.connectDone(); }, kWaitMs) &&
           c.result() == RtmpClient::ConnectResult::Success;
}

/// Runs the event loop for ms while watching the server's memory; its highest figure.
qint64 highestRssWhile(const LocalClassServer &server, int ms)
{
    qint64 highest = 0;
    QTest::qWaitFor(
        [&] {
            highest = qMax(highest, rssKb(server.pid()));
            return false;
        },
        ms);
    return highest;
}

QByteArray statusLine(QTcpSocket &socket)
{
    QByteArray in;
    QTest::qWaitFor(
        [&] {
            in += socket.readAll();
            return in.contains("\r\n") || socket.state() != QAbstractSocket::ConnectedState;
        },
        kWaitMs);
    in += socket.readAll();
    return in.left(in.indexOf("\r\n"));
}

QByteArray uploadHead(qint64 length, const QByteArray &token = {})
{
    QByteArray head = "POST /Quilo/upload HTTP/1.1\r\nHost: 127.0.0.1\r\n"
                      "Content-Type: multipart/form-data; boundary=b0undary\r\nContent-Length: " +
                      QByteArray::number(length) + "\r\n";
    if (!token.isEmpty())
        head += "Cookie: quilo_session=" + token + "\r\n";
    return head + "\r\n";
}

} // namespace

class tst_ServerWebLimits : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void uploadsAreRefusedFromTheirHead_data();
    void uploadsAreRefusedFromTheirHead();
    void uploadFloodStaysWithinBudget();
    void aMembersLargeUploadIsStored();
    void pipeliningWithoutReadingStaysWithinBudget_data();
    void pipeliningWithoutReadingStaysWithinBudget();
    void unfinishedHeadsFromOneAddressLeaveRoom();
    void loginFormFloodDoesNotHoldALogin();
    void loginsOutliveARestart();
    void userRecordsOnlyForTheCallersClasses_data();
    void userRecordsOnlyForTheCallersClasses();
    void recordingFoldersOnlyForTheirMembers_data();
    void recordingFoldersOnlyForTheirMembers();
};

void tst_ServerWebLimits::initTestCase()
{
    // Under the address sanitizer freed memory waits in a quarantine of 256 MiB before it is used
    // again, which a flood fills with what the server has already let go: the servers started here
    // keep a small one.
    if (kSanitizerFactor > 1) {
        const QByteArray options = qgetenv("ASAN_OPTIONS");
        qputenv("ASAN_OPTIONS", options + (options.isEmpty() ? "" : ":") + "quarantine_size_mb=16");
    }
}

void tst_ServerWebLimits::uploadsAreRefusedFromTheirHead_data()
{
    QTest::addColumn<QString>("scheme");
    QTest::addColumn<QString>("user"); ///< whose login cookie the head carries; empty: none
    QTest::newRow("http, no login") << "http" << QString();
    QTest::newRow("https, no login") << "https" << QString();
    QTest::newRow("http, a member of no class session") << "http"
                                                        << "outsider";
}

void tst_ServerWebLimits::uploadsAreRefusedFromTheirHead()
{
    QFETCH(QString, scheme);
    QFETCH(QString, user);
    LocalClassServer server;
    QVERIFY2(server.start({QStringLiteral("--seed"), kSeed}), qPrintable(server.errorString()));
    const QByteArray token = user.isEmpty() ? QByteArray() : freshLogin(server, user);
    QCOMPARE(token.isEmpty(), user.isEmpty());
    const auto socket = socketFrom(QHostAddress::LocalHost, server, scheme);
    QVERIFY(socket);
    // The head alone: the answer comes without a byte of the body.
    socket->write(uploadHead(60 * 1024 * 1024, token));
    QCOMPARE(statusLine(*socket), QByteArray("HTTP/1.1 403 Forbidden"));
}

void tst_ServerWebLimits::uploadFloodStaysWithinBudget()
{
    LocalClassServer server;
    QVERIFY2(server.start({QStringLiteral("--seed"), kSeed}), qPrintable(server.errorString()));
    const qint64 before = rssKb(server.pid());
    QVERIFY(before > 0);
    // Forty-eight uploads without a login, each sending 4 MiB of its 64 MiB body at once.
    std::vector<std::unique_ptr<QTcpSocket>> flood;
    const QByteArray body(4 * 1024 * 1024, 'x');
    for (int i = 0; i < 48; ++i) {
        auto s = socketFrom(kFlooder, server, QStringLiteral("http"));
        QVERIFY(s);
        s->write(uploadHead(64 * 1024 * 1024) + body);
        flood.push_back(std::move(s));
    }
    const QByteArray token = freshLogin(server, QStringLiteral("teacher"));
    QVERIFY(!token.isEmpty());
    QVERIFY(classConnect(server, QStringLiteral("teacher"), token));
    const qint64 highest = highestRssWhile(server, 2000);
    qInfo() << "the server grew by" << highest - before << "KiB";
    QVERIFY2(highest - before < kBudgetKb, qPrintable(QStringLiteral("grew by %1 KiB").arg(highest - before)));
}

void tst_ServerWebLimits::aMembersLargeUploadIsStored()
{
    LocalClassServer server;
    QVERIFY2(server.start({QStringLiteral("--seed"), kSeed}), qPrintable(server.errorString()));
    const QByteArray token = freshLogin(server, QStringLiteral("student1"));
    QVERIFY(!token.isEmpty());
    // Larger than a body held in memory: it goes through a file.
    QByteArray document(6 * 1024 * 1024 + 3, Qt::Uninitialized);
    for (qsizetype i = 0; i < document.size(); ++i)
        document[i] = char((i * 131) ^ (i >> 9));
    QByteArray form;
    const auto field = [&form](const QByteArray &name, const QByteArray &value) {
        form += "--b0undary\r\nContent-Disposition: form-data; name=\"" + name + "\"\r\n\r\n" + value + "\r\n";
    };
    field("uploader", "student1");
    field("uploadPath", "/classes/MTH201_3");
    field("contentType", "resource");
    field("sessionCode", kRunning.toUtf8());
    field("version", "null");
    form += "--b0undary\r\nContent-Disposition: form-data; name=\"/classes/MTH201_3/contents\"; "
            "filename=\"week;1.bin\"\r\nContent-Type: application/octet-stream\r\n\r\n" +
            document + "\r\n--b0undary--\r\n";
    const auto socket = socketFrom(QHostAddress::LocalHost, server, QStringLiteral("http"));
    QVERIFY(socket);
    socket->write(uploadHead(form.size(), token) + form);
    QCOMPARE(statusLine(*socket), QByteArray("HTTP/1.1 200 OK"));
    QFile stored(QDir(server.dataDir()).filePath(QStringLiteral("repo/classes/MTH201_3/contents/week;1.bin")));
    QVERIFY(stored.open(QIODevice::ReadOnly));
    QVERIFY(stored.readAll() == document);
}

void tst_ServerWebLimits::pipeliningWithoutReadingStaysWithinBudget_data()
{
    QTest::addColumn<QString>("scheme");
    QTest::newRow("http") << "http";
    QTest::newRow("https") << "https";
}

void tst_ServerWebLimits::pipeliningWithoutReadingStaysWithinBudget()
{
    QFETCH(QString, scheme);
    LocalClassServer server;
    QVERIFY2(server.start({QStringLiteral("--seed"), kSeed}), qPrintable(server.errorString()));
    const qint64 before = rssKb(server.pid());
    // 24 MiB of requests for the login page, whose answers are twenty times as large; nothing is read.
    const QByteArray request = "GET /Quilo/login.jsp?dest=app HTTP/1.1\r\nHost: 127.0.0.1\r\n\r\n";
    QByteArray requests;
    requests.reserve(24 * 1024 * 1024 + request.size());
    while (requests.size() < 24 * 1024 * 1024)
        requests += request;
    const auto socket = socketFrom(kFlooder, server, scheme);
    QVERIFY(socket);
    socket->setReadBufferSize(64 * 1024);
    socket->write(requests);
    const qint64 highest = highestRssWhile(server, 2500);
    qInfo() << "the server grew by" << highest - before << "KiB";
    QVERIFY2(highest - before < kBudgetKb, qPrintable(QStringLiteral("grew by %1 KiB").arg(highest - before)));
    const QByteArray token = freshLogin(server, QStringLiteral("teacher"));
    QVERIFY(!token.isEmpty());
    QVERIFY(classConnect(server, QStringLiteral("teacher"), token));
    // The client that reads again is answered again.
    QVERIFY(QTest::qWaitFor([&] { return socket->readAll().contains("HTTP/1.1 200 OK"); }, kWaitMs));
}

void tst_ServerWebLimits::unfinishedHeadsFromOneAddressLeaveRoom()
{
    LocalClassServer server;
    QVERIFY2(server.start({QStringLiteral("--seed"), kSeed}), qPrintable(server.errorString()));
    // Many more unfinished heads from one address than it may hold, on the web port and the tunnel.
    constexpr int kSockets = 300;
    constexpr int kShare = 128;
    std::vector<std::unique_ptr<QTcpSocket>> web;
    std::vector<std::unique_ptr<QTcpSocket>> tunnel;
    for (int i = 0; i < kSockets; ++i) {
        web.push_back(socketFrom(kFlooder, server, QStringLiteral("http")));
        QVERIFY(web.back());
        web.back()->write("GET /Quilo/login.jsp?dest=app HTTP/1.1\r\nHost: 127.0.0.1\r\n");
        tunnel.push_back(socketFrom(kFlooder, server, QStringLiteral("rtmpt")));
        QVERIFY(tunnel.back());
        tunnel.back()->write("POST /idle/0123456789abcdef/1 HTTP/1.1\r\nHost: 127.0.0.1\r\n");
    }
    const auto open = [](const std::vector<std::unique_ptr<QTcpSocket>> &sockets) {
        return std::count_if(sockets.cbegin(), sockets.cend(),
                             [](const auto &s) { return s->state() == QAbstractSocket::ConnectedState; });
    };
    // The oldest of the address give way to the newest.
    QTRY_VERIFY_WITH_TIMEOUT(open(web) <= kShare && open(tunnel) <= kShare, kWaitMs);
    QCOMPARE(web.back()->state(), QAbstractSocket::ConnectedState);
    // Another address logs in, connects to the class and opens a tunnel session meanwhile.
    const QByteArray token = freshLogin(server, QStringLiteral("teacher"));
    QVERIFY(!token.isEmpty());
    QVERIFY(classConnect(server, QStringLiteral("teacher"), token, QStringLiteral("rtmpt")));
    // An unfinished head is closed long before the connection would count as idle.
    QTRY_VERIFY_WITH_TIMEOUT(open(web) == 0 && open(tunnel) == 0, 20000);
}

void tst_ServerWebLimits::loginFormFloodDoesNotHoldALogin()
{
    LocalClassServer server;
    QVERIFY2(server.start({QStringLiteral("--seed"), kSeed}), qPrintable(server.errorString()));
    const qint64 before = rssKb(server.pid());
    // Six hundred forms with made-up user names, each connection closed once its form is written.
    for (int i = 0; i < 600; ++i) {
        auto s = socketFrom(kFlooder, server, QStringLiteral("http"));
        QVERIFY(s);
        const QByteArray form = "username=ghost" + QByteArray::number(i) + "&password=guess";
        s->write("POST /Quilo/login.jsp?dest=app HTTP/1.1\r\nHost: 127.0.0.1\r\n"
                 "Content-Type: application/x-www-form-urlencoded\r\nContent-Length: " +
                 QByteArray::number(form.size()) + "\r\n\r\n" + form);
        s->waitForBytesWritten(kWaitMs);
        s->close();
    }
    // The teacher's login is checked in its turn, not behind six hundred others.
    const QByteArray token = freshLogin(server, QStringLiteral("teacher"));
    QVERIFY(!token.isEmpty());
    QVERIFY(classConnect(server, QStringLiteral("teacher"), token));
    const qint64 grown = rssKb(server.pid()) - before;
    qInfo() << "the server grew by" << grown << "KiB";
    QVERIFY2(grown < kBudgetKb, qPrintable(QStringLiteral("grew by %1 KiB").arg(grown)));
}

void tst_ServerWebLimits::loginsOutliveARestart()
{
    LocalClassServer server;
    QVERIFY2(server.start({QStringLiteral("--seed"), kSeed}), qPrintable(server.errorString()));
    const QByteArray token = freshLogin(server, QStringLiteral("student1"));
    QVERIFY(!token.isEmpty());
    server.stop();
    QVERIFY2(server.start({QStringLiteral("--seed"), kSeed}), qPrintable(server.errorString()));
    QVERIFY(classConnect(server, QStringLiteral("student1"), token));
    // The same cookie still shows the user's page.
    const auto socket = socketFrom(QHostAddress::LocalHost, server, QStringLiteral("http"));
    QVERIFY(socket);
    socket->write(
        "GET /Quilo/login.jsp?dest=app HTTP/1.1\r\nHost: 127.0.0.1\r\nConnection: close\r\nCookie: quilo_session=" +
        token + "\r\n\r\n");
    QByteArray page;
    QVERIFY(QTest::qWaitFor(
        [&] {
            page += socket->readAll();
            return socket->state() != QAbstractSocket::ConnectedState;
        },
        kWaitMs));
    page += socket->readAll();
    QVERIFY2(page.contains("<title>student1</title>"), page.left(200).constData());
    // The data folder holds no token, only what cannot be turned back into one.
    for (const QString &name : QDir(server.dataDir()).entryList(QDir::Files)) {
        QFile f(QDir(server.dataDir()).filePath(name));
        QVERIFY(f.open(QIODevice::ReadOnly));
        QVERIFY2(!f.readAll().contains(token), qPrintable(name));
    }
}

void tst_ServerWebLimits::userRecordsOnlyForTheCallersClasses_data()
{
    QTest::addColumn<QString>("caller");
    QTest::addColumn<QString>("user");
    QTest::addColumn<bool>("answered");
    QTest::newRow("own record") << "student1"
                                << "student1" << true;
    QTest::newRow("a classmate") << "student1"
                                 << "student2" << true;
    QTest::newRow("the teacher of the class") << "student1"
                                              << "teacher" << true;
    QTest::newRow("a member of no class of his") << "student1"
                                                 << "outsider" << false;
    QTest::newRow("the teacher, a student of his") << "teacher"
                                                   << "student2" << true;
    QTest::newRow("outside every class, own record") << "outsider"
                                                     << "outsider" << true;
    QTest::newRow("outside every class, anyone else") << "outsider"
                                                      << "teacher" << false;
    QTest::newRow("an administrator") << "admin"
                                      << "outsider" << true;
}

void tst_ServerWebLimits::userRecordsOnlyForTheCallersClasses()
{
    QFETCH(QString, caller);
    QFETCH(QString, user);
    QFETCH(bool, answered);
    static LocalClassServer *server = nullptr; // one server for every row
    if (!server) {
        server = new LocalClassServer(this);
        QVERIFY2(server->start({QStringLiteral("--seed"), kSeed}), qPrintable(server->errorString()));
    }
    QNetworkAccessManager network; // keeps the caller's cookie
    QVERIFY(!freshLogin(*server, caller, &network).isEmpty());
    RemotingChannel channel;
    channel.setEndpoint(server->webUrl(QStringLiteral("http"), QStringLiteral("/Quilo/gateway")));
    channel.setNetworkAccessManager(&network);
    bool done = false;
    QVariant result;
    auto pending = channel.call(QStringLiteral("userService"), QStringLiteral("getUserById"), {user});
    pending->addResultHandler([&](const QVariant &r) {
        done = true;
        result = r;
    });
    pending->addErrorHandler([&](const ozo::remoting::ErrorRecord &) { done = true; });
    QTRY_VERIFY_WITH_TIMEOUT(done, kWaitMs);
    const auto fields = ObjectTranslator::fieldsOf(result);
    QCOMPARE(fields.has_value() && fields->value(QStringLiteral("username")).toString() == user, answered);
    if (!answered)
        QVERIFY(!result.isValid() || result.isNull());
}

void tst_ServerWebLimits::recordingFoldersOnlyForTheirMembers_data()
{
    // PHY101's session has student2 alone; MTH201's has student1 and student2.
    QTest::addColumn<QString>("caller");
    QTest::addColumn<QString>("operation"); ///< of the file service
    QTest::addColumn<QString>("path");
    QTest::addColumn<QVariant>("answer"); ///< the names listed or the count; invalid: refused
    const QString folder = QStringLiteral("/classes/PHY101_1/playback/online/PHY101_1_1402-07-08-14-00");
    const QString info = folder + QStringLiteral("/session_info.events");
    const QVariant listed = QStringList{QStringLiteral("session_info.events")};
    for (const QString &caller : {QStringLiteral("student2"), QStringLiteral("teacher"), QStringLiteral("admin")}) {
        QTest::addRow("%s lists the recording", qPrintable(caller)) << caller << "getFiles" << folder << listed;
        QTest::addRow("%s finds a file of it", qPrintable(caller))
            << caller << "checkAvailability" << info << QVariant(1.0);
    }
    QTest::newRow("a member, a missing file")
        << "student2"
        << "checkAvailability" << folder + QStringLiteral("/media/none.flv") << QVariant(0.0);
    for (const QString &caller : {QStringLiteral("student1"), QStringLiteral("outsider")}) {
        QTest::addRow("%s, the folder", qPrintable(caller)) << caller << "getFiles" << folder << QVariant();
        QTest::addRow("%s, a file", qPrintable(caller)) << caller << "checkAvailability" << info << QVariant();
        // Not told apart from a file that is there.
        QTest::addRow("%s, a missing file", qPrintable(caller))
            << caller << "checkAvailability" << folder + QStringLiteral("/media/none.flv") << QVariant();
    }
    QTest::newRow("doubled slashes, another session's member")
        << "student1"
        << "getFiles" << QStringLiteral("/classes//PHY101_1/playback/online//PHY101_1_1402-07-08-14-00/") << QVariant();
    // The rest of the repository is looked into as before.
    QTest::newRow("another session's documents") << "student1"
                                                 << "getFiles" << QStringLiteral("/classes/PHY101_1/contents")
                                                 << QVariant(QStringList{QStringLiteral("lesson.pdf")});
}

void tst_ServerWebLimits::recordingFoldersOnlyForTheirMembers()
{
    QFETCH(QString, caller);
    QFETCH(QString, operation);
    QFETCH(QString, path);
    QFETCH(QVariant, answer);
    static QTemporaryDir repo;
    static LocalClassServer *server = nullptr;               // one server for every row
    static QHash<QString, QNetworkAccessManager *> networks; // one login per user, keeping its cookie
    if (!server) {
        QVERIFY(repo.isValid());
        const QString classes = repo.filePath(QStringLiteral("classes/PHY101_1"));
        for (const QString &name : {QStringLiteral("/playback/online/PHY101_1_1402-07-08-14-00/session_info.events"),
                                    QStringLiteral("/contents/lesson.pdf")}) {
            QVERIFY(QDir().mkpath(QFileInfo(classes + name).path()));
            QFile f(classes + name);
            QVERIFY(f.open(QIODevice::WriteOnly) && f.write("x") == 1);
        }
        server = new LocalClassServer(this);
        QVERIFY2(server->start({QStringLiteral("--seed"), kSeed, QStringLiteral("--repo-dir"), repo.path()}),
                 qPrintable(server->errorString()));
    }
    if (!networks.contains(caller)) {
        networks.insert(caller, new QNetworkAccessManager(this));
        QVERIFY(!freshLogin(*server, caller, networks.value(caller)).isEmpty());
    }
    RemotingChannel channel;
    channel.setEndpoint(server->webUrl(QStringLiteral("http"), QStringLiteral("/Quilo/gateway")));
    channel.setNetworkAccessManager(networks.value(caller));
    bool done = false;
    bool failed = false;
    QVariant result;
    auto pending = channel.call(QStringLiteral("fileService"), operation, {path});
    pending->addResultHandler([&](const QVariant &r) {
        done = true;
        result = r;
    });
    pending->addErrorHandler([&](const ozo::remoting::ErrorRecord &) { done = failed = true; });
    QTRY_VERIFY_WITH_TIMEOUT(done, kWaitMs);
    QCOMPARE(failed, !answer.isValid());
    if (failed)
        return;
    if (answer.typeId() == QMetaType::Double) {
        QCOMPARE(result.toDouble(), answer.toDouble());
        return;
    }
    QStringList names;
    for (const QVariant &record : result.toList())
        names << ObjectTranslator::fieldsOf(record).value_or(QVariantMap()).value(QStringLiteral("name")).toString();
    QCOMPARE(names, answer.toStringList());
}

QTEST_GUILESS_MAIN(tst_ServerWebLimits)
#include "tst_ServerWebLimits.moc"
