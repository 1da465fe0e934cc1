// A camera recorded by quilo-server replays in its participant's recorded video holder at the
// right position: the teacher publishes the synthetic camera (its frame counter written into every
// picture) and announces it, the class is finished, and the recording is replayed from the
// server's recording folder through the media area's own loader. At the clock's position p past the
// stream's recorded start the holder shows the frame the camera made p after its first recorded
// one, also after a step backwards.
#include "MediaJoin.h"
#include "core/eventmanager/BaseModule.h"
#include "core/model/GlobalModel.h"
#include "core/seams/MediaConnectionProvider.h"
#include "core/util/Singletons.h"
#include "core/vo/ClassMode.h"
#include "core/vo/ClassSession.h"
#include "core/vo/User.h"
#include "live/connection/model/GrantTargets.h"
#include "live/connection/net/RtmpNetConnection.h"
#include "media/engine/IAudioSink.h"
#include "media/engine/ILiveStream.h"
#include "media/engine/MediaEngine.h"
#include "media/engine/RtmpLiveStream.h"
#include "media/engine/recorded/RecordedStreamPlayer.h"
#include "media/engine/synthetic/SyntheticCamera.h"
#include "media/engine/synthetic/SyntheticCaptureBackend.h"
#include "media/model/CameraDelegate.h"
#include "media/model/MediaModel.h"
#include "media/model/UserMediaModel.h"
#include "media/view/PlaybackVideoHolder.h"
#include "playback/loader/OfflinePlaybackFactory.h"
#include "playback/loader/RecordedEventFile.h"
#include "playback/model/PlaybackMode.h"
#include "playback/model/PlaybackModel.h"
#include "shell/PlaybackStartup.h"
#include "support/FakeScheduler.h"
#include "support/LocalClassServer.h"
#include "support/QueuedWork.h"

#include <QFile>
#include <QSignalSpy>
#include <QtTest>

#include <memory>

using namespace Qt::StringLiterals;
using mediatest::kSessionName;

class tst_RecordedCameraOverServer : public QObject
{
    Q_OBJECT

    LocalClassServer m_server;
    QString m_folder;
    QString m_stream;
    double m_streamStartMs = -1;
    int m_fps = 0;

    static void setSession(ClassSession &session)
    {
        session.setCourseCode(u"PHY101"_s);
        session.setGroupNo(1);
        session.setDatetime(u"1402-07-08-10-00"_s);
        GlobalModel::getInstance()->setSession(&session);
    }

private Q_SLOTS:
    void initTestCase()
    {
        QVERIFY2(m_server.start({LocalClassServer::kWithoutLogin}), qPrintable(m_server.errorString()));
        GlobalModel::setInitParams({{u"mode"_s, ClassMode::LIVE}});
        ClassSession session;
        setSession(session);
        User teacherUser;
        teacherUser.setUsername(u"teacher"_s);
        teacherUser.setRole(2);
        GlobalModel::getInstance()->setCurrentUser(&teacherUser);
        {
            mediatest::TeacherOnTheWire teacher;
            QVERIFY(teacher.joinAsOwner(m_server.url(), nullptr));
            RtmpNetConnection *link = teacher.link();
            SyntheticCaptureBackend devices;
            const CameraDelegate::Preset preset = CameraDelegate::preset(0);
            m_fps = preset.fps;
            devices.camera(0)->setMode(preset.width, preset.height, preset.fps);
            devices.camera(0)->setQuality(preset.bandwidthBytes, 0);
            RtmpLiveStream published(link->client());
            published.setH264Settings(u"baseline"_s, u"3.2"_s);
            published.attachCamera(devices.camera(0));
            published.attachAudio(devices.microphone(0, true));
            m_stream = u"video#"_s + kSessionName + u"#teacher#27182818"_s;
            QSignalSpy started(&published, &ILiveStream::netStatus);
            published.publish(m_stream, u"live"_s);
            QTRY_VERIFY_WITH_TIMEOUT(!started.isEmpty(), 15000);
            link->call(u"allowStream"_s, {m_stream});
            // Four seconds of the camera's pictures are made, coded and sent before the stream ends.
            auto *camera = qobject_cast<SyntheticCamera *>(devices.camera(0));
            QVERIFY(camera);
            const quint32 made = camera->framesMade();
            QTRY_VERIFY_WITH_TIMEOUT(camera->framesMade() >= made + quint32(4 * m_fps), 15000);
            QVERIFY(workerCaughtUp(published, 15000));
            published.close();
            bool finished = false;
            link->call(u"finishClass"_s, {kSessionName}, [&finished](const QVariant &) { finished = true; });
            QTRY_VERIFY_WITH_TIMEOUT(finished, 15000);
        }
        m_folder = m_server.dataDir() + u"/recordings/"_s + kSessionName;
        QTRY_VERIFY_WITH_TIMEOUT(QFile::exists(m_folder + u"/session_info.events"_s), 15000);
        GlobalModel::getInstance()->setCurrentUser(nullptr);
        Singletons::releaseAll();
        GrantTargets::clear();
        MediaConnectionProvider::install({});

        // The stream's start, as the replay reads the media area's event file.
        QFile events(m_folder + u"/events/"_s + kSessionName + u"_media.events"_s);
        QVERIFY2(events.open(QIODevice::ReadOnly), qPrintable(events.fileName()));
        const RecordedEventFile records(events.readAll());
        for (int i = 0; i < records.size() && m_streamStartMs < 0; ++i) {
            const RecordedEventFile::Change c = records.change(i);
            if (c.key == u"user_stream#teacher"_s && c.value.toString() == m_stream)
                m_streamStartMs = c.timeStamp;
        }
        QVERIFY(m_streamStartMs >= 0);
        QVERIFY(QFile::exists(m_folder + u"/media/"_s + m_stream + u".flv"_s));
    }
    void cleanupTestCase() { m_server.stop(); }

    void theRecordedCameraShowsAtTheClocksPosition()
    {
        // The camera's counter on the file's first picture, read by a player of its own.
        int first = -1;
        {
            RecordedStreamPlayer player;
            player.setSource(m_folder + u"/media/"_s + m_stream + u".flv"_s);
            QTRY_VERIFY_WITH_TIMEOUT(!player.picture().isNull(), 10000);
            first = SyntheticCamera::readCounter(player.picture());
        }

        FakeScheduler time;
        NullAudioSink sound;
        MediaEngine::installAudioSink(&sound);
        GlobalModel::setInitParams({{u"mode"_s, ClassMode::PLAYBACK}});
        ClassSession session;
        setSession(session);
        OfflinePlaybackFactory::setBaseFile(m_folder);
        OfflinePlaybackFactory source;
        PlaybackModel *clock = PlaybackModel::getInstance();
        clock->setLoaderFactory(&source);
        clock->setMode(PlaybackMode::OFFLINE);
        PlaybackStartup::install();

        MediaModel *media = MediaModel::getInstance();
        UserMediaModel *teacher = media->getUserMediaModel(u"teacher"_s);
        auto holder = std::make_unique<PlaybackVideoHolder>();
        holder->setModel(teacher);
        media->connect(); // in playback: the media area's module loader over its event file

        // Played from 2 s into the stream; the media area's loader applies the stream key on the tick.
        clock->setElapsedTime(m_streamStartMs + 2000);
        clock->play();
        time.advance(PlaybackModel::kTickMs);
        QTRY_COMPARE_WITH_TIMEOUT(teacher->streamName(), m_stream, 5000);
        QCOMPARE(clock->getStreamPosition(m_stream), 2000.0 + PlaybackModel::kTickMs);
        // The frame the camera made that long after the first recorded one, give or take two.
        const auto counterAt = [&](double positionMs) {
            const int expected = first + int(positionMs * m_fps / 1000);
            const auto shown = [&] { return SyntheticCamera::readCounter(holder->display()->picture()); };
            // Reported below with the numbers when it does not come.
            (void)QTest::qWaitFor([&] { return qAbs(shown() - expected) <= 2; }, 10000);
            return std::pair<int, int>{shown(), expected};
        };
        const auto [late, lateExpected] = counterAt(2000.0 + PlaybackModel::kTickMs);
        QVERIFY2(qAbs(late - lateExpected) <= 2, qPrintable(u"%1 for %2"_s.arg(late).arg(lateExpected)));

        // A step backwards: the holder closes, the replay applies the key again, the stream is
        // taken up at the new position.
        clock->setElapsedTime(m_streamStartMs + 1000);
        QVERIFY(holder->closed());
        time.advance(PlaybackModel::kTickMs);
        const auto [early, earlyExpected] = counterAt(1000.0 + PlaybackModel::kTickMs);
        QVERIFY2(qAbs(early - earlyExpected) <= 2, qPrintable(u"%1 for %2"_s.arg(early).arg(earlyExpected)));
        QVERIFY(qAbs(late - early - m_fps) <= 2);

        holder.reset();
        PlaybackStartup::uninstall();
        clock->setLoaderFactory(nullptr);
        Singletons::releaseAll();
        GrantTargets::clear();
        MediaEngine::installAudioSink(nullptr);
        GlobalModel::setInitParams({});
        OfflinePlaybackFactory::setBaseFile(QString());
    }
};

QTEST_MAIN(tst_RecordedCameraOverServer)
#include "tst_RecordedCameraOverServer.moc"
