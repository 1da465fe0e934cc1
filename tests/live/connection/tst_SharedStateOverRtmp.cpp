// The shared-state manager over real RTMP against the local class server, for rtmp, rtmps (trusting
// the server's development CA) and rtmpt alike: participants see each other's writes in order, a
// late joiner gets every persistent slot in its first report, a transient write comes back under
// its key, a refused write comes back with the server's value, an object registered not persistent goes with its
// last member, and a new connection delivers the object again.
#include "core/alert/Alert.h"
#include "core/eventmanager/BaseModule.h"
#include "core/eventmanager/SharedPropertyManager.h"
#include "core/model/GlobalModel.h"
#include "core/platform/TlsSettings.h"
#include "core/seams/IMediaConnection.h"
#include "core/seams/MediaConnectionProvider.h"
#include "core/util/Singletons.h"
#include "core/vo/ClassSession.h"
#include "live/connection/model/ConnectionModel.h"
#include "live/connection/net/RtmpNetConnection.h"
#include "support/FakeEventLoader.h"
#include "support/LocalClassServer.h"

#include <QSignalSpy>
#include <QSslConfiguration>
#include <QTest>

#include <memory>

namespace {

const QString kSessionName = QStringLiteral("PHY101_1_1402-07-08-10-00");

/// A writer with the protected write path open, as an area's writer wraps it.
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

/// One participant's connection and the areas it opened on it.
class Participant
{
public:
    explicit Participant(const QString &username) : m_username(username) {}

    bool connectTo(const QString &url)
    {
        m_connection = std::make_unique<RtmpNetConnection>();
        QSignalSpy status(m_connection.get(), &INetConnection::statusReport);
        const QVariantList args{ConnectionModel::CLIENT_KIND,
                                QVariantMap{{QStringLiteral("username"), m_username},
                                            {QStringLiteral("firstName"), m_username},
                                            {QStringLiteral("lastName"), QString()},
                                            {QStringLiteral("role"), 1.0},
                                            {QStringLiteral("status"), 1.0},
                                            {QStringLiteral("gender"), 1.0}},
                                QVariantMap{{QStringLiteral("courseCode"), QStringLiteral("PHY101")}},
                                QString(),
                                kSessionName,
                                false};
        m_connection->connectTo(url, args);
        if (!status.wait(15000))
            return false;
        return status.first().at(0).value<INetConnection::Status>() == INetConnection::Status::Success;
    }

    /// Opens an area through its manager and waits for the object's first report.
    bool open(const QString &area, bool persistent = true)
    {
        Area &a = m_areas[area];
        if (!a.writer) {
            a.module = std::make_unique<BaseModule>(GlobalModel::getInstance());
            a.loader = std::make_unique<FakeEventLoader>();
            a.writer = std::make_unique<TestWriter>(a.module.get(), area, persistent, a.loader.get());
            a.module->setSharedPropertyManager(a.writer.get());
        }
        // Each manager registers on the connection found at that moment.
        IMediaConnection *mine = m_connection.get();
        MediaConnectionProvider::install([mine] { return mine; });
        const int before = a.loader->connectHandlerCalls;
        a.writer->connect();
        MediaConnectionProvider::install({});
        return QTest::qWaitFor([&] { return a.loader->connectHandlerCalls > before; }, 15000);
    }

    TestWriter *writer(const QString &area) { return m_areas[area].writer.get(); }
    FakeEventLoader *loader(const QString &area) { return m_areas[area].loader.get(); }
    RtmpNetConnection *connection() { return m_connection.get(); }

    /// An answered call on the connection: everything sent before it has been handled by the server.
    bool roundTrip()
    {
        bool answered = false;
        m_connection->call(
            QStringLiteral("registerSharedObject"), {kSessionName, kSessionName + QStringLiteral("_roundtrip"), false},
            [&answered](const QVariant &) { answered = true; }, [&answered](const QVariant &) { answered = true; });
        return QTest::qWaitFor([&answered] { return answered; }, 15000);
    }

    /// Keys handed to an area's loader, in order, from index `from`.
    QStringList keys(const QString &area, int from = 0)
    {
        QStringList out;
        const auto &handled = loader(area)->handled;
        for (int i = from; i < handled.size(); ++i)
            out << handled.at(i).event.key();
        return out;
    }

    void dropAreas() { m_areas.clear(); }

    /// Writes his own owner key into the global area: a host writes every area's keys.
    bool becomeHost()
    {
        const QString global = QStringLiteral("global");
        if (!open(global))
            return false;
        writer(global)->write(QStringLiteral("owner"), {m_username}, QStringLiteral("true"));
        return QTest::qWaitFor([&] { return keys(global).contains(QStringLiteral("owner#") + m_username); }, 15000);
    }

private:
    struct Area
    {
        std::unique_ptr<BaseModule> module;
        std::unique_ptr<FakeEventLoader> loader;
        std::unique_ptr<TestWriter> writer;
    };

    QString m_username;
    std::unique_ptr<RtmpNetConnection> m_connection;
    std::map<QString, Area> m_areas;
};

const FakeEventLoader::Handled *find(FakeEventLoader *loader, const QString &key)
{
    for (const auto &h : loader->handled)
        if (h.event.key() == key)
            return &h;
    return nullptr;
}

} // namespace

class tst_SharedStateOverRtmp : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase_data();
    void initTestCase();
    void init();
    void cleanup();
    void cleanupTestCase();

    void writesSeenByEachOtherInOrder();
    void lateJoinerGetsEveryPersistentSlot();
    void transientWriteComesBackUnderItsKey();
    void refusedWriteComesBackWithTheServersValue();
    void transientObjectGoesWithItsLastMember();
    void newConnectionDeliversTheObjectAgain();

private:
    QString url() const;

    LocalClassServer m_server;
    QSslConfiguration m_savedTls;
    ClassSession *m_session = nullptr;
};

void tst_SharedStateOverRtmp::initTestCase_data()
{
    QTest::addColumn<QString>("scheme");
    QTest::newRow("rtmp") << QStringLiteral("rtmp");
    QTest::newRow("rtmps") << QStringLiteral("rtmps");
    QTest::newRow("rtmpt") << QStringLiteral("rtmpt");
}

void tst_SharedStateOverRtmp::initTestCase()
{
    m_savedTls = QSslConfiguration::defaultConfiguration();
    Alert::setPresenter([](Alert *box) {
        qWarning("unexpected message box: %s", qPrintable(box->message()));
        box->remove();
    });
}

void tst_SharedStateOverRtmp::cleanupTestCase()
{
    Alert::setPresenter({});
}

void tst_SharedStateOverRtmp::init()
{
    // A fresh server per test: nothing stored by one test is seen by the next.
    QVERIFY2(m_server.start({LocalClassServer::kWithoutLogin}), qPrintable(m_server.errorString()));
    // The program's way of trusting an extra CA: its file added to the default configuration.
    QSslConfiguration::setDefaultConfiguration(m_savedTls);
    QVERIFY(TlsSettings::addCaFile(m_server.caFile()));
    GlobalModel::setInitParams({{QStringLiteral("mode"), QStringLiteral("live")}});
    m_session = new ClassSession;
    m_session->setCourseCode(QStringLiteral("PHY101"));
    m_session->setGroupNo(1);
    m_session->setDatetime(QStringLiteral("1402-07-08-10-00"));
    GlobalModel::getInstance()->setSession(m_session);
    QCOMPARE(m_session->getName(), kSessionName);
}

void tst_SharedStateOverRtmp::cleanup()
{
    if (QTest::currentTestFailed())
        qWarning().noquote() << "server log:\n" << m_server.log().right(4000);
    m_server.stop();
    Singletons::releaseAll();
    delete m_session;
    m_session = nullptr;
    GlobalModel::setInitParams({});
    QSslConfiguration::setDefaultConfiguration(m_savedTls);
}

QString tst_SharedStateOverRtmp::url() const
{
    QFETCH_GLOBAL(QString, scheme);
    return m_server.url(scheme);
}

void tst_SharedStateOverRtmp::writesSeenByEachOtherInOrder()
{
    Participant teacher(QStringLiteral("teacher"));
    Participant student(QStringLiteral("student1"));
    QVERIFY(teacher.connectTo(url()));
    QVERIFY(student.connectTo(url()));
    QVERIFY(teacher.becomeHost());
    const QString area = QStringLiteral("presenter");
    QVERIFY(teacher.open(area));
    QVERIFY(student.open(area));
    // The host lets the student present too; both loaders hear it first.
    teacher.writer(area)->write(QStringLiteral("grant"), {QStringLiteral("student1")}, true, false);
    QTRY_COMPARE_WITH_TIMEOUT(teacher.keys(area), QStringList{QStringLiteral("grant#student1")}, 15000);
    QTRY_COMPARE_WITH_TIMEOUT(student.keys(area), QStringList{QStringLiteral("grant#student1")}, 15000);
    teacher.writer(area)->write(QStringLiteral("panel_bg"), {1}, QStringLiteral("blank"));
    teacher.writer(area)->write(QStringLiteral("file_ready"), {1}, 12.0);
    teacher.writer(area)->write(QStringLiteral("panel_bg"), {2}, QStringLiteral("simple*a.pdf"));
    const QStringList expected{QStringLiteral("panel_bg#1"), QStringLiteral("file_ready#1"),
                               QStringLiteral("panel_bg#2")};
    // The writer's own writes reach its loader only when the server accepts them, in order.
    QTRY_COMPARE_WITH_TIMEOUT(teacher.keys(area, 1), expected, 15000);
    QTRY_COMPARE_WITH_TIMEOUT(student.keys(area, 1), expected, 15000);
    QCOMPARE(student.loader(area)->handled.at(2).event.value(), QVariant(12.0));
    QCOMPARE(teacher.writer(area)->getValueByPrefixParams(QStringLiteral("panel_bg"), {2}),
             QVariant(QStringLiteral("simple*a.pdf")));

    student.writer(area)->write(QStringLiteral("panel_bg"), {1}, QStringLiteral("animated*b.pdf"));
    QTRY_COMPARE_WITH_TIMEOUT(teacher.keys(area, 4), QStringList{QStringLiteral("panel_bg#1")}, 15000);
    QCOMPARE(teacher.loader(area)->handled.last().event.value(), QVariant(QStringLiteral("animated*b.pdf")));
    QTRY_COMPARE_WITH_TIMEOUT(student.keys(area, 4), QStringList{QStringLiteral("panel_bg#1")}, 15000);
}

void tst_SharedStateOverRtmp::lateJoinerGetsEveryPersistentSlot()
{
    const QString area = QStringLiteral("presenter");
    auto teacher = std::make_unique<Participant>(QStringLiteral("teacher"));
    QVERIFY(teacher->connectTo(url()));
    QVERIFY(teacher->becomeHost());
    QVERIFY(teacher->open(area));
    teacher->writer(area)->write(QStringLiteral("panel_bg"), {1}, QStringLiteral("blank"));
    teacher->writer(area)->write(QStringLiteral("file_ready"), {1}, 3.0);
    teacher->writer(area)->write(QStringLiteral("panel_bg"), {1}, QStringLiteral("simple*c.pdf"));
    teacher->writer(area)->write(QStringLiteral("panel_bg"), {4}, QStringLiteral("blank"));
    QTRY_COMPARE_WITH_TIMEOUT(teacher->loader(area)->handled.size(), 4, 15000);
    // The writer leaves before the other joins: persistent slots outlive their members.
    teacher->connection()->close();
    teacher.reset();

    Participant late(QStringLiteral("student2"));
    QVERIFY(late.connectTo(url()));
    QVERIFY(late.open(area));
    FakeEventLoader *loader = late.loader(area);
    QCOMPARE(loader->connectHandlerCalls, 1);
    QCOMPARE(late.keys(area),
             (QStringList{QStringLiteral("panel_bg#1"), QStringLiteral("file_ready#1"), QStringLiteral("panel_bg#4")}));
    QCOMPARE(loader->handled.at(0).event.value(), QVariant(QStringLiteral("simple*c.pdf")));
    QCOMPARE(loader->handled.at(1).event.value(), QVariant(3.0));
    // One report: more follows on all but its last entry.
    QCOMPARE(loader->handled.at(0).moreFollows, true);
    QCOMPARE(loader->handled.at(1).moreFollows, true);
    QCOMPARE(loader->handled.at(2).moreFollows, false);
}

void tst_SharedStateOverRtmp::transientWriteComesBackUnderItsKey()
{
    Participant teacher(QStringLiteral("teacher"));
    Participant student(QStringLiteral("student1"));
    QVERIFY(teacher.connectTo(url()));
    QVERIFY(student.connectTo(url()));
    // The teacher takes his owner key, which lets him hand out grants.
    QVERIFY(teacher.open(QStringLiteral("global")));
    teacher.writer(QStringLiteral("global"))
        ->write(QStringLiteral("owner"), {QStringLiteral("teacher")}, QStringLiteral("true"));
    QTRY_VERIFY_WITH_TIMEOUT(find(teacher.loader(QStringLiteral("global")), QStringLiteral("owner#teacher")), 15000);

    const QString area = QStringLiteral("chat");
    QVERIFY(teacher.open(area));
    QVERIFY(student.open(area));
    teacher.writer(area)->write(QStringLiteral("grant"), {QStringLiteral("student1")}, true, false);
    for (Participant *p : {&teacher, &student}) {
        QTRY_VERIFY_WITH_TIMEOUT(find(p->loader(area), QStringLiteral("grant#student1")), 15000);
        const OzoEvent e = find(p->loader(area), QStringLiteral("grant#student1"))->event;
        QCOMPARE(e.prefix(), QStringLiteral("grant"));
        QCOMPARE(e.params(), QVariantList{QStringLiteral("student1")});
        QCOMPARE(e.value(), QVariant(true));
    }
    // It lives in its own "@" slot, apart from a persistent write of the same key.
    QVERIFY(
        !teacher.writer(area)->getValueByPrefixParams(QStringLiteral("grant"), {QStringLiteral("student1")}).isValid());
}

void tst_SharedStateOverRtmp::refusedWriteComesBackWithTheServersValue()
{
    Participant teacher(QStringLiteral("teacher"));
    Participant student(QStringLiteral("student1"));
    QVERIFY(teacher.connectTo(url()));
    QVERIFY(student.connectTo(url()));
    const QString area = QStringLiteral("global");
    QVERIFY(teacher.open(area));
    teacher.writer(area)->write(QStringLiteral("owner"), {QStringLiteral("teacher")}, QStringLiteral("true"));
    QTRY_VERIFY_WITH_TIMEOUT(find(teacher.loader(area), QStringLiteral("owner#teacher")), 15000);
    QVERIFY(student.open(area));
    QCOMPARE(student.keys(area), QStringList{QStringLiteral("owner#teacher")});

    // A student may not take the teacher's owner key away: his loader gets the server's value back.
    student.writer(area)->write(QStringLiteral("owner"), {QStringLiteral("teacher")}, QStringLiteral("false"));
    QTRY_COMPARE_WITH_TIMEOUT(student.keys(area).size(), 2, 15000);
    QCOMPARE(student.loader(area)->handled.last().event.key(), QStringLiteral("owner#teacher"));
    QCOMPARE(student.loader(area)->handled.last().event.value(), QVariant(QStringLiteral("true")));
    QCOMPARE(student.writer(area)->getValueByPrefixParams(QStringLiteral("owner"), {QStringLiteral("teacher")}),
             QVariant(QStringLiteral("true")));
    // And nobody else hears of it.
    QVERIFY(teacher.roundTrip());
    QCOMPARE(teacher.keys(area), QStringList{QStringLiteral("owner#teacher")});
}

void tst_SharedStateOverRtmp::transientObjectGoesWithItsLastMember()
{
    const QString area = QStringLiteral("whiteboard_page_1_1"); // registered not persistent
    Participant teacher(QStringLiteral("teacher"));
    Participant student(QStringLiteral("student1"));
    QVERIFY(teacher.connectTo(url()));
    QVERIFY(student.connectTo(url()));
    QVERIFY(teacher.becomeHost());
    QVERIFY(teacher.open(area, false));
    QVERIFY(student.open(area, false));
    teacher.writer(area)->write(QStringLiteral("shape"), {1, 1, 0}, QStringLiteral("10,20"));
    QTRY_COMPARE_WITH_TIMEOUT(student.keys(area), QStringList{QStringLiteral("shape#1,1,0")}, 15000);

    // While one member stays, a newcomer still gets the slot.
    teacher.writer(area)->disconnect();
    QVERIFY(teacher.roundTrip());
    Participant third(QStringLiteral("student2"));
    QVERIFY(third.connectTo(url()));
    QVERIFY(third.open(area, false));
    QCOMPARE(third.keys(area), QStringList{QStringLiteral("shape#1,1,0")});

    // Once the last member has left, the object is gone.
    student.writer(area)->disconnect();
    third.writer(area)->disconnect();
    QVERIFY(student.roundTrip());
    QVERIFY(third.roundTrip());
    Participant last(QStringLiteral("student3"));
    QVERIFY(last.connectTo(url()));
    QVERIFY(last.open(area, false));
    QCOMPARE(last.keys(area), QStringList());
}

void tst_SharedStateOverRtmp::newConnectionDeliversTheObjectAgain()
{
    const QString area = QStringLiteral("presenter");
    Participant teacher(QStringLiteral("teacher"));
    QVERIFY(teacher.connectTo(url()));
    QVERIFY(teacher.becomeHost());
    QVERIFY(teacher.open(area));
    teacher.writer(area)->write(QStringLiteral("panel_bg"), {1}, QStringLiteral("blank"));
    QTRY_COMPARE_WITH_TIMEOUT(teacher.keys(area).size(), 1, 15000);

    // The link goes down: the manager closes its object and queues what is written meanwhile.
    teacher.connection()->close();
    QVERIFY(!teacher.writer(area)->connected());
    teacher.writer(area)->write(QStringLiteral("panel_bg"), {2}, QStringLiteral("blank"));
    QCOMPARE(teacher.writer(area)->persistentEventQ().size(), 1);

    // A new connection object, a new shared object on it: every slot again, the queued write sent.
    QVERIFY(teacher.connectTo(url()));
    QVERIFY(teacher.open(area));
    QCOMPARE(teacher.keys(area, 1), QStringList{QStringLiteral("panel_bg#1")});
    QTRY_COMPARE_WITH_TIMEOUT(teacher.keys(area, 1),
                              (QStringList{QStringLiteral("panel_bg#1"), QStringLiteral("panel_bg#2")}), 15000);
    QCOMPARE(teacher.writer(area)->persistentEventQ().size(), 0);
}

QTEST_GUILESS_MAIN(tst_SharedStateOverRtmp)
#include "tst_SharedStateOverRtmp.moc"
