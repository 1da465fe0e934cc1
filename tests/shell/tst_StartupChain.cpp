/*
 * Drives the whole start-up from launch parameters to a joined class, a session list, a replay or
 * a failed step, and checks the exact order of the status codes. start() brings up the server,
 * logs the user in, sets the parameters, attaches listeners, creates the controls and dispatches
 * the configuration event; from there the chain runs by itself in the event loop. Each status
 * change is appended to m_statuses and each presented session list to m_lists, and the tests wait
 * on these. Remoting time-outs run on a fake clock, while the silent-server tests wait for short
 * real ones. The models are singletons, so cleanup() must release them between tests.
 */
#include "core/framework/CommandDispatcher.h"
#include "core/framework/LoginToken.h"
#include "core/framework/Services.h"
#include "core/model/GlobalModel.h"
#include "core/platform/TlsSettings.h"
#include "core/util/ObjectTranslator.h"
#include "core/util/Singletons.h"
#include "core/vo/ClassSession.h"
#include "core/vo/User.h"
#include "live/connection/control/ConnectionControl.h"
#include "live/connection/model/ConnectionModel.h"
#include "live/connection/model/ConnectionStatus.h"
#include "live/connection/model/MediaHostLookup.h"
#include "live/dataaccess/control/DataAccessControl.h"
#include "live/dataaccess/events/GetSessionEvent.h"
#include "live/dataaccess/hooks/DataAccessSetup.h"
#include "live/dataaccess/hooks/RunningSessionsPresenter.h"
#include "protocol/remoting/RemotingAliases.h"
#include "protocol/remoting/RemotingChannel.h"
#include "shell/control/GlobalControl.h"
#include "shell/events/GetConfigurationEvent.h"
#include "support/FakeScheduler.h"
#include "support/LocalClassServer.h"

#include "playback/control/PlaybackControl.h"
#include "playback/control/PlaybackShellHooks.h"
#include "playback/model/PlaybackModel.h"
#include "playback/model/PlaybackStatus.h"
#include <QTcpServer>
#include <QTcpSocket>

#include <QtTest>
#include <memory>

/// A web server that takes every connection and never answers a byte.
class SilentServer : public QTcpServer
{
public:
    // Port 0 lets the system choose a free port, so test runs side by side do not collide; the
    // tests get the number through hostAndPort().
    SilentServer()
    {
        listen(QHostAddress::LocalHost, 0);
        connect(this, &QTcpServer::newConnection, this, [this] {
            // One signal can stand for several waiting connections, so the loop takes them until
            // none is left. The sockets are kept open: closing one would give the client an error
            // at once, where the tests want it to wait for its time-out.
            while (QTcpSocket *socket = nextPendingConnection())
                m_held << socket;
        });
    }
    // Without a scheme, the form that the host parameter and the media-host lookup take.
    QString hostAndPort() const { return QStringLiteral("127.0.0.1:%1").arg(serverPort()); }
    // Sockets are never removed from the list, so this counts every connection ever taken, and a
    // value of 1 shows that the client did not try again.
    int connections() const { return int(m_held.size()); }

private:
    // Holds plain pointers and deletes nothing; the sockets are children of the server and go with
    // it.
    QList<QTcpSocket *> m_held;
};
namespace {
/// The status codes by name, for the tables.
using S = ConnectionStatus;
} // namespace

/// The start-up chain against the local class server over HTTPS and RTMP: configuration, user,
/// session list or session, media-host lookup and connection, with the status codes of each way.

class tst_StartupChain : public QObject
{
    Q_OBJECT

    std::unique_ptr<LocalClassServer> m_server;
    /// The remoting time-outs run on it, so a test says when a call has waited too long.
    std::unique_ptr<FakeScheduler> m_clock;
    // The three controls live for one test. Tests that need only the configuration step create
    // just this one and leave the others null.
    std::unique_ptr<GlobalControl> m_global;
    std::unique_ptr<DataAccessControl> m_dataAccess;
    std::unique_ptr<ConnectionControl> m_connection;
    // Every change event adds an entry, even when the code is the same as before, so a step that
    // is taken twice shows up twice.
    QList<int> m_statuses;
    // One entry for each time a list is presented; each entry holds that list's rows.
    QList<QVariantList> m_lists;

    // Starts the chain and returns without waiting for it, so callers have to wait on the
    // statuses, the lists or netConnected(). Returns null when the server does not start or when a
    // login token cannot be stored.
    ConnectionModel *start(const QStringList &serverArguments, const QVariantMap &launch)
    {
        if (!m_server->start(serverArguments))
            return nullptr;
        // The local server has its own certificate authority, so its file has to be added before
        // the configuration is fetched over HTTPS.
        TlsSettings::addCaFile(m_server->caFile());
        // The user has logged in on the web side, as the hosting page would have him do.
        // A user the seed does not know cannot log in, and goes on without a token.
        const QString username =
            launch.value(QStringLiteral("username"), launch.value(QStringLiteral("user_username"))).toString();
        // A direct launch names the user in "username", an LMS launch in "user_username", and the
        // first wins when both are there. With neither, no token is asked for.
        const QString token = username.isEmpty() ? QString() : m_server->loginToken(username);
        if (!token.isEmpty() &&
            !LoginToken::set(token, m_server->webUrl(QStringLiteral("https"), QStringLiteral("/Quilo/"))))
            return nullptr;
        QVariantMap params{
            {QStringLiteral("mode"), QStringLiteral("live")},
            {QStringLiteral("protocol"), QStringLiteral("https:")},
            {QStringLiteral("host"), QStringLiteral("127.0.0.1:%1").arg(m_server->port(QStringLiteral("https")))},
            {QStringLiteral("platform"), QStringLiteral("web")}};
        // Launch values go in after the defaults and replace them: the playback launch, for one,
        // turns mode from "live" into "playback".
        for (auto it = launch.cbegin(); it != launch.cend(); ++it)
            params.insert(it.key(), it.value());
        GlobalModel::setInitParams(params);
        ConnectionModel *model = ConnectionModel::getInstance();
        // Attached before the dispatch below, because GET_CONFIGURATION is already set while the
        // event is being dispatched and would be missed otherwise.
        model->addEventListener(QStringLiteral("change"),
                                [this, model](Event &) { m_statuses << model->connectionStatus(); });
        // The configuration step finds its service under this name and fails at once when there is
        // none.
        Services::getInstance()->addService(QStringLiteral("confService"), new HttpService);
        // All controls exist before the first event, so each later step of the chain meets the
        // control it needs.
        m_global = std::make_unique<GlobalControl>();
        m_dataAccess = std::make_unique<DataAccessControl>();
        m_connection = std::make_unique<ConnectionControl>();
        // The closure points back to this fixture, so cleanup() has to replace it with an empty
        // one.
        RunningSessionsPresenter::install([this](const QVariantList &rows, bool) { m_lists << rows; });
        GetConfigurationEvent(
            QStringLiteral("https://127.0.0.1:%1/Quilo/assets/server.xml").arg(m_server->port(QStringLiteral("https"))))
            .dispatch();
        return model;
    }

private Q_SLOTS:
    void initTestCase()
    {
        // The aliases are registered once for the whole run, before any test makes a remoting
        // call.
        ObjectTranslator::registerAliases();
        ozo::remoting::registerRemotingAliases();
    }
    void init()
    {
        m_statuses.clear();
        m_lists.clear();
        m_server = std::make_unique<LocalClassServer>();
        // In place before any call is made, since the remoting time-outs of this test are to run
        // on it.
        m_clock = std::make_unique<FakeScheduler>();
    }
    void cleanup()
    {
        // The token is kept outside the fixture; left alone, it would log the next test in as this
        // test's user.
        LoginToken::clear();
        // The controls go before the singletons they work with.
        m_global.reset();
        m_dataAccess.reset();
        m_connection.reset();
        Singletons::releaseAll();
        RunningSessionsPresenter::install({});
        // 0 takes the override away again, so the next test starts with the normal time-outs.
        DataAccessSetup::setTimeoutOverride(0);
        MediaHostLookup::setTimeoutOverride(0);
        // The clock goes only after the controls and the singletons, so a call that is dropped
        // with them can still find it. The server goes last, when no client is left.
        m_clock.reset();
        m_server.reset();
        GlobalModel::setInitParams({});
    }

    // A row gives the server's switches, the launch parameters, a time-out and the complete list
    // of statuses. A time-out of 0 keeps the normal one; a larger value marks a row in which the
    // last status must come from a call that timed out.
    void chain_data()
    {
        QTest::addColumn<QStringList>("serverArguments");
        QTest::addColumn<QVariantMap>("launch");
        QTest::addColumn<int>("timeoutMs");
        QTest::addColumn<QList<int>>("statuses");

        const QVariantMap teacher{{QStringLiteral("username"), QStringLiteral("teacher")},
                                  {QStringLiteral("sessionid"), QStringLiteral("1001")}};
        QTest::newRow("connects") << QStringList() << teacher << 0
                                  << QList<int>{S::GET_CONFIGURATION, S::GET_USER_INFO, S::GET_SESSION_INFO,
                                                S::NET_CONNECTING};
        // The same configuration written in another style must lead to the same four statuses as
        // the row above.
        QTest::newRow("configuration as elements")
            << QStringList{QStringLiteral("--config-style"), QStringLiteral("elements")} << teacher << 0
            << QList<int>{S::GET_CONFIGURATION, S::GET_USER_INFO, S::GET_SESSION_INFO, S::NET_CONNECTING};
        // A failed step ends the chain: neither this row nor the malformed one may go on to
        // GET_USER_INFO.
        QTest::newRow("configuration missing")
            << QStringList{QStringLiteral("--fault-config"), QStringLiteral("missing")} << teacher << 0
            << QList<int>{S::GET_CONFIGURATION, S::GET_CONFIGURATION_FAILED};
        QTest::newRow("configuration malformed")
            << QStringList{QStringLiteral("--fault-config"), QStringLiteral("malformed")} << teacher << 0
            << QList<int>{S::GET_CONFIGURATION, S::GET_CONFIGURATION_FAILED};
        // This user gets no token, so the configuration still loads and the chain stops at the
        // user step.
        QTest::newRow("unknown user") << QStringList()
                                      << QVariantMap{{QStringLiteral("username"), QStringLiteral("nobody")},
                                                     {QStringLiteral("sessionid"), QStringLiteral("1001")}}
                                      << 0
                                      << QList<int>{S::GET_CONFIGURATION, S::GET_USER_INFO, S::GET_USER_INFO_FAILED};
        // The server never answers getUserById, so only the clock, moved on by 1500, can end the
        // wait.
        QTest::newRow("user fetch times out")
            << QStringList{QStringLiteral("--fault-remoting-never"), QStringLiteral("getUserById")} << teacher << 1500
            << QList<int>{S::GET_CONFIGURATION, S::GET_USER_INFO, S::GET_USER_INFO_FAILED};
        QTest::newRow("late answer dropped")
            << QStringList{QStringLiteral("--fault-remoting-late"), QStringLiteral("getUserById:2500")} << teacher
            << 1000 << QList<int>{S::GET_CONFIGURATION, S::GET_USER_INFO, S::GET_USER_INFO_FAILED};
        // An error answer fails the step by itself. The time-out is 0, so the clock is not moved
        // before the failure has been seen.
        QTest::newRow("gateway error") << QStringList{QStringLiteral("--fault-remoting-error"),
                                                      QStringLiteral("getUserById")}
                                       << teacher << 0
                                       << QList<int>{S::GET_CONFIGURATION, S::GET_USER_INFO, S::GET_USER_INFO_FAILED};
        // The session is asked for first and turned down on the answer, so GET_SESSION_INFO stands
        // before the failure. An id the server does not know, 4242 below, goes the same way.
        QTest::newRow("finished session")
            << QStringList()
            << QVariantMap{{QStringLiteral("username"), QStringLiteral("teacher")},
                           {QStringLiteral("sessionid"), QStringLiteral("1000")}}
            << 0 << QList<int>{S::GET_CONFIGURATION, S::GET_USER_INFO, S::GET_SESSION_INFO, S::GET_SESSION_INFO_FAILED};
        QTest::newRow("unknown session") << QStringList()
                                         << QVariantMap{{QStringLiteral("username"), QStringLiteral("teacher")},
                                                        {QStringLiteral("sessionid"), QStringLiteral("4242")}}
                                         << 0
                                         << QList<int>{S::GET_CONFIGURATION, S::GET_USER_INFO, S::GET_SESSION_INFO,
                                                       S::GET_SESSION_INFO_FAILED};
        // "abc" is turned down before any request, so the failure follows GET_USER_INFO directly,
        // without the GET_SESSION_INFO of the two rows above.
        QTest::newRow("session id not a number")
            << QStringList()
            << QVariantMap{{QStringLiteral("username"), QStringLiteral("teacher")},
                           {QStringLiteral("sessionid"), QStringLiteral("abc")}}
            << 0 << QList<int>{S::GET_CONFIGURATION, S::GET_USER_INFO, S::GET_SESSION_INFO_FAILED};
    }
    void chain()
    {
        QFETCH(QStringList, serverArguments);
        QFETCH(QVariantMap, launch);
        QFETCH(int, timeoutMs);
        QFETCH(QList<int>, statuses);

        // Set before start(), so that the calls of this chain are made with it.
        DataAccessSetup::setTimeoutOverride(timeoutMs);
        ConnectionModel *model = start(serverArguments, launch);
        QVERIFY2(model, qPrintable(m_server->errorString()));
        if (timeoutMs > 0) {
            // The call that is to time out is on its way; its time comes before any answer can.
            QTRY_COMPARE_WITH_TIMEOUT(m_statuses, statuses.mid(0, statuses.size() - 1), 20000);
            // The status can change before the call has its timer. Moving the clock with no timer
            // running would expire nothing, and the row would then hang until its own limit.
            QTRY_VERIFY_WITH_TIMEOUT(m_clock->activeTimers() > 0, 10000);
            m_clock->advance(timeoutMs);
        }
        QTRY_COMPARE_WITH_TIMEOUT(m_statuses, statuses, 20000);
        if (statuses.last() == 10)
            QTRY_VERIFY_WITH_TIMEOUT(model->netConnected(), 10000);
        // Nothing comes after the last status: no call is left waiting to time out, and a call that
        // timed out has let its answer go, however late it comes.
        m_clock->advance(ozo::remoting::RemotingChannel::DefaultTimeoutMs);
        // The second comparison catches a status too many, which the waiting one above cannot,
        // since it stops at the first match.
        QCOMPARE(m_statuses, statuses);
    }

    // Sets up the configuration step by hand, over plain HTTP and without the class server,
    // because the web server has to accept the request and then stay silent.
    void configurationThatNeverComesFailsTheStep()
    {
        SilentServer silent;
        QVERIFY(silent.isListening());
        GlobalModel::setInitParams({{QStringLiteral("mode"), QStringLiteral("live")},
                                    {QStringLiteral("protocol"), QStringLiteral("http:")},
                                    {QStringLiteral("host"), silent.hostAndPort()},
                                    {QStringLiteral("platform"), QStringLiteral("web")}});
        ConnectionModel *model = ConnectionModel::getInstance();
        model->addEventListener(QStringLiteral("change"),
                                [this, model](Event &) { m_statuses << model->connectionStatus(); });
        auto *service = new HttpService;
        // This time-out runs in real time, not on the fake clock, so it is kept short; the 10000
        // below is only the limit for a slow machine.
        service->setTimeoutMs(300);
        Services::getInstance()->addService(QStringLiteral("confService"), service);
        m_global = std::make_unique<GlobalControl>();
        GetConfigurationEvent(QStringLiteral("http://%1/Quilo/assets/server.xml").arg(silent.hostAndPort())).dispatch();
        // Checked without waiting: the first status is set during the dispatch, and the failure
        // can come only later, from the event loop.
        QCOMPARE(m_statuses, (QList<int>{S::GET_CONFIGURATION}));
        QTRY_COMPARE_WITH_TIMEOUT(m_statuses, (QList<int>{S::GET_CONFIGURATION, S::GET_CONFIGURATION_FAILED}), 10000);
        // One connection shows that the request did reach the server and was not repeated after
        // the time-out.
        QCOMPARE(silent.connections(), 1);
    }

    // No service is registered here, so the step cannot even send a request.
    void configurationWithoutItsServiceFailsTheStep()
    {
        GlobalModel::setInitParams({{QStringLiteral("mode"), QStringLiteral("live")}});
        ConnectionModel *model = ConnectionModel::getInstance();
        model->addEventListener(QStringLiteral("change"),
                                [this, model](Event &) { m_statuses << model->connectionStatus(); });
        m_global = std::make_unique<GlobalControl>();
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("configuration failed")));
        GetConfigurationEvent(QStringLiteral("http://127.0.0.1:9/assets/server.xml")).dispatch();
        // Compared without waiting, so both statuses must be there when dispatch() returns: a
        // missing service fails at once, not through a time-out.
        QCOMPARE(m_statuses, (QList<int>{S::GET_CONFIGURATION, S::GET_CONFIGURATION_FAILED}));
    }

    // The lookup is an aid, not a condition: when no answer comes, the callback still runs and
    // gets the web host, port included, that was passed in.
    void mediaHostLookupThatNeverComesUsesTheWebHost()
    {
        SilentServer silent;
        QVERIFY(silent.isListening());
        // Real time again, as nothing in this test moves the fake clock.
        MediaHostLookup::setTimeoutOverride(300);
        QString host;
        MediaHostLookup::lookup(silent.hostAndPort(), QStringLiteral("PHY101_1"),
                                [&host](const QString &h) { host = h; });
        // host stays empty until the callback has run, so this waits for the callback as well as
        // checking its value.
        QTRY_COMPARE_WITH_TIMEOUT(host, silent.hostAndPort(), 10000);
        QCOMPARE(silent.connections(), 1);
    }

    void listThenJoin()
    {
        // No session id is given, so the chain stops at a list of sessions and waits for a choice.
        ConnectionModel *model = start({}, {{QStringLiteral("username"), QStringLiteral("student1")}});
        QVERIFY(model);
        QTRY_COMPARE_WITH_TIMEOUT(m_lists.size(), 1, 15000);
        // Fetching the list reports GET_SESSION_INFO too. There is no connection status yet,
        // because nothing has been chosen.
        QCOMPARE(m_statuses, (QList<int>{S::GET_CONFIGURATION, S::GET_USER_INFO, S::GET_SESSION_INFO}));
        const QVariantList rows = m_lists.first();
        QCOMPARE(rows.size(), 1);
        const QVariantMap row = rows.first().toMap();
        QCOMPARE(row.value(QStringLiteral("classSessionForNow")).toDouble(), 1001.0);
        // Only the presence of the date is checked, not its value.
        QVERIFY(row.value(QStringLiteral("sessionForNow")).toMap().contains(QStringLiteral("mustBeginDate")));
        // Stands in for the user picking the row: the id goes back exactly as the list delivered
        // it.
        GetSessionEvent(row.value(QStringLiteral("classSessionForNow")).toDouble()).dispatch();
        QTRY_VERIFY_WITH_TIMEOUT(model->netConnected(), 15000);
        // The second GET_SESSION_INFO comes from fetching the chosen session. User and
        // configuration are not fetched again.
        QCOMPARE(m_statuses, (QList<int>{S::GET_CONFIGURATION, S::GET_USER_INFO, S::GET_SESSION_INFO,
                                         S::GET_SESSION_INFO, S::NET_CONNECTING}));
        QCOMPARE(GlobalModel::getInstance()->session()->getName(), QStringLiteral("PHY101_1_1402-07-08-10-00"));
        QCOMPARE(GlobalModel::getInstance()->currentUser()->username(), QStringLiteral("student1"));
    }

    // Both rows send user_role 2 in the launch, and the expected role is what the server's record
    // holds: 1 for student1 and 2 for teacher. A role taken from the launch would fail the first
    // row.
    void moodleLaunchTakesTheRoleFromTheServer_data()
    {
        QTest::addColumn<QString>("username");
        QTest::addColumn<int>("role");
        // student1 claims to be a teacher; the server's record says student.
        QTest::newRow("claimed teacher") << "student1" << 1;
        QTest::newRow("real teacher") << "teacher" << 2;
    }
    void moodleLaunchTakesTheRoleFromTheServer()
    {
        QFETCH(QString, username);
        QFETCH(int, role);
        // An LMS launch names its user and session with prefixed parameters, and start() logs in
        // the name from user_username.
        ConnectionModel *model = start({}, {{QStringLiteral("lms"), QStringLiteral("moodle")},
                                            {QStringLiteral("mode"), QStringLiteral("live")},
                                            {QStringLiteral("user_username"), username},
                                            {QStringLiteral("user_role"), QStringLiteral("2")},
                                            {QStringLiteral("session_coursecode"), QStringLiteral("PHY101")},
                                            {QStringLiteral("session_groupno"), QStringLiteral("1")},
                                            {QStringLiteral("session_datetime"), QStringLiteral("1402-07-08-10-00")},
                                            {QStringLiteral("session_id"), QStringLiteral("1001")}});
        QVERIFY(model);
        // The role is read only after the connection stands, because it comes from the server and
        // not from the parameters.
        QTRY_VERIFY_WITH_TIMEOUT(model->netConnected(), 15000);
        QCOMPARE(m_statuses, (QList<int>{S::GET_CONFIGURATION, S::NET_CONNECTING})); // no user or session step
        QCOMPARE(GlobalModel::getInstance()->currentUser()->role(), role);
    }

    // A playback launch from the LMS replays the session it names from the server's recording;
    // it never joins the class live.
    void moodlePlaybackReplaysAndNeverConnectsLive()
    {
        // Created before start(), so it is there when the configuration has loaded. As a local it
        // is also gone before cleanup() releases the singletons.
        PlaybackControl playback;
        int arranged = 0;
        // The hook counts into a local variable, so it is taken out again at the end of the test.
        PlaybackShellHooks::installOrganize([&] { ++arranged; });
        ConnectionModel *model =
            start({}, {{QStringLiteral("lms"), QStringLiteral("moodle")},
                       {QStringLiteral("mode"), QStringLiteral("playback")},
                       {QStringLiteral("user_username"), QStringLiteral("student1")},
                       {QStringLiteral("session_coursecode"), QStringLiteral("PHY101")},
                       {QStringLiteral("session_groupno"), QStringLiteral("1")},
                       {QStringLiteral("session_datetime"), QStringLiteral("1402-07-01-10-00")},
                       {QStringLiteral("session_repositorypath"), QStringLiteral("/classes/PHY101_1")},
                       {QStringLiteral("session_id"), QStringLiteral("1000")}});
        QVERIFY(model);
        // A replay sets netConnected() as well, so this alone does not tell it from a live join;
        // the missing NET_CONNECTING below does.
        QTRY_VERIFY_WITH_TIMEOUT(model->netConnected(), 15000);
        // The shell is arranged for playback once, not again for each step.
        QCOMPARE(arranged, 1);
        QVERIFY(!m_statuses.contains(S::NET_CONNECTING));
        QVERIFY(PlaybackModel::getInstance()->totalTime() > 0);
        QCOMPARE(PlaybackModel::getInstance()->playbackStatus(), PlaybackStatus::PLAYING);
        // The replay leaves the model without a current user, even though student1 was logged in
        // for it.
        QVERIFY(!GlobalModel::getInstance()->currentUser());
        PlaybackShellHooks::installOrganize({});
    }
};

QTEST_GUILESS_MAIN(tst_StartupChain)
#include "tst_StartupChain.moc"
