/*
 * Drives the connection model from the first connect to the final status, with a fake connection
 * and a fake host lookup in place of the network. init() installs both fakes, start() sets up the
 * global state and creates the model and its control, and the tests then dispatch events or let
 * the fake play the server. Listeners on the model log statuses and link changes in member lists,
 * so a test can compare the whole sequence and not just the end. Lookup answers, bandwidth texts
 * and the granting of rights to users are tested here as well.
 */
#include "core/framework/CommandDispatcher.h"
#include "core/model/GlobalModel.h"
#include "core/util/Singletons.h"
#include "core/vo/ClassSession.h"
#include "core/vo/User.h"
#include "live/connection/control/ConnectionControl.h"
#include "live/connection/events/ConnectEvent.h"
#include "live/connection/events/ConnectionStatusEvent.h"
#include "live/connection/events/GrantUserEvent.h"
#include "live/connection/events/MediaConnectionEvent.h"
#include "live/connection/lang/IConnectionLanguage.h"
#include "live/connection/model/ConnectionModel.h"
#include "live/connection/model/ConnectionStatus.h"
#include "live/connection/model/GrantTargets.h"
#include "live/connection/model/MediaConnectionDelegate.h"
#include "live/connection/model/MediaHostLookup.h"
#include "live/connection/net/INetConnection.h"
#include "live/connection/net/NetConnectionFactory.h"

#include "support/FakeNetConnection.h"
#include "support/SessionFixture.h"

#include <QtTest>
#include <memory>

namespace {
/// The status codes by name, for the tables.
using S = ConnectionStatus;
} // namespace

/// The connection model, its responder, the status machine and the grant fan-out, over a fake
/// connection object. The real connection over sockets is tested against the local class server.
class tst_ConnectionModel : public QObject
{
    Q_OBJECT

    std::unique_ptr<ConnectionControl> m_control;
    // Supplies the signed-in user and the class session; the tests see its session as course C1,
    // group 3 and date text D.
    SessionFixture m_fixture;
    // Owned here, while the global model gets a plain pointer to it, so it must live until the
    // singletons have been released.
    std::unique_ptr<Configuration> m_configuration;
    // One entry per host lookup, as web host, space, session name. Its length therefore counts the
    // connection attempts that got as far as a lookup.
    QStringList m_lookups;
    // The model's status at each "change" event, repeated values included.
    QList<int> m_statuses;
    QStringList m_linkEvents;

    // Call this once at the start of a test, before anything else touches the model. The page
    // protocol matters for the fallback: "https:" leads to another media protocol than "http:".
    ConnectionModel *start(const QString &pageProtocol = QStringLiteral("http:"))
    {
        GlobalModel::setInitParams({{QStringLiteral("mode"), QStringLiteral("live")},
                                    {QStringLiteral("protocol"), pageProtocol},
                                    {QStringLiteral("host"), QStringLiteral("127.0.0.1:1")},
                                    {QStringLiteral("invisible"), QStringLiteral("true")}});
        GlobalModel *global = GlobalModel::getInstance();
        m_fixture.install(global, QStringLiteral("teacher"), 2);
        m_fixture.user->setFirstName(QStringLiteral("T"));
        m_configuration = std::make_unique<Configuration>();
        m_configuration->setRed5apps(
            QVariantMap{{QStringLiteral("Tamvo"), QVariantMap{{QStringLiteral("name"), QStringLiteral("quilo")}}}});
        global->setConfiguration(m_configuration.get());
        ConnectionModel *model = ConnectionModel::getInstance();
        // The listeners are added before any event is dispatched, so the log begins with the first
        // status of the first attempt.
        model->addEventListener(QStringLiteral("change"),
                                [this, model](Event &) { m_statuses << model->connectionStatus(); });
        model->addEventListener(MediaConnectionEvent::CONNECTED,
                                [this](Event &) { m_linkEvents << QStringLiteral("up"); });
        model->addEventListener(MediaConnectionEvent::DISCONNECTED,
                                [this](Event &) { m_linkEvents << QStringLiteral("down"); });
        m_control = std::make_unique<ConnectionControl>();
        return model;
    }

    // The cast holds because init() makes the factory produce nothing but fakes. Call it again
    // after a reconnect instead of keeping the old pointer, since the delegate may then hold
    // another object.
    static FakeNetConnection *current()
    {
        return static_cast<FakeNetConnection *>(ConnectionModel::getInstance()->delegate()->connection());
    }

private Q_SLOTS:
    void init()
    {
        // Has to be installed before start() creates the model, whose connection already exists
        // when start() returns.
        NetConnectionFactory::install([] { return new FakeNetConnection; });
        m_lookups.clear();
        // The answer is given before the resolver returns, so a test can check the connection
        // address right after dispatching, without an event loop.
        MediaHostLookup::setResolver([this](const QString &web, const QString &session, auto done) {
            m_lookups << web + QLatin1Char(' ') + session;
            done(QStringLiteral("media.test:1935"));
        });
        m_statuses.clear();
        m_linkEvents.clear();
    }
    // The order matters: the control goes first, then the singletons, and only then the
    // configuration that the global model points to.
    void cleanup()
    {
        m_control.reset();
        Singletons::releaseAll();
        NetConnectionFactory::install({});
        MediaHostLookup::setResolver({});
        m_configuration.reset();
        // The writers added in grantFanOut() hold references to a local list of that test, so they
        // must not outlast it.
        GrantTargets::clear();
        m_fixture.reset();
        GlobalModel::setInitParams({});
    }

    void connectArgumentsInOrder()
    {
        start();
        const QVariantList args = MediaConnectionDelegate::connectArguments();
        QCOMPARE(args.size(), 6);
        QCOMPARE(args[0], QVariant(ConnectionModel::CLIENT_KIND));
        const QVariantMap user = args[1].toMap();
        QCOMPARE(user.value(QStringLiteral("username")), QVariant(QStringLiteral("teacher")));
        QCOMPARE(user.value(QStringLiteral("role")).toInt(), 2);
        QVERIFY(user.contains(QStringLiteral("gender")));
        // The user is sent as a map of chosen members, and the password must not be one of them.
        QVERIFY(!user.contains(QStringLiteral("password")));
        const QVariantMap session = args[2].toMap();
        QCOMPARE(session.value(QStringLiteral("courseCode")), QVariant(QStringLiteral("C1")));
        QCOMPARE(session.value(QStringLiteral("groupNo")).toInt(), 3);
        QCOMPARE(args[3], QVariant(QString()));
        // The session's name is sent as an argument of its own, next to the map that holds its
        // parts.
        QCOMPARE(args[4], QVariant(QStringLiteral("C1_3_D")));
        QCOMPARE(args[5], QVariant(true));
    }

    void statusMachine_data()
    {
        QTest::addColumn<QString>("pageProtocol");
        QTest::addColumn<QList<int>>("reports"); // 10, 20, 30, 40 as the responder turns them
        QTest::addColumn<QList<int>>("statuses");
        QTest::addColumn<int>("finalStatus");
        QTest::addColumn<int>("reconnects");
        QTest::addColumn<QString>("protocol");

        // The report of success, 10, adds no status: the model stays at NET_CONNECTING.
        QTest::newRow("success") << "http:" << QList<int>{10} << QList<int>{S::NET_CONNECTING} << S::NET_CONNECTING << 0
                                 << "rtmp";
        QTest::newRow("refused is not retried")
            << "http:" << QList<int>{40} << QList<int>{S::NET_CONNECTING, S::REJECTED_CONNECTION}
            << S::REJECTED_CONNECTION << 0 << "rtmp";
        QTest::newRow("a close after the refusal replaces it")
            << "http:" << QList<int>{40, 30}
            << QList<int>{S::NET_CONNECTING, S::REJECTED_CONNECTION, S::CLOSED_CONNECTION} << S::CLOSED_CONNECTION << 0
            << "rtmp";
        // A failure is logged, then a second attempt starts by itself over the fallback protocol,
        // which is why NET_CONNECTING appears twice.
        QTest::newRow("first failure falls back over rtmpt")
            << "http:" << QList<int>{20} << QList<int>{S::NET_CONNECTING, S::FAILED_CONNECTION, S::NET_CONNECTING}
            << S::NET_CONNECTING << 1 << "rtmpt";
        QTest::newRow("https page falls back over rtmps")
            << "https:" << QList<int>{20} << QList<int>{S::NET_CONNECTING, S::FAILED_CONNECTION, S::NET_CONNECTING}
            << S::NET_CONNECTING << 1 << "rtmps";
        // After the second failure NET_CONNECTING is assigned once more, but UNABLE_TO_CONNECT
        // follows at once and no lookup is made. That is why six statuses go with a single
        // reconnect.
        QTest::newRow("second failure gives up")
            << "http:" << QList<int>{20, 20}
            << QList<int>{S::NET_CONNECTING,    S::FAILED_CONNECTION, S::NET_CONNECTING,
                          S::FAILED_CONNECTION, S::NET_CONNECTING,    S::UNABLE_TO_CONNECT}
            << S::UNABLE_TO_CONNECT << 1 << "rtmpt";
        QTest::newRow("closed after success")
            << "http:" << QList<int>{10, 30} << QList<int>{S::NET_CONNECTING, S::CLOSED_CONNECTION}
            << S::CLOSED_CONNECTION << 0 << "rtmp";
    }
    void statusMachine()
    {
        QFETCH(QString, pageProtocol);
        QFETCH(QList<int>, reports);
        QFETCH(QList<int>, statuses);
        QFETCH(int, finalStatus);
        QFETCH(int, reconnects);
        QFETCH(QString, protocol);

        ConnectionModel *model = start(pageProtocol);
        ConnectEvent().dispatch();
        QCOMPARE(m_lookups, QStringList{QStringLiteral("127.0.0.1:1 C1_3_D")});
        // The first attempt uses rtmp even for an https page; the page protocol only counts for
        // the fallback.
        QCOMPARE(current()->connectedUri, QStringLiteral("rtmp://media.test:1935/quilo"));
        // The reports are dispatched by hand in place of those a real connection would cause, so
        // each row fixes their exact order.
        for (int r : reports)
            ConnectionStatusEvent(r, {}).dispatch();
        QCOMPARE(m_statuses, statuses);
        QCOMPARE(model->connectionStatus(), finalStatus);
        QCOMPARE(model->mediaProtocol(), protocol);
        // The host is looked up again for each attempt and not remembered from the first.
        QCOMPARE(m_lookups.size(), 1 + reconnects);
        if (reconnects)
            QCOMPARE(current()->connectedUri, protocol + QStringLiteral("://media.test:1935/quilo"));
    }

    void linkEventOnEveryAssignment()
    {
        ConnectionModel *model = start();
        // Unlike the setters of the value records, these announce every assignment, even of the
        // value already held. Listeners must therefore cope with repeated events.
        model->setNetConnected(false);
        model->setNetConnected(false);
        model->setConnectionStatus(3);
        model->setConnectionStatus(3);
        QCOMPARE(m_linkEvents, (QStringList{QStringLiteral("down"), QStringLiteral("down")}));
        QCOMPARE(m_statuses, (QList<int>{3, 3}));
    }

    void disconnectionNoticeIsFinal_data()
    {
        QTest::addColumn<int>("code");
        QTest::addColumn<int>("laterReport");
        QTest::addColumn<int>("expected");
        QTest::newRow("duplicate login then closed") << -19 << 30 << -19;
        QTest::newRow("finished class then closed") << -20 << 30 << -20;
        // The failure that follows the notice does change the status, to -5, but the reconnect
        // that a first failure normally brings must not happen.
        QTest::newRow("notice then failed: no retry") << -19 << 20 << -5;
    }
    void disconnectionNoticeIsFinal()
    {
        QFETCH(int, code);
        QFETCH(int, laterReport);
        QFETCH(int, expected);
        ConnectionModel *model = start();
        // Kept from before the notice, so the close call is counted on the very object that
        // received it.
        FakeNetConnection *c = current();
        ConnectionStatusEvent(10, {}).dispatch();
        // Plays the server calling a method on the client, with the reason code as its one
        // argument.
        c->serverCalls(QStringLiteral("disconnectionNotice"), {code});
        // The notice switches retrying off, and this is what keeps the later report from starting
        // a new attempt.
        QVERIFY(!model->retry());
        QVERIFY(!model->netConnected());
        QCOMPARE(c->closeCalls, 1);
        QCOMPARE(model->connectionStatus(), code);
        ConnectionStatusEvent(laterReport, {}).dispatch();
        QCOMPARE(model->connectionStatus(), expected);
        // A reconnect would have made a further fake, so a count of one proves that none took
        // place.
        QCOMPARE(FakeNetConnection::made.size(), 1); // nothing reconnected
        QCOMPARE(m_linkEvents.last(), QStringLiteral("down"));
    }

    void serverCallsReachTheModels()
    {
        ConnectionModel *model = start();
        FakeNetConnection *c = current();
        // The first argument becomes the elapsed time. The second, 6, must not turn up as
        // attendance time, which stays at 0.
        c->serverCalls(QStringLiteral("syncTime"), {5000.0, 6});
        QCOMPARE(GlobalModel::getInstance()->elapsedTime(), 5000.0);
        QCOMPARE(GlobalModel::getInstance()->attendanceTime(), 0.0); // -1 passed on: unchanged
        QVERIFY(GlobalModel::getInstance()->isRunning());
        // The call is accepted with arguments but returns nothing to the server, hence the invalid
        // variant.
        QVERIFY(!c->serverCalls(QStringLiteral("onBWCheck"), {1, 2}).isValid());
        model->setMediaServer(QStringLiteral("media.example"));
        c->serverCalls(QStringLiteral("onBWDone"),
                       {QVariantMap{{QStringLiteral("kbitDown"), 2000.0}, {QStringLiteral("latency"), 35.0}}});
        // The media server must stand on a line of its own within the text, whose beginning is the
        // rate worked out from kbitDown.
        QVERIFY(model->bwInfo().contains(QStringLiteral("\nmedia.example\n")));
        QVERIFY(model->bwInfo().startsWith(model->rateText(2000)));
    }

    void connectFaultSetsMinusTen()
    {
        ConnectionModel *model = start();
        // The expected warning has to be announced before it is raised. Qt Test also fails the
        // test if it never comes.
        QTest::ignoreMessage(QtWarningMsg, "connection error: boom");
        Q_EMIT current()->faultReport(QStringLiteral("boom"));
        QCOMPARE(model->connectionStatus(), -10);
        // A fault leaves retrying on, in contrast to a disconnection notice.
        QVERIFY(model->retry());
    }

    void rateText_data()
    {
        QTest::addColumn<double>("kbit");
        QTest::addColumn<QString>("number");
        QTest::addColumn<int>("unit"); // 0 bps, 1 Kbps, 2 Mbps
        // Below one kilobit the rate is shown in bits, with 1024 to the kilobit: 0.5 gives 512.
        QTest::newRow("half a kilobit") << 0.5 << "512" << 0;
        QTest::newRow("one kilobit") << 1.0 << "1" << 1;
        QTest::newRow("fraction digits") << 1.5 << "1/5" << 1;
        QTest::newRow("exactly one megabit") << 1024.0 << "1" << 2;
        // From 1024 kbit on the rate is divided by 1024: 2000 / 1024 is about 1.953, shown with
        // two digits and a slash as the decimal sign. Zeros at the end are dropped, so 1024 gives
        // plain "1".
        QTest::newRow("2000 kbit") << 2000.0 << "1/95" << 2;
        QTest::newRow("no grouping") << 5000000.0 << "4882/81" << 2;
    }
    void rateText()
    {
        QFETCH(double, kbit);
        QFETCH(QString, number);
        QFETCH(int, unit);
        ConnectionModel *model = start();
        // The order must match the numbers in the unit column, which index this array. The unit is
        // expected in front of the number.
        const QString units[] = {model->mLang()->BPS(), model->mLang()->KBPS(), model->mLang()->MBPS()};
        QCOMPARE(model->rateText(kbit), units[unit] + number);
    }

    void validHost_data()
    {
        QTest::addColumn<QString>("answer");
        QTest::addColumn<QString>("host");
        QTest::newRow("name") << "media.example.org"
                              << "media.example.org";
        // Blanks and line ends around the answer are cut off before it is checked, and a port is
        // kept as part of the host.
        QTest::newRow("trimmed with port") << " 127.0.0.1:19350\r\n"
                                           << "127.0.0.1:19350";
        QTest::newRow("ipv6") << "[::1]:1935"
                              << "[::1]:1935";
        QTest::newRow("empty") << ""
                               << "";
        // Anything beyond a host and a port makes the whole answer invalid. An empty text is
        // returned; the usable part isn't cut out.
        QTest::newRow("path smuggled") << "evil.example/app?x"
                                       << "";
        QTest::newRow("userinfo") << "user@evil.example"
                                  << "";
        // A port has 16 bits, so 70000 lies above the highest one, 65535.
        QTest::newRow("bad port") << "host:70000"
                                  << "";
        QTest::newRow("html page") << "<html>error</html>"
                                   << "";
        // Brackets hold an IPv6 address only; an address of another form there makes no URL.
        QTest::newRow("IPv4 number in brackets") << "[63]:9"
                                                 << "";
        QTest::newRow("IPv4 in brackets") << "[127.0.0.1]"
                                          << "";
    }
    void validHost()
    {
        QFETCH(QString, answer);
        QFETCH(QString, host);
        QCOMPARE(MediaHostLookup::validHost(answer), host);
    }

    void lookupUrlEncodesTheSessionName()
    {
        // The session name is the entire query, so a bare & or = would read as query syntax and a
        // # would end the query. The space becomes %20 and not a plus sign.
        QCOMPARE(MediaHostLookup::lookupUrl(QStringLiteral("web.example"), QStringLiteral("C 1_3_a&b=c#d")),
                 QStringLiteral("https://web.example/getms/get?C%201_3_a%26b%3Dc%23d"));
    }

    void publishPermission_data()
    {
        QTest::addColumn<QString>("present");
        QTest::addColumn<int>("mic");
        QTest::addColumn<int>("camera");
        QTest::addColumn<QString>("written");
        // The two numbers are requests: positive grants, negative withdraws, zero leaves as it
        // was. An empty result means that there is nothing to write, which differs from writing
        // "none".
        QTest::newRow("both unchanged") << "none" << 0 << 0 << "";
        QTest::newRow("both unchanged, granted before") << "video_audio" << 0 << 0 << "";
        // Withdrawing the microphone takes the camera away too, even when the same request grants
        // the camera.
        QTest::newRow("mic withdrawn, camera granted") << "video_audio" << -1 << 1 << "none";
        QTest::newRow("camera granted without a mic") << "none" << 0 << 1 << "video_only";
        // A request that changes nothing still yields a value to write; only two zeros give the
        // empty result.
        QTest::newRow("camera granted again without a mic") << "video_only" << 0 << 1 << "video_only";
        // A zero for the camera keeps its present state, so "video_only" with a granted microphone
        // becomes "video_audio".
        QTest::newRow("mic granted beside a lone camera") << "video_only" << 1 << 0 << "video_audio";
        QTest::newRow("lone camera withdrawn") << "video_only" << 0 << -1 << "none";
        QTest::newRow("mic withdrawn from a lone camera") << "video_only" << -1 << 0 << "none";
        QTest::newRow("camera granted beside the mic") << "audio_only" << 0 << 1 << "video_audio";
        QTest::newRow("both granted") << "none" << 1 << 1 << "video_audio";
        QTest::newRow("both withdrawn") << "video_audio" << -1 << -1 << "none";
        QTest::newRow("mic withdrawn alone") << "video_audio" << -1 << 0 << "none";
        QTest::newRow("mic alone keeps no camera") << "none" << 1 << 0 << "audio_only";
        QTest::newRow("mic alone keeps the camera") << "video_audio" << 1 << 0 << "video_audio";
        QTest::newRow("mic granted, camera withdrawn") << "video_audio" << 1 << -1 << "audio_only";
        QTest::newRow("camera withdrawn, mic kept") << "video_audio" << 0 << -1 << "audio_only";
        QTest::newRow("camera withdrawn, no mic before") << "none" << 0 << -1 << "none";
        QTest::newRow("unset counts as none") << "" << 0 << 1 << "video_only";
        QTest::newRow("only the sign counts") << "none" << 5 << -3 << "audio_only";
    }
    void publishPermission()
    {
        QFETCH(QString, present);
        QFETCH(int, mic);
        QFETCH(int, camera);
        QFETCH(QString, written);
        QCOMPARE(GrantTargets::resolvePublishPermission(present, mic, camera), written);
    }

    void grantFanOut()
    {
        start();
        QStringList writes;
        // Registered in another order than the grant event's, which decides the order of writing.
        for (const char *area : {"deskshare", "note", "chat", "presenter"}) {
            const QString name = QString::fromLatin1(area);
            // The list is captured by reference and the name by value, because the name ends with
            // each pass of the loop while the writer is called later.
            GrantTargets::addFlagWriter(name, [&writes, name](const QString &u, bool a) {
                writes << QStringLiteral("%1:%2:%3").arg(name, u, QVariant(a).toString());
            });
        }
        // The second function supplies the user's present permission, here always "none", from
        // which the new one is worked out.
        GrantTargets::addPublishWriter(
            [&](const QString &u, const QString &p) { writes << QStringLiteral("media:%1:%2").arg(u, p); },
            [](const QString &) { return QStringLiteral("none"); });

        // Not a host yet: nothing is written.
        QTest::ignoreMessage(QtWarningMsg, "grant refused: the current user is not a host");
        // The request asks for everything, so an empty list afterwards can only come from the
        // refusal.
        GrantUserEvent(QStringLiteral("bob"), 1, 1, 1, 1, 1, 1).dispatch();
        QVERIFY(writes.isEmpty());

        GlobalModel::getInstance()->makeOwner(QStringLiteral("teacher"));
        // Now the user is a host, and zeros alone must still cause no write: zero means unchanged
        // and not withdrawn.
        GrantUserEvent(QStringLiteral("bob"), 0, 0, 0, 0, 0, 0).dispatch();
        QVERIFY(writes.isEmpty());
        // Only the signs count: 5 writes true just as 1 does, and -3 false just as -1 does. The
        // single zero is the camera's, so with "none" as the present permission the granted
        // microphone gives "audio_only".
        GrantUserEvent(QStringLiteral("bob"), 1, 0, 5, 1, -3, -1).dispatch();
        QCOMPARE(writes, (QStringList{QStringLiteral("presenter:bob:true"), QStringLiteral("chat:bob:false"),
                                      QStringLiteral("note:bob:true"), QStringLiteral("deskshare:bob:false"),
                                      QStringLiteral("media:bob:audio_only")}));
    }
};

QTEST_GUILESS_MAIN(tst_ConnectionModel)
#include "tst_ConnectionModel.moc"
