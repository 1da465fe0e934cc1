#include "core/model/GlobalModel.h"
#include "core/vo/ClassSession.h"
#include "live/connection/events/GrantUserEvent.h"
#include "presenter/deskshare/RecordingConnector.h"
#include "presenter/deskshare/control/DeskshareControl.h"
#include "presenter/deskshare/model/DeskshareModel.h"
#include "support/ClassJoinFixture.h"
#include "support/FakeClassClient.h"
#include "support/LocalClassServer.h"

#include <QtTest>
#include <memory>

using namespace Qt::StringLiterals;

namespace {

constexpr int kWaitMs = 20000;

} // namespace

/// A class on the local class server: the teacher, in this process in the desktop edition, grants
/// desk share to a student, whose stream name reaches the teacher's model and window; the same
/// write by a student without the grant is refused by the server and changes nothing.
class tst_DeskshareOverServer : public QObject
{
    Q_OBJECT

    ClassJoinFixture m_class;

    /// A student on a plain class connection with the desk-share object in use.
    std::unique_ptr<FakeClassClient> joinStudent(const QString &username, const QString &sessionName,
                                                 const QString &object)
    {
        auto client = std::make_unique<FakeClassClient>();
        client->connectTo(
            m_class.server()->url(),
            FakeClassClient::connectArguments(username, sessionName, 1, false, m_class.server()->loginToken(username)));
        if (!QTest::qWaitFor([&] { return client->connectDone(); }, kWaitMs))
            return nullptr;
        auto reg = client->call(u"registerSharedObject"_s, {sessionName, object, true});
        if (!QTest::qWaitFor([&] { return reg->answered; }, kWaitMs))
            return nullptr;
        client->use(object);
        if (!QTest::qWaitFor([&] { return !client->eventsOf(object).isEmpty(); }, kWaitMs))
            return nullptr;
        return client;
    }

private Q_SLOTS:
    void initTestCase() { QVERIFY2(m_class.startServer(), qPrintable(m_class.errorString())); }
    void cleanup() { m_class.leave(); }

    void aGrantedStudentsStreamReachesTheTeacher()
    {
        m_class.platform = u"desktop"_s;
        QVERIFY2(m_class.join(u"teacher"_s, kWaitMs), qPrintable(m_class.errorString()));
        DeskshareControl deskshareControl;
        GlobalModel *global = GlobalModel::getInstance();
        m_class.startGlobal();
        QTRY_VERIFY_WITH_TIMEOUT(global->hasPermission(), kWaitMs);

        DeskshareModel *model = DeskshareModel::getInstance();
        auto recording = std::make_unique<RecordingConnector>();
        RecordingConnector *connector = recording.get();
        model->setDeskshareConnector(std::move(recording));
        QTRY_VERIFY_WITH_TIMEOUT(model->connected(), kWaitMs);

        const QString sessionName = global->session()->getName();
        const QString object = sessionName + u"_deskshare"_s;
        const auto student = joinStudent(u"student1"_s, sessionName, object);
        QVERIFY(student);
        const auto rogue = joinStudent(u"student2"_s, sessionName, object);
        QVERIFY(rogue);

        // Without the grant the student's stream name is refused.
        student->write(object, u"stream_name#"_s, u"ds1____student1"_s);
        QTRY_VERIFY2_WITH_TIMEOUT(m_class.server()->log().contains(u"refused student1 writing stream_name# in "_s),
                                  qPrintable(m_class.server()->log().right(2000)), kWaitMs);

        // The host grants desk share; the student's stream then reaches the teacher.
        GrantUserEvent(u"student1"_s, 0, 0, 0, 0, 0, 1).dispatch();
        QTRY_VERIFY_WITH_TIMEOUT(model->owners().contains(u"student1"_s), kWaitMs);
        student->write(object, u"stream_name#"_s, u"ds2____student1"_s);
        QTRY_COMPARE_WITH_TIMEOUT(model->streamName(), u"ds2____student1"_s, kWaitMs);
        QCOMPARE(model->publisher(), u"student1"_s);
        QCOMPARE(connector->calls, QStringList{u"view ds2____student1"_s});
        QVERIFY(model->windowShown());

        // Another student without the grant cannot replace or end it.
        rogue->write(object, u"stream_name#"_s, u"ds3____student2"_s);
        rogue->write(object, u"cursor_location#"_s, u"1_2"_s); // a write he may make, to know his went through
        QTRY_VERIFY_WITH_TIMEOUT(model->hasCursorLocation(), kWaitMs);
        QVERIFY(m_class.server()->log().contains(u"refused student2 writing stream_name# in "_s));
        QCOMPARE(model->streamName(), u"ds2____student1"_s);

        // The student ends his stream: the teacher stops viewing and the window goes.
        student->write(object, u"stream_name#"_s, u"null"_s);
        QTRY_VERIFY_WITH_TIMEOUT(model->streamName().isEmpty(), kWaitMs);
        QCOMPARE(connector->calls.last(), u"stopView"_s);
        QVERIFY(!model->windowShown());
    }
};

QTEST_MAIN(tst_DeskshareOverServer)
#include "tst_DeskshareOverServer.moc"
