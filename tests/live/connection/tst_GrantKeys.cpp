/*
 * Follows a GrantUserEvent from the command dispatcher through the connection controller to the
 * keys written in the presenter, chat, note, deskshare and media shared objects. The area models
 * and writers are the real ones; the media connection and the scheduler are fakes, so a test
 * decides when time passes and when an object opens. init() sets up a teacher who owns the class,
 * openAreas() opens the objects, and the writes recorded by the fakes are compared. Grants sent
 * before the opening must wait in the writers' queues.
 */
#include "attendeelist/model/AttendanceModel.h"
#include "chat/eventmanager/ChatSharedPropertyManager.h"
#include "chat/model/ChatModel.h"
#include "core/framework/CommandDispatcher.h"
#include "core/model/GlobalModel.h"
#include "core/util/Singletons.h"
#include "core/vo/ClassSession.h"
#include "core/vo/User.h"
#include "live/connection/control/ConnectionControl.h"
#include "live/connection/events/GrantUserEvent.h"
#include "live/connection/model/GrantTargets.h"
#include "media/model/MediaModel.h"
#include "note/eventmanager/NoteSharedPropertyManager.h"
#include "note/model/NoteModel.h"
#include "presenter/deskshare/model/DeskshareModel.h"
#include "presenter/model/PresenterModel.h"
#include "support/FakeMediaConnection.h"
#include "support/FakeScheduler.h"

#include <QtTest>
#include <memory>

using Kind = SharedObjectSync::Kind;

/// One grant event, through the real area writers, ends as the real keys in each area's object.
class tst_GrantKeys : public QObject
{
    Q_OBJECT

    std::unique_ptr<FakeScheduler> m_scheduler;
    // Records the calls made on it and answers them only when told to, which lets a test hold the
    // shared objects back.
    std::unique_ptr<FakeMediaConnection> m_connection;
    std::unique_ptr<ConnectionControl> m_control;
    // The global model keeps a pointer to this user and to the session. As plain members they
    // outlive the singletons released in cleanup().
    User m_teacher;
    ClassSession m_session;

    /// Opens every area's object on the fake connection; returns them by area name.
    QHash<QString, FakeSharedObject *> openAreas()
    {
        PresenterModel::getInstance()->initComponents();
        ChatModel::getInstance()->initComponents();
        NoteModel::getInstance()->initComponents();
        DeskshareModel::getInstance();
        MediaModel::getInstance();
        // Work the models have put on the scheduler runs only when the fake clock moves, so the
        // calls answered below may not exist before this.
        m_scheduler->advance(1000);
        QHash<QString, FakeSharedObject *> objects;
        // The size is read anew each round, so calls added while answering are answered too.
        // lastObject() is the object that answer(i) has just produced, and the empty report is its
        // first one. The key is what follows the last underscore of its name: a name ending in
        // "_chat" is stored as "chat".
        for (int i = 0; i < m_connection->calls.size(); ++i) {
            m_connection->answer(i);
            FakeSharedObject *o = m_connection->lastObject();
            o->report({});
            objects.insert(o->name().section(QLatin1Char('_'), -1), o);
        }
        return objects;
    }

private Q_SLOTS:
    void init()
    {
        m_scheduler = std::make_unique<FakeScheduler>();
        m_connection = std::make_unique<FakeMediaConnection>();
        m_connection->install();
        GlobalModel::setInitParams({{QStringLiteral("mode"), QStringLiteral("live")}});
        m_teacher.setUsername(QStringLiteral("teacher"));
        m_teacher.setRole(2);
        m_session.setCourseCode(QStringLiteral("C1"));
        m_session.setGroupNo(1);
        m_session.setDatetime(QStringLiteral("D"));
        GlobalModel::getInstance()->setCurrentUser(&m_teacher);
        GlobalModel::getInstance()->setSession(&m_session);
        GlobalModel::getInstance()->makeOwner(QStringLiteral("teacher"));
        m_control = std::make_unique<ConnectionControl>();
    }
    // The singletons are released while the fake connection and scheduler still exist, and the
    // fakes go last. GrantTargets is static state and would carry over into the next test if it
    // were not cleared.
    void cleanup()
    {
        m_control.reset();
        Singletons::releaseAll();
        GrantTargets::clear();
        m_connection.reset();
        m_scheduler.reset();
        GlobalModel::setInitParams({});
    }

    void grantsBecomeTransientAreaKeys()
    {
        const auto objects = openAreas();
        QCOMPARE(objects.size(), 5);
        // Each number is one right: 1 grants, -1 withdraws and 0 leaves it alone. The 1 in first
        // place is the microphone and the 0 after it the camera, giving "audio_only"; the -1 is
        // the chat, which is written as false.
        GrantUserEvent(QStringLiteral("bob"), 1, 0, 1, 1, -1, 1).dispatch();

        // Yields an empty pair when the area is missing or has any number of writes other than
        // one, so a duplicate write fails the comparison just as a lost one does.
        auto onlyWrite = [&](const QString &area) {
            FakeSharedObject *o = objects.value(area);
            return o && o->writes.size() == 1 ? o->writes.first() : QPair<QString, QVariant>();
        };
        QCOMPARE(onlyWrite(QStringLiteral("presenter")), qMakePair(QStringLiteral("@grant#bob"), QVariant(true)));
        QCOMPARE(onlyWrite(QStringLiteral("chat")), qMakePair(QStringLiteral("@grant#bob"), QVariant(false)));
        // The note area spells its key in capitals, unlike the other four. The key is matched as
        // written.
        QCOMPARE(onlyWrite(QStringLiteral("note")), qMakePair(QStringLiteral("@GRANT#bob"), QVariant(true)));
        QCOMPARE(onlyWrite(QStringLiteral("deskshare")), qMakePair(QStringLiteral("@grant#bob"), QVariant(true)));
        // The teacher claimed the media owner when the media object first reported; then the grant.
        QCOMPARE(objects.value(QStringLiteral("media"))->writes,
                 (QList<QPair<QString, QVariant>>{
                     qMakePair(QStringLiteral("@owner#"), QVariant(QStringLiteral("teacher"))),
                     qMakePair(QStringLiteral("@grant#bob"), QVariant(QStringLiteral("audio_only")))}));

        // Reported back, the media grant becomes bob's present permission: a camera grant alone
        // now keeps his microphone.
        objects.value(QStringLiteral("media"))->report({{Kind::Success, QStringLiteral("@grant#bob")}});
        QCOMPARE(MediaModel::getInstance()->publishPermission(QStringLiteral("bob")), QStringLiteral("audio_only"));
        // Only the camera is 1. Together with the "audio_only" just stored, the media key becomes
        // "video_audio" rather than a camera-only value.
        GrantUserEvent(QStringLiteral("bob"), 0, 1, 0, 0, 0, 0).dispatch();
        QCOMPARE(objects.value(QStringLiteral("media"))->writes.last().second, QVariant(QStringLiteral("video_audio")));
    }

    void grantsBeforeTheObjectsOpenWaitInTheQueue()
    {
        // The areas exist (the attendee list that sends grants is shown after them), but their
        // objects are not open yet.
        NoteModel::getInstance();
        ChatModel::getInstance();
        GrantUserEvent(QStringLiteral("bob"), 0, 0, 0, 1, 1, 0).dispatch();
        // One grant leaves one queued entry per area. Nothing has been written, as there is no
        // open object yet.
        QCOMPARE(NoteModel::getInstance()->mSharedPropertyManager()->transientEventQ().size(), 1);
        QCOMPARE(ChatModel::getInstance()->mSharedPropertyManager()->transientEventQ().size(), 1);
        const auto objects = openAreas();
        // Opening the object sends the queued grant exactly once, under the same key as a grant
        // made while it was open.
        QCOMPARE(objects.value(QStringLiteral("note"))->writes.size(), 1);
        QCOMPARE(objects.value(QStringLiteral("note"))->writes.first().first, QStringLiteral("@GRANT#bob"));
    }
};

QTEST_GUILESS_MAIN(tst_GrantKeys)
#include "tst_GrantKeys.moc"
