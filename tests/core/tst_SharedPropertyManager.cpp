#include "core/alert/Alert.h"
#include "core/eventmanager/BaseModule.h"
#include "core/eventmanager/BaseModuleEvent.h"
#include "core/eventmanager/SharedPropertyManager.h"
#include "core/model/GlobalModel.h"
#include "core/seams/IPlaybackLoaderFactory.h"
#include "core/util/Singletons.h"
#include "core/vo/ClassSession.h"
#include "core/vo/User.h"
#include "playback/model/PlaybackModel.h"
#include "support/FakeEventLoader.h"
#include "support/FakeMediaConnection.h"
#include "support/FakeScheduler.h"

#include <QtTest>
#include <memory>

using Kind = SharedObjectSync::Kind;
Q_DECLARE_METATYPE(SharedObjectSyncList)

namespace {

/// A writer that exposes the protected write path, as an area's writer would wrap it.
class TestWriter : public SharedPropertyManager
{
public:
    using SharedPropertyManager::SharedPropertyManager;
    void write(const QString &prefix, const QVariantList &params, const QVariant &value, bool persistent = true)
    {
        OzoEvent e;
        shareEvent(e.initByPrefixParams(prefix, params, value), persistent);
    }
};

class RecordingFactory : public IPlaybackLoaderFactory
{
public:
    void createModuleLoader(BaseModule *module, const QString &name, IEventLoader *loader) override
    {
        requests.append({module, name, loader});
    }
    struct Request
    {
        BaseModule *module;
        QString name;
        IEventLoader *loader;
    };
    QList<Request> requests;
};

SharedObjectSync entry(Kind kind, const QString &name)
{
    return SharedObjectSync{kind, name};
}

} // namespace

class tst_SharedPropertyManager : public QObject
{
    Q_OBJECT

    std::unique_ptr<FakeScheduler> m_scheduler;
    std::unique_ptr<FakeMediaConnection> m_connection;
    std::unique_ptr<BaseModule> m_module;
    std::unique_ptr<FakeEventLoader> m_loader;
    std::unique_ptr<TestWriter> m_writer;
    User *m_user = nullptr;
    ClassSession *m_session = nullptr;
    QStringList m_alerts;
    int m_moduleConnects = 0;

    void makeWriter(const QString &name = QStringLiteral("chat"), bool persistent = true)
    {
        m_module = std::make_unique<BaseModule>(GlobalModel::getInstance());
        m_module->addEventListener(BaseModuleEvent::CONNECT, [this](Event &) {
            ++m_moduleConnects;
            m_loader->log << QStringLiteral("module connect");
        });
        m_loader = std::make_unique<FakeEventLoader>();
        m_writer = std::make_unique<TestWriter>(m_module.get(), name, persistent, m_loader.get());
        m_module->setSharedPropertyManager(m_writer.get());
    }

    void joinSession()
    {
        m_session = new ClassSession;
        m_session->setCourseCode(QStringLiteral("C1"));
        m_session->setGroupNo(3);
        m_session->setDatetime(QStringLiteral("D"));
        GlobalModel::getInstance()->setSession(m_session);
    }

    /// Registers, answers and opens the object; returns it before its first report.
    FakeSharedObject *open()
    {
        m_writer->connect();
        if (m_connection->calls.isEmpty())
            return nullptr;
        m_connection->answer(m_connection->calls.size() - 1);
        return m_connection->lastObject();
    }

private Q_SLOTS:
    void init()
    {
        GlobalModel::setInitParams({{QStringLiteral("mode"), QStringLiteral("live")}});
        m_scheduler = std::make_unique<FakeScheduler>();
        m_connection = std::make_unique<FakeMediaConnection>();
        m_connection->install();
        m_user = new User;
        m_user->setUsername(QStringLiteral("teacher"));
        GlobalModel::getInstance()->setCurrentUser(m_user);
        m_alerts.clear();
        m_moduleConnects = 0;
        Alert::setPresenter([this](Alert *box) {
            m_alerts << QStringLiteral("%1|%2|%3").arg(box->message(), box->title()).arg(box->flags());
            box->remove();
        });
    }
    void cleanup()
    {
        m_writer.reset();
        m_module.reset();
        m_loader.reset();
        m_connection.reset();
        m_scheduler.reset();
        Singletons::releaseAll();
        delete m_user;
        delete m_session;
        m_session = nullptr;
        Alert::setPresenter({});
        GlobalModel::setInitParams({});
    }

    void firstRequestWaitsItsDelayUntilASessionExists()
    {
        makeWriter();
        m_scheduler->scriptRandom({0.25});
        m_writer->requestForConnection();
        QCOMPARE(m_scheduler->intervalOf(m_scheduler->lastTimerId()), 250);

        m_scheduler->advance(1000); // four ticks, no session yet
        QVERIFY(m_connection->calls.isEmpty());

        joinSession();
        m_scheduler->advance(249);
        QVERIFY(m_connection->calls.isEmpty());
        m_scheduler->advance(1);
        QCOMPARE(m_connection->calls.size(), 1);
        QCOMPARE(m_connection->calls[0].method, QStringLiteral("registerSharedObject"));
        QCOMPARE(m_connection->calls[0].args,
                 (QVariantList{QStringLiteral("C1_3_D"), QStringLiteral("C1_3_D_chat"), true}));
        QCOMPARE(m_scheduler->activeTimers(), 0);
        m_scheduler->advance(5000);
        QCOMPARE(m_connection->calls.size(), 1);
    }

    void eachRequestDrawsItsOwnDelay()
    {
        makeWriter();
        BaseModule other(GlobalModel::getInstance());
        FakeEventLoader otherLoader;
        TestWriter otherWriter(&other, QStringLiteral("pointer"), false, &otherLoader);
        m_scheduler->scriptRandom({0.0, 0.9999});
        m_writer->requestForConnection();
        const int first = m_scheduler->lastTimerId();
        otherWriter.requestForConnection();
        QCOMPARE(m_scheduler->intervalOf(first), 0);
        QCOMPARE(m_scheduler->intervalOf(m_scheduler->lastTimerId()), 999);

        joinSession();
        m_scheduler->advance(999);
        QCOMPARE(m_connection->calls.size(), 2);
        QCOMPARE(m_connection->calls[1].args.at(2), QVariant(false)); // the pointer's object does not persist
    }

    void queuedWritesGoOutAtTheFirstReport()
    {
        makeWriter();
        joinSession();
        m_writer->write(QStringLiteral("p"), {1}, 1);
        m_writer->write(QStringLiteral("t"), {1}, 10, false);
        m_writer->write(QStringLiteral("p"), {2}, 2);
        m_writer->write(QStringLiteral("t"), {2}, 20, false);
        QCOMPARE(m_writer->persistentEventQ().size(), 2);
        QCOMPARE(m_writer->transientEventQ().size(), 2);

        FakeSharedObject *object = open();
        QVERIFY(object);
        QCOMPARE(object->name(), QStringLiteral("C1_3_D_chat"));
        QCOMPARE(object->client(), m_loader.get());
        QCOMPARE(object->connectCount, 1);
        m_writer->write(QStringLiteral("p"), {3}, 3); // between registration and first report: queued
        QVERIFY(object->writes.isEmpty());
        m_loader->onConnectHandler = [this] {
            m_writer->write(QStringLiteral("owner"), {QStringLiteral("teacher")}, true);
        };

        object->serverSet(QStringLiteral("layout#"), QStringLiteral("lobby_layout"));
        object->report({entry(Kind::Clear, QString()), entry(Kind::Change, QStringLiteral("layout#"))});

        QStringList slots;
        for (const auto &w : object->writes)
            slots << w.first;
        QCOMPARE(slots, (QStringList{QStringLiteral("owner#teacher"), QStringLiteral("p#1"), QStringLiteral("p#2"),
                                     QStringLiteral("p#3"), QStringLiteral("@t#1"), QStringLiteral("@t#2")}));
        QVERIFY(m_writer->persistentEventQ().isEmpty());
        QVERIFY(m_writer->transientEventQ().isEmpty());
        QCOMPARE(m_loader->log, (QStringList{QStringLiteral("connectHandler"), QStringLiteral("module connect"),
                                             QStringLiteral("handle:layout#")}));
        QVERIFY(m_module->connected());
        QVERIFY(m_writer->connected());

        // Connected now: a write goes straight out, and connectHandler does not run again.
        m_writer->write(QStringLiteral("p"), {4}, 4);
        QCOMPARE(object->writes.last().first, QStringLiteral("p#4"));
        object->report({entry(Kind::Success, QStringLiteral("p#4"))});
        QCOMPARE(m_loader->connectHandlerCalls, 1);
        QCOMPARE(m_moduleConnects, 1);
    }

    void reportEntriesAndMoreFollows_data()
    {
        QTest::addColumn<SharedObjectSyncList>("report");
        QTest::addColumn<QStringList>("keys");
        QTest::addColumn<QList<bool>>("moreFollows");

        QTest::newRow("first entry a clear")
            << SharedObjectSyncList{entry(Kind::Clear, QString()), entry(Kind::Change, QStringLiteral("a#1")),
                                    entry(Kind::Success, QStringLiteral("b#1")),
                                    entry(Kind::Change, QStringLiteral("c#1"))}
            << QStringList{QStringLiteral("a#1"), QStringLiteral("b#1"), QStringLiteral("c#1")}
            << QList<bool>{true, true, false};
        // A skipped last entry must not leave the last change flagged as "more follows".
        QTest::newRow("last entry skipped")
            << SharedObjectSyncList{entry(Kind::Change, QStringLiteral("a#1")),
                                    entry(Kind::Change, QStringLiteral("b#1")), entry(Kind::Clear, QString())}
            << QStringList{QStringLiteral("a#1"), QStringLiteral("b#1")} << QList<bool>{true, false};
        QTest::newRow("nameless entry skipped")
            << SharedObjectSyncList{entry(Kind::Change, QStringLiteral("a#1")), entry(Kind::Change, QString())}
            << QStringList{QStringLiteral("a#1")} << QList<bool>{false};
        QTest::newRow("rejected and transient")
            << SharedObjectSyncList{entry(Kind::Reject, QStringLiteral("a#1")),
                                    entry(Kind::Change, QStringLiteral("@grant#bob"))}
            << QStringList{QStringLiteral("a#1"), QStringLiteral("grant#bob")} << QList<bool>{true, false};
    }
    void reportEntriesAndMoreFollows()
    {
        QFETCH(SharedObjectSyncList, report);
        QFETCH(QStringList, keys);
        QFETCH(QList<bool>, moreFollows);

        makeWriter();
        joinSession();
        FakeSharedObject *object = open();
        object->report({});
        m_loader->handled.clear();
        object->serverSet(QStringLiteral("a#1"), QStringLiteral("server value"));

        object->report(report);

        QStringList gotKeys;
        QList<bool> gotMore;
        for (const auto &h : m_loader->handled) {
            gotKeys << h.event.key();
            gotMore << h.moreFollows;
            QCOMPARE(h.timeStamp, -1.0);
        }
        QCOMPARE(gotKeys, keys);
        QCOMPARE(gotMore, moreFollows);
        QCOMPARE(m_loader->handled.first().event.value(), QVariant(QStringLiteral("server value")));
    }

    void deletionAndTransientRoundTrip()
    {
        makeWriter();
        joinSession();
        FakeSharedObject *object = open();
        object->report({});

        m_writer->write(QStringLiteral("grant"), {QStringLiteral("bob")}, true, false);
        QCOMPARE(object->writes.last().first, QStringLiteral("@grant#bob"));
        object->report({entry(Kind::Success, QStringLiteral("@grant#bob"))});
        const OzoEvent back = m_loader->handled.last().event;
        QCOMPARE(back.key(), QStringLiteral("grant#bob"));
        QCOMPARE(back.prefix(), QStringLiteral("grant"));
        QCOMPARE(back.params(), QVariantList{QStringLiteral("bob")});
        QCOMPARE(back.value(), QVariant(true));

        object->serverSet(QStringLiteral("shape#0,1,5"), 7);
        object->report({entry(Kind::Delete, QStringLiteral("shape#0,1,5"))});
        QCOMPARE(m_loader->handled.last().event.key(), QStringLiteral("shape#0,1,5"));
        QVERIFY(!m_loader->handled.last().event.value().isValid());

        QCOMPARE(m_writer->getValueByPrefixParams(QStringLiteral("shape"), {0, 1, 5}), QVariant(7));
    }

    void failedRegistrationShowsTheAreaName()
    {
        makeWriter(QStringLiteral("global"));
        joinSession();
        m_writer->connect();
        m_connection->fail(0);
        QCOMPARE(m_alerts, QStringList{QStringLiteral("Error loading global||1")});
        QVERIFY(m_connection->objects.isEmpty());
        QVERIFY(!m_module->connected());
        // Nothing retries by itself; a later connect registers again.
        m_scheduler->advance(5000);
        QCOMPARE(m_connection->calls.size(), 1);
        m_writer->connect();
        QCOMPARE(m_connection->calls.size(), 2);
    }

    void connectIsIdempotentWhileRegisteringOrOpen()
    {
        makeWriter();
        joinSession();
        m_writer->connect();
        m_writer->connect();
        m_module->connect();
        QCOMPARE(m_connection->calls.size(), 1);
        m_connection->answer(0);
        m_writer->connect();
        QCOMPARE(m_connection->calls.size(), 1);
        m_connection->lastObject()->report({});
        m_module->connect(); // the writer is connected: nothing
        QCOMPARE(m_connection->calls.size(), 1);
        QCOMPARE(m_connection->objects.size(), 1);
        // A late duplicate answer opens nothing more.
        m_connection->answer(0);
        QCOMPARE(m_connection->objects.size(), 1);
    }

    void closedConnectionQueuesAndReconnectReopens()
    {
        makeWriter();
        joinSession();
        FakeSharedObject *object = open();
        object->report({});
        QVERIFY(m_writer->connected());

        m_connection->setConnected(false);
        QVERIFY(!m_writer->connected());
        QCOMPARE(object->closeCount, 1);
        QVERIFY(m_module->connected()); // the area stays connected and its view enabled
        m_writer->write(QStringLiteral("p"), {1}, 1);
        QCOMPARE(m_writer->persistentEventQ().size(), 1);
        QVERIFY(object->writes.isEmpty());

        // The connection comes back: a new random delay, a new registration, a new object.
        m_scheduler->scriptRandom({0.5});
        m_connection->setConnected(true);
        m_scheduler->advance(500);
        QCOMPARE(m_connection->calls.size(), 2);
        m_connection->answer(1);
        FakeSharedObject *reopened = m_connection->lastObject();
        QVERIFY(reopened != object);
        reopened->report({});
        QCOMPARE(reopened->writes.size(), 1);
        QCOMPARE(reopened->writes[0].first, QStringLiteral("p#1"));
        QCOMPARE(m_loader->connectHandlerCalls, 2);
    }

    void registrationWaitsForTheLink()
    {
        makeWriter();
        joinSession();
        m_connection->setConnected(false);
        m_scheduler->scriptRandom({0.2, 0.3});
        m_writer->requestForConnection();
        m_scheduler->advance(5000);
        // Asking on a link that is not up would fail for good; nothing is sent while it is down.
        QVERIFY(m_connection->calls.isEmpty());
        QVERIFY(m_alerts.isEmpty());
        m_connection->setConnected(true);
        m_scheduler->advance(1000);
        QCOMPARE(m_connection->calls.size(), 1);
        QCOMPARE(m_connection->calls[0].method, QStringLiteral("registerSharedObject"));
    }

    void closeWhileRegisteringAllowsANewRegistration()
    {
        makeWriter();
        joinSession();
        m_writer->connect();
        m_connection->setConnected(false);
        m_connection->answer(0); // an answer for the dead registration is ignored
        QVERIFY(m_connection->objects.isEmpty());
        m_writer->connect();
        QCOMPARE(m_connection->calls.size(), 1); // the link is down: wait for it
        m_connection->setConnected(true);
        m_scheduler->advance(1000);
        QCOMPARE(m_connection->calls.size(), 2);
    }

    void playbackTakesAModuleLoader_data()
    {
        QTest::addColumn<bool>("factoryFirst");
        QTest::newRow("factory installed") << true;
        QTest::newRow("factory 100 ms later") << false;
    }
    void playbackTakesAModuleLoader()
    {
        QFETCH(bool, factoryFirst);

        GlobalModel::releaseInstance();
        GlobalModel::setInitParams({{QStringLiteral("mode"), QStringLiteral("playback")}});
        GlobalModel::getInstance()->setCurrentUser(m_user);
        makeWriter(QStringLiteral("note"));
        RecordingFactory factory;
        if (factoryFirst)
            PlaybackModel::getInstance()->setLoaderFactory(&factory);
        else
            PlaybackModel::getInstance();

        m_writer->write(QStringLiteral("note_changed"), {}, QStringLiteral("x"));
        m_writer->requestForConnection();
        if (!factoryFirst) {
            QCOMPARE(factory.requests.size(), 0);
            PlaybackModel::getInstance()->setLoaderFactory(&factory);
            m_scheduler->advance(99);
            QCOMPARE(factory.requests.size(), 0);
            m_scheduler->advance(1);
        }
        QCOMPARE(factory.requests.size(), 1);
        QCOMPARE(factory.requests[0].module, m_module.get());
        QCOMPARE(factory.requests[0].name, QStringLiteral("note"));
        QCOMPARE(factory.requests[0].loader, m_loader.get());
        QVERIFY(m_module->connected());
        QCOMPARE(m_moduleConnects, 1);
        // Never connected itself: nothing is sent, writes stay queued.
        QVERIFY(!m_writer->connected());
        QCOMPARE(m_writer->persistentEventQ().size(), 1);
        QVERIFY(m_connection->calls.isEmpty());
        QCOMPARE(m_loader->connectHandlerCalls, 0);

        m_module->connect(); // each later connect asks for a further loader
        QCOMPARE(factory.requests.size(), 2);
    }
};

QTEST_GUILESS_MAIN(tst_SharedPropertyManager)
#include "tst_SharedPropertyManager.moc"
