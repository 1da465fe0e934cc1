// The attendance area of an in-process teacher against the local class server, with students
// on connections of their own: records and statuses arrive, a first report of twenty keys is one
// change, a student cannot write another's status, and the settings dialog's grants reach the
// student's media and chat objects.
#include "attendeelist/control/AttendanceControl.h"
#include "attendeelist/eventmanager/AttendanceSharedPropertyManager.h"
#include "attendeelist/model/AttendanceModel.h"
#include "attendeelist/vo/UserOzoStatus.h"
#include "chat/model/ChatModel.h"
#include "core/alert/Alert.h"
#include "core/eventmanager/SharedPropertyManager.h"
#include "core/framework/CommandDispatcher.h"
#include "core/model/GlobalModel.h"
#include "core/seams/MediaConnectionProvider.h"
#include "core/vo/ClassSession.h"
#include "core/vo/User.h"
#include "live/connection/control/ConnectionControl.h"
#include "live/connection/model/ConnectionModel.h"
#include "live/connection/model/GrantTargets.h"
#include "live/connection/net/RtmpNetConnection.h"
#include "media/model/MediaModel.h"
#include "note/model/NoteModel.h"
#include "presenter/deskshare/model/DeskshareModel.h"
#include "presenter/model/PresenterModel.h"
#include "support/FakeEventLoader.h"
#include "support/LocalClassServer.h"
#include "support/ServerAnswer.h"

#include <QSignalSpy>
#include <QtTest>

#include <map>
#include <memory>

namespace {

// The same course code, group number and date that init() sets on the ClassSession, joined by
// underscores: PHY101, 1 and 1402-07-08-10-00. Change the two places together.
const QString kSessionName = QStringLiteral("PHY101_1_1402-07-08-10-00");
// Upper limit for each single wait. The waits end as soon as their condition holds, so the full 15
// seconds are spent only when something fails.
constexpr int kWaitMs = 15000;

// Lets a test write a key directly, including one that belongs to another user, without going
// through the models.
class TestWriter : public SharedPropertyManager
{
public:
    using SharedPropertyManager::SharedPropertyManager;
    // Prefix and params together form the key: "user_status" with {"teacher"} is read back
    // elsewhere as "user_status#teacher". The event lives only for the duration of the call.
    void write(const QString &prefix, const QVariantList &params, const QVariant &value, bool persistent = true)
    {
        OzoEvent e;
        shareEvent(e.initByPrefixParams(prefix, params, value), persistent);
    }
};

// Joins the class and blocks until the first status report. Gives null on a timeout or on any
// first status other than Success, so callers must check the result. The same role, 1.0, is sent
// for the teacher as for the students; the server has to tell them apart by something else.
std::unique_ptr<RtmpNetConnection> connectAs(const QString &url, const QString &username)
{
    auto connection = std::make_unique<RtmpNetConnection>();
    // The spy is attached before connectTo() so that no status report can be missed.
    QSignalSpy status(connection.get(), &INetConnection::statusReport);
    const QVariantList args{ConnectionModel::CLIENT_KIND,
                            QVariantMap{{QStringLiteral("username"), username}, {QStringLiteral("role"), 1.0}},
                            QVariantMap{{QStringLiteral("courseCode"), QStringLiteral("PHY101")}},
                            QString(),
                            kSessionName,
                            false};
    connection->connectTo(url, args);
    // The wait is tested first: on a timeout the list may be empty, and first() must not be called
    // on it.
    if (!status.wait(kWaitMs) ||
        status.first().at(0).value<INetConnection::Status>() != INetConnection::Status::Success)
        return nullptr;
    return connection;
}

/// A student on a connection of his own, with the areas he opened on it.
class Student
{
public:
    explicit Student(const QString &username) : username(username) {}

    // Opens one area on this student's connection and waits for its connect handler; false on a
    // timeout. Since it leaves the provider empty, it has to be called before joinTeacher(), or
    // the teacher's later areas would find no connection.
    bool open(const QString &area)
    {
        Area &a = m_areas[area];
        a.module = std::make_unique<BaseModule>(GlobalModel::getInstance());
        a.loader = std::make_unique<FakeEventLoader>();
        a.writer = std::make_unique<TestWriter>(a.module.get(), area, true, a.loader.get());
        IMediaConnection *mine = connection.get();
        // The provider is shared by the whole process, so the student's connection is installed
        // only around connect() and withdrawn right after. Otherwise the next object to connect
        // would register under this student.
        MediaConnectionProvider::install([mine] { return mine; });
        a.writer->connect();
        MediaConnectionProvider::install({});
        return QTest::qWaitFor([&] { return a.loader->connectHandlerCalls > 0; }, kWaitMs);
    }
    // Only for an area that open() was called on: for another name the map lookup adds an empty
    // entry and the result is null.
    TestWriter *writer(const QString &area) { return m_areas[area].writer.get(); }
    FakeEventLoader *loader(const QString &area) { return m_areas[area].loader.get(); }
    /// The last value reported for the key, or nothing.
    QVariant reported(const QString &area, const QString &key)
    {
        // Later reports overwrite earlier ones, so the scan runs to the end. A removal yields the
        // text "<removed>", which tells it apart from a key that was never reported, where the
        // result stays invalid.
        QVariant v;
        for (const auto &h : loader(area)->handled)
            if (h.event.key() == key)
                v = h.event.value().isValid() ? h.event.value() : QVariant(QStringLiteral("<removed>"));
        return v;
    }

    QString username;
    // Declared before m_areas, so it is destroyed after them: the areas go while their connection
    // still exists.
    std::unique_ptr<RtmpNetConnection> connection;

private:
    // The order of the members matters: they are destroyed from the last to the first, so the
    // writer goes before the loader and the module it was given pointers to.
    struct Area
    {
        std::unique_ptr<BaseModule> module;
        std::unique_ptr<FakeEventLoader> loader;
        std::unique_ptr<TestWriter> writer;
    };
    std::map<QString, Area> m_areas;
};

} // namespace

// Each test joins its students first and the teacher last, because opening a student's area resets
// the connection provider that the teacher's models depend on.
class tst_AttendanceOverServer : public QObject
{
    Q_OBJECT

    LocalClassServer m_server;
    // Session and teacher are owned here; GlobalModel gets only raw pointers to them, so both must
    // live until it is released.
    std::unique_ptr<ClassSession> m_session;
    std::unique_ptr<User> m_teacher;
    std::unique_ptr<RtmpNetConnection> m_teacherConnection;
    // Held through pointers, so a Student keeps its address when the vector grows.
    std::vector<std::unique_ptr<Student>> m_students;
    std::unique_ptr<ConnectionControl> m_connectionControl;
    std::unique_ptr<AttendanceControl> m_control;
    std::unique_ptr<BaseModule> m_globalArea;
    std::unique_ptr<FakeEventLoader> m_globalLoader;
    std::unique_ptr<TestWriter> m_globalWriter;

    // Counts from 1 to match the usernames: student(1) is element 0, "student1". A number out of
    // range makes at() throw.
    Student *student(int i) { return m_students.at(i - 1).get(); }

    // A failing QVERIFY leaves only this helper, not the test that called it, which is why callers
    // check currentTestFailed() afterwards. A student enters the list only once his attendance
    // area is open.
    void joinStudents(int count)
    {
        for (int i = 1; i <= count; ++i) {
            auto s = std::make_unique<Student>(QStringLiteral("student%1").arg(i));
            s->connection = connectAs(m_server.url(), s->username);
            QVERIFY2(s->connection, qPrintable(m_server.log()));
            QVERIFY(s->open(QStringLiteral("attendance")));
            m_students.push_back(std::move(s));
        }
    }

    /// The in-process teacher: his connection stays the one every area of his registers on.
    void joinTeacher()
    {
        m_teacherConnection = connectAs(m_server.url(), QStringLiteral("teacher"));
        QVERIFY2(m_teacherConnection, qPrintable(m_server.log()));
        IMediaConnection *mine = m_teacherConnection.get();
        // Stays installed until cleanup(), so models created later in the test pick up the
        // teacher's connection as well.
        MediaConnectionProvider::install([mine] { return mine; });
    }

    // Needs joinTeacher() first, as the model connects through the installed provider.
    bool openAttendance()
    {
        AttendanceModel::getInstance()->initComponents();
        return QTest::qWaitFor([] { return AttendanceModel::getInstance()->connected(); }, kWaitMs);
    }

private Q_SLOTS:
    void initTestCase()
    {
        // Replaces the way message boxes are presented for the whole run: each one is logged as a
        // warning and removed.
        Alert::setPresenter([](Alert *box) {
            qWarning("unexpected message box: %s", qPrintable(box->message()));
            box->remove();
        });
    }
    void cleanupTestCase() { Alert::setPresenter({}); }

    // Runs before every test function, so each test gets a newly started server with the same seed
    // data, and nothing written by one test is carried into the next.
    void init()
    {
        // Logging in is not what these tests are about.
        QVERIFY2(m_server.start({LocalClassServer::kWithoutLogin, QStringLiteral("--seed"),
                                 QStringLiteral(OZO_TEST_DATA_DIR "/seed.json")}),
                 qPrintable(m_server.errorString()));
        GlobalModel::setInitParams({{QStringLiteral("mode"), QStringLiteral("live")}});
        m_session = std::make_unique<ClassSession>();
        m_session->setCourseCode(QStringLiteral("PHY101"));
        m_session->setGroupNo(1);
        m_session->setDatetime(QStringLiteral("1402-07-08-10-00"));
        m_teacher = std::make_unique<User>();
        m_teacher->setUsername(QStringLiteral("teacher"));
        m_teacher->setRole(2);
        GlobalModel::getInstance()->setSession(m_session.get());
        GlobalModel::getInstance()->setCurrentUser(m_teacher.get());
        m_connectionControl = std::make_unique<ConnectionControl>();
        m_control = std::make_unique<AttendanceControl>();
    }
    // Runs after a failed test too, when some members may still be null; resetting those does
    // nothing. Users go before what they use: writer, loader and area, then controls, models,
    // connections, and the server last.
    void cleanup()
    {
        m_globalWriter.reset();
        m_globalLoader.reset();
        m_globalArea.reset();
        m_control.reset();
        m_connectionControl.reset();
        AttendanceModel::releaseInstance();
        PresenterModel::releaseInstance();
        ChatModel::releaseInstance();
        NoteModel::releaseInstance();
        DeskshareModel::releaseInstance();
        MediaModel::releaseInstance();
        GlobalModel::releaseInstance();
        CommandDispatcher::releaseInstance();
        UserOzoStatus::releaseTable();
        GrantTargets::clear();
        // The installed function holds a raw pointer to the teacher's connection, so it is
        // withdrawn before that connection is destroyed below.
        MediaConnectionProvider::install({});
        m_students.clear();
        m_teacherConnection.reset();
        // Only now, after GlobalModel has been released, may the objects it pointed to go.
        m_teacher.reset();
        m_session.reset();
        GlobalModel::setInitParams({});
        m_server.stop();
    }

    void recordsAndStatusesArriveInOneChange()
    {
        joinStudents(9);
        if (QTest::currentTestFailed())
            return;
        // Written before the teacher joins, so he has to learn them from the server's report. The
        // codes stay within 1 to 7: student6 gets 7, student7 gets 1, student9 gets 3.
        for (int i = 1; i <= 9; ++i)
            student(i)
                ->writer(QStringLiteral("attendance"))
                ->write(QStringLiteral("user_status"), {student(i)->username}, double(i % 7 + 1));
        joinTeacher();
        if (QTest::currentTestFailed())
            return;
        QVERIFY(openAttendance());
        AttendanceModel *m = AttendanceModel::getInstance();
        m->chooseStatus(3);
        // The null check comes first because statusOf() has nothing to give until the status has
        // arrived.
        QTRY_VERIFY_WITH_TIMEOUT(
            m->statusOf(QStringLiteral("teacher")) && m->statusOf(QStringLiteral("teacher"))->code() == 3, kWaitMs);
        QTRY_VERIFY_WITH_TIMEOUT(m->statusOf(QStringLiteral("student9")) &&
                                     m->statusOf(QStringLiteral("student9"))->code() == 9 % 7 + 1,
                                 kWaitMs);
        // Nine students and the teacher.
        QCOMPARE(m->users().size(), 10);
        // The server's clock message on the same object started the meeting clock.
        QTRY_VERIFY_WITH_TIMEOUT(GlobalModel::getInstance()->isRunning(), kWaitMs);
        for (int i = 1; i <= 9; ++i)
            QCOMPARE(m->statusOf(student(i)->username)->code(), i % 7 + 1);
        // The clients send no last name when they connect, so this one shows that the user record
        // came from the server.
        const User *s1 = m->getUserByUsername(QStringLiteral("student1"));
        QVERIFY(s1);
        QCOMPARE(s1->lastName(), QStringLiteral("Karimi"));
        QCOMPARE(s1->role(), 1);
        // The teacher heads the list: he is a teacher and the own user.
        QCOMPARE(m->userList().first()->username(), QStringLiteral("teacher"));
        // The other students see the teacher's status under his name.
        QTRY_COMPARE_WITH_TIMEOUT(
            student(1)->reported(QStringLiteral("attendance"), QStringLiteral("user_status#teacher")).toInt(), 3,
            kWaitMs);

        // The media area raises the same change when its first report makes the teacher its owner:
        // let that happen before counting.
        MediaModel *media = MediaModel::getInstance();
        QTRY_VERIFY_WITH_TIMEOUT(media->connected() && media->isUserOwner(GlobalModel::getInstance()->currentUser()),
                                 kWaitMs);

        // Opened again, the object reports its ten records and ten statuses at once: one change.
        QSignalSpy changed(m, &AttendanceModel::attendanceChanged);
        // Closing and opening the object makes the server report its whole content again, this
        // time with the spy already counting.
        m->mSharedPropertyManager()->disconnect();
        m->mSharedPropertyManager()->connect();
        // This ends as soon as the count reaches 1, so alone it cannot rule out a second change;
        // the call to the server and the repeated comparison below do that.
        QTRY_COMPARE_WITH_TIMEOUT(changed.count(), 1, kWaitMs);
        // A second change would come with the same report: the server answers a call made now only
        // after all it sent before.
        QVERIFY(serverAnswersACall(m_teacherConnection.get(), kWaitMs));
        QCOMPARE(changed.count(), 1);
        QCOMPARE(m->users().size(), 10);
    }

    void anotherUsersStatusIsRefused()
    {
        joinStudents(3);
        if (QTest::currentTestFailed())
            return;
        joinTeacher();
        if (QTest::currentTestFailed())
            return;
        QVERIFY(openAttendance());
        // Gives the slot a known value, 5, and the wait below makes sure it has arrived before
        // another student tries to change it.
        student(2)
            ->writer(QStringLiteral("attendance"))
            ->write(QStringLiteral("user_status"), {QStringLiteral("student2")}, 5.0);
        AttendanceModel *m = AttendanceModel::getInstance();
        QTRY_VERIFY_WITH_TIMEOUT(
            m->statusOf(QStringLiteral("student2")) && m->statusOf(QStringLiteral("student2"))->code() == 5, kWaitMs);
        // student1 writes student2's slot: the server answers with the slot as it stands.
        student(1)
            ->writer(QStringLiteral("attendance"))
            ->write(QStringLiteral("user_status"), {QStringLiteral("student2")}, 2.0);
        // Serves as a marker: it follows the foreign write on the same connection, so once the
        // teacher sees 4, the earlier write has had its turn and student2's code can be checked.
        student(1)
            ->writer(QStringLiteral("attendance"))
            ->write(QStringLiteral("user_status"), {QStringLiteral("student1")}, 4.0);
        QTRY_VERIFY_WITH_TIMEOUT(
            m->statusOf(QStringLiteral("student1")) && m->statusOf(QStringLiteral("student1"))->code() == 4, kWaitMs);
        QCOMPARE(m->statusOf(QStringLiteral("student2"))->code(), 5);
        QTRY_COMPARE_WITH_TIMEOUT(
            student(1)->reported(QStringLiteral("attendance"), QStringLiteral("user_status#student2")).toInt(), 5,
            kWaitMs);
    }

    void settingsGrantsReachTheStudentsAreas()
    {
        joinStudents(3);
        if (QTest::currentTestFailed())
            return;
        // These areas must be open before joinTeacher(), since every open() clears the provider.
        for (int i = 1; i <= 3; ++i) {
            QVERIFY(student(i)->open(QStringLiteral("media")));
            QVERIFY(student(i)->open(QStringLiteral("chat")));
        }
        joinTeacher();
        if (QTest::currentTestFailed())
            return;
        // The teacher's owner key, as his session area writes it when he joins.
        m_globalArea = std::make_unique<BaseModule>();
        m_globalLoader = std::make_unique<FakeEventLoader>();
        m_globalWriter =
            std::make_unique<TestWriter>(m_globalArea.get(), QStringLiteral("global"), true, m_globalLoader.get());
        // Registers on the teacher's connection, which joinTeacher() left installed.
        m_globalWriter->connect();
        QVERIFY(QTest::qWaitFor([&] { return m_globalLoader->connectHandlerCalls > 0; }, kWaitMs));
        m_globalWriter->write(QStringLiteral("owner"), {QStringLiteral("teacher")}, true);
        // The key was written through the test's own writer, so the in-process model is told about
        // the owner separately.
        GlobalModel::getInstance()->makeOwner(QStringLiteral("teacher"));
        QVERIFY(openAttendance());
        // Called only to create the model, so that it starts connecting; the wait below covers it
        // together with the chat.
        MediaModel::getInstance();
        ChatModel::getInstance()->initComponents();
        QVERIFY(QTest::qWaitFor(
            [] { return MediaModel::getInstance()->connected() && ChatModel::getInstance()->connected(); }, kWaitMs));
        AttendanceModel *m = AttendanceModel::getInstance();
        // applySettings() is handed the user record, so the record has to be there first.
        QTRY_VERIFY_WITH_TIMEOUT(m->getUserByUsername(QStringLiteral("student1")), kWaitMs);

        // Microphone without camera, chat withdrawn.
        m->applySettings(m->getUserByUsername(QStringLiteral("student1")), {true, false, false, false, false, false});
        // The media grant travels as a text naming what may be published, the chat grant as a
        // plain true or false.
        QTRY_COMPARE_WITH_TIMEOUT(
            student(1)->reported(QStringLiteral("media"), QStringLiteral("grant#student1")).toString(),
            QStringLiteral("audio_only"), kWaitMs);
        QTRY_COMPARE_WITH_TIMEOUT(
            student(1)->reported(QStringLiteral("chat"), QStringLiteral("grant#student1")).toBool(), false, kWaitMs);
        // The teacher's own model must agree with what the student was told.
        QTRY_COMPARE_WITH_TIMEOUT(MediaModel::getInstance()->publishPermission(QStringLiteral("student1")),
                                  QStringLiteral("audio_only"), kWaitMs);

        // The batch grants every student microphone with camera.
        m->applyBatch(1, 0);
        // student1 is included on purpose: his earlier "audio_only" has to be replaced by the
        // batch.
        for (int i = 1; i <= 3; ++i)
            QTRY_COMPARE_WITH_TIMEOUT(
                student(i)->reported(QStringLiteral("media"), QStringLiteral("grant#student%1").arg(i)).toString(),
                QStringLiteral("video_audio"), kWaitMs);

        // A student's own grant write is refused by the server and reaches nobody.
        student(2)
            ->writer(QStringLiteral("media"))
            ->write(QStringLiteral("grant"), {QStringLiteral("student3")}, QStringLiteral("none"), false);
        // The same marker as in the refusal test: sent after the grant on student2's connection,
        // so when code 6 arrives the grant attempt is already behind it, and student3 must still
        // have "video_audio".
        student(2)
            ->writer(QStringLiteral("attendance"))
            ->write(QStringLiteral("user_status"), {QStringLiteral("student2")}, 6.0);
        QTRY_VERIFY_WITH_TIMEOUT(
            m->statusOf(QStringLiteral("student2")) && m->statusOf(QStringLiteral("student2"))->code() == 6, kWaitMs);
        QCOMPARE(MediaModel::getInstance()->publishPermission(QStringLiteral("student3")),
                 QStringLiteral("video_audio"));
    }
};

// Supplies main() and runs the private slots as tests. The .moc include below is needed because
// the Q_OBJECT class is declared in a source file rather than a header.
QTEST_MAIN(tst_AttendanceOverServer)
#include "tst_AttendanceOverServer.moc"
