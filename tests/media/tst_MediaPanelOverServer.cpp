// The media panels over quilo-server: the teacher publishes the synthetic camera, and the
// student's panel of the teacher shows it. The picture is checked in the rendered window: the
// frame counter that the synthetic camera codes as blocks is read back from the pixels, and it
// advances.
#include "MediaViews.h"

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
#include "media/view/LiveVideoHolder2.h"
#include "media/view/UserMediaPanel.h"
#include "media/view/VideoHolder.h"
#include "shell/QmlPlugins.h"
#include "support/FakeEventLoader.h"
#include "support/LocalClassServer.h"
#include "support/ShellQmlFixture.h"

#include <QQuickWindow>
#include <QSignalSpy>
#include <QtTest>

using mediatest::join;
using mediatest::kSessionName;

class tst_MediaPanelOverServer : public QObject
{
    Q_OBJECT

    LocalClassServer m_server;
    ClassSession m_session;
    User m_user;
    std::unique_ptr<MediaControl> m_control;
    // The own camera and microphone: synthetic ones of the test's, so that their capture threads
    // end with the test instead of at the program's exit.
    std::unique_ptr<SyntheticCaptureBackend> m_devices;
    // The engine the panels are made with and the window that shows them: both outlive the
    // panels, which go with the media area in cleanup().
    std::unique_ptr<MediaViews> m_views;
    std::unique_ptr<QQuickWindow> m_window;

private Q_SLOTS:
    void init()
    {
        QVERIFY2(m_server.start({LocalClassServer::kWithoutLogin}), qPrintable(m_server.errorString()));
        Alert::setPresenter([](Alert *box) { qWarning().noquote() << "message box:" << box->message(); });
        GlobalModel::setInitParams({{QStringLiteral("mode"), QStringLiteral("live")}});
        m_session.setCourseCode(QStringLiteral("PHY101"));
        m_session.setGroupNo(1);
        m_session.setDatetime(QStringLiteral("1402-07-08-10-00"));
        m_devices = std::make_unique<SyntheticCaptureBackend>();
        MediaEngine::installCaptureBackend(m_devices.get());
        m_views = std::make_unique<MediaViews>();
        m_window = std::make_unique<QQuickWindow>();
        m_control = std::make_unique<MediaControl>();
    }
    void cleanup()
    {
        if (QTest::currentTestFailed())
            qWarning().noquote() << m_server.log().right(3000);
        // The panels go before the window that shows them, and the window draws once more, so
        // that it cleans their scene-graph nodes and textures up; the engine goes after them.
        m_control.reset();
        MediaModel::releaseInstance();
        CameraDelegate::releaseInstance();
        MicrophoneDelegate::releaseInstance();
        m_window->grabWindow();
        m_window.reset();
        m_views.reset();
        MediaEngine::installCaptureBackend(nullptr);
        m_devices.reset();
        GlobalModel::releaseInstance();
        CommandDispatcher::releaseInstance();
        GrantTargets::clear();
        MediaConnectionProvider::install({});
        Alert::setPresenter({});
        m_server.stop();
    }

    void theStudentsPanelShowsTheTeachersCamera()
    {
        m_user.setUsername(QStringLiteral("student1"));
        m_user.setRole(1);
        GlobalModel::getInstance()->setCurrentUser(&m_user);
        GlobalModel::getInstance()->setSession(&m_session);
        auto student = join(m_server.url(), QStringLiteral("student1"), 1);
        QVERIFY(student);
        RtmpNetConnection *studentLink = student.get();
        MediaConnectionProvider::install([studentLink] { return studentLink; });
        MediaModel *media = MediaModel::getInstance();
        QTRY_VERIFY_WITH_TIMEOUT(media->connected(), 15000);

        // The teacher's client: his connection, his owner key and his published camera.
        mediatest::TeacherOnTheWire teacher;
        QVERIFY(teacher.joinAsOwner(m_server.url(), studentLink));
        RtmpNetConnection *teacherLink = teacher.link();
        QTRY_COMPARE_WITH_TIMEOUT(media->owner(), QStringLiteral("teacher"), 15000);

        // The teacher's panel in the student's window, before anything is published.
        UserMediaModel *state = media->getUserMediaModel(QStringLiteral("teacher"));
        auto *panel = qobject_cast<UserMediaPanel *>(state->view());
        QVERIFY(panel);
        QQuickWindow &window = *m_window;
        window.resize(720, 240);
        QQuickItem left(window.contentItem()), right(window.contentItem());
        left.setSize(QSizeF(360, 240));
        right.setPosition(QPointF(360, 0));
        right.setSize(QSizeF(360, 240));
        panel->setParentItem(&left);
        // A second participant's panel beside it, publishing nothing.
        auto *other = qobject_cast<UserMediaPanel *>(media->getUserMediaModel(QStringLiteral("student2"))->view());
        other->setParentItem(&right);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));

        SyntheticCaptureBackend devices;
        const CameraDelegate::Preset preset = CameraDelegate::preset(0);
        devices.camera(0)->setMode(preset.width, preset.height, preset.fps);
        devices.camera(0)->setQuality(preset.bandwidthBytes, 0);
        RtmpLiveStream published(teacherLink->client());
        published.setH264Settings(QStringLiteral("baseline"), QStringLiteral("3.2"));
        published.attachCamera(devices.camera(0));
        published.attachAudio(devices.microphone(0, true));
        const QString name = QStringLiteral("video#") + kSessionName + QStringLiteral("#teacher#2718281828");
        QSignalSpy started(&published, &ILiveStream::netStatus);
        published.publish(name, QStringLiteral("live"));
        QTRY_VERIFY_WITH_TIMEOUT(!started.isEmpty(), 15000);
        teacherLink->call(QStringLiteral("allowStream"), {name});

        // The panel follows the teacher's status and its holder plays his stream.
        QTRY_COMPARE_WITH_TIMEOUT(panel->state(), QStringLiteral("receive_video"), 15000);
        LiveVideoHolder2 *holder = panel->videoHolder()->liveHolder();
        QVERIFY(holder);
        QTRY_VERIFY_WITH_TIMEOUT(holder->framesShown() >= 3, 20000);

        // Read the counter from what the window shows, twice, some frames apart.
        auto shownCounter = [&] {
            const QImage grab = window.grabWindow().copy(0, 0, 360, 240);
            return SyntheticCamera::readCounter(grab);
        };
        const int firstFrames = holder->framesShown();
        const int first = shownCounter();
        QVERIFY2(first >= 0, "no counter in the shown picture");
        QTRY_VERIFY_WITH_TIMEOUT(holder->framesShown() >= firstFrames + 6, 20000);
        const int second = shownCounter();
        QVERIFY2(second > first, qPrintable(QStringLiteral("counter %1 after %2").arg(second).arg(first)));
        // The decoded picture holds the same counter as the pixels on screen.
        QVERIFY(qAbs(SyntheticCamera::readCounter(holder->picture()) - second) <= 2);
        QCOMPARE(other->state(), QStringLiteral("stop"));
        saveArtifact(&window, QStringLiteral("media-panels-fa.png"));

        published.close();
        QTRY_COMPARE_WITH_TIMEOUT(panel->state(), QStringLiteral("stop"), 15000);
        panel->setParentItem(nullptr);
        other->setParentItem(nullptr);
    }

    void theTeachersOwnPanelPublishesAndPreviewsHisCamera()
    {
        m_user.setUsername(QStringLiteral("teacher"));
        m_user.setRole(2);
        GlobalModel::getInstance()->setCurrentUser(&m_user);
        GlobalModel::getInstance()->setSession(&m_session);
        auto teacher = join(m_server.url(), QStringLiteral("teacher"), 2);
        QVERIFY(teacher);
        RtmpNetConnection *link = teacher.get();
        MediaConnectionProvider::install([link] { return link; });
        MediaModel *media = MediaModel::getInstance();
        QTRY_COMPARE_WITH_TIMEOUT(media->owner(), QStringLiteral("teacher"), 15000);
        auto *panel = qobject_cast<UserMediaPanel *>(media->getUserMediaModel()->view());
        QVERIFY(panel);
        QTRY_COMPARE(panel->publishOptions().size(), 2);
        QQuickWindow &window = *m_window;
        window.resize(360, 240);
        panel->setParentItem(window.contentItem());
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));

        // The drop-down's camera choice: published, announced, and the own status follows the key.
        panel->choose(1);
        QTRY_COMPARE_WITH_TIMEOUT(panel->state(), QStringLiteral("publish_video"), 15000);
        LiveVideoHolder2 *holder = panel->videoHolder()->liveHolder();
        QVERIFY(holder->previewCamera());
        QVERIFY(!holder->shownStream());
        QTRY_VERIFY_WITH_TIMEOUT(holder->framesShown() >= 3, 15000);
        QCOMPARE(holder->pictureSize(), QSize(360, 240)); // the lowest preset off the presenter area
        // The level bar stands over the picture's right edge, where the counter's lowest bit is.
        findItem(panel, QStringLiteral("levelBar"))->setVisible(false);
        const int first = SyntheticCamera::readCounter(window.grabWindow());
        const int shown = holder->framesShown();
        QTRY_VERIFY_WITH_TIMEOUT(holder->framesShown() >= shown + 3, 15000);
        const int second = SyntheticCamera::readCounter(window.grabWindow());
        QVERIFY2(first >= 0 && second > first,
                 qPrintable(QStringLiteral("counter %1 after %2").arg(second).arg(first)));

        // The stop button: the preview blanks at once, the server ends the stream, the state follows.
        panel->stopPublishing();
        QVERIFY(holder->picture().isNull());
        QTRY_COMPARE_WITH_TIMEOUT(panel->state(), QStringLiteral("stop"), 15000);
        QCOMPARE(panel->selectedIndex(), -1);
        panel->setParentItem(nullptr);
    }
};

QTEST_MAIN(tst_MediaPanelOverServer)
#include "tst_MediaPanelOverServer.moc"
