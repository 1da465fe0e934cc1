// quilo-server's web side over real sockets, read the way the client reads it: the login probe and
// pages, server.xml through the client's XML reader and Configuration, the media-host lookup through
// the client's lookup, the content repository (traversal refused), and the remoting gateway through
// the client's remoting channel, fault modes included. HTTPS is trusted only through the data
// folder's ca.pem.
#include "core/framework/HttpService.h"
#include "core/framework/LoginToken.h"
#include "core/util/ObjectTranslator.h"
#include "core/util/XmlTree.h"
#include "core/vo/ClassSession.h"
#include "core/vo/Configuration.h"
#include "core/vo/File.h"
#include "core/vo/User.h"
#include "live/connection/model/MediaHostLookup.h"
#include "protocol/amf/AmfTypes.h"
#include "protocol/remoting/RemotingChannel.h"
#include "support/LocalClassServer.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QNetworkAccessManager>
#include <QNetworkCookieJar>
#include <QNetworkReply>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QSslConfiguration>
#include <QTcpSocket>
#include <QTemporaryDir>
#include <QTest>

#include <memory>
#include <vector>

using ozo::remoting::ErrorRecord;
using ozo::remoting::RemotingChannel;

namespace {

// The macro has to expand to a string literal, because the compiler joins it with the file name
// here. Nearly every server in this file is started on this seed, so the ids, names and dates
// expected below come from it.
const QString kSeed = QStringLiteral(OZO_TEST_DATA_DIR "/web-seed.json");
// The fixture seed's password of every user but "nopass" (stored hashed there).
const QString kPassword = QStringLiteral("web-fixture-pass");
// Names the session that the gateway returns for id 20. The same text is the folder name under
// which recordings of that session are kept, so one constant serves the lookup, the gateway and
// the repository tests.
const QString kRunning = QStringLiteral("MTH201_3_1402-07-08-08-00");
// Names the session with id 19, which has both a begin and an end. The lookup still answers for
// it.
const QString kFinished = QStringLiteral("MTH201_3_1402-07-01-08-00");
// Refused and accepted logins both come back with status 200, so the page title is what tells the
// login form from the page of a user who is logged in.
const QString kLoginTitle = QStringLiteral("Quilo-ورود");
// Upper limit for a single wait, not a delay: the waits return as soon as their condition holds.
// It must stay above the longest wait a test expects to end by itself, such as the 500 ms client
// time-out in gatewayFaults.
constexpr int kWaitMs = 15000;

// A copy of everything the tests look at, taken once the request has ended, so that the network
// reply itself can be released inside fetch.
struct Reply
{
    // Stays 0 when no HTTP answer came at all, as after a failed TLS handshake; the error field
    // then says why.
    int status = 0;
    QNetworkReply::NetworkError error = QNetworkReply::NoError;
    QByteArray body;
    QByteArray contentType;
    // One entry for each cookie, with its attributes, in the order received.
    QList<QByteArray> setCookies;
};

// Adds the CA to the current process default instead of replacing it. After channelTo has changed
// that default, further configurations build on the changed one until cleanup puts the saved one
// back.
QSslConfiguration trusting(const QString &caFile)
{
    QSslConfiguration conf = QSslConfiguration::defaultConfiguration();
    conf.addCaCertificates(caFile);
    return conf;
}

// Makes an asynchronous request look synchronous by running the event loop until it finishes.
// Cookies go into and come out of the jar of the network passed in, so using the same manager for
// two calls means the same browser session, and a new manager means a new visitor.
Reply fetch(QNetworkAccessManager &network, const QUrl &url, const QString &caFile, const QByteArray &method = "GET",
            const QByteArray &body = {}, const QByteArray &contentType = {})
{
    QNetworkRequest request(url);
    // With an empty file name the request keeps the process's default TLS settings.
    // httpsNeedsTheDevelopmentCa relies on this to connect without trusting the server.
    if (!caFile.isEmpty())
        request.setSslConfiguration(trusting(caFile));
    if (!contentType.isEmpty())
        request.setHeader(QNetworkRequest::ContentTypeHeader, contentType);
    // A custom "HEAD" would wait for a body: the access manager knows HEAD only by its own call.
    QNetworkReply *reply = method == "HEAD" ? network.head(request) : network.sendCustomRequest(request, method, body);
    // The spy is made before the check, and no events are handled between the two, so the signal
    // cannot slip by unseen. The check is needed because waiting on a reply that has already
    // finished would sit out the whole time limit for a signal that never comes again.
    QSignalSpy finished(reply, &QNetworkReply::finished);
    if (!reply->isFinished())
        finished.wait(kWaitMs);
    Reply r;
    // The attribute is an invalid variant when no status line was received, and that converts to
    // 0.
    r.status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    r.error = reply->error();
    r.body = reply->readAll();
    r.contentType = reply->rawHeader("Content-Type");
    // Qt folds several Set-Cookie headers into one value joined by line breaks. Splitting gives
    // them back one by one: "a=1\nb=2" becomes two entries. Without it the count of cookies
    // checked in loginPages would be wrong.
    for (const auto &h : reply->rawHeaderPairs()) {
        if (h.first.toLower() == "set-cookie")
            r.setCookies += h.second.split('\n');
    }
    reply->deleteLater();
    return r;
}

// Sends the login form the way a browser does and leaves the session cookie, if one is given, in
// the jar of the network. The path is fixed to /Quilo, so it suits only servers started with the
// default web path.
Reply postLogin(QNetworkAccessManager &network, const LocalClassServer &server, const QString &scheme,
                const QString &username, const QString &password)
{
    // Percent-encoding keeps typed characters from being read as form syntax: "<b>x</b>" travels
    // as "%3Cb%3Ex%3C%2Fb%3E", and an "&" in a password would not start a new field.
    const QByteArray form =
        "username=" + QUrl::toPercentEncoding(username) + "&password=" + QUrl::toPercentEncoding(password);
    return fetch(network, server.webUrl(scheme, QStringLiteral("/Quilo/login.jsp?dest=app")), server.caFile(), "POST",
                 form, "application/x-www-form-urlencoded");
}

// Gives an empty string when there is no title, which then fails the comparison in the caller. The
// dot does not match a line break, so the whole title has to stand on one line. The bytes are read
// as UTF-8 because the login title has letters outside Latin-1.
QString titleOf(const QByteArray &html)
{
    static const QRegularExpression title(QStringLiteral("<title>(.*)</title>"));
    return title.match(QString::fromUtf8(html)).captured(1);
}

/// A raw request over plain HTTP, so nothing normalises the target on the way; the status answered.
int rawStatus(quint16 port, const QByteArray &request, QByteArray *answer = nullptr)
{
    // Returns -1 when no connection could be made and 0 when the answer has no status line, so
    // neither can be mistaken for an HTTP status.
    QTcpSocket socket;
    socket.connectToHost(QHostAddress::LocalHost, port);
    if (!socket.waitForConnected(kWaitMs))
        return -1;
    socket.write(request);
    QByteArray in;
    // Reads until the server closes the connection, as the length of the answer is not parsed. A
    // request that leaves the connection open therefore costs the full wait after the last byte.
    // The read after the loop collects what arrived together with the close.
    while (socket.state() == QAbstractSocket::ConnectedState && socket.waitForReadyRead(kWaitMs))
        in += socket.readAll();
    in += socket.readAll();
    if (answer)
        *answer = in;
    // Takes the second word of the first line: "HTTP/1.1 403 Forbidden" splits into three parts
    // and gives 403. An empty answer splits into a single part and gives 0.
    const QList<QByteArray> statusLine = in.left(in.indexOf("\r\n")).split(' ');
    return statusLine.size() >= 2 ? statusLine.at(1).toInt() : 0;
}

// The target goes into the request line byte for byte, so the caller does any percent-encoding.
// "Connection: close" is there for rawStatus, which reads until the server hangs up.
QByteArray rawGet(const QByteArray &target)
{
    return "GET " + target + " HTTP/1.1\r\nHost: 127.0.0.1\r\nConnection: close\r\n\r\n";
}

// Creates missing parent folders first and replaces a file that is already there. Gives false when
// the file cannot be opened or not all bytes are taken, so callers wrap it in QVERIFY.
bool writeFile(const QString &path, const QByteArray &bytes)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile f(path);
    return f.open(QIODevice::WriteOnly) && f.write(bytes) == bytes.size();
}

/// What one remoting call ended with.
struct Outcome
{
    // Set by both handlers, so a test waits on this alone and looks at the failed flag afterwards.
    bool done = false;
    bool failed = false;
    // Stays an invalid variant both for a null answer and for an error, which is why the failed
    // flag has to be read first.
    QVariant result;
    ErrorRecord error;
};

// Starts the call and returns at once; the caller waits for done with QTRY_VERIFY_WITH_TIMEOUT,
// which runs the event loop. Several calls can thus be under way together. Both handlers hold a
// share of the outcome, so it stays valid even when the answer arrives after the test has given up
// its own.
std::shared_ptr<Outcome> call(RemotingChannel &channel, const QString &service, const QString &operation,
                              const QVariantList &parameters = {})
{
    auto out = std::make_shared<Outcome>();
    auto pending = channel.call(service, operation, parameters);
    pending->addResultHandler([out](const QVariant &result) {
        out->done = true;
        out->result = result;
    });
    pending->addErrorHandler([out](const ErrorRecord &error) {
        out->done = true;
        out->failed = true;
        out->error = error;
    });
    return out;
}

// A value that is no record gives an empty map, so a test that looks up a field gets an invalid
// variant and a failed comparison instead of an empty optional being read.
QVariantMap fieldsOf(const QVariant &record)
{
    return ObjectTranslator::fieldsOf(record).value_or(QVariantMap());
}

} // namespace

// Most tests share m_server, which is started once without the gateway login. A test that needs
// other arguments, a fault mode or the login starts its own server. What the tests write into the
// shared repository stays there: repository() leaves big.flv behind and gatewayFiles() allows for
// it. Qt Test runs the slots in the order they are declared.
class tst_ServerWeb : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Qt Test calls this once before the other tests. A failed check in it keeps them from
    // running, so they may take the folders and the shared server as given.
    void initTestCase();
    // Called after every test function and after every row of one that has a table.
    void cleanup();

    // A slot ending in _data fills the table for the slot of the same name without that ending,
    // which then runs once for each row.
    void probe_data();
    void probe();
    void httpsNeedsTheDevelopmentCa();
    void loginPages();
    void refusedLogin_data();
    void refusedLogin();
    void serverEndsCleanAfterLogins();
    void configuration_data();
    void configuration();
    void configurationFaults_data();
    void configurationFaults();
    void lookup_data();
    void lookup();
    void repository();
    void repositoryRefusesWaysOut_data();
    void repositoryRefusesWaysOut();
    void onlineRecordings();
    void onlineRecordingsAreTheirSessionsOwn_data();
    void onlineRecordingsAreTheirSessionsOwn();
    void badRequests_data();
    void badRequests();
    void gatewayUser();
    void gatewayRunningSessions_data();
    void gatewayRunningSessions();
    void gatewaySession();
    void gatewayFiles();
    void gatewayAvailability_data();
    void gatewayAvailability();
    void gatewayDate();
    void gatewayOtherOperations_data();
    void gatewayOtherOperations();
    void gatewayFaults_data();
    void gatewayFaults();
    void gatewayRequiresLogin_data();
    void gatewayRequiresLogin();
    void launchTokenOpensTheGateway();
    void loginUnderABurstOfWrongOnes();

private:
    /// A channel to the shared server's gateway at the address its server.xml names.
    std::unique_ptr<RemotingChannel> channelTo(LocalClassServer &server,
                                               int timeoutMs = RemotingChannel::DefaultTimeoutMs);

    // Declared before m_server, so it is destroyed after it: the folder is not deleted while the
    // server object still exists.
    QTemporaryDir m_repo;
    // Stands outside the repository and holds the file that a link inside it points to.
    QTemporaryDir m_outside;
    LocalClassServer m_server; ///< the demo of most tests: the fixture seed and m_repo
    // The process's TLS settings as they were before any test added a CA to them.
    QSslConfiguration m_defaultTls;
};

// Lays out the repository tree, then starts the shared server on it. The sizes, counts and names
// written here are the expected values of repository(), gatewayFiles() and gatewayAvailability(),
// so a change here has to be followed there.
void tst_ServerWeb::initTestCase()
{
    QVERIFY(m_repo.isValid() && m_outside.isValid());
    const QString classes = m_repo.filePath(QStringLiteral("classes/MTH201_3"));
    // The length matters: gatewayFiles expects a size of 1234.
    QVERIFY(writeFile(classes + QStringLiteral("/contents/notes.pdf"), QByteArray(1234, 'p')));
    // A name with a space and two dots, which has to survive percent-encoding in an address and
    // appear unchanged in the file list.
    QVERIFY(writeFile(classes + QStringLiteral("/contents/week 1.final.pptx"), "slides"));
    // A folder among files: it must come first in the gateway's list and give 404 when fetched
    // directly.
    QVERIFY(QDir().mkpath(classes + QStringLiteral("/contents/old")));
    // Three slides, so the availability of notes.pdf is 3. Each has its own content, which lets
    // repository() see that slide 2 returns "png 2" and not a neighbour.
    for (int i = 1; i <= 3; ++i) {
        QVERIFY(writeFile(classes + QStringLiteral("/converted_simple/notes.pdf/slide-%1.png").arg(i),
                          "png " + QByteArray::number(i)));
    }
    QVERIFY(writeFile(classes + QStringLiteral("/converted_animated/notes.pdf.swf"), "FWS"));
    // A conversion folder without slides, for which the availability is 0.
    QVERIFY(QDir().mkpath(classes + QStringLiteral("/converted_simple/empty.pdf")));
    QVERIFY(writeFile(m_outside.filePath(QStringLiteral("secret.txt")), "outside secret"));
    // The link lies inside the repository but leads out of it, so a check of the path's text alone
    // would let it through.
    QVERIFY(QFile::link(m_outside.filePath(QStringLiteral("secret.txt")), classes + QStringLiteral("/link.txt")));
    QVERIFY(writeFile(classes + QStringLiteral("/.hidden"), "hidden"));

    // The gateway's answers are tested here; logging in to it is tested on a server of its own.
    QVERIFY2(m_server.start({QStringLiteral("--seed"), kSeed, QStringLiteral("--repo-dir"), m_repo.path(),
                             LocalClassServer::kWithoutLogin}),
             qPrintable(m_server.errorString()));
    // Both listeners have to be up, since the raw requests use plain HTTP and the client's classes
    // use HTTPS.
    QVERIFY(m_server.httpPort() > 0 && m_server.httpsPort() > 0);
    // Taken before any test changes the default, so cleanup brings back the state of the process
    // at start.
    m_defaultTls = QSslConfiguration::defaultConfiguration();
}

// Removes the CA that channelTo, configuration() and lookup() add to the process default. Left in
// place, it would make a request that is meant to go out without the CA succeed, depending on
// which tests ran earlier.
void tst_ServerWeb::cleanup()
{
    QSslConfiguration::setDefaultConfiguration(m_defaultTls);
}

// Finds the gateway as the client does, by reading server.xml instead of assuming the address.
// Returns null when the document cannot be read or names no services address, so callers check the
// pointer first. The document is fetched from /Quilo, so the server must run with the default web
// path.
std::unique_ptr<RemotingChannel> tst_ServerWeb::channelTo(LocalClassServer &server, int timeoutMs)
{
    // The remoting channel and the lookup take the process's TLS settings: trust the server's CA there.
    QSslConfiguration::setDefaultConfiguration(trusting(server.caFile()));
    // Lives only in this function, so nothing it receives reaches the channel. Tests that need a
    // login give the channel a network access of their own afterwards.
    QNetworkAccessManager network;
    const Reply doc = fetch(network, server.webUrl(QStringLiteral("https"), QStringLiteral("/Quilo/assets/server.xml")),
                            server.caFile());
    const auto configuration =
        Configuration::fromDocument(XmlTree::decode(doc.body).toMap().value(QStringLiteral("configuration")));
    if (!configuration || configuration->servicesURL().isEmpty())
        return nullptr;
    auto channel = std::make_unique<RemotingChannel>();
    // The configuration holds only a path, such as "/Quilo/gateway". The host and the port, which
    // is known only once the server runs, are put in front of it.
    channel->setEndpoint(
        QUrl(QStringLiteral("https://127.0.0.1:%1").arg(server.httpsPort()) + configuration->servicesURL()));
    channel->setTimeoutMs(timeoutMs);
    return channel;
}

// The third row moves the web side to /Lms, to show that the path in the answer follows the
// argument and is not a constant.
void tst_ServerWeb::probe_data()
{
    QTest::addColumn<QString>("scheme");
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QString>("path");
    QTest::newRow("https") << "https" << QStringList() << "/Quilo";
    QTest::newRow("http") << "http" << QStringList() << "/Quilo";
    QTest::newRow("other web path") << "https" << QStringList{QStringLiteral("--web-path"), QStringLiteral("/Lms")}
                                    << "/Lms";
}

// Starts a server for each row. The expected text is put together from the port the server
// actually took, since no port is fixed in advance.
void tst_ServerWeb::probe()
{
    QFETCH(QString, scheme);
    QFETCH(QStringList, arguments);
    QFETCH(QString, path);
    LocalClassServer server;
    // The seed comes first and the row's arguments are appended, so an empty list means the
    // server's defaults.
    QVERIFY2(server.start(QStringList{QStringLiteral("--seed"), kSeed} + arguments), qPrintable(server.errorString()));
    QNetworkAccessManager network;
    const Reply r = fetch(network, server.webUrl(scheme, QStringLiteral("/")), server.caFile());
    QCOMPARE(r.status, 200);
    QVERIFY(r.contentType.startsWith("text/plain"));
    // Exactly one "_", no line break: the client splits the answer at "_" and trims nothing.
    QCOMPARE(QString::fromUtf8(r.body),
             QStringLiteral("%1_127.0.0.1:%2%3").arg(scheme).arg(server.port(scheme)).arg(path));
    // The login page lives at the path the probe names.
    const Reply login =
        fetch(network, server.webUrl(scheme, path + QStringLiteral("/login.jsp?dest=app")), server.caFile());
    QCOMPARE(titleOf(login.body), kLoginTitle);
}

// Passing an empty CA file leaves the request with the untouched default settings. The connection
// must then break off in the handshake, before any content is exchanged.
void tst_ServerWeb::httpsNeedsTheDevelopmentCa()
{
    QNetworkAccessManager network;
    const Reply untrusted = fetch(network, m_server.webUrl(QStringLiteral("https"), QStringLiteral("/")), QString());
    QCOMPARE(untrusted.error, QNetworkReply::SslHandshakeFailedError);
    QVERIFY(untrusted.body.isEmpty());
}

// Follows one visitor through a single cookie jar: no cookie on the form, exactly one after the
// login, and the user's page when the form's address is opened again. Managers with empty jars
// then stand for other visitors.
void tst_ServerWeb::loginPages()
{
    QNetworkAccessManager network; // its cookie jar keeps the session cookie, as the login view's does
    const auto url = [this](const QString &path) { return m_server.webUrl(QStringLiteral("https"), path); };

    QCOMPARE(titleOf(fetch(network, url(QStringLiteral("/Quilo/")), m_server.caFile()).body), QStringLiteral("Quilo"));
    const Reply before = fetch(network, url(QStringLiteral("/Quilo/login.jsp?dest=app")), m_server.caFile());
    QCOMPARE(before.status, 200);
    QCOMPARE(titleOf(before.body), kLoginTitle);
    QVERIFY(before.body.contains("<form method=\"post\""));
    QVERIFY(before.body.contains("name=\"username\"") && before.body.contains("name=\"password\""));
    // Merely looking at the form starts no session; a cookie appears only once a login is
    // accepted.
    QVERIFY(before.setCookies.isEmpty());

    const Reply after = postLogin(network, m_server, QStringLiteral("https"), QStringLiteral("student1"), kPassword);
    QCOMPARE(after.status, 200);
    QCOMPARE(titleOf(after.body), QStringLiteral("student1"));
    QCOMPARE(after.setCookies.size(), 1);
    const QByteArray cookie = after.setCookies.first();
    // Anchored at both ends, so an attribute that is missing, added or in another place fails the
    // test. The token is exactly 32 lower-case hexadecimal digits and is captured for the checks
    // further down.
    static const QRegularExpression shape(QStringLiteral("^quilo_session=([0-9a-f]{32}); Path=/Quilo; HttpOnly; "
                                                         "SameSite=Lax; Secure$"));
    const auto m = shape.match(QString::fromLatin1(cookie));
    QVERIFY2(m.hasMatch(), cookie.constData());
    const QByteArray token = m.captured(1).toLatin1();

    // Back on the login page the session shows the user's page straight away.
    QCOMPARE(titleOf(fetch(network, url(QStringLiteral("/Quilo/login.jsp?dest=app")), m_server.caFile()).body),
             QStringLiteral("student1"));
    // A second login makes another token.
    QNetworkAccessManager other;
    // Posted with an empty jar, so the server sees a fresh login of the same user and not a
    // visitor who already has a session.
    const Reply again = postLogin(other, m_server, QStringLiteral("https"), QStringLiteral("student1"), kPassword);
    QVERIFY(!again.setCookies.value(0).contains(token));
    // A cookie the server did not hand out is no session.
    QNetworkAccessManager forger;
    // Built by hand because fetch has no way to send a raw Cookie header. The jar of this manager
    // is empty, so no other cookie goes along with the made-up one.
    QNetworkRequest forged(url(QStringLiteral("/Quilo/login.jsp?dest=app")));
    forged.setSslConfiguration(trusting(m_server.caFile()));
    forged.setRawHeader("Cookie", "quilo_session=00000000000000000000000000000000");
    QNetworkReply *reply = forger.get(forged);
    // The reply can finish only while events are handled, so a spy made right after the request
    // still catches the signal.
    QSignalSpy done(reply, &QNetworkReply::finished);
    QVERIFY(done.wait(kWaitMs));
    QCOMPARE(titleOf(reply->readAll()), kLoginTitle);
    reply->deleteLater();

    // Over plain HTTP the cookie is not marked Secure.
    QNetworkAccessManager plain;
    const Reply http = postLogin(plain, m_server, QStringLiteral("http"), QStringLiteral("teacher"), kPassword);
    QCOMPARE(titleOf(http.body), QStringLiteral("teacher"));
    QVERIFY(!http.setCookies.value(0).contains("Secure"));
    QVERIFY(http.setCookies.value(0).contains("HttpOnly"));

    // Read after all the logins above, so it covers both schemes. Neither the password nor the
    // token of the first login may appear in what the server wrote.
    const QString log = m_server.log();
    QVERIFY(!log.contains(kPassword));
    QVERIFY(!log.contains(QString::fromLatin1(token)));
}

// The rows fail for different reasons, yet refusedLogin expects the same page for all of them, so
// the answer does not give away whether the name or the password was wrong.
void tst_ServerWeb::refusedLogin_data()
{
    QTest::addColumn<QString>("username");
    QTest::addColumn<QString>("password");
    QTest::newRow("wrong password") << "teacher"
                                    << "web-fixture-pas";
    QTest::newRow("password of another case") << "teacher"
                                              << "WEB-FIXTURE-PASS";
    QTest::newRow("unknown user") << "nobody" << kPassword;
    // The user exists but has no password in the seed. An empty one typed in must not count as a
    // match.
    QTest::newRow("user without a password") << "nopass"
                                             << "";
    QTest::newRow("empty fields") << ""
                                  << "";
    // Tests the escaping more than the login: the name comes back in the form, where it must not
    // turn into markup.
    QTest::newRow("markup in the user name") << "<b>x</b>" << kPassword;
}

void tst_ServerWeb::serverEndsCleanAfterLogins()
{
    // Password checks run on worker threads that use OpenSSL; a server that stops after them must
    // leave nothing behind (under the sanitizers, a leak or undefined behaviour changes the exit
    // and is reported on standard error). Each start gives the threads' end another chance to go wrong.
    for (int run = 1; run <= 3; ++run) {
        // Made anew in each run, since the exit code and the log belong to one process from start
        // to end.
        LocalClassServer server;
        QVERIFY2(server.start({QStringLiteral("--seed"), kSeed}), qPrintable(server.errorString()));
        // Known and unknown users at once, so that both checking threads work.
        std::vector<std::unique_ptr<QTcpSocket>> logins;
        // Two of the names are in the seed and two are not. All four send the right password, so
        // the known users' checks succeed and the others fail.
        for (const char *user : {"teacher", "nobody", "student1", "stranger"}) {
            const QByteArray form = "username=" + QByteArray(user) + "&password=" + kPassword.toUtf8();
            logins.push_back(std::make_unique<QTcpSocket>());
            // Raw sockets are used because rawStatus waits for its answer before it returns, which
            // would send the logins one after another.
            logins.back()->connectToHost(QHostAddress::LocalHost, server.httpPort());
            QVERIFY(logins.back()->waitForConnected(kWaitMs));
            logins.back()->write("POST /Quilo/login.jsp?dest=app HTTP/1.1\r\nHost: 127.0.0.1\r\n"
                                 "Content-Type: application/x-www-form-urlencoded\r\nContent-Length: " +
                                 QByteArray::number(form.size()) + "\r\n\r\n" + form);
        }
        // Waits only for the first bytes of each answer, as the requests do not ask the server to
        // close. The wait runs the event loop, which is also what sends the buffered requests.
        for (auto &login : logins)
            QTRY_VERIFY_WITH_TIMEOUT(login->bytesAvailable() > 0, kWaitMs);
        // Has to come before the log and the exit code are read: leaks are reported only when the
        // process ends, and until then there is no exit code.
        server.stop();
        const QString log = server.log();
        // The first text is part of the names the sanitizers print, such as AddressSanitizer and
        // LeakSanitizer; the second is how undefined behaviour is reported. On failure the end of
        // the log is shown.
        QVERIFY2(!log.contains(QStringLiteral("Sanitizer")) && !log.contains(QStringLiteral("runtime error")),
                 qPrintable(log.right(3000)));
        QCOMPARE(server.exitCode(), 0);
    }
}

// A refused login is an ordinary page with status 200 that holds the form again. What marks the
// refusal is the title together with the absence of a cookie.
void tst_ServerWeb::refusedLogin()
{
    QFETCH(QString, username);
    QFETCH(QString, password);
    QNetworkAccessManager network;
    const Reply r = postLogin(network, m_server, QStringLiteral("https"), username, password);
    QCOMPARE(r.status, 200);
    QCOMPARE(titleOf(r.body), kLoginTitle);
    QVERIFY(r.body.contains("<form method=\"post\""));
    QVERIFY(r.setCookies.isEmpty());
    QVERIFY(!r.body.contains("<b>x</b>")); // what was typed comes back escaped
    // Skipped for an empty password, because any text contains the empty string and the check
    // could then never pass.
    if (!password.isEmpty())
        QVERIFY(!m_server.log().contains(password));
}

// Two ways of writing the document, each with two sets of values. The second set differs from the
// defaults, so a value that ignores the arguments is noticed.
void tst_ServerWeb::configuration_data()
{
    QTest::addColumn<QString>("style");
    QTest::addColumn<QString>("app");
    QTest::addColumn<QString>("webPath");
    QTest::newRow("attributes") << "attributes"
                                << "quilo"
                                << "/Quilo";
    QTest::newRow("child elements") << "elements"
                                    << "quilo"
                                    << "/Quilo";
    QTest::newRow("other application and path, attributes") << "attributes"
                                                            << "classroom"
                                                            << "/Lms";
    QTest::newRow("other application and path, child elements") << "elements"
                                                                << "classroom"
                                                                << "/Lms";
}

// Reads one document at three levels: the raw XML tree, the client's Configuration and a call to
// the gateway it names. The expected values do not depend on the style, so both ways of writing
// must mean the same to the client.
void tst_ServerWeb::configuration()
{
    QFETCH(QString, style);
    QFETCH(QString, app);
    QFETCH(QString, webPath);
    LocalClassServer server;
    QVERIFY2(
        server.start({QStringLiteral("--seed"), kSeed, QStringLiteral("--config-style"), style, QStringLiteral("--app"),
                      app, QStringLiteral("--web-path"), webPath, LocalClassServer::kWithoutLogin}),
        qPrintable(server.errorString()));
    QNetworkAccessManager network;
    const Reply r =
        fetch(network, server.webUrl(QStringLiteral("https"), webPath + QStringLiteral("/assets/server.xml")),
              server.caFile());
    QCOMPARE(r.status, 200);
    QString error;
    // An invalid variant means the text could not be read as XML; the reader's message then goes
    // into the test's failure output.
    const QVariant tree = XmlTree::decode(r.body, &error);
    QVERIFY2(tree.isValid(), qPrintable(error));
    const QVariantMap root = tree.toMap().value(QStringLiteral("configuration")).toMap();
    // The child's name is the failure message, so it shows which part of the document is absent.
    for (const char *child : {"fmsapps", "repo", "servlets", "applications", "red5apps"})
        QVERIFY2(root.contains(QLatin1String(child)), child);
    const auto configuration = Configuration::fromDocument(root);
    QVERIFY(configuration);
    QCOMPARE(configuration->servicesURL(), webPath + QStringLiteral("/gateway"));
    QCOMPARE(configuration->uploadURL(), webPath + QStringLiteral("/upload"));
    QCOMPARE(configuration->convertURL(), webPath + QStringLiteral("/convert"));
    QCOMPARE(configuration->repo().toMap().value(QStringLiteral("path")).toString(), webPath + QStringLiteral("/repo"));
    const QString mediaHost = QStringLiteral("127.0.0.1:%1").arg(server.rtmpPort());
    // The name passed in is not the one that comes out: asked for "Tamvo" in a row whose
    // application is "classroom", the result ends in "/classroom". The document maps the one to
    // the other.
    QCOMPARE(configuration->red5URI(QStringLiteral("rtmp"), QStringLiteral("Tamvo"), mediaHost),
             QStringLiteral("rtmp://%1/%2").arg(mediaHost, app));
    // The gateway is where the document says.
    QSslConfiguration::setDefaultConfiguration(trusting(server.caFile()));
    // Set up here and not through channelTo, which reads its document from /Quilo and would not
    // find it on the rows that use /Lms.
    RemotingChannel channel;
    channel.setEndpoint(
        QUrl(QStringLiteral("https://127.0.0.1:%1").arg(server.httpsPort()) + configuration->servicesURL()));
    const auto date = call(channel, QStringLiteral("dateService"), QStringLiteral("getCurrentDate"));
    QTRY_VERIFY_WITH_TIMEOUT(date->done, kWaitMs);
    QVERIFY2(!date->failed, qPrintable(date->error.message));
}

// The two ways to fail look different to a client: one shows in the status, the other arrives with
// status 200 and can only be noticed by reading the body.
void tst_ServerWeb::configurationFaults_data()
{
    QTest::addColumn<QString>("fault");
    QTest::addColumn<int>("status");
    QTest::newRow("missing") << "missing" << 404;
    QTest::newRow("malformed") << "malformed" << 200;
}

void tst_ServerWeb::configurationFaults()
{
    QFETCH(QString, fault);
    QFETCH(int, status);
    LocalClassServer server;
    QVERIFY2(server.start({QStringLiteral("--seed"), kSeed, QStringLiteral("--fault-config"), fault}),
             qPrintable(server.errorString()));
    QNetworkAccessManager network;
    const Reply r = fetch(network, server.webUrl(QStringLiteral("https"), QStringLiteral("/Quilo/assets/server.xml")),
                          server.caFile());
    QCOMPARE(r.status, status);
    // The body is examined only when the status claims success. It must not be empty, so that the
    // reader refuses content and not merely a lack of it.
    if (status == 200) {
        QVERIFY(!r.body.isEmpty());
        QVERIFY(!XmlTree::decode(r.body).isValid()); // the client's reader refuses it: its fetch fails
    }
}

// An empty body column stands for the media host, which cannot be written into the table because
// its port is known only once the server runs.
void tst_ServerWeb::lookup_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QString>("session");
    QTest::addColumn<int>("status");
    QTest::addColumn<QByteArray>("body"); ///< empty: the media host
    QTest::addColumn<bool>("fallsBack");  ///< whether the client uses the web host instead
    QTest::newRow("running session") << QStringList() << kRunning << 200 << QByteArray() << false;
    QTest::newRow("finished session") << QStringList() << kFinished << 200 << QByteArray() << false;
    QTest::newRow("unknown session") << QStringList() << "MTH201_9_x" << 404 << QByteArray() << true;
    // Each of these characters has a meaning in an address. Sent unescaped, "#" would cut off the
    // rest as a fragment and "&" would start another parameter.
    QTest::newRow("name with characters to escape")
        << QStringList() << "MTH201_3_1402 07&x=#" << 404 << QByteArray() << true;
    QTest::newRow("fault: fail") << QStringList{QStringLiteral("--fault-lookup"), QStringLiteral("fail")} << kRunning
                                 << 500 << QByteArray() << true;
    // The status is 200 but the text is no host, so the client has to judge the body itself before
    // it falls back.
    QTest::newRow("fault: garbage") << QStringList{QStringLiteral("--fault-lookup"), QStringLiteral("garbage")}
                                    << kRunning << 200 << QByteArray("<html>oops</html>") << true;
}

// Asks the same question twice: first with a plain request, to see what the server says, then
// through the client's lookup, to see what it concludes. On failure this shows which side went
// wrong.
void tst_ServerWeb::lookup()
{
    QFETCH(QStringList, arguments);
    QFETCH(QString, session);
    QFETCH(int, status);
    QFETCH(QByteArray, body);
    QFETCH(bool, fallsBack);
    LocalClassServer server;
    QVERIFY2(server.start(QStringList{QStringLiteral("--seed"), kSeed} + arguments), qPrintable(server.errorString()));
    const QString webHost = QStringLiteral("127.0.0.1:%1").arg(server.httpsPort());
    const QString mediaHost = QStringLiteral("127.0.0.1:%1").arg(server.rtmpPort());

    // The address the client asks for, seen raw.
    QNetworkAccessManager network;
    const Reply r = fetch(network, QUrl(MediaHostLookup::lookupUrl(webHost, session)), server.caFile());
    QCOMPARE(r.status, status);
    if (status == 200)
        QCOMPARE(r.body, body.isEmpty() ? mediaHost.toUtf8() : body);

    // What the client's lookup makes of it.
    QSslConfiguration::setDefaultConfiguration(trusting(server.caFile()));
    QString host;
    MediaHostLookup::lookup(webHost, session, [&host](const QString &h) { host = h; });
    // The host is empty until the callback has run. A fallback also delivers a host, so the wait
    // ends in the failing rows as well.
    QTRY_VERIFY_WITH_TIMEOUT(!host.isEmpty(), kWaitMs);
    // Both hosts have the same address and differ only in the port, which is enough to tell them
    // apart.
    QCOMPARE(host, fallsBack ? webHost : mediaHost);
}

// Covers what the repository does serve, on the shared server. The file is written while the
// server runs, so it also shows that new files need no restart.
void tst_ServerWeb::repository()
{
    // Large enough that the answer goes out in several pieces.
    QByteArray big(3 * 1024 * 1024 + 17, Qt::Uninitialized);
    // Random content makes a piece that is lost, repeated or out of order visible. The size of
    // 3145745 bytes is no round number, so the last piece is likely to be a partial one.
    for (qsizetype i = 0; i < big.size(); ++i)
        big[i] = char(QRandomGenerator::global()->bounded(256));
    QVERIFY(writeFile(m_repo.filePath(QStringLiteral("classes/MTH201_3/contents/big.flv")), big));

    QNetworkAccessManager network;
    // The path is appended as text and parsed as a URL, so special characters have to arrive here
    // already percent-encoded.
    const auto get = [&](const QString &path, const QByteArray &method = "GET") {
        return fetch(network, m_server.webUrl(QStringLiteral("https"), QStringLiteral("/Quilo/repo") + path),
                     m_server.caFile(), method);
    };
    const Reply slide = get(QStringLiteral("/classes/MTH201_3/converted_simple/notes.pdf/slide-2.png"));
    QCOMPARE(slide.status, 200);
    QCOMPARE(slide.body, QByteArray("png 2"));
    QCOMPARE(slide.contentType, QByteArray("image/png"));
    const Reply spaced = get(QStringLiteral("/classes/MTH201_3/contents/week%201.final.pptx"));
    QCOMPARE(spaced.status, 200);
    QCOMPARE(spaced.body, QByteArray("slides"));
    const Reply whole = get(QStringLiteral("/classes/MTH201_3/contents/big.flv"));
    QCOMPARE(whole.status, 200);
    QCOMPARE(whole.body.size(), big.size());
    // Compared inside QVERIFY after the sizes have matched, so a mismatch does not try to print
    // megabytes of bytes.
    QVERIFY(whole.body == big);
    // The file exists and holds 1234 bytes, so the empty body is the effect of HEAD and not of an
    // empty file.
    const Reply head = get(QStringLiteral("/classes/MTH201_3/contents/notes.pdf"), "HEAD");
    QCOMPARE(head.status, 200);
    QVERIFY(head.body.isEmpty());
    QCOMPARE(get(QStringLiteral("/classes/MTH201_3/contents/none.pdf")).status, 404);
    QCOMPARE(get(QStringLiteral("/classes/MTH201_3/contents/old")).status, 404); // folders are not listed
    // The file is there, so the refusal is about the method and not about the path.
    QCOMPARE(get(QStringLiteral("/classes/MTH201_3/contents/notes.pdf"), "DELETE").status, 405);
    // The connection is still good after a streamed answer: the next request on it is answered.
    QCOMPARE(get(QStringLiteral("/classes/MTH201_3/converted_animated/notes.pdf.swf")).body, QByteArray("FWS"));
}

// The targets are kept as raw bytes because QUrl could tidy some of them before they are sent.
// They cover the ways of spelling a parent folder: plain, percent-encoded, with encoded slashes
// and with backslashes.
void tst_ServerWeb::repositoryRefusesWaysOut_data()
{
    QTest::addColumn<QByteArray>("target");
    QTest::addColumn<int>("status");
    QTest::newRow("dot dot") << QByteArray("/Quilo/repo/../secret.txt") << 403;
    QTest::newRow("dot dot deep") << QByteArray("/Quilo/repo/classes/MTH201_3/../../../../../../etc/passwd") << 403;
    QTest::newRow("encoded dot dot") << QByteArray("/Quilo/repo/classes/%2e%2e/%2E%2E/etc/passwd") << 403;
    // The only row that expects 404: no literal slash follows "repo", unlike in the other targets.
    QTest::newRow("encoded slashes") << QByteArray("/Quilo/repo%2F..%2F..%2Fetc%2Fpasswd") << 404;
    QTest::newRow("encoded slash then dot dot") << QByteArray("/Quilo/repo/classes%2F..%2F..%2Fsecret.txt") << 403;
    QTest::newRow("backslash") << QByteArray("/Quilo/repo/classes/..%5C..%5Csecret.txt") << 403;
    // A name cut at the encoded zero byte would be that of a real file, notes.pdf, while its
    // ending claims to be an image.
    QTest::newRow("NUL") << QByteArray("/Quilo/repo/classes/MTH201_3/contents/notes.pdf%00.png") << 403;
    // This link is made in initTestCase and leads to the file holding "outside secret", the text
    // the test looks for in the answer.
    QTest::newRow("link out of the repository") << QByteArray("/Quilo/repo/classes/MTH201_3/link.txt") << 403;
    QTest::newRow("hidden file") << QByteArray("/Quilo/repo/classes/MTH201_3/.hidden") << 403;
    // The name without the final slash is a file that does exist, so only the slash makes the
    // difference.
    QTest::newRow("a file named as a folder") << QByteArray("/Quilo/repo/classes/MTH201_3/contents/notes.pdf/") << 403;
}

// Checks the body as well as the status, as a refusal that still carried the content would be no
// help. "root:" is how the account file of a Unix system usually begins.
void tst_ServerWeb::repositoryRefusesWaysOut()
{
    QFETCH(QByteArray, target);
    QFETCH(int, status);
    QByteArray answer;
    QCOMPARE(rawStatus(m_server.httpPort(), rawGet(target), &answer), status);
    QVERIFY(!answer.contains("outside secret"));
    QVERIFY(!answer.contains("root:"));
}

void tst_ServerWeb::onlineRecordings()
{
    // What the media side recorded for a session is served below its online recording.
    const QString recorded =
        QDir(m_server.dataDir()).filePath(QStringLiteral("recordings/%1/media/audio#teacher.flv").arg(kRunning));
    // Written into the server's data folder, not the repository. The "#" is part of the file name,
    // so the address further down has to spell it as %23 to keep it from starting a fragment.
    QVERIFY(writeFile(recorded, "FLV recorded"));
    // What the repository folder holds there is served first.
    const QString online = QStringLiteral("classes/MTH201_3/playback/online/%1/").arg(kRunning);
    // Goes into the repository folder below the same web path as the recorded stream. One address
    // range thus draws on two places on disk.
    QVERIFY(writeFile(m_repo.filePath(online + QStringLiteral("session_info.events")), "info"));

    // A member of the session, with the login cookie as the client sends it.
    QNetworkAccessManager network;
    QVERIFY(postLogin(network, m_server, QStringLiteral("https"), QStringLiteral("student1"), kPassword).status == 200);
    const QString base = QStringLiteral("/Quilo/repo/") + online;
    const Reply stream =
        fetch(network, m_server.webUrl(QStringLiteral("https"), base + QStringLiteral("media/audio%23teacher.flv")),
              m_server.caFile());
    QCOMPARE(stream.status, 200);
    QCOMPARE(stream.body, QByteArray("FLV recorded"));
    QCOMPARE(stream.contentType, QByteArray("video/x-flv"));
    QCOMPARE(fetch(network, m_server.webUrl(QStringLiteral("https"), base + QStringLiteral("session_info.events")),
                   m_server.caFile())
                 .body,
             QByteArray("info"));
    // Another session's recordings are not reachable through this one's folder.
    QCOMPARE(rawStatus(m_server.httpPort(),
                       rawGet(base.toUtf8() + "../" + kFinished.toUtf8() + "/media/audio%23teacher.flv")),
             403);
    // A member asking for a file that neither place holds gets 404, so a missing file stays apart
    // from a refusal for those who may read the folder.
    QCOMPARE(fetch(network, m_server.webUrl(QStringLiteral("https"), base + QStringLiteral("media/none.flv")),
                   m_server.caFile())
                 .status,
             404);
}

void tst_ServerWeb::onlineRecordingsAreTheirSessionsOwn_data()
{
    // PHY101's session has student2 alone; MTH201's has student1 and student2.
    QTest::addColumn<QString>("user");    ///< whose cookie goes with the request; none when empty
    QTest::addColumn<QByteArray>("path"); ///< below the repository
    QTest::addColumn<int>("status");
    // Both paths lie under the same web folder but are kept in different places on disk. The
    // access check has to cover both sources, which is why every kind of user is tried on each.
    const QByteArray physics = "classes/PHY101_1/playback/online/PHY101_1_1402-07-08-14-00/";
    const QByteArray stream = physics + "media/audio%23teacher.flv"; // kept by the media side
    const QByteArray info = physics + "session_info.events";         // kept in the repository folder
    // Gives six rows for each of the two paths, twelve in all: three that are refused and three
    // that are allowed.
    for (const QByteArray &path : {stream, info}) {
        const char *what = path == stream ? "recorded stream" : "stored file";
        QTest::newRow(qPrintable(QStringLiteral("%1, no cookie").arg(QLatin1String(what)))) << QString() << path << 403;
        QTest::newRow(qPrintable(QStringLiteral("%1, not in the class").arg(QLatin1String(what))))
            << QStringLiteral("outsider") << path << 403;
        QTest::newRow(qPrintable(QStringLiteral("%1, another session's member").arg(QLatin1String(what))))
            << QStringLiteral("student1") << path << 403;
        QTest::newRow(qPrintable(QStringLiteral("%1, member").arg(QLatin1String(what))))
            << QStringLiteral("student2") << path << 200;
        QTest::newRow(qPrintable(QStringLiteral("%1, teacher").arg(QLatin1String(what))))
            << QStringLiteral("teacher") << path << 200;
        QTest::newRow(qPrintable(QStringLiteral("%1, administrator").arg(QLatin1String(what))))
            << QStringLiteral("admin") << path << 200;
    }
    // Spelled another way, it is the same recording; a missing one is not told apart from a refused one.
    QTest::newRow("doubled slashes, another session's member")
        << QStringLiteral("student1")
        << QByteArray("classes//PHY101_1/playback/online//PHY101_1_1402-07-08-14-00/media/audio%23teacher.flv") << 403;
    // The contrast with the next row matters: an outsider gets 403 and a member 404 for the same
    // missing file, so an outsider cannot find out which recordings exist.
    QTest::newRow("missing, another session's member")
        << QStringLiteral("student1") << physics + "media/none.flv" << 403;
    QTest::newRow("missing, member") << QStringLiteral("student2") << physics + "media/none.flv" << 404;
    // The rest of the repository is read as before.
    QTest::newRow("a document's slide, no cookie")
        << QString() << QByteArray("classes/PHY101_1/converted_simple/lesson.pdf/slide-1.png") << 200;
}

// Sends the request by hand so that the target and the cookie reach the server exactly as written.
// The server and the tokens are kept between rows, which spares a start and a login for each row.
void tst_ServerWeb::onlineRecordingsAreTheirSessionsOwn()
{
    QFETCH(QString, user);
    QFETCH(QByteArray, path);
    QFETCH(int, status);
    // A server that asks for the login, as by default; one for every row.
    static QTemporaryDir repo;
    static LocalClassServer *server = nullptr;
    if (!server) {
        server = new LocalClassServer(this);
        QVERIFY2(server->start({QStringLiteral("--seed"), kSeed, QStringLiteral("--repo-dir"), repo.path()}),
                 qPrintable(server->errorString()));
        const QString physics = QStringLiteral("PHY101_1_1402-07-08-14-00");
        // Both recordings contain the word "physics", and the check on refused requests looks for
        // it. Text that is changed here has to keep that word.
        QVERIFY(writeFile(
            QDir(server->dataDir()).filePath(QStringLiteral("recordings/%1/media/audio#teacher.flv").arg(physics)),
            "FLV of physics"));
        QVERIFY(writeFile(
            repo.filePath(QStringLiteral("classes/PHY101_1/playback/online/%1/session_info.events").arg(physics)),
            "physics info"));
        QVERIFY(writeFile(repo.filePath(QStringLiteral("classes/PHY101_1/converted_simple/lesson.pdf/slide-1.png")),
                          "PNG"));
    }
    static QHash<QString, QString> tokens; // one login per user for every row
    if (!user.isEmpty() && !tokens.contains(user))
        tokens.insert(user, server->loginToken(user, kPassword));
    QByteArray request = "GET /Quilo/repo/" + path + " HTTP/1.1\r\nHost: 127.0.0.1\r\nConnection: close\r\n";
    if (!user.isEmpty()) {
        // Stops the row when the login itself failed. Otherwise an empty cookie would be refused
        // and the 403 rows would pass for the wrong reason.
        QVERIFY(!tokens.value(user).isEmpty());
        request += "Cookie: quilo_session=" + tokens.value(user).toLatin1() + "\r\n";
    }
    QByteArray answer;
    // The head is left open above so that a cookie line can be added; the blank line that ends it
    // is appended here.
    QCOMPARE(rawStatus(server->httpPort(), request + "\r\n", &answer), status);
    // A refused or missing recording must not leak its content in the error page. Successful rows
    // go on to the check of the body.
    if (status != 200) {
        QVERIFY(!answer.contains("physics"));
        return;
    }
    // The answer includes its head, so only the end is compared. The three texts belong to the
    // stream, the stored file and the slide.
    QVERIFY(answer.endsWith("FLV of physics") || answer.endsWith("physics info") || answer.endsWith("PNG"));
}

// Each row is a complete request. Those that ask for "Connection: close" let rawStatus return
// quickly; the last three do not, so there rawStatus reads until the server ends the connection or
// the wait runs out.
void tst_ServerWeb::badRequests_data()
{
    QTest::addColumn<QByteArray>("request");
    QTest::addColumn<int>("status");
    QTest::newRow("unknown path") << rawGet("/nothing/here") << 404;
    QTest::newRow("GET of the gateway") << rawGet("/Quilo/gateway") << 405;
    QTest::newRow("POST of the probe") << QByteArray(
                                              "POST / HTTP/1.1\r\nContent-Length: 0\r\nConnection: close\r\n\r\n")
                                       << 405;
    QTest::newRow("gateway, not AMF") << QByteArray("POST /Quilo/gateway HTTP/1.1\r\nContent-Type: text/plain\r\n"
                                                    "Content-Length: 2\r\nConnection: close\r\n\r\nhi")
                                      << 415;
    // The body consists mostly of zero bytes, so its length has to be given explicitly: taken as a
    // plain string it would end at the first of them. The five bytes match the Content-Length.
    QTest::newRow("gateway, undecodable AMF")
        << QByteArray("POST /Quilo/gateway HTTP/1.1\r\nContent-Type: application/x-amf\r\n"
                      "Content-Length: 5\r\nConnection: close\r\n\r\n") +
               QByteArray("\x00\x03\x00\x00\x00", 5)
        << 400;
    QTest::newRow("login, not a form") << QByteArray("POST /Quilo/login.jsp?dest=app HTTP/1.1\r\nContent-Type: "
                                                     "application/json\r\nContent-Length: 2\r\n"
                                                     "Connection: close\r\n\r\n{}")
                                       << 415;
    QTest::newRow("head too large") << "GET / HTTP/1.1\r\nX-Big: " + QByteArray(20000, 'a') + "\r\n\r\n" << 431;
    // Only announces two million bytes and sends none, so the refusal has to rest on the header
    // and may not wait for the body.
    QTest::newRow("body too large") << QByteArray("POST /Quilo/gateway HTTP/1.1\r\nContent-Type: application/x-amf\r\n"
                                                  "Content-Length: 2000000\r\n\r\n")
                                    << 413;
    QTest::newRow("no length") << QByteArray("POST /Quilo/gateway HTTP/1.1\r\n\r\n") << 411;
}

// The second request uses a new connection, which shows that the bad one has brought down neither
// the server nor its listener.
void tst_ServerWeb::badRequests()
{
    QFETCH(QByteArray, request);
    QFETCH(int, status);
    QCOMPARE(rawStatus(m_server.httpPort(), request), status);
    // The server goes on serving.
    QCOMPARE(rawStatus(m_server.httpPort(), rawGet("/")), 200);
}

// Both calls are under way at once on one channel, and each outcome must receive its own answer.
// The record is checked twice: as raw fields and as the client's User.
void tst_ServerWeb::gatewayUser()
{
    const auto channel = channelTo(m_server);
    QVERIFY(channel);
    const auto user =
        call(*channel, QStringLiteral("userService"), QStringLiteral("getUserById"), {QStringLiteral("teacher")});
    const auto nobody =
        call(*channel, QStringLiteral("userService"), QStringLiteral("getUserById"), {QStringLiteral("nobody")});
    QTRY_VERIFY_WITH_TIMEOUT(user->done && nobody->done, kWaitMs);
    QVERIFY2(!user->failed, qPrintable(user->error.message));
    QCOMPARE(user->result.value<ozo::amf::TypedObject>().alias, QStringLiteral("User"));
    // Looked for in the raw fields, because the User object has no way to show that an extra field
    // was sent.
    QVERIFY(!fieldsOf(user->result).contains(QStringLiteral("password")));
    const auto u = User::extractFromObject(user->result);
    QVERIFY(u);
    QCOMPARE(u->username(), QStringLiteral("teacher"));
    QCOMPARE(u->firstName(), QStringLiteral("Tara"));
    QCOMPARE(u->lastName(), QStringLiteral("Teacher"));
    QCOMPARE(u->role(), 2);
    QCOMPARE(u->gender(), 2);
    QCOMPARE(u->status(), 1);
    QCOMPARE(u->emailAddress(), QStringLiteral("tara@example.org"));
    QCOMPARE(u->institutionId(), 7.0);
    QCOMPARE(u->institutionName(), QStringLiteral("Test Institute"));
    // Read from the raw record and not through the User object, unlike the values above.
    QCOMPARE(fieldsOf(user->result).value(QStringLiteral("latinFirstname")).toString(), QStringLiteral("Tara"));

    // An unknown user is a null result and not a fault, so a caller has to look at the value and
    // not only at the error handler.
    QVERIFY(!nobody->failed);
    QVERIFY(!nobody->result.isValid()); // null: no such user
}

// The ids are in the order the server must return them. A user without running sessions, and a
// name that does not exist, both give an empty list and no fault.
void tst_ServerWeb::gatewayRunningSessions_data()
{
    QTest::addColumn<QString>("username");
    QTest::addColumn<QList<double>>("ids");
    QTest::newRow("student of one running session") << "student1" << QList<double>{20};
    QTest::newRow("student of two") << "student2" << QList<double>{20, 30};
    QTest::newRow("teacher") << "teacher" << QList<double>{20, 30};
    QTest::newRow("administrator: every running session") << "admin" << QList<double>{20, 30};
    QTest::newRow("member of none") << "outsider" << QList<double>{};
    QTest::newRow("unknown user") << "nobody" << QList<double>{};
}

void tst_ServerWeb::gatewayRunningSessions()
{
    QFETCH(QString, username);
    QFETCH(QList<double>, ids);
    const auto channel = channelTo(m_server);
    QVERIFY(channel);
    const auto rows =
        call(*channel, QStringLiteral("classService"), QStringLiteral("getInProgressClasses"), {username});
    QTRY_VERIFY_WITH_TIMEOUT(rows->done, kWaitMs);
    QVERIFY2(!rows->failed, qPrintable(rows->error.message));
    // Checked before the size, because a null result would also convert to an empty list and let
    // the rows without sessions pass.
    QCOMPARE(rows->result.typeId(), QMetaType::QVariantList);
    const QVariantList list = rows->result.toList();
    // Guards the loop below, which reads the expected ids by the index of the received rows.
    QCOMPARE(list.size(), ids.size());
    for (int i = 0; i < list.size(); ++i) {
        const QVariantMap row = list.at(i).toMap();
        // Numbers arrive over AMF as doubles here, so the ids are kept and compared as such.
        QCOMPARE(row.value(QStringLiteral("classSessionForNow")).toDouble(), ids.at(i));
        const QVariantMap when = row.value(QStringLiteral("sessionForNow")).toMap();
        const QVariantMap begin = when.value(QStringLiteral("mustBeginDate")).toMap();
        const QVariantMap end = when.value(QStringLiteral("mustEndDate")).toMap();
        if (ids.at(i) == 20) {
            // 08:05 to 09:30: the list shows 8:5-9:30.
            QCOMPARE(begin.value(QStringLiteral("hour")).toDouble(), 8.0);
            QCOMPARE(begin.value(QStringLiteral("minute")).toDouble(), 5.0);
            QCOMPARE(end.value(QStringLiteral("hour")).toDouble(), 9.0);
            QCOMPARE(end.value(QStringLiteral("minute")).toDouble(), 30.0);
            QCOMPARE(row.value(QStringLiteral("courseCode")).toString(), QStringLiteral("MTH201"));
            QCOMPARE(row.value(QStringLiteral("courseName")).toString(), QStringLiteral("Calculus 2"));
            QCOMPARE(row.value(QStringLiteral("groupNo")).toDouble(), 3.0);
            QCOMPARE(row.value(QStringLiteral("teacher")).toString(), QStringLiteral("Tara Teacher"));
        } else {
            // For session 30 only the starting hour and the ending minute are checked, enough to
            // see that its times are not those of session 20.
            QCOMPARE(begin.value(QStringLiteral("hour")).toDouble(), 14.0);
            QCOMPARE(end.value(QStringLiteral("minute")).toDouble(), 30.0);
        }
    }
}

// Asks for a running session, a finished one and an id that does not exist. The client's
// ClassSession is built straight from the received map, so the field names of the server and the
// client have to agree.
void tst_ServerWeb::gatewaySession()
{
    const auto channel = channelTo(m_server);
    QVERIFY(channel);
    const auto running = call(*channel, QStringLiteral("classService"), QStringLiteral("getSessionById"), {20.0});
    const auto finished = call(*channel, QStringLiteral("classService"), QStringLiteral("getSessionById"), {19.0});
    const auto unknown = call(*channel, QStringLiteral("classService"), QStringLiteral("getSessionById"), {999.0});
    QTRY_VERIFY_WITH_TIMEOUT(running->done && finished->done && unknown->done, kWaitMs);
    QVERIFY2(!running->failed, qPrintable(running->error.message));

    const ClassSession session(running->result.toMap());
    QCOMPARE(session.getName(), kRunning);
    QCOMPARE(session.id(), 20.0);
    QCOMPARE(session.classId(), 2.0);
    QCOMPARE(session.status(), 2);
    QCOMPARE(session.type(), 1);
    QCOMPARE(session.weekNo(), 4);
    QCOMPARE(session.sessionNoInWeek(), 2);
    // Follows from the two values above: week 4 and session 2 within it give "4/2".
    QCOMPARE(session.toString(), QStringLiteral("4/2"));
    QCOMPARE(session.courseName(), QStringLiteral("Calculus 2"));
    QCOMPARE(session.repositoryPath(), QStringLiteral("/classes/MTH201_3"));
    // The text names no time zone, so Qt reads it as local time. The expected values therefore
    // follow the zone of the machine that runs the test.
    const auto at = [](const char *iso) {
        return double(QDateTime::fromString(QLatin1String(iso), Qt::ISODate).toMSecsSinceEpoch());
    };
    QCOMPARE(session.mustBeginTime(), at("2023-09-30T08:05:00"));
    QCOMPARE(session.mustEndTime(), at("2023-09-30T09:30:00"));
    // Two minutes after the planned 08:05, so a mix-up of the planned and the actual begin shows.
    QCOMPARE(session.beginTime(), at("2023-09-30T08:07:00"));
    // An unset time is NaN, which is unequal even to itself, so it cannot be tested with a plain
    // comparison.
    QVERIFY(qIsNaN(session.endTime())); // not ended yet: left out, so unset

    const ClassSession done(finished->result.toMap());
    QCOMPARE(done.getName(), kFinished);
    QCOMPARE(done.status(), 3);
    QCOMPARE(done.endTime(), at("2023-09-23T09:29:00")); // from "EndTime"

    QVERIFY(!unknown->failed);
    QVERIFY(!unknown->result.isValid());
}

// Asks for a filled folder, one that does not exist and one outside the repository: a list, an
// empty list and a fault. The order of the names is part of what is checked.
void tst_ServerWeb::gatewayFiles()
{
    const auto channel = channelTo(m_server);
    QVERIFY(channel);
    const auto files = call(*channel, QStringLiteral("fileService"), QStringLiteral("getFiles"),
                            {QStringLiteral("/classes/MTH201_3/contents")});
    const auto none = call(*channel, QStringLiteral("fileService"), QStringLiteral("getFiles"),
                           {QStringLiteral("/classes/PHY101_1/contents")});
    const auto outside =
        call(*channel, QStringLiteral("fileService"), QStringLiteral("getFiles"), {QStringLiteral("/classes/../..")});
    QTRY_VERIFY_WITH_TIMEOUT(files->done && none->done && outside->done, kWaitMs);
    QVERIFY2(!files->failed, qPrintable(files->error.message));
    QStringList names;
    for (const QVariant &record : files->result.toList()) {
        QCOMPARE(record.value<ozo::amf::TypedObject>().alias, QStringLiteral("File"));
        const auto file = ObjectTranslator::objectToInstance<File>(record);
        QVERIFY(file);
        names << file->name();
        // These checks run only if the name turns up in the list; the comparison of all names
        // after the loop makes sure that it did.
        if (file->name() == QLatin1String("notes.pdf")) {
            QCOMPARE(file->size(), 1234.0);
            QVERIFY(!file->isDirectory());
            QCOMPARE(file->extension(), QStringLiteral("pdf"));
            QVERIFY(file->modifiedDate().isValid());
            // A day either way leaves room for a time zone difference, yet a date read in the
            // wrong unit would miss it by far.
            QVERIFY(qAbs(file->modifiedDate().secsTo(QDateTime::currentDateTimeUtc())) < 24 * 3600);
        }
        if (file->name() == QLatin1String("old"))
            QVERIFY(file->isDirectory());
    }
    // Folders first, then by name; the big file of another test may be there too.
    names.removeAll(QStringLiteral("big.flv"));
    QCOMPARE(names,
             (QStringList{QStringLiteral("old"), QStringLiteral("notes.pdf"), QStringLiteral("week 1.final.pptx")}));

    QVERIFY(!none->failed);
    QCOMPARE(none->result.toList().size(), 0); // a folder nobody made yet lists nothing
    // Listing outside the repository is an error and not an empty list, so it cannot be taken for
    // a folder nobody has made yet.
    QVERIFY(outside->failed);
}

// The result is a count for slides and 1 for a single animated file. In both cases 0 means there
// is nothing to show yet.
void tst_ServerWeb::gatewayAvailability_data()
{
    QTest::addColumn<QString>("path");
    QTest::addColumn<double>("expected");
    QTest::newRow("simple: the slide count") << "/classes/MTH201_3/converted_simple/notes.pdf" << 3.0;
    QTest::newRow("simple: no slides yet") << "/classes/MTH201_3/converted_simple/empty.pdf" << 0.0;
    QTest::newRow("animated") << "/classes/MTH201_3/converted_animated/notes.pdf.swf" << 1.0;
    QTest::newRow("never converted") << "/classes/MTH201_3/converted_simple/other.pdf" << 0.0;
    // Unlike getFiles, which fails for such a path, this operation answers 0, the same as for a
    // document never converted.
    QTest::newRow("outside the repository") << "/classes/MTH201_3/../../../" << 0.0;
}

void tst_ServerWeb::gatewayAvailability()
{
    QFETCH(QString, path);
    QFETCH(double, expected);
    const auto channel = channelTo(m_server);
    QVERIFY(channel);
    const auto answer = call(*channel, QStringLiteral("fileService"), QStringLiteral("checkAvailability"), {path});
    QTRY_VERIFY_WITH_TIMEOUT(answer->done, kWaitMs);
    QVERIFY2(!answer->failed, qPrintable(answer->error.message));
    // The type is checked apart from the value, since a string or a boolean could convert to the
    // same number.
    QCOMPARE(answer->result.typeId(), QMetaType::Double);
    QCOMPARE(answer->result.toDouble(), expected);
}

// The server's time must fall between two readings of the local clock, each widened by a second to
// allow for rounding. Server and test run on the same machine, so their clocks agree.
void tst_ServerWeb::gatewayDate()
{
    const auto channel = channelTo(m_server);
    QVERIFY(channel);
    const QDateTime before = QDateTime::currentDateTimeUtc().addSecs(-1);
    const auto date = call(*channel, QStringLiteral("dateService"), QStringLiteral("getCurrentDate"));
    QTRY_VERIFY_WITH_TIMEOUT(date->done, kWaitMs);
    QVERIFY2(!date->failed, qPrintable(date->error.message));
    QCOMPARE(date->result.typeId(), QMetaType::QDateTime);
    QVERIFY(date->result.toDateTime() >= before);
    QVERIFY(date->result.toDateTime() <= QDateTime::currentDateTimeUtc().addSecs(1));
}

// The rows reach the refusal at different stages: an operation that is declared but not offered,
// one that is not declared, an unknown service, and parameters that do not fit. The test expects a
// proper error record for each.
void tst_ServerWeb::gatewayOtherOperations_data()
{
    QTest::addColumn<QString>("service");
    QTest::addColumn<QString>("operation");
    QTest::addColumn<QVariantList>("parameters");
    QTest::newRow("declared, not offered: getClassById") << "classService"
                                                         << "getClassById" << QVariantList{2.0};
    QTest::newRow("declared, not offered: finishClass")
        << "classService"
        << "finishClass" << QVariantList{20.0, QStringLiteral("a"), QStringLiteral("b")};
    QTest::newRow("declared, not offered: removeFiles")
        << "fileService"
        << "removeFiles" << QVariantList{QStringLiteral("/classes"), QVariantList{}};
    QTest::newRow("undeclared operation") << "userService"
                                          << "deleteUser" << QVariantList{QStringLiteral("teacher")};
    QTest::newRow("unknown service") << "adminService"
                                     << "getUserById" << QVariantList{QStringLiteral("teacher")};
    // The operation itself exists and works in gatewayUser with a string, so only the type of the
    // parameter can be the cause.
    QTest::newRow("wrong parameter type") << "userService"
                                          << "getUserById" << QVariantList{1.0};
    QTest::newRow("missing parameter") << "classService"
                                       << "getSessionById" << QVariantList{};
}

void tst_ServerWeb::gatewayOtherOperations()
{
    QFETCH(QString, service);
    QFETCH(QString, operation);
    QFETCH(QVariantList, parameters);
    const auto channel = channelTo(m_server);
    QVERIFY(channel);
    const auto answer = call(*channel, service, operation, parameters);
    QTRY_VERIFY_WITH_TIMEOUT(answer->done, kWaitMs);
    QVERIFY(answer->failed);
    // The prefix shows that the error came from the server's answer. Failures found on the
    // client's side start with "client.", as the time-out in gatewayFaults does.
    QVERIFY(answer->error.exceptionType.startsWith(QLatin1String("server.")));
    QVERIFY(!answer->error.message.isEmpty());
}

// Each row combines a fault of the server with the client's time-out. The minimum time shows that
// the answer or the time-out did not come too early; 0 means it may come at once.
void tst_ServerWeb::gatewayFaults_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<int>("timeoutMs");
    QTest::addColumn<QString>("exceptionType"); ///< empty: a result
    QTest::addColumn<int>("minimumMs");
    QTest::newRow("error record") << QStringList{QStringLiteral("--fault-remoting-error"),
                                                 QStringLiteral("getUserById")}
                                  << 20000 << "server.fault" << 0;
    QTest::newRow("error record, by service and operation")
        << QStringList{QStringLiteral("--fault-remoting-error"), QStringLiteral("userService.getUserById")} << 20000
        << "server.fault" << 0;
    // The fault is set on another operation than the one called, so the call must succeed. This
    // shows that the fault is selective.
    QTest::newRow("other operation faulted")
        << QStringList{QStringLiteral("--fault-remoting-error"), QStringLiteral("getSessionById")} << 20000 << "" << 0;
    QTest::newRow("never answered") << QStringList{QStringLiteral("--fault-remoting-never"),
                                                   QStringLiteral("getUserById")}
                                    << 500 << "client.timeout" << 500;
    // The argument gives the operation and its delay in milliseconds. With a time-out of 20000 the
    // answer after 800 ms still counts.
    QTest::newRow("late, within the time-out")
        << QStringList{QStringLiteral("--fault-remoting-late"), QStringLiteral("getUserById:800")} << 20000 << ""
        << 800;
    // The time-out of 300 ms runs out long before the answer is due at 3000 ms, so the client
    // reports the failure itself.
    QTest::newRow("late, past the time-out")
        << QStringList{QStringLiteral("--fault-remoting-late"), QStringLiteral("getUserById:3000")} << 300
        << "client.timeout" << 300;
}

// The call is always getUserById, which the rows fault, delay or leave alone. A second operation
// on the same channel follows, to show that neither the server nor the channel is stuck after a
// fault.
void tst_ServerWeb::gatewayFaults()
{
    QFETCH(QStringList, arguments);
    QFETCH(int, timeoutMs);
    QFETCH(QString, exceptionType);
    QFETCH(int, minimumMs);
    LocalClassServer server;
    QVERIFY2(server.start(QStringList{QStringLiteral("--seed"), kSeed, LocalClassServer::kWithoutLogin} + arguments),
             qPrintable(server.errorString()));
    const auto channel = channelTo(server, timeoutMs);
    QVERIFY(channel);
    // Started only after channelTo has fetched its document, so that time is not counted towards
    // the minimum.
    QElapsedTimer clock;
    clock.start();
    const auto answer =
        call(*channel, QStringLiteral("userService"), QStringLiteral("getUserById"), {QStringLiteral("teacher")});
    QTRY_VERIFY_WITH_TIMEOUT(answer->done, kWaitMs);
    // Only a lower limit is checked: a slow machine may take longer, but an answer before the
    // delay or the time-out would mean that the setting had no effect.
    QVERIFY(clock.elapsed() >= minimumMs);
    if (exceptionType.isEmpty()) {
        QVERIFY2(!answer->failed, qPrintable(answer->error.message));
        QCOMPARE(User::extractFromObject(answer->result)->username(), QStringLiteral("teacher"));
    } else {
        QVERIFY(answer->failed);
        QCOMPARE(answer->error.exceptionType, exceptionType);
    }
    // The other operations answer as ever.
    const auto date = call(*channel, QStringLiteral("dateService"), QStringLiteral("getCurrentDate"));
    QTRY_VERIFY_WITH_TIMEOUT(date->done, kWaitMs);
    QVERIFY(!date->failed);
}

// Both rows expect the same behaviour, so leaving the argument out and giving it must mean the
// same.
void tst_ServerWeb::gatewayRequiresLogin_data()
{
    QTest::addColumn<QStringList>("arguments");
    QTest::newRow("by default") << QStringList();
    QTest::newRow("asked for") << QStringList{QStringLiteral("--require-login")};
}

// The same channel is used before and after the login, so the only thing that changes between
// refusal and success is the network access with the cookie in its jar.
void tst_ServerWeb::gatewayRequiresLogin()
{
    QFETCH(QStringList, arguments);
    LocalClassServer server;
    QVERIFY2(server.start(QStringList{QStringLiteral("--seed"), kSeed} + arguments), qPrintable(server.errorString()));
    const auto channel = channelTo(server);
    QVERIFY(channel);
    const auto anonymous =
        call(*channel, QStringLiteral("userService"), QStringLiteral("getUserById"), {QStringLiteral("teacher")});
    QTRY_VERIFY_WITH_TIMEOUT(anonymous->done, kWaitMs);
    QVERIFY(anonymous->failed);
    // A type of its own, so a client can tell a missing login from other faults and need not read
    // the message.
    QCOMPARE(anonymous->error.exceptionType, QStringLiteral("server.loginRequired"));

    // The login page's cookie, carried by the same network access, opens the gateway.
    QNetworkAccessManager network;
    const Reply login = postLogin(network, server, QStringLiteral("https"), QStringLiteral("teacher"), kPassword);
    QCOMPARE(titleOf(login.body), QStringLiteral("teacher"));
    // From here on the channel sends its calls through the access that logged in, and the jar adds
    // the session cookie to them. The login has to come first, or there would be no cookie yet.
    channel->setNetworkAccessManager(&network);
    const auto user =
        call(*channel, QStringLiteral("userService"), QStringLiteral("getUserById"), {QStringLiteral("teacher")});
    QTRY_VERIFY_WITH_TIMEOUT(user->done, kWaitMs);
    QVERIFY2(!user->failed, qPrintable(user->error.message));
    QCOMPARE(User::extractFromObject(user->result)->username(), QStringLiteral("teacher"));
}

// Covers both ends of the launch: the page that shows the token, and the client that takes a token
// and sends it as a cookie.
void tst_ServerWeb::launchTokenOpensTheGateway()
{
    LocalClassServer server;
    QVERIFY2(server.start({QStringLiteral("--seed"), kSeed}), qPrintable(server.errorString()));
    // The page after the login shows the launch parameters with the cookie's token.
    QNetworkAccessManager browser;
    const Reply login = postLogin(browser, server, QStringLiteral("https"), QStringLiteral("student1"), kPassword);
    QCOMPARE(titleOf(login.body), QStringLiteral("student1"));
    // This is a login of its own and not the one shown on the page, so the two tokens are compared
    // by length only.
    const QString token = server.loginToken(QStringLiteral("student1"), kPassword);
    QVERIFY(!token.isEmpty());
    static const QRegularExpression launch(QStringLiteral("logintoken=([0-9a-f]+)"));
    const QString shown = launch.match(QString::fromUtf8(login.body)).captured(1);
    QCOMPARE(shown.size(), token.size());
    // The token on the page must be the very one in the cookie, otherwise the client would start
    // with a different session from the browser's.
    QVERIFY(login.setCookies.first().contains(shown.toLatin1()));
    QVERIFY(!server.log().contains(token) && !server.log().contains(shown));

    // The client holds a token handed over at launch for its web host only, and its remoting
    // calls there carry it as the session cookie.
    const QUrl base = server.webUrl(QStringLiteral("https"), QStringLiteral("/Quilo/"));
    // Text that is not a token is refused, and so is an address without a host on the next line,
    // because the token has to be tied to one host.
    QVERIFY(!LoginToken::set(QStringLiteral("not a token;"), base));
    QVERIFY(!LoginToken::set(token, QUrl(QStringLiteral("Quilo/"))));
    QVERIFY(LoginToken::set(token, base));
    QCOMPARE(LoginToken::token(), token);
    const auto cookies = HttpService::network()->cookieJar()->cookiesForUrl(
        server.webUrl(QStringLiteral("https"), QStringLiteral("/Quilo/gateway")));
    // The token was set for /Quilo/ and must go along to the gateway below it. The lookup for
    // another host that follows must find no cookie, or the token would be sent to strangers.
    QCOMPARE(cookies.size(), 1);
    QVERIFY(HttpService::network()
                ->cookieJar()
                ->cookiesForUrl(QUrl(QStringLiteral("https://example.org/Quilo/gateway")))
                .isEmpty());
    const auto channel = channelTo(server);
    QVERIFY(channel);
    // The client's shared network access holds the cookie that LoginToken::set has put there, so
    // no login takes place on this channel.
    channel->setNetworkAccessManager(HttpService::network());
    const auto user =
        call(*channel, QStringLiteral("userService"), QStringLiteral("getUserById"), {QStringLiteral("student1")});
    QTRY_VERIFY_WITH_TIMEOUT(user->done, kWaitMs);
    QVERIFY2(!user->failed, qPrintable(user->error.message));
    // The token belongs to the whole process and not to this test, so it is dropped before later
    // tests use the shared network access.
    LoginToken::clear();
}

// A correct login must still be accepted while many wrong ones are waiting. The guesses are only
// sent, not waited for, so they compete with the real login for the password checks.
void tst_ServerWeb::loginUnderABurstOfWrongOnes()
{
    LocalClassServer server;
    QVERIFY2(server.start({QStringLiteral("--seed"), kSeed}), qPrintable(server.errorString()));
    // Forty wrong logins at once from another address, half of them guesses at one user, the
    // others at unknown ones.
    std::vector<std::unique_ptr<QTcpSocket>> guesses;
    for (int i = 0; i < 40; ++i) {
        // Odd numbers guess at student2 and even ones use a name that does not exist: 0 gives
        // "ghost0" and 1 gives "student2" with the password "guess1". That makes twenty of each.
        const QByteArray user = i % 2 ? QByteArray("student2") : "ghost" + QByteArray::number(i);
        const QByteArray form = "username=" + user + "&password=guess" + QByteArray::number(i);
        auto socket = std::make_unique<QTcpSocket>();
        // Sets the sender's address to a second loopback address, so the server sees the guesses
        // come from somewhere other than the real login. The machine has to accept that address as
        // its own.
        QVERIFY(socket->bind(QHostAddress(QStringLiteral("127.0.0.2"))));
        socket->connectToHost(QHostAddress::LocalHost, server.httpPort());
        QVERIFY(socket->waitForConnected(kWaitMs));
        socket->write("POST /Quilo/login.jsp?dest=app HTTP/1.1\r\nHost: 127.0.0.1\r\n"
                      "Content-Type: application/x-www-form-urlencoded\r\nContent-Length: " +
                      QByteArray::number(form.size()) + "\r\n\r\n" + form);
        // Keeps the socket open; if it were destroyed at the end of the loop body, the guess would
        // be taken back before the server had dealt with it.
        guesses.push_back(std::move(socket));
    }
    QNetworkAccessManager network;
    // Waiting for this answer runs the event loop, which also sends the buffered guesses and
    // receives their answers.
    const Reply login = postLogin(network, server, QStringLiteral("http"), QStringLiteral("teacher"), kPassword);
    QCOMPARE(login.status, 200);
    QCOMPARE(titleOf(login.body), QStringLiteral("teacher"));
    // Each guess is waiting, answered with the form again, or, past what one address may have
    // checked at once, asked to come again on the form: none is an error page.
    for (const auto &socket : guesses) {
        const QByteArray answer = socket->readAll();
        // No answer yet is acceptable, as the test waits only for the correct login and not for
        // the guesses.
        if (answer.isEmpty())
            continue;
        QVERIFY2(answer.startsWith("HTTP/1.1 200") || answer.startsWith("HTTP/1.1 503"), answer.left(40).constData());
        // The page is read from the blank line after the head. Even the answer with status 503 has
        // to carry the login form, so that a person can simply try again.
        QCOMPARE(titleOf(answer.mid(answer.indexOf("\r\n\r\n"))), kLoginTitle);
    }
}

// Provides a main function with an event loop but without a graphical interface, so the tests run
// on a machine without a display. The generated file included below is needed because the class
// with Q_OBJECT is defined in this source file and not in a header.
QTEST_GUILESS_MAIN(tst_ServerWeb)
#include "tst_ServerWeb.moc"
