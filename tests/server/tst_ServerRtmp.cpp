// quilo-server over real sockets, with the project's own RTMP client: who may connect, the calls
// the server makes and answers, shared objects, streams, finishing a class, the fault modes, and
// the rtmps and rtmpt listeners.
#include "support/FakeClassClient.h"

#include "protocol/rtmp/TlsTransport.h"
#include "support/LocalClassServer.h"

#include <QSslCertificate>
#include <QSslConfiguration>
#include <QTcpSocket>
#include <QTest>

using namespace ozo::rtmp;

namespace {

// The session that most tests join. Object names, stream names and the arguments of the server
// calls are all built from it.
const QString kRunning = QStringLiteral("MTH201_3_1402-07-08-08-00");
// A session that takes nobody in. It also serves as the foreign session whose objects a
// participant of the running one may not register.
const QString kFinished = QStringLiteral("MTH201_3_1402-07-01-08-00");
const QString kSeed = QStringLiteral(OZO_TEST_DATA_DIR "/seed.json");
/// The password of every user of the seed.
const QString kPassword = QStringLiteral("class-fixture-pass");
// The limit of one wait. It has to stay well above the longest delay a fault mode asks for, which
// is 1200 ms.
constexpr int kWaitMs = 10000;

// The full name of an object, the running session's unless another one is given: "chat" gives
// MTH201_3_1402-07-08-08-00_chat. The second parameter serves the rows that try to reach into
// another session.
QString object(const QString &area, const QString &session = kRunning)
{
    return session + QLatin1Char('_') + area;
}

// Puts the test seed before any further options, so a test that needs a special mode names just
// that mode.
QStringList withSeed(QStringList extra = {})
{
    return QStringList{QStringLiteral("--seed"), kSeed} + extra;
}

// An expected event, compared as a whole with those received. Success and Remove reports are
// matched without a value, Change events with one.
SharedObjectEvent ev(quint8 type, const QString &key = {}, const QVariant &value = {})
{
    return SharedObjectEvent::change(SharedObjectEvent::Type(type), key, value);
}

/// The class connect arguments of a user who has logged in on the web side.
QVariantList loggedIn(LocalClassServer &server, const QString &user, const QString &session = kRunning,
                      int claimedRole = 1)
{
    return FakeClassClient::connectArguments(user, session, claimedRole, false, server.loginToken(user, kPassword));
}

// Logs in, connects over the listener of the given scheme and returns true only for an accepted
// connect. A refusal and a time-out both give false, so a test that needs to tell them apart looks
// at result() afterwards.
bool join(FakeClassClient &c, LocalClassServer &server, const QString &user, const QString &session = kRunning,
          const QString &scheme = QStringLiteral("rtmp"))
{
    c.connectTo(server.url(scheme), loggedIn(server, user, session));
    return QTest::qWaitFor([&] { return c.connectDone(); }, kWaitMs) &&
           c.result() == RtmpClient::ConnectResult::Success;
}

// Waits for the reply, whatever it says. Tests that expect a refusal need this and ok apart, since
// a call that is never answered is a different failure.
bool answered(const std::shared_ptr<FakeClassClient::Answer> &a)
{
    return QTest::qWaitFor([&] { return a->answered; }, kWaitMs);
}

/// Registers and opens an object, waiting for its first report.
bool open(FakeClassClient &c, const QString &name, bool persistent = true)
{
    // Registration comes first and names the running session, so this helper does not suit objects
    // of another one. If it is refused, no use is sent.
    const auto reg = c.call(QStringLiteral("registerSharedObject"), {kRunning, name, persistent});
    if (!answered(reg) || !reg->ok)
        return false;
    c.use(name, persistent);
    return QTest::qWaitFor([&] { return c.eventsOf(name).contains(ev(SharedObjectEvent::UseSuccess)); }, kWaitMs);
}

// The place of the first call of this name among those the server made, or -1 if it made none.
// Comparing two places tells the order in which the calls came.
int indexOfCall(const FakeClassClient &c, const QString &method)
{
    for (int i = 0; i < c.serverCalls.size(); ++i) {
        if (c.serverCalls.at(i).first == method)
            return i;
    }
    return -1;
}

} // namespace

// Each test, and each row of the data-driven ones, starts a server of its own, so no slot, login
// or finished class carries over. Clients act over real sockets, and the checks read what they
// collected: server calls, shared object events, stream codes and answers. Where something must
// not happen, a test mostly sends one more request and looks after its reply, rather than
// sleeping.
class tst_ServerRtmp : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void connect_data();
    void connect();
    void serverCallsAfterConnect();
    void secondLoginEndsTheFirst();
    void forgedTeacherLeavesTheRealOneAlone();
    void registerSharedObject_data();
    void registerSharedObject();
    void firstReportAndRefusedWrites();
    void chatMessagesAreStampedByTheServer();
    void announcedStreamIsWrittenIntoTheMediaObject();
    void finishClass();
    void faultModes_data();
    void faultModes();
    void persistentObjectsAcrossARestart_data();
    void persistentObjectsAcrossARestart();
    void rtmps_data();
    void rtmps();
    void rtmpt();
    void rtmptRequests_data();
    void rtmptRequests();
};

// The rows pair connect arguments with the user whose token is put into them. As name, claimed
// role and token vary independently, they show that the token has to belong to the named user and
// that the claimed role opens nothing.
void tst_ServerRtmp::connect_data()
{
    QTest::addColumn<QString>("app");
    QTest::addColumn<QVariantList>("arguments");
    QTest::addColumn<QString>("tokenOf"); ///< whose login token goes into the arguments, if anyone's
    QTest::addColumn<RtmpClient::ConnectResult>("expected");

    // Builds the arguments without a token. connect() fills in element 3 later, because a token
    // exists only once that row's server is running.
    const auto args = [](const QString &user, const QString &session, int role, bool invisible) {
        return FakeClassClient::connectArguments(user, session, role, invisible);
    };
    const auto ok = RtmpClient::ConnectResult::Success;
    const auto no = RtmpClient::ConnectResult::Rejected;
    const QString teacher = QStringLiteral("teacher");
    QTest::newRow("teacher") << "quilo" << args(teacher, kRunning, 2, false) << teacher << ok;
    QTest::newRow("student member") << "quilo" << args(QStringLiteral("student1"), kRunning, 1, false) << "student1"
                                    << ok;
    // Shows that membership is not asked of an administrator, in contrast to the outsider below,
    // who merely claims the same role 3 and is refused.
    QTest::newRow("administrator, not a member")
        << "quilo" << args(QStringLiteral("admin"), kRunning, 3, true) << "admin" << ok;
    QTest::newRow("unknown user") << "quilo" << args(QStringLiteral("nobody"), kRunning, 1, false) << "" << no;
    // The token is real here, so the login is in order. What fails is membership, and the claimed
    // role must not make up for it.
    QTest::newRow("not a member, claiming to be an administrator")
        << "quilo" << args(QStringLiteral("outsider"), kRunning, 3, false) << "outsider" << no;
    QTest::newRow("finished session") << "quilo" << args(teacher, kFinished, 2, false) << teacher << no;
    QTest::newRow("unknown session") << "quilo" << args(teacher, QStringLiteral("MTH201_9_x"), 2, false) << teacher
                                     << no;
    QTest::newRow("other application") << "other" << args(teacher, kRunning, 2, false) << teacher << no;
    // The token column has to stay empty in this row, because connect() would otherwise assign to
    // element 3 of an empty list.
    QTest::newRow("no class arguments") << "quilo" << QVariantList() << "" << no;
    // The first argument tells the kind of client. Everything else, the token included, is as in
    // the accepted teacher row, so this alone decides.
    QVariantList wrongKind = args(teacher, kRunning, 2, false);
    wrongKind[0] = QStringLiteral("some-player");
    QTest::newRow("other kind of client") << "quilo" << wrongKind << teacher << no;
    QTest::newRow("five arguments") << "quilo" << args(teacher, kRunning, 2, false).mid(0, 5) << "" << no;
    // Knowing the teacher's name is not enough to be him.
    QTest::newRow("teacher without a login token") << "quilo" << args(teacher, kRunning, 2, false) << "" << no;
    QTest::newRow("teacher with a student's token") << "quilo" << args(teacher, kRunning, 2, false) << "student1" << no;
    // "(made up)" is a marker and not a user: connect() replaces it with a fixed string that no
    // login gave out.
    QTest::newRow("teacher with a made-up token") << "quilo" << args(teacher, kRunning, 2, false) << "(made up)" << no;
}

// Puts the token in place, connects and compares the outcome. Being refused is a proper result
// with a code of its own, and must not show up as a failed connection or a time-out.
void tst_ServerRtmp::connect()
{
    QFETCH(QString, app);
    QFETCH(QVariantList, arguments);
    QFETCH(QString, tokenOf);
    QFETCH(RtmpClient::ConnectResult, expected);
    LocalClassServer server;
    QVERIFY2(server.start(withSeed()), qPrintable(server.errorString()));
    if (tokenOf == QLatin1String("(made up)")) {
        arguments[3] = QStringLiteral("0123456789abcdef0123456789abcdef");
    } else if (!tokenOf.isEmpty()) {
        // A missing token would turn an accepted row into a puzzling refusal, so a failed login is
        // reported at once with the server's own message.
        const QString token = server.loginToken(tokenOf, kPassword);
        QVERIFY2(!token.isEmpty(), qPrintable(server.errorString()));
        arguments[3] = token;
    }
    FakeClassClient c;
    c.connectTo(server.url(QStringLiteral("rtmp"), app), arguments);
    QTRY_VERIFY_WITH_TIMEOUT(c.connectDone(), kWaitMs);
    QCOMPARE(c.result(), expected);
    if (expected == RtmpClient::ConnectResult::Rejected)
        QCOMPARE(c.resultCode(), QStringLiteral("NetConnection.Connect.Rejected"));
    // The login token must not turn up in the server's log, whether the connect was accepted or
    // not. Rows without a token are let through by the second half, because contains() is true for
    // an empty string.
    QVERIFY(!server.log().contains(arguments.value(3).toString()) || arguments.value(3).toString().isEmpty());
}

// After a connect the server measures the line and then sends the class clock. The test waits for
// the last of these calls and then checks the number, the order and the arguments of all of them.
void tst_ServerRtmp::serverCallsAfterConnect()
{
    LocalClassServer server;
    QVERIFY2(server.start(withSeed()), qPrintable(server.errorString()));
    FakeClassClient teacher;
    QVERIFY(join(teacher, server, QStringLiteral("teacher")));
    // syncTime ends the sequence, so once it is here the earlier calls have been collected too.
    QTRY_VERIFY_WITH_TIMEOUT(teacher.hasCall(QStringLiteral("syncTime")), kWaitMs);

    // Two checks (the round trip, then the rate) that the client answered, then the result and the clock.
    int checks = 0;
    for (const auto &c : std::as_const(teacher.serverCalls))
        checks += c.first == QLatin1String("onBWCheck");
    QCOMPARE(checks, 2);
    // indexOfCall gives the first check's place. Since two checks are known to be there it is at
    // least 0, so a missing onBWDone, with its -1, fails here.
    QVERIFY(indexOfCall(teacher, QStringLiteral("onBWCheck")) < indexOfCall(teacher, QStringLiteral("onBWDone")));
    QVERIFY(indexOfCall(teacher, QStringLiteral("onBWDone")) < indexOfCall(teacher, QStringLiteral("syncTime")));
    const QVariantMap bw = teacher.callArguments(QStringLiteral("onBWDone")).value(0).toMap();
    QVERIFY(bw.value(QStringLiteral("kbitDown")).toDouble() > 0);
    QVERIFY(bw.value(QStringLiteral("latency")).toDouble() >= 0);
    const QVariantList clock = teacher.callArguments(QStringLiteral("syncTime"));
    // The second of the three values is fixed at 6, the same number that comes with syncTotalTime
    // in the attendance object. The other two depend on the moment and are only held to be not
    // negative.
    QCOMPARE(clock.size(), 3);
    QVERIFY(clock.at(0).toDouble() >= 0);
    QCOMPARE(clock.at(1).toDouble(), 6.0);
    QVERIFY(clock.at(2).toDouble() >= 0);
    QVERIFY(!teacher.hasCall(QStringLiteral("disconnectionNotice")));
}

// One user may have one connection in a class, and the newer one wins. The second student stands
// by to show that the rule goes by user and does not reach anybody else.
void tst_ServerRtmp::secondLoginEndsTheFirst()
{
    LocalClassServer server;
    QVERIFY2(server.start(withSeed()), qPrintable(server.errorString()));
    FakeClassClient first;
    FakeClassClient second;
    FakeClassClient other;
    QVERIFY(join(first, server, QStringLiteral("student1")));
    QVERIFY(join(other, server, QStringLiteral("student2")));
    QVERIFY(join(second, server, QStringLiteral("student1")));
    // The notice is read after the close, when nothing more can arrive on this connection. Its
    // single argument -19 tells a duplicate login from the end of a class, which gives -20.
    QTRY_VERIFY_WITH_TIMEOUT(first.wasClosed(), kWaitMs);
    QCOMPARE(first.callArguments(QStringLiteral("disconnectionNotice")), QVariantList{-19.0});

    // The newer connection and everybody else stay.
    const auto reg =
        second.call(QStringLiteral("registerSharedObject"), {kRunning, object(QStringLiteral("global")), true});
    QVERIFY(answered(reg));
    QVERIFY(reg->ok);
    QVERIFY(!second.wasClosed());
    QVERIFY(!other.wasClosed());
    QVERIFY(!second.hasCall(QStringLiteral("disconnectionNotice")));
    QVERIFY(!other.hasCall(QStringLiteral("disconnectionNotice")));
}

// The duplicate-login rule closes an older connection, so it must come after the login check.
// Otherwise anyone knowing the teacher's name could put him out of his class with a connect that
// is itself refused.
void tst_ServerRtmp::forgedTeacherLeavesTheRealOneAlone()
{
    LocalClassServer server;
    QVERIFY2(server.start(withSeed()), qPrintable(server.errorString()));
    FakeClassClient teacher;
    QVERIFY(join(teacher, server, QStringLiteral("teacher")));
    QTRY_VERIFY_WITH_TIMEOUT(teacher.hasCall(QStringLiteral("syncTime")), kWaitMs);
    // A student names the teacher, once with his own token and once with none: neither gets in,
    // so neither ends the teacher's connection with the duplicate-login rule.
    for (const QString &token : {server.loginToken(QStringLiteral("student1"), kPassword), QString()}) {
        // A new client for each round, so the result of the first attempt cannot be taken for that
        // of the second.
        FakeClassClient forger;
        forger.connectTo(server.url(),
                         FakeClassClient::connectArguments(QStringLiteral("teacher"), kRunning, 2, false, token));
        QTRY_VERIFY_WITH_TIMEOUT(forger.connectDone(), kWaitMs);
        QCOMPARE(forger.result(), RtmpClient::ConnectResult::Rejected);
    }
    // The teacher's connection has to answer a call after both attempts; looking at wasClosed()
    // alone could be too early to notice a close on its way.
    const auto reg =
        teacher.call(QStringLiteral("registerSharedObject"), {kRunning, object(QStringLiteral("global")), true});
    QVERIFY(answered(reg));
    QVERIFY(reg->ok);
    QVERIFY(!teacher.wasClosed());
    QVERIFY(!teacher.hasCall(QStringLiteral("disconnectionNotice")));
}

// A registration is good if the session is the caller's own, the name starts with that session and
// has an area after it, and the flag is a Boolean. Each refused row breaks one of these.
void tst_ServerRtmp::registerSharedObject_data()
{
    QTest::addColumn<QString>("session");
    QTest::addColumn<QString>("name");
    // Held as a QVariant so that a row can pass a value of the wrong type, as the last one does
    // with the number 1.0.
    QTest::addColumn<QVariant>("persistent");
    QTest::addColumn<bool>("ok");
    QTest::newRow("an object of the own session")
        << kRunning << object(QStringLiteral("global")) << QVariant(true) << true;
    QTest::newRow("a transient object") << kRunning << object(QStringLiteral("pointer")) << QVariant(false) << true;
    QTest::newRow("another session") << kFinished << object(QStringLiteral("global"), kFinished) << QVariant(true)
                                     << false;
    // The session argument is right here and only the name points elsewhere, so checking the
    // argument alone would let this through.
    QTest::newRow("a name outside the own session")
        << kRunning << object(QStringLiteral("global"), kFinished) << QVariant(true) << false;
    QTest::newRow("the session name alone") << kRunning << kRunning << QVariant(true) << false;
    QTest::newRow("flag not a Boolean") << kRunning << object(QStringLiteral("chat")) << QVariant(1.0) << false;
}

// Registers a single object as a plain student. A refusal has to come as an answer too, which is
// why the wait is checked before ok.
void tst_ServerRtmp::registerSharedObject()
{
    QFETCH(QString, session);
    QFETCH(QString, name);
    QFETCH(QVariant, persistent);
    QFETCH(bool, ok);
    LocalClassServer server;
    QVERIFY2(server.start(withSeed()), qPrintable(server.errorString()));
    FakeClassClient c;
    QVERIFY(join(c, server, QStringLiteral("student1")));
    const auto reg = c.call(QStringLiteral("registerSharedObject"), {session, name, persistent});
    QVERIFY(answered(reg));
    QCOMPARE(reg->ok, ok);
}

// Follows the slots of one object through two clients. The teacher fills it, the student gets it
// in one first report and then tries changes he has no right to. Last come the records that the
// server itself writes into the attendance object.
void tst_ServerRtmp::firstReportAndRefusedWrites()
{
    LocalClassServer server;
    QVERIFY2(server.start(withSeed()), qPrintable(server.errorString()));
    const QString global = object(QStringLiteral("global"));
    FakeClassClient teacher;
    QVERIFY(join(teacher, server, QStringLiteral("teacher")));
    QVERIFY(open(teacher, global));
    // The owner key goes first because it makes the teacher a host. The server takes the writes of
    // one connection in order, so after the success of the second the first must have been
    // reported as well.
    teacher.write(global, QStringLiteral("owner#teacher"), QStringLiteral("true"));
    teacher.write(global, QStringLiteral("layout#"), QStringLiteral("lobby_layout"));
    QTRY_VERIFY_WITH_TIMEOUT(
        teacher.eventsOf(global).contains(ev(SharedObjectEvent::Success, QStringLiteral("layout#"))), kWaitMs);
    QVERIFY(teacher.eventsOf(global).contains(ev(SharedObjectEvent::Success, QStringLiteral("owner#teacher"))));

    // A student who joins later gets every stored slot in his first report; his claimed role changes nothing.
    FakeClassClient student;
    // Claims role 3, yet his writes are refused below and his attendance record still says role 1.
    student.connectTo(server.url(), loggedIn(server, QStringLiteral("student1"), kRunning, 3));
    QTRY_VERIFY_WITH_TIMEOUT(student.connectDone(), kWaitMs);
    QVERIFY(open(student, global));
    QCOMPARE(student.sharedObjectMessages.first().name, global);
    // The whole first message is compared: the success, a Clear that empties the old copy, then
    // the stored slots in the order they were written. A missing Clear would leave a client that
    // comes back with slots that are long gone.
    const QList<SharedObjectEvent> first{
        ev(SharedObjectEvent::UseSuccess), ev(SharedObjectEvent::Clear),
        ev(SharedObjectEvent::Change, QStringLiteral("owner#teacher"), QStringLiteral("true")),
        ev(SharedObjectEvent::Change, QStringLiteral("layout#"), QStringLiteral("lobby_layout"))};
    QCOMPARE(student.sharedObjectMessages.first().events, first);
    // The version stands at 2 after the two writes made so far.
    QCOMPARE(student.sharedObjectMessages.first().version, 2u);

    // He may not make himself a host, nor change everyone's layout, nor remove it, nor write a key
    // no client reads: his copy is set back, the others hear nothing of it.
    const int teacherEvents = teacher.eventsOf(global).size();
    // A refused write is undone at the writer. A slot that exists comes back as a Change with its
    // stored value, and one that does not comes back as a Remove. So layout# is sent again with
    // lobby_layout, while owner#student1 and note# are removed.
    student.write(global, QStringLiteral("owner#student1"), QStringLiteral("true"));
    student.write(global, QStringLiteral("layout#"), QStringLiteral("presentation_layout"));
    SharedObjectMessage removal;
    removal.name = global;
    removal.persistent = true;
    removal.events = {ev(SharedObjectEvent::RequestRemove, QStringLiteral("layout#"))};
    student.client.sendSharedObjectMessage(removal);
    student.write(global, QStringLiteral("note#"), QStringLiteral("any"));
    // note# was sent last, so its report means that the three requests before it have been dealt
    // with.
    QTRY_VERIFY_WITH_TIMEOUT(student.eventsOf(global).contains(ev(SharedObjectEvent::Remove, QStringLiteral("note#"))),
                             kWaitMs);
    QVERIFY(student.eventsOf(global).contains(ev(SharedObjectEvent::Remove, QStringLiteral("owner#student1"))));
    // What the teacher hears comes in order with a write of his own.
    teacher.write(global, QStringLiteral("owner#teacher"), QStringLiteral("true"));
    QTRY_VERIFY_WITH_TIMEOUT(teacher.eventsOf(global).size() > teacherEvents, kWaitMs);
    QCOMPARE(teacher.eventsOf(global).mid(teacherEvents),
             QList<SharedObjectEvent>{ev(SharedObjectEvent::Success, QStringLiteral("owner#teacher"))});
    // One from the first report, one for the refused write and one for the refused removal make 3.
    QCOMPARE(student.eventsOf(global).count(
                 ev(SharedObjectEvent::Change, QStringLiteral("layout#"), QStringLiteral("lobby_layout"))),
             3); // the first report, then once for each refused request
    QVERIFY(!student.eventsOf(global).contains(ev(SharedObjectEvent::Success, QStringLiteral("layout#"))));

    // The attendance object holds each participant's record from the seed, then the class clock.
    const QString attendance = object(QStringLiteral("attendance"));
    QVERIFY(open(student, attendance));
    // Five events are needed: UseSuccess, Clear, the records of the teacher and the student, and
    // the clock message. The indexes 2 to 4 below rely on this order.
    QTRY_VERIFY_WITH_TIMEOUT(student.eventsOf(attendance).size() >= 5, kWaitMs);
    const QList<SharedObjectEvent> report = student.eventsOf(attendance);
    QCOMPARE(report.at(2).key, QStringLiteral("user_info#teacher"));
    QCOMPARE(report.at(3).key, QStringLiteral("user_info#student1"));
    const QVariantMap record = report.at(3).value.toMap();
    QCOMPARE(record.value(QStringLiteral("role")).toDouble(), 1.0);
    QCOMPARE(record.value(QStringLiteral("firstName")).toString(), QStringLiteral("Sam"));
    QCOMPARE(record.value(QStringLiteral("institutionName")).toString(), QStringLiteral("Test Institute"));
    // The record is built from the seed's user data and is seen by everyone in the class, so the
    // password must not travel with it.
    QVERIFY(!record.contains(QStringLiteral("password")));
    QCOMPARE(report.at(2).value.toMap().value(QStringLiteral("role")).toDouble(), 2.0);
    QCOMPARE(report.at(4).type, quint8(SharedObjectEvent::SendMessage));
    QCOMPARE(report.at(4).key, QStringLiteral("syncTotalTime"));
    QCOMPARE(report.at(4).arguments.size(), 2);
    QCOMPARE(report.at(4).arguments.at(1).toDouble(), 6.0);
}

// The message sent here lies about its sender, role and index, and the stored slot must show the
// server's own values instead. The second half withdraws the student's right to chat and sends the
// same message once more.
void tst_ServerRtmp::chatMessagesAreStampedByTheServer()
{
    LocalClassServer server;
    QVERIFY2(server.start(withSeed()), qPrintable(server.errorString()));
    const QString chat = object(QStringLiteral("chat"));
    FakeClassClient teacher;
    FakeClassClient student;
    QVERIFY(join(teacher, server, QStringLiteral("teacher")));
    QVERIFY(join(student, server, QStringLiteral("student1")));
    QVERIFY(open(teacher, chat));
    QVERIFY(open(teacher, object(QStringLiteral("global"))));
    // This is not waited for until the grant is written further down, as the first message does
    // not depend on it.
    teacher.write(object(QStringLiteral("global")), QStringLiteral("owner#teacher"), QStringLiteral("true"));

    // Names the teacher as sender with role 2 and index 7. What should be stored is student1, role
    // 1 and index 0.
    const QVariantMap forged{{QStringLiteral("fromUser"), QStringLiteral("teacher")},
                             {QStringLiteral("toUser"), QVariant()},
                             {QStringLiteral("message"), QStringLiteral("salam ")},
                             {QStringLiteral("time"), QVariant()},
                             {QStringLiteral("index"), 7.0},
                             {QStringLiteral("role"), 2.0}};
    const auto sent = student.call(QStringLiteral("sendMessage"), {forged, kRunning});
    QVERIFY(answered(sent));
    QVERIFY(sent->ok);
    // last() needs a list that is not empty, so that is asked first. Opening the object has
    // already brought some events, hence the check for the key.
    QTRY_VERIFY_WITH_TIMEOUT(
        !teacher.eventsOf(chat).isEmpty() && teacher.eventsOf(chat).last().key == QLatin1String("message#0"), kWaitMs);
    const QVariantMap stored = teacher.eventsOf(chat).last().value.toMap();
    QCOMPARE(stored.value(QStringLiteral("fromUser")).toString(), QStringLiteral("student1"));
    QCOMPARE(stored.value(QStringLiteral("role")).toDouble(), 1.0);
    QCOMPARE(stored.value(QStringLiteral("index")).toDouble(), 0.0);
    // The text is kept as typed, with the space at its end.
    QCOMPARE(stored.value(QStringLiteral("message")).toString(), QStringLiteral("salam "));
    QVERIFY(!stored.value(QStringLiteral("time")).toString().isEmpty());
    QVERIFY(!stored.value(QStringLiteral("toUser")).isValid());

    // Once the host withdraws his chat, the student's messages are refused.
    QTRY_VERIFY_WITH_TIMEOUT(teacher.eventsOf(object(QStringLiteral("global")))
                                 .contains(ev(SharedObjectEvent::Success, QStringLiteral("owner#teacher"))),
                             kWaitMs);
    // The grant is written into the chat object itself, and its success is waited for. A message
    // sent from the other connection before that could still be accepted.
    teacher.write(chat, QStringLiteral("@grant#student1"), false);
    QTRY_VERIFY_WITH_TIMEOUT(
        teacher.eventsOf(chat).contains(ev(SharedObjectEvent::Success, QStringLiteral("@grant#student1"))), kWaitMs);
    const auto refused = student.call(QStringLiteral("sendMessage"), {forged, kRunning});
    QVERIFY(answered(refused));
    QVERIFY(!refused->ok);
    const auto hostMessage = teacher.call(QStringLiteral("sendMessage"), {forged, kRunning});
    QVERIFY(answered(hostMessage));
    QVERIFY(hostMessage->ok);
    // The teacher's message becomes number 1, so the refused one in between has used up no index.
    QTRY_COMPARE_WITH_TIMEOUT(teacher.eventsOf(chat).last().key, QStringLiteral("message#1"), kWaitMs);
}

// Goes through the conditions for a stream one by one: the name must carry the publisher's own
// user, a host must have granted media, and the stream must be published before it can be
// announced. Then it checks that the media object shows both its start and its end.
void tst_ServerRtmp::announcedStreamIsWrittenIntoTheMediaObject()
{
    LocalClassServer server;
    QVERIFY2(server.start(withSeed()), qPrintable(server.errorString()));
    const QString media = object(QStringLiteral("media"));
    FakeClassClient teacher;
    FakeClassClient student;
    QVERIFY(join(teacher, server, QStringLiteral("teacher")));
    QVERIFY(join(student, server, QStringLiteral("student1")));
    QVERIFY(open(teacher, media));

    quint32 streamId = 0;
    student.client.createStream([&](quint32 id) { streamId = id; });
    QTRY_VERIFY_WITH_TIMEOUT(streamId != 0, kWaitMs);
    // A student publishing under the teacher's name. The refusal comes as a stream code, and the
    // connection and stream id stay usable for the attempts that follow.
    student.client.publish(streamId, QStringLiteral("audio#") + kRunning + QStringLiteral("#teacher#1"));
    QTRY_VERIFY_WITH_TIMEOUT(student.streamCodes.contains(QStringLiteral("NetStream.Publish.BadName")), kWaitMs);

    // His own stream, but without a host's media grant.
    const QString name = QStringLiteral("audio#") + kRunning + QStringLiteral("#student1#3141592653");
    // The codes pile up in one list. Without clearing it, the BadName of the first attempt would
    // satisfy the next wait at once.
    student.streamCodes.clear();
    student.client.publish(streamId, name);
    QTRY_VERIFY_WITH_TIMEOUT(student.streamCodes.contains(QStringLiteral("NetStream.Publish.BadName")), kWaitMs);
    QVERIFY(!student.streamCodes.contains(QStringLiteral("NetStream.Publish.Start")));
    // The refused publish must have left nothing behind that could be announced.
    const auto early = student.call(QStringLiteral("allowStream"), {name});
    QVERIFY(answered(early));
    QVERIFY(!early->ok); // nothing of that name is published yet

    // A grant of "none" is no grant; "audio_only" is.
    const QString global = object(QStringLiteral("global"));
    QVERIFY(open(teacher, global));
    teacher.write(global, QStringLiteral("owner#teacher"), QStringLiteral("true"));
    // Written by a host and present in the slot, but its value gives no right. A check that merely
    // asks whether a grant exists would wrongly pass here.
    teacher.write(media, QStringLiteral("@grant#student1"), QStringLiteral("none"));
    QTRY_VERIFY_WITH_TIMEOUT(
        teacher.eventsOf(media).contains(ev(SharedObjectEvent::Success, QStringLiteral("@grant#student1"))), kWaitMs);
    student.streamCodes.clear();
    student.client.publish(streamId, name);
    QTRY_VERIFY_WITH_TIMEOUT(student.streamCodes.contains(QStringLiteral("NetStream.Publish.BadName")), kWaitMs);
    teacher.write(media, QStringLiteral("@grant#student1"), QStringLiteral("audio_only"));
    // The second success looks just like the first, since it has the same key and carries no
    // value, so the test waits for the count to reach 2.
    QTRY_COMPARE_WITH_TIMEOUT(
        teacher.eventsOf(media).count(ev(SharedObjectEvent::Success, QStringLiteral("@grant#student1"))), 2, kWaitMs);
    // The same stream id and the same name as in the refused attempts. Only the grant has changed,
    // so it alone explains the different outcome.
    student.client.publish(streamId, name);
    QTRY_VERIFY_WITH_TIMEOUT(student.streamCodes.contains(QStringLiteral("NetStream.Publish.Start")), kWaitMs);
    const auto allow = student.call(QStringLiteral("allowStream"), {name});
    QVERIFY(answered(allow));
    QVERIFY(allow->ok);
    // The client never writes this slot. The server does so in answer to allowStream, with the
    // stream's full name as the value.
    const SharedObjectEvent announced = ev(SharedObjectEvent::Change, QStringLiteral("user_stream#student1"), name);
    QTRY_VERIFY_WITH_TIMEOUT(teacher.eventsOf(media).contains(announced), kWaitMs);

    student.client.closeStream(streamId);
    const SharedObjectEvent ended =
        ev(SharedObjectEvent::Change, QStringLiteral("user_stream#student1"), QStringLiteral("null"));
    // The slot is kept and set to the text "null" when the stream ends. Clients learn of the end
    // by this change, and not by a Remove.
    QTRY_VERIFY_WITH_TIMEOUT(teacher.eventsOf(media).contains(ended), kWaitMs);
    QTRY_VERIFY_WITH_TIMEOUT(student.streamCodes.contains(QStringLiteral("NetStream.Unpublish.Success")), kWaitMs);
}

// A student may not finish the class and a teacher may. Afterwards the other participants, the
// administrator among them, are told why and are disconnected.
void tst_ServerRtmp::finishClass()
{
    LocalClassServer server;
    QVERIFY2(server.start(withSeed()), qPrintable(server.errorString()));
    FakeClassClient teacher;
    FakeClassClient student;
    FakeClassClient admin;
    QVERIFY(join(teacher, server, QStringLiteral("teacher")));
    QVERIFY(join(student, server, QStringLiteral("student1")));
    QVERIFY(join(admin, server, QStringLiteral("admin")));

    const auto byStudent = student.call(QStringLiteral("finishClass"), {kRunning});
    QVERIFY(answered(byStudent));
    QVERIFY(!byStudent->ok);
    // The refused call costs the student nothing: he stays connected and is still there to be put
    // out below.
    QVERIFY(!student.wasClosed());

    const auto byTeacher = teacher.call(QStringLiteral("finishClass"), {kRunning});
    QVERIFY(answered(byTeacher));
    QVERIFY(byTeacher->ok);
    QTRY_VERIFY_WITH_TIMEOUT(student.wasClosed() && admin.wasClosed(), kWaitMs);
    // The argument -20 stands for the end of the class, as against -19 for a second login.
    QCOMPARE(student.callArguments(QStringLiteral("disconnectionNotice")), QVariantList{-20.0});
    QCOMPARE(admin.callArguments(QStringLiteral("disconnectionNotice")), QVariantList{-20.0});
    // The one who finished the class knows it already and gets his answer instead of a notice.
    QVERIFY(!teacher.hasCall(QStringLiteral("disconnectionNotice")));

    // A finished class takes nobody in.
    FakeClassClient late;
    QVERIFY(!join(late, server, QStringLiteral("student2")));
    // join() is also false on a time-out, so the result is checked to make sure that the server
    // really said no.
    QCOMPARE(late.result(), RtmpClient::ConnectResult::Rejected);
}

// What a client should notice in a given fault mode; faultModes branches on it. Counting starts at
// 1, so a value left at zero matches none of the cases.
enum class Fault
{
    ConnectRejected = 1,
    ConnectFailed,
    DroppedAfterSuccess,
    RegistrationRefused,
    NeverAnswered,
    AnsweredLate
};
// Qt Test keeps the table's cells as QVariant, and a type of one's own has to be declared for that
// before it can be a column.
Q_DECLARE_METATYPE(Fault)

void tst_ServerRtmp::faultModes_data()
{
    // The options for the server, what the client should notice, the area whose registration
    // fails, and the delay in milliseconds. The last two are empty or 0 where the fault does not
    // use them.
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<Fault>("fault");
    QTest::addColumn<QString>("refusedArea");
    QTest::addColumn<int>("delayMs");
    QTest::newRow("refuse connect") << QStringList{QStringLiteral("--fault-refuse-connect")} << Fault::ConnectRejected
                                    << QString() << 0;
    QTest::newRow("fail connect") << QStringList{QStringLiteral("--fault-fail-connect")} << Fault::ConnectFailed
                                  << QString() << 0;
    QTest::newRow("drop after 300 ms") << QStringList{QStringLiteral("--fault-drop-after-ms"), QStringLiteral("300")}
                                       << Fault::DroppedAfterSuccess << QString() << 300;
    QTest::newRow("refuse the chat registration by area")
        << QStringList{QStringLiteral("--fault-refuse-registration"), QStringLiteral("chat")}
        << Fault::RegistrationRefused << QStringLiteral("chat") << 0;
    // The option accepts a full object name as well as a bare area. The expected area is "note"
    // either way, because the test builds the full name from it.
    QTest::newRow("refuse the note registration by object name")
        << QStringList{QStringLiteral("--fault-refuse-registration"), object(QStringLiteral("note"))}
        << Fault::RegistrationRefused << QStringLiteral("note") << 0;
    QTest::newRow("never answer registerSharedObject")
        << QStringList{QStringLiteral("--fault-never-answer"), QStringLiteral("registerSharedObject")}
        << Fault::NeverAnswered << QString() << 0;
    // The value is a method and a delay in milliseconds, joined with a colon. The delay is
    // repeated in the last column for the test to measure against.
    QTest::newRow("answer registerSharedObject late")
        << QStringList{QStringLiteral("--fault-answer-late"), QStringLiteral("registerSharedObject:1200")}
        << Fault::AnsweredLate << QString() << 1200;
}

// Starts the server with one fault and connects as an ordinary student. connectDone() becomes true
// for a refusal and a failure as well, so each case looks at the result first.
void tst_ServerRtmp::faultModes()
{
    QFETCH(QStringList, arguments);
    QFETCH(Fault, fault);
    QFETCH(QString, refusedArea);
    QFETCH(int, delayMs);
    LocalClassServer server;
    QVERIFY2(server.start(withSeed(arguments)), qPrintable(server.errorString()));
    FakeClassClient c;
    c.connectTo(server.url(), loggedIn(server, QStringLiteral("student1")));
    QTRY_VERIFY_WITH_TIMEOUT(c.connectDone(), kWaitMs);

    switch (fault) {
    case Fault::ConnectRejected:
        QCOMPARE(c.result(), RtmpClient::ConnectResult::Rejected);
        return;
    case Fault::ConnectFailed:
        // Failed and Rejected are different results with different codes. A client may want to try
        // again after the first but not after the second, so the two modes must not look alike.
        QCOMPARE(c.result(), RtmpClient::ConnectResult::Failed);
        QCOMPARE(c.resultCode(), QStringLiteral("NetConnection.Connect.Failed"));
        return;
    case Fault::DroppedAfterSuccess: {
        QCOMPARE(c.result(), RtmpClient::ConnectResult::Success);
        QElapsedTimer since;
        since.start();
        QTRY_VERIFY_WITH_TIMEOUT(c.wasClosed(), kWaitMs);
        // The clock starts here only once the client has heard of its success, which is a little
        // later than the server's own count. 100 ms are allowed for that, so 300 ms must show up
        // as at least 200.
        QVERIFY(since.elapsed() >= delayMs - 100); // not at once: after the connect had succeeded
        QVERIFY(!c.hasCall(QStringLiteral("disconnectionNotice")));
        return;
    }
    case Fault::RegistrationRefused: {
        QCOMPARE(c.result(), RtmpClient::ConnectResult::Success);
        const auto refused = c.call(QStringLiteral("registerSharedObject"), {kRunning, object(refusedArea), true});
        // A second object shows that only the named one is refused and the others go on working.
        const auto other =
            c.call(QStringLiteral("registerSharedObject"), {kRunning, object(QStringLiteral("global")), true});
        QVERIFY(answered(refused) && answered(other));
        QVERIFY(!refused->ok);
        QVERIFY(other->ok);
        return;
    }
    case Fault::NeverAnswered:
    case Fault::AnsweredLate: {
        QCOMPARE(c.result(), RtmpClient::ConnectResult::Success);
        // Started before the call is sent, so the measured time covers the whole delay and no
        // allowance is needed.
        QElapsedTimer since;
        since.start();
        const auto held =
            c.call(QStringLiteral("registerSharedObject"), {kRunning, object(QStringLiteral("global")), true});
        // A later call the server answers at once shows the held one is not simply slow to arrive.
        const auto prompt = c.call(QStringLiteral("finishClass"), {kRunning});
        QVERIFY(answered(prompt));
        QVERIFY(!prompt->ok);
        QVERIFY(!held->answered);
        // That an answer never comes cannot be waited for. That it is still missing after a later
        // call was answered is as far as this case goes.
        if (fault == Fault::NeverAnswered)
            return;
        QVERIFY(answered(held));
        QVERIFY(held->ok);
        // atMs tells when each answer came in, so this compares the order of arrival and not that
        // of sending.
        QVERIFY(held->atMs > prompt->atMs);
        QVERIFY(since.elapsed() >= delayMs);
        return;
    }
    }
}

// Both rows run the same steps. The second makes sure that slots survive because of the option and
// not by some other way.
void tst_ServerRtmp::persistentObjectsAcrossARestart_data()
{
    QTest::addColumn<bool>("persist");
    QTest::newRow("with --persist") << true;
    QTest::newRow("without") << false;
}

// Fills a persistent and a transient object, restarts the server and looks at both through another
// user. The persistent one must come back with --persist only, the transient one in neither case.
void tst_ServerRtmp::persistentObjectsAcrossARestart()
{
    QFETCH(bool, persist);
    const QStringList args = withSeed(persist ? QStringList{QStringLiteral("--persist")} : QStringList());
    const QString global = object(QStringLiteral("global"));
    LocalClassServer server;
    QVERIFY2(server.start(args), qPrintable(server.errorString()));
    {
        // The inner block makes the teacher's client end before the server is stopped, so its
        // connection does not outlive the first run.
        FakeClassClient teacher;
        QVERIFY(join(teacher, server, QStringLiteral("teacher")));
        QVERIFY(open(teacher, global));
        QVERIFY(open(teacher, object(QStringLiteral("pointer")), false));
        teacher.write(global, QStringLiteral("owner#teacher"), QStringLiteral("true"));
        teacher.write(global, QStringLiteral("layout#"), QStringLiteral("lobby_layout"));
        // The pointer is moved by hosts only: the teacher claims his owner key first.
        teacher.write(global, QStringLiteral("@owner#teacher"), true);
        teacher.write(object(QStringLiteral("pointer")), QStringLiteral("pointer_visibility#"), true);
        // The pointer's slot was the last of four writes on one connection, so its success means
        // that the global object has been filled too.
        QTRY_VERIFY_WITH_TIMEOUT(teacher.eventsOf(object(QStringLiteral("pointer")))
                                     .contains(ev(SharedObjectEvent::Success, QStringLiteral("pointer_visibility#"))),
                                 kWaitMs);
    }
    server.stop();
    // The same LocalClassServer with the same arguments, so the second run finds what the first
    // one kept.
    QVERIFY2(server.start(args), qPrintable(server.errorString()));
    FakeClassClient student;
    QVERIFY(join(student, server, QStringLiteral("student1")));
    QVERIFY(open(student, global));
    QVERIFY(open(student, object(QStringLiteral("pointer")), false));
    // Compared with the row's flag, so the slot must be there in one row and must be missing in
    // the other.
    QCOMPARE(student.eventsOf(global).contains(
                 ev(SharedObjectEvent::Change, QStringLiteral("layout#"), QStringLiteral("lobby_layout"))),
             persist);
    // A fresh object reports success and Clear and no slots. This holds with --persist as well,
    // because the pointer was opened as not persistent.
    QCOMPARE(student.eventsOf(object(QStringLiteral("pointer"))),
             (QList<SharedObjectEvent>{ev(SharedObjectEvent::UseSuccess), ev(SharedObjectEvent::Clear)}));
}

void tst_ServerRtmp::rtmps_data()
{
    QTest::addColumn<bool>("trustCa");
    QTest::newRow("trusting the data folder's CA") << true;
    QTest::newRow("trusting only the system") << false;
}

// The same connect with and without trust in the server's own CA. The second run shows that the
// client does check the certificate.
void tst_ServerRtmp::rtmps()
{
    QFETCH(bool, trustCa);
    LocalClassServer server;
    QVERIFY2(server.start(withSeed()), qPrintable(server.errorString()));
    QSslConfiguration tls = QSslConfiguration::defaultConfiguration();
    if (trustCa) {
        const auto ca = QSslCertificate::fromPath(server.caFile());
        // fromPath gives an empty list for a missing or unreadable file. That would come out below
        // as a failed connection, so it is caught here.
        QCOMPARE(ca.size(), 1);
        // Added to the system's certificates, as setCaCertificates replaces the whole list.
        tls.setCaCertificates(tls.caCertificates() + ca);
    }
    FakeClassClient c;
    c.client.setTransportFactory([tls](const RtmpUrl &) -> RtmpTransport * { return new TlsTransport(tls); });
    c.connectTo(server.url(QStringLiteral("rtmps")), loggedIn(server, QStringLiteral("teacher")));
    QTRY_VERIFY_WITH_TIMEOUT(c.connectDone(), kWaitMs);
    if (!trustCa) {
        // The TLS handshake breaks off before the class arguments are sent. So this is Failed and
        // not Rejected, even though the user and token are good.
        QCOMPARE(c.result(), RtmpClient::ConnectResult::Failed);
        return;
    }
    QCOMPARE(c.result(), RtmpClient::ConnectResult::Success);
    QTRY_VERIFY_WITH_TIMEOUT(c.hasCall(QStringLiteral("syncTime")), kWaitMs);
}

// RTMP carried in HTTP requests, where the server can speak only in answer to a request from the
// client. What is checked is therefore mostly what the server sends of its own accord.
void tst_ServerRtmp::rtmpt()
{
    LocalClassServer server;
    QVERIFY2(server.start(withSeed()), qPrintable(server.errorString()));
    FakeClassClient c;
    QVERIFY(join(c, server, QStringLiteral("teacher"), kRunning, QStringLiteral("rtmpt")));
    // The server's own calls come back through the polls.
    QTRY_VERIFY_WITH_TIMEOUT(c.hasCall(QStringLiteral("syncTime")), kWaitMs);
    QVERIFY(open(c, object(QStringLiteral("global"))));

    // A second login over plain rtmp closes the tunnelled one.
    FakeClassClient again;
    QVERIFY(join(again, server, QStringLiteral("teacher")));
    QTRY_VERIFY_WITH_TIMEOUT(c.wasClosed(), kWaitMs);
    // The notice has to get through the tunnel before it ends, so the close may not come ahead of
    // messages still waiting for the next poll.
    QCOMPARE(c.callArguments(QStringLiteral("disconnectionNotice")), QVariantList{-19.0});
}

// Raw requests, each wrong in one respect, with the status line expected for it. The last row is a
// correct open, on which the test goes on to try an idle.
void tst_ServerRtmp::rtmptRequests_data()
{
    QTest::addColumn<QByteArray>("request");
    QTest::addColumn<QByteArray>("statusLine");
    const QByteArray fcs = "Content-Type: application/x-fcs\r\n";
    // The end of the headers and a body of one zero byte. The byte is made with a count, since in
    // a string literal it would be taken for the end of the text.
    const QByteArray one = QByteArray("Content-Length: 1\r\n\r\n") + QByteArray(1, '\0');
    QTest::newRow("ident2") << QByteArray("POST /fcs/ident2 HTTP/1.1\r\n" + fcs + one)
                            << QByteArray("HTTP/1.1 404 Not Found");
    QTest::newRow("idle of an unknown session")
        << QByteArray("POST /idle/0123456789abcdef/2 HTTP/1.1\r\n" + fcs + one) << QByteArray("HTTP/1.1 404 Not Found");
    QTest::newRow("open of another type") << QByteArray("POST /open/1 HTTP/1.1\r\nContent-Type: text/plain\r\n" + one)
                                          << QByteArray("HTTP/1.1 415 Unsupported Media Type");
    QTest::newRow("GET") << QByteArray("GET /open/1 HTTP/1.1\r\n\r\n") << QByteArray("HTTP/1.1 405 Method Not Allowed");
    // Has the right type and the blank line that ends the headers but no Content-Length, so the
    // server cannot know where a body would end.
    QTest::newRow("no length") << QByteArray("POST /open/1 HTTP/1.1\r\n" + fcs + "\r\n")
                               << QByteArray("HTTP/1.1 411 Length Required");
    QTest::newRow("open") << QByteArray("POST /open/1 HTTP/1.1\r\n" + fcs + one) << QByteArray("HTTP/1.1 200 OK");
}

// Talks to the tunnel's listener through a bare socket, because the project's own client would not
// send such malformed requests.
void tst_ServerRtmp::rtmptRequests()
{
    QFETCH(QByteArray, request);
    QFETCH(QByteArray, statusLine);
    LocalClassServer server;
    QVERIFY2(server.start(withSeed()), qPrintable(server.errorString()));
    QTcpSocket socket;
    socket.connectToHost(QStringLiteral("127.0.0.1"), server.rtmptPort());
    QVERIFY(socket.waitForConnected(kWaitMs));
    socket.write(request);
    QByteArray answer;
    // The macro evaluates its expression anew on each try, so the += gathers the answer piece by
    // piece until the blank line after the headers is there.
    QTRY_VERIFY_WITH_TIMEOUT((answer += socket.readAll()).contains("\r\n\r\n"), kWaitMs);
    QCOMPARE(answer.left(answer.indexOf("\r\n")), statusLine);
    if (statusLine.endsWith("200 OK")) {
        // The session id, then a line feed; an idle on it answers with the polling byte.
        QTRY_VERIFY_WITH_TIMEOUT((answer += socket.readAll()).endsWith('\n'), kWaitMs);
        // The body begins 4 bytes after the start of the blank line's "\r\n\r\n". trimmed() takes
        // off the line feed, which must not get into the next request's path.
        const QByteArray id = answer.mid(answer.indexOf("\r\n\r\n") + 4).trimmed();
        QVERIFY(!id.isEmpty());
        // The next answer is collected from scratch; otherwise the headers of the open would
        // satisfy the checks on the idle.
        answer.clear();
        // Sent on the same socket, so the server must have kept the connection open after its
        // first answer.
        socket.write("POST /idle/" + id +
                     "/2 HTTP/1.1\r\nContent-Type: application/x-fcs\r\nContent-Length: 1\r\n\r\n" +
                     QByteArray(1, '\0'));
        // Headers alone are not enough here: at least one byte of the body must have come as well
        // before its size can be judged.
        QTRY_VERIFY_WITH_TIMEOUT((answer += socket.readAll()).contains("\r\n\r\n") &&
                                     answer.size() > answer.indexOf("\r\n\r\n") + 4,
                                 kWaitMs);
        QVERIFY(answer.startsWith("HTTP/1.1 200 OK"));
        QVERIFY(answer.contains("Content-Type: application/x-fcs"));
        // The client has sent no handshake yet, so the server has no RTMP data for it and the body
        // is the polling byte alone.
        QCOMPARE(answer.mid(answer.indexOf("\r\n\r\n") + 4).size(), 1); // nothing to say yet
    }
}

// A QCoreApplication is enough, as nothing here is drawn. It provides the event loop that drives
// the clients during the waits.
QTEST_GUILESS_MAIN(tst_ServerRtmp)
#include "tst_ServerRtmp.moc"
