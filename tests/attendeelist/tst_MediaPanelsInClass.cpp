// The media panels in the web edition's presentation layout, in Persian: the media owner's panel
// in the owner's box and a publishing student's panel in his attendee row, each shown once and
// showing its picture; a panel on the presenter area leaves the row.
#include "attendeelist/model/AttendanceModel.h"
#include "attendeelist/vo/UserOzoStatus.h"
#include "core/eventmanager/BaseModuleEvent.h"
#include "core/vo/ClassSession.h"
#include "core/vo/User.h"
#include "core/vo/UserRole.h"
#include "live/connection/model/ConnectionStatus.h"
#include "live/connection/model/GrantTargets.h"
#include "media/engine/synthetic/SyntheticCamera.h"
#include "media/eventmanager/MediaEventLoader.h"
#include "media/model/MediaModel.h"
#include "media/view/LiveVideoHolder2.h"
#include "media/view/UserMediaPanel.h"
#include "media/view/VideoHolder.h"
#include "presenter/model/PresenterModule.h"
#include "presenter/model/PresenterModuleFactory.h"
#include "presenter/presenterlivevideo/view/PresenterLiveVideoPanel.h"
#include "shell/QmlPlugins.h"
#include "shell/VelmoOzo.h"
#include "support/FakeScheduler.h"
#include "support/MediaFakes.h"
#include "support/ShellFixture.h"
#include "support/ShellQmlFixture.h"

#include <QQmlEngine>
#include <QtTest>
#include <memory>

namespace {
// The flag is set before the event goes out, so a listener that asks for the state during CONNECT
// already finds the area connected.
void connectArea(BaseModule *area)
{
    area->setConnected(true);
    BaseModuleEvent connected(BaseModuleEvent::CONNECT);
    area->dispatchEvent(connected);
}

// Builds a participant the way the server's records carry one. The role is a double because AMF0
// has a single number type, and that is a double.
QVariantMap record(const QString &username, const QString &first, const QString &last, int role)
{
    return {{QStringLiteral("username"), username},
            {QStringLiteral("firstName"), first},
            {QStringLiteral("lastName"), last},
            {QStringLiteral("role"), double(role)}};
}
} // namespace

class tst_MediaPanelsInClass : public QObject
{
    Q_OBJECT

    std::unique_ptr<FakeScheduler> m_scheduler;
    // The application gets a raw pointer to this engine, so the engine has to outlive it, both in
    // cleanup and in the order of these members.
    std::unique_ptr<QQmlEngine> m_engine;
    std::unique_ptr<VelmoOzo> m_app;
    // The user and the session are passed to the global model by address; as members they stay
    // alive until cleanup has released the singletons.
    User m_user;
    ClassSession m_session;
    QStringList m_log;
    FakeCaptureBackend m_devices;
    // The streams belong to whoever asked the factory for them. QPointer turns null when one is
    // destroyed, so the list never holds a dangling address.
    QList<QPointer<FakeLiveStream>> m_streams;

    // Goes through the media model and not through the item tree, so the panel is found wherever
    // it currently sits. The result is null when the view is no UserMediaPanel.
    UserMediaPanel *panelOf(const QString &name)
    {
        return qobject_cast<UserMediaPanel *>(MediaModel::getInstance()->getUserMediaModel(name)->view());
    }

private Q_SLOTS:
    void init()
    {
        m_scheduler = std::make_unique<FakeScheduler>();
        m_devices.log = &m_log;
        m_devices.addCameras(1);
        m_devices.addMicrophones(1);
        // The fakes go in before the test creates the application, so the camera and the streams
        // it uses are the ones held here.
        MediaEngine::installCaptureBackend(&m_devices);
        MediaEngine::installStreamFactory([this] {
            auto s = std::make_unique<FakeLiveStream>(&m_log);
            // Ids count from 1: the list is still empty for the first stream, which gives 0 + 1.
            s->id = int(m_streams.size()) + 1;
            // The address is noted before the next line gives the ownership away.
            m_streams << s.get();
            return std::unique_ptr<ILiveStream>(std::move(s));
        });
    }
    void cleanup()
    {
        // Teardown runs from user to used: the window and its application first, then the
        // singletons, and only then the engine and the scheduler they worked with.
        m_app.reset();
        releaseShellSingletons();
        UserOzoStatus::releaseTable();
        GrantTargets::clear();
        m_engine.reset();
        m_scheduler.reset();
        // The backend is a member and the factory captures this object, so both are taken out
        // again before they could be called after its end.
        MediaEngine::installCaptureBackend(nullptr);
        MediaEngine::installStreamFactory({});
        m_streams.clear();
    }

    void theOwnersBoxAndAStudentsRowShowTheirPictures()
    {
        // Mode, platform and user have to be known before the application and its window are
        // created below.
        GlobalModel::setInitParams({{QStringLiteral("mode"), QStringLiteral("live")},
                                    {QStringLiteral("platform"), QStringLiteral("web")},
                                    {QStringLiteral("username"), QStringLiteral("maryam")}});
        m_engine = std::make_unique<QQmlEngine>();
        m_app = std::make_unique<VelmoOzo>(m_engine.get(), QUrl(QStringLiteral("file:///nonexistent/quilo/")));
        QVERIFY(m_app->createWindow());
        m_app->window()->resize(1280, 800);
        // Rendering starts only once the window is exposed, and the test later reads pixels back
        // from it.
        QVERIFY(QTest::qWaitForWindowExposed(m_app->window()));
        GlobalModel *global = GlobalModel::getInstance();
        m_user.setUsername(QStringLiteral("maryam"));
        m_user.setFirstName(QString::fromUtf8("مریم"));
        m_user.setLastName(QString::fromUtf8("احمدی"));
        m_user.setRole(UserRole::TEACHER);
        global->setCurrentUser(&m_user);
        m_session.setCourseName(QString::fromUtf8("فیزیک ۱"));
        m_session.setCourseCode(QStringLiteral("PHY101"));
        m_session.setGroupNo(1);
        global->setSession(&m_session);
        // Makes the signed-in teacher the owner, which is why her panel is expected in the owner's
        // box and not in an attendee row.
        global->makeOwner(m_user.username());
        connectArea(global);
        m_app->watchConnection();
        ConnectionModel::getInstance()->setConnectionStatus(ConnectionStatus::NET_CONNECTING);
        ConnectionModel::getInstance()->setNetConnected(true);
        MediaModel *media = MediaModel::getInstance();
        // The casts give the braced list a single element type; with five different pointer types
        // the loop could not deduce one.
        for (BaseModule *area : {static_cast<BaseModule *>(PresenterModel::getInstance()),
                                 static_cast<BaseModule *>(AttendanceModel::getInstance()),
                                 static_cast<BaseModule *>(ChatModel::getInstance()),
                                 static_cast<BaseModule *>(NoteModel::getInstance()), static_cast<BaseModule *>(media)})
            connectArea(area);
        m_scheduler->advance(0);

        AttendanceModel *attendance = AttendanceModel::getInstance();
        // Each record goes through User::extractFromObject as a received one would, and release()
        // hands the raw pointer to the attendance model, so nothing in this test deletes it.
        for (const QVariantMap &r :
             {record(QStringLiteral("maryam"), QString::fromUtf8("مریم"), QString::fromUtf8("احمدی"),
                     UserRole::TEACHER),
              record(QStringLiteral("ali"), QString::fromUtf8("علی"), QString::fromUtf8("کریمی"), UserRole::STUDENT),
              record(QStringLiteral("sara"), QString::fromUtf8("سارا"), QString::fromUtf8("رحیمی"), UserRole::STUDENT)})
            attendance->updateUserInfo(r.value(QStringLiteral("username")).toString(),
                                       User::extractFromObject(r).release(), true);
        attendance->changeUserStatus(QStringLiteral("sara"), UserOzoStatus::AGREE, false);
        media->makeOwner(QStringLiteral("maryam"));
        // The grant comes before the stream is reported, so Ali already holds the permission when
        // his video arrives.
        media->applyGrant(QStringLiteral("ali"), QStringLiteral("video_audio"));

        // The teacher's own camera, previewed in her panel; the student's stream, played in his.
        media->getUserMediaModel()->setPublishStatus(QStringLiteral("publish_video"));
        // The second part of the stream name is the class: course code PHY101, group 1, and
        // nothing after the last underscore because the session has no datetime.
        media->loader()->updateUserStream(QStringLiteral("video#PHY101_1_#ali#77"), QStringLiteral("ali"));
        UserMediaPanel *own = panelOf(QStringLiteral("maryam"));
        UserMediaPanel *ali = panelOf(QStringLiteral("ali"));
        QCOMPARE(own->state(), QStringLiteral("publish_video"));
        QCOMPARE(ali->state(), QStringLiteral("receive_video"));
        // last() below must not be called on an empty list.
        QVERIFY(!m_streams.isEmpty());
        // Each picture carries a number: the teacher's camera sends 41, 42 and 43, the student's
        // stream 901, 902 and 903, so the two sources cannot be mistaken for each other.
        for (quint32 n = 1; n <= 3; ++n) {
            Q_EMIT m_devices.cam(0)->frameCaptured(SyntheticCamera::pattern(360, 240, 40 + n), 0);
            // Ali's stream was reported after the teacher began to publish, so the newest stream
            // is the one his panel plays.
            Q_EMIT m_streams.last()->videoFrame(SyntheticCamera::pattern(360, 240, 900 + n), 0);
        }
        QTRY_VERIFY(own->videoHolder()->liveHolder()->framesShown() >= 3);
        // Compared at once and exactly, so a frame lost or shown twice fails; the teacher's count
        // above is waited for and may run past 3.
        QCOMPARE(ali->videoHolder()->liveHolder()->framesShown(), 3);

        QQuickItem *content = m_app->window()->contentItem();
        QQuickItem *ownerBox = MediaModel::getInstance()->ownerMediaContainter();
        QCOMPARE(own->parentItem(), ownerBox);
        // The owner's frame fits its panel on the next frame.
        QTRY_VERIFY((m_scheduler->advance(0), own->width() > 100));
        QCOMPARE(own->size(), ownerBox->size());
        // Counts the panel in the whole window, so one left behind in an earlier place would be
        // noticed.
        QCOMPARE(occurrences(content, own), 1);
        QTRY_COMPARE(attendance->rowState(QStringLiteral("ali")), QStringLiteral("media"));
        QQuickItem *row = findItem(content, QStringLiteral("attendee_ali"));
        // The container is looked up inside Ali's own row, because a search from the window could
        // find that of another attendee.
        QQuickItem *rowContainer = row ? findItem(row, QStringLiteral("mediaContainer")) : nullptr;
        QVERIFY(rowContainer);
        // The row builds its container and takes the panel in on later turns of the event loop,
        // hence the waiting compare.
        QTRY_COMPARE(ali->parentItem(), rowContainer);
        QCOMPARE(occurrences(content, ali), 1);
        QTRY_VERIFY(ali->height() > 50);
        // The pictures as drawn: the counters read back from the window.
        const QImage grab = m_app->window()->grabWindow();
        const QRectF ownRect = sceneRect(own);
        // The last camera picture had the number 40 + 3, so reading 43 from the screen shows that
        // the newest frame was drawn and in the panel's place.
        QCOMPARE(SyntheticCamera::readCounter(grab.copy(ownRect.toAlignedRect())), 43);
        saveArtifact(m_app->window(), QStringLiteral("presentation-media-panels-fa.png"));

        // Back at "stop": the teacher's own panel offers her publish choices again.
        media->getUserMediaModel()->setPublishStatus(QStringLiteral("stop"));
        QCOMPARE(own->state(), QStringLiteral("stop"));
        QQuickItem *selector = findItem(own, QStringLiteral("actionSelector"));
        QVERIFY(selector && selector->isVisible());
        // The teacher is back at "stop" with her own panel, where two ways to publish are on
        // offer.
        QCOMPARE(selector->property("count").toInt(), 2);
        // Nothing chosen: the label asks to publish.
        QCOMPARE(findItem(selector, QStringLiteral("labelDisplay"))->property("text").toString(),
                 QString::fromUtf8("انتشار صدا/ویدئو"));
        // With nothing being published there is nothing to stop, so the button has to be hidden.
        QVERIFY(!findItem(own, QStringLiteral("stopButton"))->isVisible());
        saveArtifact(m_app->window(), QStringLiteral("presentation-media-idle-fa.png"));

        // A live-camera tab of the student: captioned with his full name, his panel moved out of
        // his row into the tab, and back when another tab becomes current.
        PresenterModel *presenter = PresenterModel::getInstance();
        PresenterModule *tab = PresenterModuleFactory::getInstance()->createNewModule(QStringLiteral("live_video"),
                                                                                      QStringLiteral("ali"), 0, false);
        QVERIFY(tab);
        // The tab was created with the username alone; the caption is the first and last name from
        // the record added above.
        QCOMPARE(tab->caption(), QString::fromUtf8("علی کریمی"));
        presenter->setCurrentTabIndex(0);
        // The state is worked out from the current tab, so the index has to be set first.
        presenter->updatePresenterState();
        QCOMPARE(presenter->presenterState(), QStringLiteral("usermedia_state"));
        auto *livePanel = presenter->view()->findChild<PresenterLiveVideoPanel *>();
        QVERIFY(livePanel);
        // An item has one visual parent, so being inside the tab also means that the panel has
        // left the attendee row.
        QCOMPARE(ali->parentItem(), livePanel->videoContaner());
        QVERIFY(media->getUserMediaModel(QStringLiteral("ali"))->onPresenter());
        QCOMPARE(occurrences(content, ali), 1);
        QTRY_COMPARE(attendance->rowState(QStringLiteral("ali")), QStringLiteral("no_media"));
        // Waits for the layout to give the tab its real width; before that the size compare below
        // would say little.
        QTRY_VERIFY(livePanel->videoContaner()->width() > 400);
        QCOMPARE(ali->size(), livePanel->videoContaner()->size());
        // No frame has been sent since the loop above, so the picture has to survive the move to
        // another parent.
        QVERIFY(!ali->videoHolder()->liveHolder()->picture().isNull());
        saveArtifact(m_app->window(), QStringLiteral("presentation-live-camera-tab-fa.png"));
    }
};

QTEST_MAIN(tst_MediaPanelsInClass)
#include "tst_MediaPanelsInClass.moc"
