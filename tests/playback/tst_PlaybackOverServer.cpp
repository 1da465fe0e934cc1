// A class on quilo-server, run by a teacher and a student over real sockets, is recorded; then it
// is replayed online (the web edition's playback start, every file fetched over HTTP with the
// login cookie) and offline from the package that --export-session writes. At chosen moments of
// the class the replayed areas hold what the live side had then, seeking backwards and forwards.
#include "chat/eventmanager/ChatEventLoader.h"
#include "chat/model/ChatMessageList.h"
#include "chat/model/ChatModel.h"
#include "chat/vo/ChatMessage.h"
#include "core/alert/Alert.h"
#include "core/eventmanager/OzoEvent.h"
#include "core/framework/HttpService.h"
#include "core/model/GlobalModel.h"
#include "core/util/Singletons.h"
#include "core/vo/ClassMode.h"
#include "core/vo/ClassSession.h"
#include "core/vo/Configuration.h"
#include "core/vo/User.h"
#include "core/vo/UserRole.h"
#include "live/connection/model/GrantTargets.h"
#include "note/control/NoteControl.h"
#include "note/eventmanager/NoteEventLoader.h"
#include "note/model/NoteModel.h"
#include "playback/control/PlaybackControl.h"
#include "playback/control/PlaybackShellHooks.h"
#include "playback/events/LoadSessionInfoEvent.h"
#include "playback/loader/BasePlaybackModuleLoader.h"
#include "playback/loader/ModuleLoaderRegistry.h"
#include "playback/loader/OfflinePlaybackFactory.h"
#include "playback/loader/OnlinePlaybackFactory.h"
#include "playback/model/PlaybackMode.h"
#include "playback/model/PlaybackModel.h"
#include "playback/model/PlaybackStatus.h"
#include "playback/unzip/PackageUnzip.h"
#include "support/FakeAlertPresenter.h"
#include "support/FakeClassClient.h"
#include "support/FakeMediaConnection.h"
#include "support/LocalClassServer.h"

#include <QElapsedTimer>
#include <QNetworkAccessManager>
#include <QNetworkCookie>
#include <QNetworkCookieJar>
#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>

using namespace Qt::StringLiterals;
using namespace ozo::rtmp;

namespace {

const QString kSession = u"MTH201_3_1402-07-08-08-00"_s;
const QString kSeed = QStringLiteral(OZO_SOURCE_DIR "/tests/server/data/seed.json");
const QString kPassword = u"class-fixture-pass"_s;
constexpr int kWaitMs = 20000;

QString object(const QString &area)
{
    return kSession + u'_' + area;
}

bool answered(const std::shared_ptr<FakeClassClient::Answer> &a)
{
    return QTest::qWaitFor([&] { return a->answered; }, kWaitMs);
}

bool join(FakeClassClient &c, LocalClassServer &server, const QString &user)
{
    c.connectTo(server.url(),
                FakeClassClient::connectArguments(user, kSession, 1, false, server.loginToken(user, kPassword)));
    return QTest::qWaitFor([&] { return c.connectDone(); }, kWaitMs) &&
           c.result() == RtmpClient::ConnectResult::Success;
}

bool open(FakeClassClient &c, const QString &name)
{
    const auto reg = c.call(u"registerSharedObject"_s, {kSession, name, true});
    if (!answered(reg) || !reg->ok)
        return false;
    c.use(name, true);
    return QTest::qWaitFor(
        [&] { return c.eventsOf(name).contains(SharedObjectEvent::change(SharedObjectEvent::UseSuccess, {}, {})); },
        kWaitMs);
}

/// The changes a participant was told of, in order.
/// The layouts the host picks at the end of each phase of the recorded class.
const QStringList kPhaseLayouts{QStringLiteral("lobby_layout"), QStringLiteral("presentation_layout"),
                                QStringLiteral("presenter_only_layout")};

QList<QPair<QString, QVariant>> changesOf(const FakeClassClient &c, const QString &name)
{
    QList<QPair<QString, QVariant>> out;
    for (const SharedObjectEvent &e : c.eventsOf(name)) {
        if (e.type == SharedObjectEvent::Change)
            out.append({e.key, e.value});
    }
    return out;
}

/// What the chat and the note show.
QString shown()
{
    QStringList out;
    for (const ChatMessage *m : ChatModel::getInstance()->messages()->messages())
        out << m->fromUser() + u':' + m->message();
    out << u"note="_s + NoteModel::getInstance()->note();
    return out.join(u'|');
}

QByteArray readAll(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

} // namespace

class tst_PlaybackOverServer : public QObject
{
    Q_OBJECT

    LocalClassServer m_server;
    std::unique_ptr<NoteControl> m_noteControl;
    std::unique_ptr<PlaybackControl> m_playbackControl;
    std::unique_ptr<FakeMediaConnection> m_connection;
    std::unique_ptr<ClassSession> m_session;
    std::unique_ptr<Configuration> m_configuration;
    std::unique_ptr<User> m_user;
    QStringList m_expected; ///< what the live side had after each phase
    QList<double> m_marks;  ///< when each phase ended, on the recording's clock

    void startAreas(const QString &mode)
    {
        // As the web page launches the program: the configuration's repository path is a path
        // on the server that answered it.
        GlobalModel::setInitParams(
            {{u"mode"_s, mode}, {u"protocol"_s, u"http:"_s}, {u"host"_s, u"127.0.0.1:%1"_s.arg(m_server.httpPort())}});
        m_connection = std::make_unique<FakeMediaConnection>();
        m_connection->install();
        m_noteControl = std::make_unique<NoteControl>();
        m_playbackControl = std::make_unique<PlaybackControl>();
        if (mode == ClassMode::LIVE) {
            m_user = std::make_unique<User>();
            m_user->setUsername(u"student2"_s);
            m_user->setRole(UserRole::STUDENT);
            GlobalModel::getInstance()->setCurrentUser(m_user.get());
        }
    }
    void stopAreas()
    {
        Singletons::releaseAll();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        GrantTargets::clear();
        m_playbackControl.reset();
        m_noteControl.reset();
        m_connection.reset();
        m_session.reset();
        m_configuration.reset();
        m_user.reset();
        PlaybackShellHooks::installOrganize({});
        PlaybackShellHooks::installBackToStart({});
        GlobalModel::setInitParams({});
        OnlinePlaybackFactory::setBaseURL(QString());
        OfflinePlaybackFactory::setBaseFile(QString());
    }

    /// Gives the chat and the note their module loaders and checks them at every mark, backwards
    /// and forwards.
    void replayAndCompare()
    {
        IPlaybackLoaderFactory *source = PlaybackModel::getInstance()->loaderFactory();
        QVERIFY(source);
        source->createModuleLoader(ChatModel::getInstance(), u"chat"_s, ChatModel::getInstance()->loader());
        source->createModuleLoader(NoteModel::getInstance(), u"note"_s, NoteModel::getInstance()->loader());
        ModuleLoaderRegistry *loaders = ModuleLoaderRegistry::getInstance();
        QTRY_VERIFY_WITH_TIMEOUT(loaders->loaderOf(ChatModel::getInstance(), u"chat"_s)->isLoaded() &&
                                     loaders->loaderOf(NoteModel::getInstance(), u"note"_s)->isLoaded(),
                                 kWaitMs);
        PlaybackModel *clock = PlaybackModel::getInstance();
        clock->pause();
        const QList<int> order{2, 0, 1, 2, 0};
        for (int phase : order) {
            clock->setElapsedTime(m_marks[phase]);
            for (BasePlaybackModuleLoader *l : loaders->loaders())
                l->seek(clock->elapsedTime());
            QTRY_COMPARE_WITH_TIMEOUT(shown(), m_expected[phase], kWaitMs);
        }
    }

private Q_SLOTS:
    void initTestCase()
    {
        QVERIFY2(m_server.start({u"--seed"_s, kSeed}), qPrintable(m_server.errorString()));
        FakeClassClient teacher;
        FakeClassClient student;
        QVERIFY(join(teacher, m_server, u"teacher"_s));
        QVERIFY(join(student, m_server, u"student1"_s));
        const QString chat = object(u"chat"_s);
        const QString note = object(u"note"_s);
        const QString global = object(u"global"_s);
        QVERIFY(open(teacher, global));
        // The teacher takes his host's place, as his client does, so the server lets him write the
        // note; the server takes one connection's messages in order.
        teacher.write(global, u"owner#teacher"_s, u"true"_s);
        QVERIFY(open(teacher, note));
        QVERIFY(open(student, note));
        QVERIFY(open(student, chat));

        // Three phases of the class; the student's view of the chat and the note after each.
        const QList<QStringList> phases{{u"student1"_s, u"سلام"_s, u"<p>one</p>"_s},
                                        {u"teacher"_s, u"welcome"_s, u"<p>one two</p>"_s},
                                        {u"student1"_s, u"merci"_s, u"<p>three</p>"_s}};
        QList<int> seenChat, seenNote;
        for (int i = 0; i < phases.size(); ++i) {
            FakeClassClient &from = phases[i][0] == QLatin1String("teacher") ? teacher : student;
            const auto sent = from.call(u"sendMessage"_s, {QVariantMap{{u"message"_s, phases[i][1]}}, kSession});
            QVERIFY(answered(sent) && sent->ok);
            teacher.write(note, u"note_changed#"_s, phases[i][2]);
            QTRY_COMPARE_WITH_TIMEOUT(changesOf(student, chat).size(), i + 1, kWaitMs);
            QTRY_VERIFY_WITH_TIMEOUT(!changesOf(student, note).isEmpty() &&
                                         changesOf(student, note).last().second.toString() == phases[i][2],
                                     kWaitMs);
            seenChat << int(changesOf(student, chat).size());
            seenNote << int(changesOf(student, note).size());
            // Each phase ends with a layout change of the host's: its record marks the phase's time.
            // The server has recorded it once it answers a later call of his (it takes one
            // connection's messages in order); the next phase starts on a later millisecond of the
            // recording's clock, which keeps the pace of this one.
            teacher.write(global, u"layout#"_s, kPhaseLayouts[i]);
            const auto marked = teacher.call(u"_checkbw"_s, {});
            QVERIFY(answered(marked));
            QElapsedTimer sinceMarked;
            sinceMarked.start();
            QVERIFY(QTest::qWaitFor([&] { return sinceMarked.elapsed() > 1; }, kWaitMs));
        }
        const auto finish = teacher.call(u"finishClass"_s, {kSession});
        QVERIFY(answered(finish) && finish->ok);
        const QString folder = m_server.dataDir() + u"/recordings/"_s + kSession;
        QTRY_VERIFY_WITH_TIMEOUT(QFile::exists(folder + u"/session_info.events"_s), kWaitMs);

        // The marks' times, read as the replay reads every event file.
        const RecordedEventFile marks(readAll(folder + u"/events/"_s + global + u".events"_s));
        for (int i = 0; i < marks.size(); ++i) {
            if (marks.change(i).key == QLatin1String("layout#"))
                m_marks << marks.change(i).timeStamp;
        }
        QCOMPARE(m_marks.size(), phases.size());

        // What a live client showed after each phase: the same areas fed the student's reports.
        for (int i = 0; i < phases.size(); ++i) {
            startAreas(ClassMode::LIVE);
            const auto chatChanges = changesOf(student, chat).mid(0, seenChat[i]);
            const auto noteChanges = changesOf(student, note).mid(0, seenNote[i]);
            for (const auto &[key, value] : chatChanges)
                ChatModel::getInstance()->loader()->handleEvent(OzoEvent().initByKey(key, value));
            for (const auto &[key, value] : noteChanges)
                NoteModel::getInstance()->loader()->handleEvent(OzoEvent().initByKey(key, value));
            QTRY_VERIFY_WITH_TIMEOUT(ChatModel::getInstance()->messages()->count() == i + 1, kWaitMs);
            m_expected << shown();
            stopAreas();
        }
        QVERIFY(m_expected.last().contains(u"merci"_s));
    }
    void cleanupTestCase() { m_server.stop(); }
    void cleanup() { stopAreas(); }

    // The web edition's start: the session record, the online source, the load; the files come
    // over HTTP with the login cookie of the program's shared network access.
    void replaysOnline()
    {
        startAreas(ClassMode::PLAYBACK);
        m_configuration = std::make_unique<Configuration>();
        m_configuration->setRepo(QVariantMap{{u"path"_s, u"/Quilo/repo"_s}});
        GlobalModel::getInstance()->setConfiguration(m_configuration.get());
        m_session = std::make_unique<ClassSession>();
        m_session->setCourseCode(u"MTH201"_s);
        m_session->setGroupNo(3);
        m_session->setDatetime(u"1402-07-08-08-00"_s);
        m_session->setRepositoryPath(u"/classes/MTH201_3"_s);
        GlobalModel::getInstance()->setSession(m_session.get());
        const QString token = m_server.loginToken(u"student1"_s, kPassword);
        QVERIFY(!token.isEmpty());
        QNetworkCookie cookie("quilo_session", token.toLatin1());
        cookie.setDomain(u"127.0.0.1"_s);
        cookie.setPath(u"/"_s);
        HttpService::network()->cookieJar()->insertCookie(cookie);
        int arranged = 0;
        PlaybackShellHooks::installOrganize([&] { ++arranged; });

        PlaybackControl::startOnline();
        PlaybackModel *clock = PlaybackModel::getInstance();
        QCOMPARE(clock->mode(), PlaybackMode::ONLINE);
        QTRY_COMPARE_WITH_TIMEOUT(clock->playbackStatus(), PlaybackStatus::PLAYING, kWaitMs);
        QCOMPARE(arranged, 1);
        QVERIFY(clock->totalTime() >= m_marks.last());
        replayAndCompare();
        HttpService::network()->cookieJar()->deleteCookie(cookie);
    }

    // A session the server holds no recording of: the load says so and goes back to the start.
    void onlineWithoutARecordingSaysSo()
    {
        startAreas(ClassMode::PLAYBACK);
        FakeAlertPresenter alerts;
        m_configuration = std::make_unique<Configuration>();
        m_configuration->setRepo(QVariantMap{{u"path"_s, u"/Quilo/repo"_s}});
        GlobalModel::getInstance()->setConfiguration(m_configuration.get());
        m_session = std::make_unique<ClassSession>();
        m_session->setCourseCode(u"MTH201"_s);
        m_session->setGroupNo(3);
        m_session->setDatetime(u"1402-07-01-08-00"_s);
        m_session->setRepositoryPath(u"/classes/MTH201_3"_s);
        GlobalModel::getInstance()->setSession(m_session.get());
        bool back = false;
        PlaybackShellHooks::installBackToStart([&] { back = true; });
        PlaybackControl::startOnline();
        QTRY_VERIFY_WITH_TIMEOUT(back, kWaitMs);
        QCOMPARE(alerts.messages.size(), 1);
        QCOMPARE(PlaybackModel::getInstance()->playbackStatus(), PlaybackStatus::PAUSED);
    }

    // The saved-session package of the same class, unpacked and replayed from the device.
    void replaysTheExportedPackage()
    {
        QTemporaryDir out;
        const QString package = out.filePath(u"class.ozo"_s);
        QProcess exporter;
        exporter.start(LocalClassServer::program(), {u"--data-dir"_s, m_server.dataDir(), u"--seed"_s, kSeed,
                                                     u"--export-session"_s, kSession, package});
        QVERIFY(exporter.waitForFinished(60000));
        QVERIFY2(exporter.exitCode() == 0, exporter.readAllStandardError().constData());
        const PackageUnzip::Result unpacked = PackageUnzip().unzip(package);
        QVERIFY(unpacked.ok());

        startAreas(ClassMode::PLAYBACK);
        auto *source = new OfflinePlaybackFactory(PlaybackModel::getInstance());
        PlaybackModel *clock = PlaybackModel::getInstance();
        clock->setLoaderFactory(source);
        clock->setMode(PlaybackMode::OFFLINE);
        OfflinePlaybackFactory::setBaseFile(unpacked.folder);
        PlaybackShellHooks::installOrganize([] {});
        LoadSessionInfoEvent().dispatch();
        QCOMPARE(clock->playbackStatus(), PlaybackStatus::PLAYING);
        QCOMPARE(GlobalModel::getInstance()->session()->getName(), kSession);
        replayAndCompare();
        QDir(unpacked.folder).removeRecursively();
    }
};

QTEST_GUILESS_MAIN(tst_PlaybackOverServer)
#include "tst_PlaybackOverServer.moc"
