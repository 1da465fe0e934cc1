/*
 * Drives the client's connection code through whole connection sequences against a
 * LocalClassServer on loopback sockets and compares what comes out: the status codes, the reports,
 * the host lookups and the final link state. A test starts the server with its fault arguments,
 * lets join() fill the global model and create the controller, installs lookup answers where it
 * needs them, then dispatches a ConnectEvent and waits on the recorded lists. The server has to be
 * started before its ports or CA file are read. The models are shared singletons, so cleanup()
 * tears everything down in a fixed order before the next row.
 */
#include "core/eventmanager/BaseModule.h"
#include "core/eventmanager/SharedPropertyManager.h"
#include "core/framework/CommandDispatcher.h"
#include "core/model/GlobalModel.h"
#include "core/platform/TlsSettings.h"
#include "core/seams/IRemoteSharedObject.h"
#include "core/util/ObjectTranslator.h"
#include "core/util/Singletons.h"
#include "core/vo/ClassSession.h"
#include "core/vo/Configuration.h"
#include "core/vo/User.h"
#include "core/vo/UserLite.h"
#include "live/connection/control/ConnectionControl.h"
#include "live/connection/events/ConnectEvent.h"
#include "live/connection/events/ConnectionStatusEvent.h"
#include "live/connection/model/ConnectionModel.h"
#include "live/connection/model/ConnectionStatus.h"
#include "live/connection/model/MediaConnectionDelegate.h"
#include "live/connection/model/MediaHostLookup.h"
#include "live/connection/net/RtmpNetConnection.h"
#include "support/FakeEventLoader.h"
#include "support/LocalClassServer.h"

#include <QTcpServer>
#include <QtTest>
#include <memory>

namespace {
/// The status codes by name, for the tables.
using S = ConnectionStatus;
using R = ConnectionStatusEvent;
} // namespace

using Hosts = QStringList;

/// The connection's status sequences against the local class server in its fault modes, over
/// real sockets: what the start-up status panel shows for each way a connection goes.

class tst_ConnectionScenarios : public QObject
{
    Q_OBJECT

    std::unique_ptr<LocalClassServer> m_server;
    // Created last in join() and destroyed first in cleanup(), so the controller exists only while
    // the models hold their user, session and configuration.
    std::unique_ptr<ConnectionControl> m_control;
    // The global model is handed plain pointers to this user, the session and the configuration.
    // The fixture keeps ownership, so all three have to outlive the singletons.
    std::unique_ptr<User> m_user;
    std::unique_ptr<ClassSession> m_session;
    std::unique_ptr<Configuration> m_configuration;
    // The connection status as read at each "change" event of the model, in order and with repeats
    // kept.
    QList<int> m_statuses;
    /// What the connection reported, in order (ConnectionStatusEvent's codes).
    QList<int> m_reports;
    // The session name passed to each lookup. Its length tells how often a media host was asked
    // for, which is not the same as the number of connecting statuses.
    QStringList m_lookups;

    // Yields a loopback port with no listener behind it, so that connecting there fails. listen()
    // is given no port number, which makes the system choose a free one; the number is read before
    // the probe's destructor closes the socket.
    static quint16 closedPort()
    {
        QTcpServer probe;
        probe.listen(QHostAddress::LocalHost);
        return probe.serverPort(); // closed again when probe goes
    }

    // The caller owns the result. Course code, group and date make up the name the lookup is later
    // asked for: PHY101, 1 and 1402-07-08-10-00 give "PHY101_1_1402-07-08-10-00". Since each call
    // uses the same values, a second participant joins the same class as the first.
    ClassSession *makeSession()
    {
        auto *s = new ClassSession;
        s->setId(1001);
        s->setCourseCode(QStringLiteral("PHY101"));
        s->setGroupNo(1);
        s->setDatetime(QStringLiteral("1402-07-08-10-00"));
        s->setStatus(2);
        return s;
    }

    /// The session-wide model for a participant, the connection model and its controller.
    ConnectionModel *join(const QString &username, int role, const QString &pageProtocol, const QString &webHost)
    {
        GlobalModel::setInitParams({{QStringLiteral("mode"), QStringLiteral("live")},
                                    {QStringLiteral("protocol"), pageProtocol},
                                    {QStringLiteral("host"), webHost},
                                    {QStringLiteral("platform"), QStringLiteral("web")}});
        GlobalModel *global = GlobalModel::getInstance();
        // Only the raw pointer goes to the global model, so replacing this member while the model
        // is in use would leave it pointing at a deleted user.
        m_user = std::make_unique<User>();
        m_user->setUsername(username);
        m_user->setRole(role);
        global->setCurrentUser(m_user.get());
        m_session.reset(makeSession());
        global->setSession(m_session.get());
        m_configuration = std::make_unique<Configuration>();
        m_configuration->setRed5apps(
            QVariantMap{{QStringLiteral("Tamvo"), QVariantMap{{QStringLiteral("name"), QStringLiteral("quilo")}}}});
        global->setConfiguration(m_configuration.get());
        ConnectionModel *model = ConnectionModel::getInstance();
        // Attached before anything is dispatched, so the first status is caught too. The handler
        // does not filter: a superfluous change event would add a repeated code and make the list
        // comparison fail.
        model->addEventListener(QStringLiteral("change"),
                                [this, model](Event &) { m_statuses << model->connectionStatus(); });
        // Reports travel over the command dispatcher and not through the model, hence a second
        // list. A row can therefore show a status that no report of its own accompanies, or a
        // report without a new status.
        CommandDispatcher::getInstance()->addEventListener(ConnectionStatusEvent::CONNECTION_STATUS, [this](Event &e) {
            if (const auto *report = e.as<ConnectionStatusEvent>())
                m_reports << report->status;
        });
        m_control = std::make_unique<ConnectionControl>();
        return model;
    }

    /// The lookup answers the given hosts in turn (the last one again when they run out).
    void answerLookups(const Hosts &hosts)
    {
        // The resolver outlives this function and is called once per lookup, so the remaining
        // hosts sit in shared storage. With {A, B} the first call takes A, the second finds one
        // entry left and answers B without removing it, and so does every later call. The list
        // must hold at least one host, as first() needs an element.
        auto remaining = std::make_shared<Hosts>(hosts);
        MediaHostLookup::setResolver([this, remaining](const QString &, const QString &session, auto done) {
            m_lookups << session;
            done(remaining->size() > 1 ? remaining->takeFirst() : remaining->first());
        });
    }

    /// A second participant's own connection, made outside the models.
    std::unique_ptr<RtmpNetConnection> otherParticipant(const QString &username, int role)
    {
        // Returns null when no status report arrives within ten seconds, and callers have to check
        // for that. The caller owns the connection and must keep it alive for as long as the
        // second participant should stay in the class.
        auto connection = std::make_unique<RtmpNetConnection>();
        User user;
        user.setUsername(username);
        user.setRole(role);
        // Built from the address of the local user, which is why both stay in scope until the
        // function returns.
        const UserLite lite(&user);
        std::unique_ptr<ClassSession> session(makeSession());
        // The spy has to exist before connectTo() so that it sees the report the wait below
        // depends on.
        QSignalSpy up(connection.get(), &INetConnection::statusReport);
        connection->connectTo(m_server->url(), {ConnectionModel::CLIENT_KIND, ObjectTranslator::instanceToObject(&lite),
                                                ObjectTranslator::instanceToObject(session.get()), QString(),
                                                session->getName(), false});
        if (!up.wait(10000))
            return nullptr;
        return connection;
    }

    // The port is known only once the server runs, so this and rtmptHost() are called after
    // start(). The "host:port" form is what a lookup answers with.
    QString rtmpHost() const { return QStringLiteral("127.0.0.1:%1").arg(m_server->rtmpPort()); }
    QString rtmptHost() const { return QStringLiteral("127.0.0.1:%1").arg(m_server->rtmptPort()); }

private Q_SLOTS:
    // The server is only constructed here. Each test starts it itself, because the fault arguments
    // differ from row to row. The lists are cleared since one test object serves all rows.
    void init()
    {
        m_statuses.clear();
        m_reports.clear();
        m_lookups.clear();
        m_server = std::make_unique<LocalClassServer>();
    }
    // The order matters: the controller goes first, then the singletons that hold raw pointers to
    // the user, session and configuration, and only then those objects. The server outlasts them
    // all, so connections are closed while it still exists. Emptying the resolver restores the
    // real lookup, which failedLookupUsesTheWebHost() relies on.
    void cleanup()
    {
        m_control.reset();
        Singletons::releaseAll();
        MediaHostLookup::setResolver({});
        m_user.reset();
        m_session.reset();
        m_configuration.reset();
        m_server.reset();
        GlobalModel::setInitParams({});
    }

    void scenarios_data()
    {
        QTest::addColumn<QStringList>("serverArguments");
        QTest::addColumn<QString>("pageProtocol");
        QTest::addColumn<QString>("firstHost"); // "rtmp", "rtmpt" or "closed": where the lookups point
        QTest::addColumn<QString>("secondHost");
        QTest::addColumn<QList<int>>("statuses");
        QTest::addColumn<bool>("up");
        QTest::addColumn<QString>("protocol");
        // What the connection reports, the last of them ending the sequence.
        QTest::addColumn<QList<int>>("reports");

        // Success adds no status of its own. It shows in the CONNECT_SUCCESS report and in
        // netConnected().
        const QList<int> connected{S::NET_CONNECTING};
        const QList<int> fellBack{S::NET_CONNECTING, S::FAILED_CONNECTION, S::NET_CONNECTING};
        // Three connecting statuses but only two failures: the third one turns into
        // UNABLE_TO_CONNECT without a further CONNECT_FAILED, so the row using this list expects
        // just two reports.
        const QList<int> gaveUp{S::NET_CONNECTING,    S::FAILED_CONNECTION, S::NET_CONNECTING,
                                S::FAILED_CONNECTION, S::NET_CONNECTING,    S::UNABLE_TO_CONNECT};
        QTest::newRow("success") << QStringList() << "http:"
                                 << "rtmp"
                                 << "rtmp" << connected << true << "rtmp" << QList<int>{R::CONNECT_SUCCESS};
        // A rejection is final, unlike a failure. The second host is filled in but not asked for,
        // and the protocol stays at the initial rtmp.
        QTest::newRow("refused: no retry") << QStringList{QStringLiteral("--fault-refuse-connect")} << "http:"
                                           << "rtmp"
                                           << "rtmp" << QList<int>{S::NET_CONNECTING, S::REJECTED_CONNECTION} << false
                                           << "rtmp" << QList<int>{R::CONNECT_REJECTED};
        // The first lookup leads to a port nobody listens on, the second to the server's rtmpt
        // port, so the row passes only if the fall-back asks for a host again and changes the
        // protocol.
        QTest::newRow("failed first, rtmpt fall-back")
            << QStringList() << "http:"
            << "closed"
            << "rtmpt" << fellBack << true << "rtmpt" << QList<int>{R::CONNECT_FAILED, R::CONNECT_SUCCESS};
        // The protocol expected after giving up is the fall-back's, not the one the sequence began
        // with.
        QTest::newRow("failed fall-back")
            << QStringList{QStringLiteral("--fault-fail-connect")} << "http:"
            << "rtmp"
            << "rtmpt" << gaveUp << false << "rtmpt" << QList<int>{R::CONNECT_FAILED, R::CONNECT_FAILED};
        // This row and the next differ only in the page protocol, which decides the fall-back:
        // "https:" leads to rtmps, "http:" to rtmpt.
        QTest::newRow("failed first, rtmps fall-back to the same port")
            << QStringList{QStringLiteral("--fault-fail-first-connect")} << "https:"
            << "rtmp"
            << "rtmp" << fellBack << true << "rtmps" << QList<int>{R::CONNECT_FAILED, R::CONNECT_SUCCESS};
        QTest::newRow("failed first, rtmpt fall-back to the same port")
            << QStringList{QStringLiteral("--fault-fail-first-connect")} << "http:"
            << "rtmp"
            << "rtmp" << fellBack << true << "rtmpt" << QList<int>{R::CONNECT_FAILED, R::CONNECT_SUCCESS};
        // The link does come up, yet "up" is false because that column describes the state at the
        // end. A drop after success starts no new attempt, so there is a single connecting status.
        QTest::newRow("dropped after connect")
            << QStringList{QStringLiteral("--fault-drop-after-ms"), QStringLiteral("300")} << "http:"
            << "rtmp"
            << "rtmp" << QList<int>{S::NET_CONNECTING, S::CLOSED_CONNECTION} << false << "rtmp"
            << QList<int>{R::CONNECT_SUCCESS, R::CONNECT_CLOSED};
    }
    void scenarios()
    {
        QFETCH(QStringList, serverArguments);
        QFETCH(QString, pageProtocol);
        QFETCH(QString, firstHost);
        QFETCH(QString, secondHost);
        QFETCH(QList<int>, statuses);
        QFETCH(bool, up);
        QFETCH(QString, protocol);
        QFETCH(QList<int>, reports);

        QVERIFY2(m_server->start(serverArguments + QStringList{LocalClassServer::kWithoutLogin}),
                 qPrintable(m_server->errorString()));
        QVERIFY(TlsSettings::addCaFile(m_server->caFile())); // as the client is told to, for rtmps
        const QString closed = QStringLiteral("127.0.0.1:%1").arg(closedPort());
        auto host = [&](const QString &which) {
            return which == QLatin1String("rtmp") ? rtmpHost() : which == QLatin1String("rtmpt") ? rtmptHost() : closed;
        };
        // The web host is not one of the looked-up hosts, so a row that connects proves that the
        // lookup's answer was used.
        ConnectionModel *model = join(QStringLiteral("student1"), 1, pageProtocol, QStringLiteral("127.0.0.1:1"));
        answerLookups({host(firstHost), host(secondHost)});

        // A shared object that must close with the connection, its later writes queued.
        BaseModule area(GlobalModel::getInstance());
        FakeEventLoader loader;
        SharedPropertyManager writer(&area, QStringLiteral("chat"), true, &loader);
        area.setSharedPropertyManager(&writer);

        ConnectEvent().dispatch();
        // Passes at the first moment the lists are equal. For the success row that is as soon as
        // the attempt begins, which is why the link is awaited separately below.
        QTRY_COMPARE_WITH_TIMEOUT(m_statuses, statuses, 15000);
        if (up) {
            QTRY_VERIFY(model->netConnected());
            writer.connect();
            QTRY_VERIFY_WITH_TIMEOUT(writer.connected(), 10000);
        }
        // Nothing more happens after the sequence: a further attempt would start from a report, in
        // the command that takes it, so once the last report is in no attempt can follow.
        QTRY_COMPARE_WITH_TIMEOUT(m_reports, reports, 15000);
        // Compared again because the list may have grown since it first matched; a late extra
        // status would show here.
        QCOMPARE(m_statuses, statuses);
        QCOMPARE(model->netConnected(), up);
        QCOMPARE(model->mediaProtocol(), protocol);
        // At most two lookups are expected, however often the code 10 occurs in the sequence.
        QCOMPARE(m_lookups.size(), statuses.count(10) > 1 ? 2 : 1);
        QVERIFY(m_lookups.first() == QStringLiteral("PHY101_1_1402-07-08-10-00"));
    }

    // The drop delay has to leave room for both the link and the shared object to connect, since
    // the test waits for each of them before it waits for the drop.
    void droppedLinkClosesSharedObjectsAndQueuesWrites()
    {
        QVERIFY(m_server->start(
            {QStringLiteral("--fault-drop-after-ms"), QStringLiteral("1500"), LocalClassServer::kWithoutLogin}));
        ConnectionModel *model =
            join(QStringLiteral("teacher"), 2, QStringLiteral("http:"), QStringLiteral("127.0.0.1:1"));
        answerLookups({rtmpHost()});
        BaseModule area(GlobalModel::getInstance());
        FakeEventLoader loader;
        SharedPropertyManager writer(&area, QStringLiteral("note"), true, &loader);
        ConnectEvent().dispatch();
        QTRY_VERIFY_WITH_TIMEOUT(model->netConnected(), 10000);
        writer.connect();
        QTRY_VERIFY_WITH_TIMEOUT(writer.connected(), 10000);
        QTRY_COMPARE_WITH_TIMEOUT(model->connectionStatus(), -6, 10000);
        // Checked without waiting: by the time the status is visible, the shared object must
        // already have closed.
        QVERIFY(!writer.connected());
        QCOMPARE(writer.state(), SharedPropertyManager::State::Closed);
        QVERIFY(area.connected()); // the area stays connected, its view enabled
    }

    void serverNotices_data()
    {
        QTest::addColumn<QString>("us");
        QTest::addColumn<int>("ourRole");
        QTest::addColumn<QString>("other");
        QTest::addColumn<int>("otherRole");
        QTest::addColumn<bool>("otherFinishes");
        QTest::addColumn<int>("code");
        // Here the second participant's connecting is enough to bring the notice. The other row
        // also needs the teacher's finishClass call.
        QTest::newRow("same user logs in again") << "student1" << 1 << "student1" << 1 << false << -19;
        QTest::newRow("teacher finishes the class") << "student1" << 1 << "teacher" << 2 << true << -20;
    }
    void serverNotices()
    {
        QFETCH(QString, us);
        QFETCH(int, ourRole);
        QFETCH(QString, other);
        QFETCH(int, otherRole);
        QFETCH(bool, otherFinishes);
        QFETCH(int, code);

        QVERIFY(m_server->start({LocalClassServer::kWithoutLogin}));
        ConnectionModel *model = join(us, ourRole, QStringLiteral("http:"), QStringLiteral("127.0.0.1:1"));
        answerLookups({rtmpHost()});
        ConnectEvent().dispatch();
        QTRY_VERIFY_WITH_TIMEOUT(model->netConnected(), 10000);
        // Created once the link is up, so the first connect is not among the changes counted
        // below.
        QSignalSpy links(model, &ConnectionModel::netConnectedChanged);

        // Held until the end of the test, which keeps the other participant connected while the
        // notice is checked.
        auto second = otherParticipant(other, otherRole);
        QVERIFY(second);
        // The error callback does nothing, so a refused call surfaces as a timeout on "answered".
        if (otherFinishes) {
            bool answered = false;
            second->call(
                QStringLiteral("finishClass"), {m_session->getName()}, [&](const QVariant &) { answered = true; },
                [](const QVariant &) {});
            QTRY_VERIFY_WITH_TIMEOUT(answered, 10000);
        }
        QTRY_COMPARE_WITH_TIMEOUT(model->connectionStatus(), code, 10000);
        QVERIFY(!model->retry());
        QVERIFY(!model->netConnected());
        // The notice's own link change and the closed report of the connection it closes: the
        // report has come, and the notice's code stayed.
        QCOMPARE(links.count(), 2);
        QCOMPARE(model->connectionStatus(), code);
    }

    void failedLookupUsesTheWebHost()
    {
        QVERIFY(m_server->start({LocalClassServer::kWithoutLogin}));
        // No resolver: the real lookup goes to https on the web host, where nothing answers it
        // (the media port speaks RTMP, not TLS), so the web host itself is the media host.
        ConnectionModel *model = join(QStringLiteral("student2"), 1, QStringLiteral("http:"), rtmpHost());
        ConnectEvent().dispatch();
        // The longer limit covers the failing lookup as well as the connection made after it.
        QTRY_VERIFY_WITH_TIMEOUT(model->netConnected(), 15000);
        QCOMPARE(model->mediaServer(), rtmpHost());
        // A failed lookup is not a failed attempt: it leaves no status behind, and connecting is
        // announced just once.
        QCOMPARE(m_statuses, QList<int>{S::NET_CONNECTING});
    }
};

QTEST_GUILESS_MAIN(tst_ConnectionScenarios)
#include "tst_ConnectionScenarios.moc"
