// The attendance area without a server: the attendee order, its loader over a fake shared object
// (statuses, records, held notifications, removed keys), the status command, the row rule and
// the grants the permission dialogs send through the real area writers.
#include "attendeelist/control/AttendanceControl.h"
#include "attendeelist/eventmanager/AttendanceEventLoader.h"
#include "attendeelist/eventmanager/AttendanceSharedPropertyManager.h"
#include "attendeelist/events/AttendanceEvent.h"
#include "attendeelist/events/UserStatusChangeEvent.h"
#include "attendeelist/model/AttendanceModel.h"
#include "attendeelist/model/AttendeeOrder.h"
#include "attendeelist/model/AttendeeRowRule.h"
#include "attendeelist/model/PermissionDifferences.h"
#include "attendeelist/vo/UserOzoStatus.h"
#include "chat/model/ChatModel.h"
#include "core/framework/CommandDispatcher.h"
#include "core/model/GlobalModel.h"
#include "core/vo/ClassSession.h"
#include "core/vo/User.h"
#include "core/vo/UserRole.h"
#include "live/connection/control/ConnectionControl.h"
#include "live/connection/model/GrantTargets.h"
#include "media/eventmanager/MediaSharedPropertyManager.h"
#include "media/model/MediaModel.h"
#include "media/model/UserMediaModel.h"
#include "note/model/NoteModel.h"
#include "presenter/deskshare/model/DeskshareModel.h"
#include "presenter/model/PresenterModel.h"
#include "support/FakeMediaConnection.h"
#include "support/FakeScheduler.h"

#include <QtTest>
#include <memory>

namespace {
/// A list of texts from plain literals.
QStringList texts(std::initializer_list<const char *> items)
{
    QStringList out;
    for (const char *s : items)
        out << QString::fromUtf8(s);
    return out;
}
} // namespace

using Kind = SharedObjectSync::Kind;
using Flags = PermissionDifferences::Flags;
using Values = PermissionDifferences::Values;
// QTest keeps the columns of a data table as QVariants, so these types have to be declared as
// metatypes before addColumn() and QFETCH use them. The macro must stand at global scope, which is
// why it sits between two anonymous namespaces.
Q_DECLARE_METATYPE(Flags)
Q_DECLARE_METATYPE(Values)

namespace {
// Builds a participant's record as it would stand in the shared object. The user name serves as
// first name too, and the role is a double, like the status codes the tests put into the slots.
QVariantMap record(const QString &username, const QString &lastName, int role)
{
    return {{QStringLiteral("username"), username},
            {QStringLiteral("firstName"), username},
            {QStringLiteral("lastName"), lastName},
            {QStringLiteral("role"), double(role)}};
}
} // namespace

// Each test gets fresh singletons from init() and gives them back in cleanup(). Tests of the
// shared areas call openAreas() and then look at the writes list of the fake objects, which shows
// what would have gone to the server; others call the loader or a rule directly.
class tst_AttendanceModel : public QObject
{
    Q_OBJECT

    std::unique_ptr<FakeScheduler> m_scheduler;
    std::unique_ptr<FakeMediaConnection> m_connection;
    std::unique_ptr<ConnectionControl> m_connectionControl;
    std::unique_ptr<AttendanceControl> m_control;
    // GlobalModel gets the address of these two members. They live as long as the test object, so
    // the pointers hold until cleanup() releases the model.
    User m_me;
    ClassSession m_session;

    /// Opens the objects of the attendee list and of every area that takes grants.
    QHash<QString, FakeSharedObject *> openAreas()
    {
        AttendanceModel::getInstance()->initComponents();
        PresenterModel::getInstance()->initComponents();
        ChatModel::getInstance()->initComponents();
        NoteModel::getInstance()->initComponents();
        DeskshareModel::getInstance();
        MediaModel::getInstance();
        // Time stands still in the fake scheduler until it is moved on. The connection's calls are
        // looked at after this step, so work that the areas have put off has had its turn.
        m_scheduler->advance(1000);
        QHash<QString, FakeSharedObject *> objects;
        // The size is read anew on each round, so calls that an answer sets off are answered as
        // well. The empty report stands for the first one an object gets after it connects.
        for (int i = 0; i < m_connection->calls.size(); ++i) {
            m_connection->answer(i);
            FakeSharedObject *o = m_connection->lastObject();
            o->report({});
            // Files the object under the part of its name after the last underscore: a name that
            // ends in "_media" is found as "media".
            objects.insert(o->name().section(QLatin1Char('_'), -1), o);
        }
        // What the areas write on their first report (the teacher's media-owner claim) is not a grant.
        for (FakeSharedObject *o : std::as_const(objects))
            o->writes.clear();
        return objects;
    }

    // Puts a participant straight into the model, past the loader and the shared object. release()
    // hands the new user over to the model; nothing in the test deletes it.
    void join(const QString &username, const QString &lastName = QString(), int role = UserRole::STUDENT)
    {
        AttendanceModel::getInstance()->updateUserInfo(
            username, User::extractFromObject(record(username, lastName, role)).release());
    }

    QStringList names(const QList<User *> &users)
    {
        QStringList out;
        for (const User *u : users)
            out << u->username();
        return out;
    }

    // Makes the own user a host. Tests that expect grants to be written call this first;
    // grantsNeedTheHostRight leaves it out to see them refused.
    void beHost() { GlobalModel::getInstance()->makeOwner(m_me.username()); }

private Q_SLOTS:
    void init()
    {
        // The scheduler and the connection are in place before the first singleton is asked for,
        // so no model is created without them.
        m_scheduler = std::make_unique<FakeScheduler>();
        m_connection = std::make_unique<FakeMediaConnection>();
        m_connection->install();
        // The mode is set before GlobalModel is first created.
        // playbackSharesNoStatusAndSendsNoGrant keeps the same order when it changes the mode:
        // parameters first, then a new instance.
        GlobalModel::setInitParams({{QStringLiteral("mode"), QStringLiteral("live")}});
        m_me.setUsername(QStringLiteral("me"));
        m_me.setRole(UserRole::TEACHER);
        m_session.setCourseCode(QStringLiteral("C1"));
        m_session.setGroupNo(1);
        m_session.setDatetime(QStringLiteral("D"));
        GlobalModel::getInstance()->setCurrentUser(&m_me);
        GlobalModel::getInstance()->setSession(&m_session);
        m_connectionControl = std::make_unique<ConnectionControl>();
        m_control = std::make_unique<AttendanceControl>();
    }
    void cleanup()
    {
        // Takes things down roughly in the reverse order of init(): controls, area models, the
        // global model, the dispatcher, and last the connection and the scheduler those may still
        // use. A singleton left out here would carry its state into the next test, so a test that
        // brings in another area needs a line here too.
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
        m_connection.reset();
        m_scheduler.reset();
        GlobalModel::setInitParams({});
    }

    // One table for the attendee order. Each participant: user name, role, last name, status,
    // permission, publishing, on the presenter area.
    void order_data()
    {
        QTest::addColumn<QStringList>("rows");
        QTest::addColumn<bool>("live");
        QTest::addColumn<bool>("viewerIsAdmin");
        QTest::addColumn<QStringList>("list");
        QTest::addColumn<QStringList>("publishers");

        // t1 leads the front group as a teacher, even without a grant. p1 follows because he is
        // publishing, then the two who hold a grant without publishing, by last name: Asadi before
        // Bahrami, whether the grant is for sound or video. o2 and o1 hold none and follow by last
        // name, Amini before Zand.
        QTest::newRow("groups, then last names")
            << texts({"o1,1,Zand,8,none,0,0", "q1,1,Bahrami,8,audio_only,0,0", "p1,1,Yazdi,8,video_audio,1,0",
                      "o2,1,Amini,8,,0,0", "t1,2,Karimi,8,,0,0", "q2,1,Asadi,8,video_audio,0,0"})
            << true << false << texts({"t1", "p1", "q2", "q1", "o2", "o1"}) << texts({"t1", "p1", "q2", "q1"});
        // Shows that the publishers are not simply the first part of the list: t1 comes first in
        // the list yet is missing from the publishers, and s1 is the one publisher.
        QTest::newRow("teacher on the presenter area heads the list, outside the front group")
            << texts({"s1,1,A,8,video_audio,1,0", "t1,2,Z,8,video_audio,1,1"}) << true << false << texts({"t1", "s1"})
            << texts({"s1"});
        QTest::newRow("a permitted student on the presenter area is among the others")
            << texts({"s1,1,A,8,video_audio,1,1", "s2,1,B,8,,0,0"}) << true << false << texts({"s1", "s2"})
            << QStringList{};
        // a1 comes before u1 although B sorts after A, because the sound grant puts a1 into the
        // front group. Roles 3 and 4 bring no place of their own, unlike role 2 in the first row.
        QTest::newRow("administrator and super-user ordered like students")
            << texts({"a1,3,B,8,audio_only,0,0", "u1,4,A,8,none,0,0"}) << true << false << texts({"a1", "u1"})
            << texts({"a1"});
        // By the general rule p1, who is publishing, would come before someone who merely holds a
        // grant. In a live class the viewer moves ahead of him; the next row has the same
        // participants in playback and gets the plain order.
        QTest::newRow("own user heads the front group in live")
            << texts({"p1,1,A,8,video_audio,1,0", "me,1,Z,8,audio_only,0,0"}) << true << false << texts({"me", "p1"})
            << texts({"me", "p1"});
        QTest::newRow("own user stays in place in playback")
            << texts({"p1,1,A,8,video_audio,1,0", "me,1,Z,8,audio_only,0,0"}) << false << false << texts({"p1", "me"})
            << texts({"p1", "me"});
        // Moving to the front needs a grant: without one, M stays between A and Z.
        QTest::newRow("own user without a grant stays among the others")
            << texts({"me,1,M,8,none,0,0", "o1,1,A,8,none,0,0", "o2,1,Z,8,none,0,0"}) << true << false
            << texts({"o1", "me", "o2"}) << QStringList{};
        // Status -1 hides h1 even from an administrator, while status 0 is shown to one. i1 holds
        // a grant and is publishing, but is still not among the publishers; the list puts him
        // before s1 by last name, B before C.
        QTest::newRow("hidden left out, invisible shown to a live administrator only")
            << texts({"h1,1,A,-1,video_audio,1,0", "i1,3,B,0,video_audio,1,0", "s1,1,C,8,,0,0"}) << true << true
            << texts({"i1", "s1"}) << QStringList{};
        QTest::newRow("invisible left out for anyone else")
            << texts({"i1,3,B,0,video_audio,1,0", "s1,1,C,8,,0,0"}) << true << false << texts({"s1"}) << QStringList{};
        QTest::newRow("invisible left out in playback, even for an administrator")
            << texts({"i1,3,B,0,,0,0", "s1,1,C,8,,0,0"}) << false << true << texts({"s1"}) << QStringList{};
        // split() keeps empty parts, so a missing last name leaves the later columns at their
        // places.
        QTest::newRow("a missing last name sorts first")
            << texts({"o1,1,B,8,,0,0", "o2,1,,8,,0,0"}) << true << false << texts({"o2", "o1"}) << QStringList{};
        // The names begin with yeh, alef and peh; the expected order is alef, peh, yeh.
        QTest::newRow("Persian last names in alphabet order")
            << QStringList{QString::fromUtf8("o1,1,یزدی,8,,0,0"), QString::fromUtf8("o2,1,احمدی,8,,0,0"),
                           QString::fromUtf8("o3,1,پارسا,8,,0,0")}
            << true << false << texts({"o2", "o3", "o1"}) << QStringList{};
    }
    void order()
    {
        QFETCH(QStringList, rows);
        QFETCH(bool, live);
        QFETCH(bool, viewerIsAdmin);
        QFETCH(QStringList, list);
        QFETCH(QStringList, publishers);
        // The entries and the result hold bare pointers to these users, so the vector has to
        // outlive the comparisons below. It holds unique_ptr, so the users stay at their addresses
        // when it grows.
        std::vector<std::unique_ptr<User>> users;
        QList<AttendeeOrder::Entry> entries;
        for (const QString &row : rows) {
            // Reads a row in the column order given above order_data():
            // "q1,1,Bahrami,8,audio_only,0,0" is user q1 in role 1 with status 8, a sound grant,
            // not publishing and not on the presenter area.
            const QStringList f = row.split(QLatin1Char(','));
            auto u = std::make_unique<User>();
            u->setUsername(f[0]);
            u->setRole(f[1].toInt());
            u->setLastName(f[2]);
            AttendeeOrder::Entry e;
            e.user = u.get();
            e.status = f[3].toInt();
            e.permission = f[4];
            e.publishing = f[5] == QLatin1String("1");
            e.onPresenter = f[6] == QLatin1String("1");
            entries << e;
            users.push_back(std::move(u));
        }
        const AttendeeOrder::Result r = AttendeeOrder::order(entries, live, QStringLiteral("me"), viewerIsAdmin);
        QCOMPARE(names(r.userList), list);
        QCOMPARE(names(r.publishers), publishers);
    }

    void reportOfTwentyKeysRaisesOnce()
    {
        const auto objects = openAreas();
        FakeSharedObject *o = objects.value(QStringLiteral("attendance"));
        QVERIFY(o);
        QSignalSpy changed(AttendanceModel::getInstance(), &AttendanceModel::attendanceChanged);
        SharedObjectSyncList report;
        for (int i = 0; i < 10; ++i) {
            const QString name = QStringLiteral("s%1").arg(i);
            // A report carries names without values, so the slots are filled first for the loader
            // to read. The statuses run through i % 8, so s3 gets 3 and s8 gets 0 again.
            o->serverSet(QStringLiteral("user_info#") + name, record(name, name, UserRole::STUDENT));
            o->serverSet(QStringLiteral("user_status#") + name, double(i % 8));
            report << SharedObjectSync{Kind::Change, QStringLiteral("user_info#") + name}
                   << SharedObjectSync{Kind::Change, QStringLiteral("user_status#") + name};
        }
        // The core drops a trailing "clear"; the last real key still raises the event.
        report << SharedObjectSync{Kind::Clear, QString()};
        // 21 entries in one report: two keys for each of ten participants and the closing clear.
        // The list changes once for the whole report, not once for each key.
        o->report(report);
        QCOMPARE(changed.count(), 1);
        AttendanceModel *m = AttendanceModel::getInstance();
        QCOMPARE(m->users().size(), 10);
        QCOMPARE(m->statusOf(QStringLiteral("s3"))->code(), 3);
        QCOMPARE(m->statusOf(QStringLiteral("s0"))->code(), 0);

        // The same twenty keys from a recording: no "more follows", every key raises.
        m->reset();
        changed.clear();
        AttendanceEventLoader loader(m);
        for (const SharedObjectSync &e : std::as_const(report)) {
            // The closing clear has no key, so there is nothing to build an event from.
            if (e.name.isEmpty())
                continue;
            OzoEvent ev;
            loader.handleEvent(ev.initByKey(e.name, o->slotValue(e.name)), 1000, false);
        }
        // Ten records at two signals each and ten statuses at one each make 30.
        QCOMPARE(changed.count(), 30); // a new participant's record raises twice
    }

    void statusesAndRecordsApply_data()
    {
        QTest::addColumn<QVariant>("value");
        QTest::addColumn<int>("code");
        // There are two fallbacks. A whole number that is no known code, or a removed key, gives
        // 8, no status. A value that is not a whole 32-bit number gives 0, the code that
        // order_data() calls invisible. -1 is a real code and passes through.
        QTest::newRow("a code") << QVariant(3.0) << 3;
        QTest::newRow("unknown code counts as no status") << QVariant(9.0) << 8;
        QTest::newRow("removed key counts as no status") << QVariant() << 8;
        QTest::newRow("fraction counts as 0") << QVariant(2.5) << 0;
        QTest::newRow("beyond 32 bits counts as 0") << QVariant(4294967296.0) << 0;
        QTest::newRow("text counts as 0") << QVariant(QStringLiteral("x")) << 0;
        QTest::newRow("hidden") << QVariant(-1.0) << -1;
    }
    void statusesAndRecordsApply()
    {
        QFETCH(QVariant, value);
        QFETCH(int, code);
        // No record for bob has come in, so this also shows that a status alone is enough for the
        // model to keep an entry for him.
        AttendanceModel *m = AttendanceModel::getInstance();
        AttendanceEventLoader loader(m);
        OzoEvent e;
        loader.handleEvent(e.initByKey(QStringLiteral("user_status#bob"), value));
        QVERIFY(m->statusOf(QStringLiteral("bob")));
        QCOMPARE(m->statusOf(QStringLiteral("bob"))->code(), code);
    }

    void recordsKeepStatusesAndDropPasswords()
    {
        AttendanceModel *m = AttendanceModel::getInstance();
        AttendanceEventLoader loader(m);
        OzoEvent e;
        // A status before the record stays.
        loader.handleEvent(e.initByKey(QStringLiteral("user_status#bob"), 3.0));
        QVariantMap r = record(QStringLiteral("bob"), QStringLiteral("Bahrami"), UserRole::STUDENT);
        // The record brings a password along. QObject::property() gives an invalid value for a
        // name that is neither declared nor set on the object, so the check below fails if the
        // user object takes the password over in either way.
        r.insert(QStringLiteral("password"), QStringLiteral("secret"));
        loader.handleEvent(e.initByKey(QStringLiteral("user_info#bob"), r));
        QCOMPARE(m->statusOf(QStringLiteral("bob"))->code(), 3);
        QVERIFY(!m->getUserByUsername(QStringLiteral("bob"))->property("password").isValid());
        // A second record replaces the first and keeps the status.
        r.insert(QStringLiteral("lastName"), QStringLiteral("Bahmani"));
        loader.handleEvent(e.initByKey(QStringLiteral("user_info#bob"), r));
        QCOMPARE(m->getUserByUsername(QStringLiteral("bob"))->lastName(), QStringLiteral("Bahmani"));
        QCOMPARE(m->statusOf(QStringLiteral("bob"))->code(), 3);
        // A new participant without a status shows none.
        loader.handleEvent(e.initByKey(QStringLiteral("user_info#amy"), record(QStringLiteral("amy"), {}, 1)));
        QCOMPARE(m->statusOf(QStringLiteral("amy"))->code(), 8);
        // A record without a name of its own is the key's participant.
        loader.handleEvent(e.initByKey(QStringLiteral("user_info#cyrus"),
                                       QVariantMap{{QStringLiteral("lastName"), QStringLiteral("Kian")}}));
        QCOMPARE(m->getUserByUsername(QStringLiteral("cyrus"))->username(), QStringLiteral("cyrus"));
        // A removed record, or a value that is no record, changes nothing.
        QSignalSpy changed(m, &AttendanceModel::attendanceChanged);
        loader.handleEvent(e.initByKey(QStringLiteral("user_info#bob"), QVariant()));
        loader.handleEvent(e.initByKey(QStringLiteral("user_info#bob"), 7.0));
        loader.handleEvent(e.initByKey(QStringLiteral("other#bob"), 7.0));
        loader.handleEvent(e.initByKey(QStringLiteral("user_status#"), 3.0));
        loader.handleEvent(e.initByKey(QStringLiteral("user_info#"), r));
        QCOMPARE(changed.count(), 0);
        QCOMPARE(m->getUserByUsername(QStringLiteral("bob"))->lastName(), QStringLiteral("Bahmani"));
        // reset() empties both lists.
        m->reset();
        QVERIFY(m->userList().isEmpty());
        QVERIFY(m->publishers().isEmpty());
    }

    void syncTotalTimeSetsTheClock()
    {
        AttendanceEventLoader loader(AttendanceModel::getInstance());
        // The first argument is the elapsed time and the second the state of the clock: after 6 it
        // runs, after 5 it does not. A message without arguments is passed over and leaves the
        // time at 70000.
        loader.onServerMessage(QStringLiteral("syncTotalTime"), {65000.0, 6});
        QCOMPARE(GlobalModel::getInstance()->elapsedTime(), 65000.0);
        QVERIFY(GlobalModel::getInstance()->isRunning());
        loader.onServerMessage(QStringLiteral("syncTotalTime"), {70000.0, 5});
        QVERIFY(!GlobalModel::getInstance()->isRunning());
        loader.onServerMessage(QStringLiteral("syncTotalTime"), {});
        QCOMPARE(GlobalModel::getInstance()->elapsedTime(), 70000.0);
    }

    void statusCommandWritesTheOwnSlotOnly()
    {
        const auto objects = openAreas();
        FakeSharedObject *o = objects.value(QStringLiteral("attendance"));
        User other;
        other.setUsername(QStringLiteral("bob"));
        // ignoreMessage() has to come before the call that warns. It also makes the test fail when
        // the warning does not appear, so it checks the refusal as well as keeping the log quiet.
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("status change refused")));
        // bob is not the current user, so the command refuses to write his slot. chooseStatus()
        // below sets the own status, and that gives exactly one write, under the own key.
        UserStatusChangeEvent(3, &other).dispatch();
        QVERIFY(o->writes.isEmpty());
        AttendanceModel::getInstance()->chooseStatus(3);
        QCOMPARE(o->writes.size(), 1);
        QCOMPARE(o->writes.first().first, QStringLiteral("user_status#me"));
        QCOMPARE(o->writes.first().second.toInt(), 3);
    }

    void playbackSharesNoStatusAndSendsNoGrant()
    {
        GlobalModel::setInitParams({{QStringLiteral("mode"), QStringLiteral("playback")}});
        // init() has already created the model in live mode, so it is released and created again
        // to take up the new mode; the current user has to be set anew. He is made a host as well,
        // so the refusals below come from playback and not from a missing right.
        GlobalModel::releaseInstance();
        GlobalModel::getInstance()->setCurrentUser(&m_me);
        GlobalModel::getInstance()->makeOwner(m_me.username());
        AttendanceModel *m = AttendanceModel::getInstance();
        QVERIFY(!m->hasPermission());
        m->chooseStatus(3);
        // No shared object is opened in this test, so it looks at the managers' event queues and
        // not at the writes of a fake object.
        QVERIFY(m->mSharedPropertyManager()->persistentEventQ().isEmpty());
        join(QStringLiteral("bob"));
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("grant refused")));
        m->applyBatch(1, 1);
        QVERIFY(MediaModel::getInstance()->mSharedPropertyManager()->transientEventQ().isEmpty());
    }

    void rowState_data()
    {
        QTest::addColumn<QString>("permission");
        QTest::addColumn<bool>("owner");
        QTest::addColumn<bool>("inList");
        QTest::addColumn<bool>("onPresenter");
        QTest::addColumn<QString>("state");
        // The state is "media" when four things hold together: a sound or video grant, not the
        // media owner, in the list, and not on the presenter area. The first two rows meet them
        // all, and every later row breaks exactly one.
        QTest::newRow("audio, all hold") << QStringLiteral("audio_only") << false << true << false
                                         << QStringLiteral("media");
        QTest::newRow("video, all hold") << QStringLiteral("video_audio") << false << true << false
                                         << QStringLiteral("media");
        QTest::newRow("never granted") << QStringLiteral("") << false << true << false << QStringLiteral("no_media");
        QTest::newRow("withdrawn") << QStringLiteral("none") << false << true << false << QStringLiteral("no_media");
        QTest::newRow("media owner") << QStringLiteral("video_audio") << true << true << false
                                     << QStringLiteral("no_media");
        QTest::newRow("layout without publishers")
            << QStringLiteral("video_audio") << false << false << false << QStringLiteral("no_media");
        QTest::newRow("on the presenter area")
            << QStringLiteral("video_audio") << false << true << true << QStringLiteral("no_media");
    }
    void rowState()
    {
        QFETCH(QString, permission);
        QFETCH(bool, owner);
        QFETCH(bool, inList);
        QFETCH(bool, onPresenter);
        QFETCH(QString, state);
        QCOMPARE(AttendeeRowRule::state(permission, owner, inList, onPresenter), state);
    }

    // Boxes against held permissions, in the order mic, camera, content, note, chat, desk share.
    void permissionDifferences_data()
    {
        QTest::addColumn<Flags>("held");
        QTest::addColumn<Flags>("boxes");
        QTest::addColumn<Values>("sent");
        // The results use 1 for grant, -1 for withdraw and 0 for no change. Microphone and camera
        // go as a pair: once either changes, both are sent with the value they should have, since
        // one media grant covers the two.
        const Flags none{};
        QTest::newRow("nothing changed: six zeros") << Flags{1, 1, 0, 1, 1, 0} << Flags{1, 1, 0, 1, 1, 0} << Values{};
        QTest::newRow("nothing held, nothing ticked") << none << none << Values{};
        // The camera was not held, yet it is sent as -1: together with the 1 for the microphone
        // this means sound only, which is not the same as leaving the camera alone.
        QTest::newRow("mic alone is sound only") << none << Flags{1, 0, 0, 0, 0, 0} << Values{1, -1, 0, 0, 0, 0};
        QTest::newRow("mic and camera") << none << Flags{1, 1, 0, 0, 0, 0} << Values{1, 1, 0, 0, 0, 0};
        QTest::newRow("video_audio, untick mic") << Flags{1, 1, 0, 0, 0, 0} << none << Values{-1, -1, 0, 0, 0, 0};
        // The microphone does not change but is sent as 1. With 0 in its place, the pair would not
        // say that sound stays.
        QTest::newRow("video_audio, untick camera")
            << Flags{1, 1, 0, 0, 0, 0} << Flags{1, 0, 0, 0, 0, 0} << Values{1, -1, 0, 0, 0, 0};
        QTest::newRow("audio_only, tick camera")
            << Flags{1, 0, 0, 0, 0, 0} << Flags{1, 1, 0, 0, 0, 0} << Values{1, 1, 0, 0, 0, 0};
        // The other four are compared one by one: content and chat go from held to unticked and
        // give -1, note and desk share the other way and give 1. The unchanged media pair stays 0.
        QTest::newRow("grant and withdraw the others")
            << Flags{0, 0, 1, 0, 1, 0} << Flags{0, 0, 0, 1, 0, 1} << Values{0, 0, -1, 1, -1, 1};
    }
    void permissionDifferences()
    {
        QFETCH(Flags, held);
        QFETCH(Flags, boxes);
        QFETCH(Values, sent);
        QCOMPARE(PermissionDifferences::compute(held, boxes), sent);
    }

    void settingsGrantsReachTheAreas()
    {
        beHost();
        const auto objects = openAreas();
        join(QStringLiteral("bob"));
        User *bob = AttendanceModel::getInstance()->getUserByUsername(QStringLiteral("bob"));
        // Microphone without camera: sound only, in the media area alone.
        QList<bool> boxes = AttendanceModel::getInstance()->heldBoxes(bob);
        boxes[PermissionDifferences::Mic] = true;
        boxes[PermissionDifferences::Camera] = false;
        AttendanceModel::getInstance()->applySettings(bob, boxes);
        QCOMPARE(objects.value(QStringLiteral("media"))->writes,
                 (QList<QPair<QString, QVariant>>{{QStringLiteral("@grant#bob"), QStringLiteral("audio_only")}}));
        // The area's name is the failure message, so a failed run tells which one was written to.
        for (const char *area : {"presenter", "note", "chat", "deskshare"})
            QVERIFY2(objects.value(QLatin1String(area))->writes.isEmpty(), area);
        // Nothing changed: nothing is written.
        AttendanceModel::getInstance()->applySettings(bob, AttendanceModel::getInstance()->heldBoxes(bob));
        QCOMPARE(objects.value(QStringLiteral("media"))->writes.size(), 1);
    }

    void inheritedHostBoxesSendNoWithdrawal()
    {
        beHost();
        const auto objects = openAreas();
        join(QStringLiteral("co"), {}, UserRole::TEACHER);
        // A second host beside the own user. Being a host brings content, note, chat and desk
        // share, but not microphone and camera, hence the two leading false values.
        GlobalModel::getInstance()->makeOwner(QStringLiteral("co"));
        AttendanceModel *m = AttendanceModel::getInstance();
        User *co = m->getUserByUsername(QStringLiteral("co"));
        QCOMPARE(m->inheritedBoxes(co), (QList<bool>{false, false, true, true, true, true}));
        QCOMPARE(m->heldBoxes(co), (QList<bool>{false, false, true, true, true, true}));
        // All six boxes come in unticked, although four of them show as held. Those four come from
        // being a host and not from a grant, so there is nothing to withdraw and no area may be
        // written to.
        m->applySettings(co, {false, false, false, false, false, false});
        for (const char *area : {"presenter", "note", "chat", "deskshare", "media"})
            QVERIFY2(objects.value(QLatin1String(area))->writes.isEmpty(), area);
    }

    void batchGoesOverEveryKnownStudent()
    {
        beHost();
        const auto objects = openAreas();
        join(QStringLiteral("s1"), QStringLiteral("A"));
        join(QStringLiteral("s2"), QStringLiteral("B"));
        join(QStringLiteral("hid"), QStringLiteral("C"));
        join(QStringLiteral("t1"), QStringLiteral("D"), UserRole::TEACHER);
        join(QStringLiteral("a1"), QStringLiteral("E"), UserRole::ADMIN);
        AttendanceModel *m = AttendanceModel::getInstance();
        // Status -1 takes this student out of the attendee list, as order_data() shows, but a
        // batch must still reach him.
        m->changeUserStatus(QStringLiteral("hid"), -1);
        // The first number goes to the media area, where -1 is written as "none", and the second
        // to chat. t1 and a1 get nothing, as a batch is for students.
        m->applyBatch(-1, 1);
        QStringList media, chat;
        for (const auto &w : objects.value(QStringLiteral("media"))->writes) {
            media << w.first;
            QCOMPARE(w.second.toString(), QStringLiteral("none"));
        }
        for (const auto &w : objects.value(QStringLiteral("chat"))->writes)
            chat << w.first;
        // The expected order is the order of joining, which here is also that of the last names A,
        // B and C.
        const QStringList students = texts({"@grant#s1", "@grant#s2", "@grant#hid"});
        QCOMPARE(media, students);
        QCOMPARE(chat, students);
        // Both lists on "no change": nothing is written.
        m->applyBatch(0, 0);
        QCOMPARE(objects.value(QStringLiteral("media"))->writes.size(), 3);
    }

    void grantsNeedTheHostRight()
    {
        // There is no beHost() here. The own user has the teacher role from init(), so this also
        // shows that the role alone does not allow grants.
        const auto objects = openAreas();
        join(QStringLiteral("bob"));
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("grant refused")));
        AttendanceModel::getInstance()->applyBatch(1, 1);
        // An ignoreMessage() call covers a single message, so the second refusal needs its own.
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("grant refused")));
        AttendanceModel::getInstance()->applySettings(
            AttendanceModel::getInstance()->getUserByUsername(QStringLiteral("bob")),
            {true, true, true, true, true, true});
        for (const char *area : {"presenter", "note", "chat", "deskshare", "media"})
            QVERIFY2(objects.value(QLatin1String(area))->writes.isEmpty(), area);
    }
};

// The class is declared in this source file, so its generated meta-object code has to be included
// here for the test slots to be found.
QTEST_MAIN(tst_AttendanceModel)
#include "tst_AttendanceModel.moc"
