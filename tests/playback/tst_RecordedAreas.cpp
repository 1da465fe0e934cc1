/*
 * Each row sends one area's keys twice: first straight into the area's live loader, then from an
 * event file that the playback clock replays. stateOf turns the model into one text after half of
 * the keys and after all of them, and the replay must arrive at the same two texts. start and stop
 * frame a phase: the models are singletons, so state left from the live phase could make the
 * replay match without having done anything. Both phases run on one fake scheduler, moved by hand.
 */
#include "RecordedFiles.h"
#include "attendeelist/eventmanager/AttendanceEventLoader.h"
#include "attendeelist/model/AttendanceModel.h"
#include "attendeelist/vo/UserOzoStatus.h"
#include "chat/eventmanager/ChatEventLoader.h"
#include "chat/model/ChatMessageList.h"
#include "chat/model/ChatModel.h"
#include "chat/vo/ChatMessage.h"
#include "core/eventmanager/OzoEvent.h"
#include "core/model/GlobalModel.h"
#include "core/util/Singletons.h"
#include "core/vo/ClassMode.h"
#include "core/vo/ClassSession.h"
#include "core/vo/User.h"
#include "core/vo/UserRole.h"
#include "live/connection/model/GrantTargets.h"
#include "media/eventmanager/MediaEventLoader.h"
#include "media/model/MediaModel.h"
#include "media/model/UserMediaModel.h"
#include "note/control/NoteControl.h"
#include "note/eventmanager/NoteEventLoader.h"
#include "note/model/NoteModel.h"
#include "playback/loader/BasePlaybackModuleLoader.h"
#include "playback/loader/ModuleLoaderRegistry.h"
#include "playback/loader/OfflinePlaybackFactory.h"
#include "playback/model/PlaybackMode.h"
#include "playback/model/PlaybackModel.h"
#include "support/FakeMediaConnection.h"
#include "support/FakeScheduler.h"

#include <QTemporaryDir>
#include <QtTest>
#include <algorithm>
#include <memory>

using namespace Qt::StringLiterals;

namespace {

// One event as a loader takes it. The part after the # names the user or index concerned and may
// be empty, as in note_changed#.
struct Key
{
    QString key;
    QVariant value;
};

QVariantMap chatRecord(const QString &from, const QString &text, int index)
{
    return {{u"fromUser"_s, from},      {u"toUser"_s, QVariant()},   {u"message"_s, text},
            {u"time"_s, u"10:00:00"_s}, {u"index"_s, double(index)}, {u"role"_s, double(UserRole::STUDENT)}};
}

QVariantMap userRecord(const QString &name)
{
    return {
        {u"username"_s, name}, {u"firstName"_s, name}, {u"lastName"_s, u"L"_s}, {u"role"_s, double(UserRole::STUDENT)}};
}

/// The area's model state as a user would see it.
QString stateOf(const QString &area)
{
    QStringList out;
    if (area == QLatin1String("chat")) {
        for (const ChatMessage *m : ChatModel::getInstance()->messages()->messages())
            out << m->fromUser() + u':' + m->message();
    } else if (area == QLatin1String("note")) {
        out << NoteModel::getInstance()->note();
    } else if (area == QLatin1String("attendance")) {
        for (const User *u : AttendanceModel::getInstance()->users()) {
            const UserOzoStatus *s = AttendanceModel::getInstance()->statusOf(u->username());
            // A user for whom statusOf gives null shows as -99, a code that no row sends, so a
            // missing status cannot pass for a real one.
            out << u->username() + u'=' + QString::number(s ? s->code() : -99);
        }
        // Sorted so that the order in which the model lists its users does not count in the
        // comparison.
        std::sort(out.begin(), out.end());
    } else if (area == QLatin1String("media")) {
        MediaModel *m = MediaModel::getInstance();
        out << u"owner="_s + m->owner();
        for (const QString &name : {u"ali"_s, u"sara"_s})
            out << name + u'=' + m->getUserMediaModel(name)->streamName();
    }
    return out.join(u'|');
}

// The chat, note and media models hand out a loader of their own. For attendance a new one is
// built on the model and owned by own, so the caller must keep own while events are fed and drop
// it before the model is released. Other names also end up at attendance.
IEventLoader *liveLoaderOf(const QString &area, std::unique_ptr<IEventLoader> *own)
{
    if (area == QLatin1String("chat"))
        return ChatModel::getInstance()->loader();
    if (area == QLatin1String("note"))
        return NoteModel::getInstance()->loader();
    if (area == QLatin1String("media"))
        return MediaModel::getInstance()->loader();
    *own = std::make_unique<AttendanceEventLoader>(AttendanceModel::getInstance());
    return own->get();
}

BaseModule *moduleOf(const QString &area)
{
    if (area == QLatin1String("chat"))
        return ChatModel::getInstance();
    if (area == QLatin1String("note"))
        return NoteModel::getInstance();
    if (area == QLatin1String("media"))
        return MediaModel::getInstance();
    return AttendanceModel::getInstance();
}

} // namespace

// A test data column needs its type known to the meta-type system, and the macro must stand
// outside the unnamed namespace.
Q_DECLARE_METATYPE(QList<Key>)

/// An area fed its keys live and the same keys from a recording ends in the same state, at the
/// end and after a step backwards to the middle.
class tst_RecordedAreas : public QObject
{
    Q_OBJECT

    std::unique_ptr<FakeScheduler> m_scheduler;
    std::unique_ptr<FakeMediaConnection> m_connection;
    std::unique_ptr<ClassSession> m_session;
    std::unique_ptr<User> m_user;
    std::unique_ptr<NoteControl> m_noteControl;

    // Sets up the globals of one phase. The mode is passed in before GlobalModel is fetched here,
    // and course code, group and date make up the session name that the event file is stored
    // under. The live phase alone gets a current user, who is not among the users in the keys.
    void start(const QString &mode)
    {
        m_noteControl = std::make_unique<NoteControl>();
        GlobalModel::setInitParams({{u"mode"_s, mode}});
        m_session = std::make_unique<ClassSession>();
        m_session->setCourseCode(u"C1"_s);
        m_session->setGroupNo(3);
        m_session->setDatetime(u"D"_s);
        GlobalModel::getInstance()->setSession(m_session.get());
        if (mode == ClassMode::LIVE) {
            m_user = std::make_unique<User>();
            m_user->setUsername(u"watcher"_s);
            m_user->setRole(UserRole::STUDENT);
            GlobalModel::getInstance()->setCurrentUser(m_user.get());
        }
    }
    // Runs between the phases and again from cleanup, which also covers a test that a failed check
    // ended early. Resetting a pointer that is already empty does nothing.
    void stop()
    {
        Singletons::releaseAll();
        // deleteLater only posts an event and no event loop runs between the phases, so pending
        // deletions are carried out here.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        // The hooks went with the models; the next phase runs on the same clock and media server.
        Scheduler::install(m_scheduler.get());
        m_connection->install();
        // GlobalModel was given raw pointers to the session and the user, so both must outlive the
        // singletons.
        m_session.reset();
        m_user.reset();
        m_noteControl.reset();
        GlobalModel::setInitParams({});
    }

private Q_SLOTS:
    void init()
    {
        m_scheduler = std::make_unique<FakeScheduler>();
        m_connection = std::make_unique<FakeMediaConnection>();
        m_connection->install();
    }
    // stop installs the scheduler and the connection again, so they may be freed only after it.
    // The base folder is static and would otherwise still name this row's deleted temporary folder
    // in the next row.
    void cleanup()
    {
        stop();
        OfflinePlaybackFactory::setBaseFile(QString());
        m_connection.reset();
        m_scheduler.reset();
    }

    void liveAndRecordedEndAlike_data()
    {
        QTest::addColumn<QString>("area");
        QTest::addColumn<QList<Key>>("keys");
        QTest::newRow("chat") << u"chat"_s
                              << QList<Key>{{u"message#0"_s, chatRecord(u"ali"_s, u"salam"_s, 0)},
                                            {u"message#1"_s, chatRecord(u"sara"_s, u"hi"_s, 1)},
                                            {u"message#2"_s, chatRecord(u"ali"_s, u"chetori"_s, 2)},
                                            {u"message#3"_s, chatRecord(u"sara"_s, u"khoobam"_s, 3)}};
        QTest::newRow("note") << u"note"_s
                              << QList<Key>{{u"note_changed#"_s, u"<p>one</p>"_s},
                                            {u"note_changed#"_s, u"<p>one two</p>"_s},
                                            {u"note_changed#"_s, u"<p>three</p>"_s},
                                            {u"note_changed#"_s, u"<p>four</p>"_s}};
        // Six keys put the middle after the third: ali has been sent status 3, and sara is known
        // but has no status key yet. By the end ali's status has gone from 3 through 5 to 8, so a
        // replay that keeps an old value shows.
        QTest::newRow("attendance") << u"attendance"_s
                                    << QList<Key>{{u"user_info#ali"_s, userRecord(u"ali"_s)},
                                                  {u"user_status#ali"_s, 3.0},
                                                  {u"user_info#sara"_s, userRecord(u"sara"_s)},
                                                  {u"user_status#ali"_s, 5.0},
                                                  {u"user_status#sara"_s, 1.0},
                                                  {u"user_status#ali"_s, 8.0}};
        QTest::newRow("media") << u"media"_s << QList<Key>{{u"@owner#"_s, u"ali"_s},
                                                           {u"user_stream#ali"_s, u"s_ali_1"_s},
                                                           {u"user_stream#sara"_s, u"s_sara_1"_s},
                                                           {u"@owner#"_s, u"sara"_s},
                                                           {u"user_stream#ali"_s, u"null"_s},
                                                           {u"user_stream#sara"_s, u"s_sara_2"_s}};
    }
    void liveAndRecordedEndAlike()
    {
        QFETCH(QString, area);
        QFETCH(QList<Key>, keys);
        const int middle = int(keys.size()) / 2;

        // Live: the keys as the server reports them, one at a time.
        start(ClassMode::LIVE);
        std::unique_ptr<IEventLoader> own;
        IEventLoader *live = liveLoaderOf(area, &own);
        QString liveMiddle;
        for (int i = 0; i < keys.size(); ++i) {
            live->handleEvent(OzoEvent().initByKey(keys[i].key, keys[i].value));
            if (i + 1 == middle) {
                // Five seconds on the fake clock let work that the models have scheduled finish
                // before the state is read.
                m_scheduler->advance(5000);
                liveMiddle = stateOf(area);
            }
        }
        m_scheduler->advance(5000);
        const QString liveEnd = stateOf(area);
        own.reset();
        stop();
        QVERIFY(!liveEnd.isEmpty());

        // Recorded: the same keys, one every second, replayed from a saved session.
        QTemporaryDir dir;
        QList<RecordedFiles::Record> records;
        // Four keys are stamped 1000, 2000, 3000 and 4000 ms; nothing is recorded at time 0.
        for (int i = 0; i < keys.size(); ++i)
            records.append({keys[i].key, double(1000 * (i + 1)), keys[i].value, {}});
        // Comes before the writing because the file name is taken from the session made here.
        start(ClassMode::PLAYBACK);
        QVERIFY(RecordedFiles::writeFile(RecordedFiles::eventFile(dir.path(), m_session->getName(), area),
                                         RecordedFiles::events(records)));
        OfflinePlaybackFactory::setBaseFile(dir.path());
        OfflinePlaybackFactory factory;
        PlaybackModel *clock = PlaybackModel::getInstance();
        clock->setMode(PlaybackMode::OFFLINE);
        clock->setLoaderFactory(&factory);
        // For four keys the total is 6000 ms. The clock is played for 5100, which is past the last
        // key at 4000 but short of the end.
        clock->setTotalTime(1000.0 * (keys.size() + 2));
        std::unique_ptr<IEventLoader> ownPlayback;
        factory.createModuleLoader(moduleOf(area), area, liveLoaderOf(area, &ownPlayback));
        clock->play();
        m_scheduler->advance(1000 * (keys.size() + 1));
        m_scheduler->advance(100);
        clock->pause();
        m_scheduler->advance(5000);
        QCOMPARE(stateOf(area), liveEnd);

        // Back to the middle: the area is emptied and rebuilt as it stood then.
        clock->setElapsedTime(1000.0 * middle + 500);
        // With four keys the clock has been set to 2500, between the second key at 2000 and the
        // third at 3000. It must play for one tick because the loaders follow a step back on the
        // next tick, and 2750 is still before the third key.
        clock->play();
        m_scheduler->advance(250);
        clock->pause();
        m_scheduler->advance(5000);
        QCOMPARE(stateOf(area), liveMiddle);
        ownPlayback.reset();
    }
};

QTEST_GUILESS_MAIN(tst_RecordedAreas)
#include "tst_RecordedAreas.moc"
