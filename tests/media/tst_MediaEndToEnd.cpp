// The media area end to end over quilo-server: the teacher publishes the synthetic camera and
// microphone, the student's media area learns the announced name from the server's stream key,
// plays the stream and decodes pictures whose frame counter advances; the end of the stream stops
// it there. And the own publication through the publish and stop commands, announced and ended by
// the server.
#include "MediaJoin.h"
#include "core/alert/Alert.h"
#include "core/framework/CommandDispatcher.h"
#include "core/model/GlobalModel.h"
#include "core/seams/MediaConnectionProvider.h"
#include "core/vo/ClassSession.h"
#include "core/vo/User.h"
#include "live/connection/model/ConnectionModel.h"
#include "live/connection/model/GrantTargets.h"
#include "live/connection/net/RtmpNetConnection.h"
#include "media/control/MediaControl.h"
#include "media/engine/ILiveStream.h"
#include "media/engine/MediaEngine.h"
#include "media/engine/RtmpLiveStream.h"
#include "media/engine/synthetic/SyntheticCamera.h"
#include "media/engine/synthetic/SyntheticCaptureBackend.h"
#include "media/eventmanager/MediaSharedPropertyManager.h"
#include "media/model/CameraDelegate.h"
#include "media/model/MediaModel.h"
#include "media/model/MicrophoneDelegate.h"
#include "media/model/UserMediaModel.h"
#include "support/FakeEventLoader.h"
#include "support/LocalClassServer.h"

#include <QSignalSpy>
#include <QtTest>

using mediatest::join;
using mediatest::kSessionName;

class tst_MediaEndToEnd : public QObject
{
    Q_OBJECT

    LocalClassServer m_server;
    ClassSession m_session;
    User m_user;
    std::unique_ptr<MediaControl> m_control;
    // The own camera and microphone: synthetic ones of the test's, so that their capture threads
    // end with the test instead of at the program's exit.
    std::unique_ptr<SyntheticCaptureBackend> m_devices;
    QStringList m_alerts;

    void becomeParticipant(const QString &username, int role)
    {
        m_user.setUsername(username);
        m_user.setRole(role);
        GlobalModel::getInstance()->setCurrentUser(&m_user);
        GlobalModel::getInstance()->setSession(&m_session);
    }

private Q_SLOTS:
    void init()
    {
        QVERIFY2(m_server.start({LocalClassServer::kWithoutLogin}), qPrintable(m_server.errorString()));
        Alert::setPresenter([this](Alert *box) { m_alerts << box->message(); });
        GlobalModel::setInitParams({{QStringLiteral("mode"), QStringLiteral("live")}});
        m_session.setCourseCode(QStringLiteral("PHY101"));
        m_session.setGroupNo(1);
        m_session.setDatetime(QStringLiteral("1402-07-08-10-00"));
        m_devices = std::make_unique<SyntheticCaptureBackend>();
        MediaEngine::installCaptureBackend(m_devices.get());
        m_control = std::make_unique<MediaControl>();
        m_alerts.clear();
    }
    void cleanup()
    {
        if (QTest::currentTestFailed())
            qWarning().noquote() << m_server.log().right(3000);
        m_control.reset();
        MediaModel::releaseInstance();
        CameraDelegate::releaseInstance();
        MicrophoneDelegate::releaseInstance();
        MediaEngine::installCaptureBackend(nullptr);
        m_devices.reset();
        GlobalModel::releaseInstance();
        CommandDispatcher::releaseInstance();
        GrantTargets::clear();
        MediaConnectionProvider::install({});
        Alert::setPresenter({});
        m_server.stop();
    }

    void theStudentsMediaAreaPlaysTheTeachersStream()
    {
        becomeParticipant(QStringLiteral("student1"), 1);
        auto student = join(m_server.url(), QStringLiteral("student1"), 1);
        QVERIFY(student);
        RtmpNetConnection *studentLink = student.get();
        MediaConnectionProvider::install([studentLink] { return studentLink; });
        MediaModel *media = MediaModel::getInstance();
        QTRY_VERIFY_WITH_TIMEOUT(media->connected(), 15000);

        // The teacher's client: his own connection, his owner key, his stream and its announcement.
        mediatest::TeacherOnTheWire teacher;
        QVERIFY(teacher.joinAsOwner(m_server.url(), studentLink));
        RtmpNetConnection *teacherLink = teacher.link();
        QTRY_COMPARE_WITH_TIMEOUT(media->owner(), QStringLiteral("teacher"), 15000);
        UserMediaModel *state = media->getUserMediaModel(QStringLiteral("teacher"));
        QVERIFY(state->mainStream());
        QCOMPARE(state->publishPermission(), QStringLiteral("video_audio"));

        SyntheticCaptureBackend devices;
        const CameraDelegate::Preset preset = CameraDelegate::preset(0);
        devices.camera(0)->setMode(preset.width, preset.height, preset.fps);
        devices.camera(0)->setQuality(preset.bandwidthBytes, 0);
        RtmpLiveStream published(teacherLink->client());
        published.setH264Settings(QStringLiteral("baseline"), QStringLiteral("3.2"));
        published.attachCamera(devices.camera(0));
        published.attachAudio(devices.microphone(0, true));
        const QString name = QStringLiteral("video#") + kSessionName + QStringLiteral("#teacher#3141592653");
        QSignalSpy started(&published, &ILiveStream::netStatus);
        published.publish(name, QStringLiteral("live"));
        QTRY_VERIFY_WITH_TIMEOUT(!started.isEmpty(), 15000);
        QCOMPARE(started.first().at(0).toMap().value(QStringLiteral("code")).toString(), ILiveStream::PUBLISH_START);
        teacherLink->call(QStringLiteral("allowStream"), {name});

        // The stream key reaches the student's media area: name, a receiving stream, the status.
        QTRY_COMPARE_WITH_TIMEOUT(state->publishStatus(), QStringLiteral("publish_video"), 15000);
        QCOMPARE(state->streamName(), name);
        QVERIFY(state->hasStream());

        // The video holder's part: play the stream by name and look at its pictures.
        QList<int> counters;
        QSize size;
        QObject::connect(state->stream(), &ILiveStream::videoFrame, this, [&](const QImage &frame, qint64) {
            counters << SyntheticCamera::readCounter(frame);
            size = frame.size();
        });
        state->stream()->play(state->streamName());
        QTRY_VERIFY_WITH_TIMEOUT(counters.size() >= 12, 20000);
        QCOMPARE(size, QSize(preset.width, preset.height));
        for (int i = 1; i < counters.size(); ++i)
            QVERIFY2(counters.at(i) > counters.at(i - 1),
                     qPrintable(QStringLiteral("counter %1 after %2").arg(counters.at(i)).arg(counters.at(i - 1))));
        QVERIFY(counters.last() - counters.first() >= 11);

        // The teacher stops: the server clears his key and the student's state stops playing.
        published.close();
        QTRY_COMPARE_WITH_TIMEOUT(state->publishStatus(), QStringLiteral("stop"), 15000);
        QCOMPARE(state->streamName(), QString());
        QVERIFY(!state->hasStream());
        QVERIFY(m_alerts.isEmpty());
    }

    void theOwnPublicationIsAnnouncedAndEndedByTheServer()
    {
        becomeParticipant(QStringLiteral("teacher"), 2);
        auto teacher = join(m_server.url(), QStringLiteral("teacher"), 2);
        QVERIFY(teacher);
        RtmpNetConnection *link = teacher.get();
        MediaConnectionProvider::install([link] { return link; });
        MediaModel *media = MediaModel::getInstance();
        // The teacher's client claims the media owner when the object first reports.
        QTRY_COMPARE_WITH_TIMEOUT(media->owner(), QStringLiteral("teacher"), 15000);
        UserMediaModel *own = media->getUserMediaModel();
        QCOMPARE(own->publishPermission(), QStringLiteral("video_audio"));

        media->publish(QStringLiteral("publish_video"));
        const QString name = own->streamName();
        QVERIFY2(name.startsWith(QStringLiteral("video#") + kSessionName + QStringLiteral("#teacher#")),
                 qPrintable(name));
        QTRY_COMPARE_WITH_TIMEOUT(own->publishStatus(), QStringLiteral("publish_video"), 15000);
        QCOMPARE(own->streamName(), name);

        // Audio instead: the video publication ends first, the new one is announced under its name.
        media->publish(QStringLiteral("publish_audio"));
        const QString audio = own->streamName();
        QVERIFY(audio.startsWith(QStringLiteral("audio#")));
        QTRY_COMPARE_WITH_TIMEOUT(own->publishStatus(), QStringLiteral("publish_audio"), 15000);

        media->stop();
        QTRY_COMPARE_WITH_TIMEOUT(own->publishStatus(), QStringLiteral("stop"), 15000);
        QVERIFY2(m_alerts.isEmpty(), qPrintable(m_alerts.join(QLatin1Char('\n'))));
    }
};

QTEST_MAIN(tst_MediaEndToEnd)
#include "tst_MediaEndToEnd.moc"
