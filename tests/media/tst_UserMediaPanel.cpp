// The user media panel and its live holder on the fake media connection: the publish choices by
// permission, the view state by status, the choices and the stop reaching the own publication
// only, the panel filling whatever container holds it, and the holder previewing the own camera
// and playing the others' streams.
#include "MediaViews.h"
#include "support/MediaFakes.h"

#include "core/assets/MobileAssetsFactory.h"
#include "core/view/QmlViewFactory.h"
#include "core/view/ViewFactory.h"
#include "media/assets/IMediaAssets.h"
#include "media/assets/MediaMobileAssets.h"
#include "media/view/LiveVideoHolder2.h"
#include "media/view/UserMediaPanel.h"
#include "media/view/VideoHolder.h"
#include "shell/QmlPlugins.h"
#include "support/ShellQmlFixture.h"

#include <QQmlEngine>
#include <QQmlProperty>
#include <QQuickItem>
#include <QQuickWindow>
#include <QtTest>

namespace {
using Views = MediaViews;

// Gives null when the participant's view is not a user media panel, which the cast finds out.
UserMediaPanel *panelOf(const QString &username)
{
    return qobject_cast<UserMediaPanel *>(MediaModel::getInstance()->getUserMediaModel(username)->view());
}

// Reduces the options to their data values in list order, so that a test can compare them with a
// plain list of statuses.
QStringList optionData(const UserMediaPanel *panel)
{
    QStringList out;
    for (const QVariant &o : panel->publishOptions())
        out << o.toMap().value(QStringLiteral("data")).toString();
    return out;
}

// Climbs from the item through its parents to the root and stops at the first one that is hidden,
// so a button inside a hidden group counts as not shown.
bool shown(QQuickItem *item)
{
    for (; item; item = item->parentItem())
        if (!item->isVisible())
            return false;
    return true;
}
} // namespace

// The tests speak as the server by setting keys through the fixture, then read the panel's
// properties and the fixture's log of calls to the fake devices and streams. Each test builds the
// views before the fixture, so the fixture is destroyed first. The current user is "ali" unless a
// test names another.
class tst_UserMediaPanel : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void everyParticipantHasOnePanel()
    {
        Views views;
        MediaFixture f;
        f.open();
        UserMediaModel *bob = MediaModel::getInstance()->getUserMediaModel(QStringLiteral("bob"));
        auto *panel = qobject_cast<UserMediaPanel *>(bob->view());
        QVERIFY(panel);
        QCOMPARE(panel->model(), bob);
        QCOMPARE(panel->module(), MediaModel::getInstance());
        QCOMPARE(panel->state(), QStringLiteral("stop"));
        QVERIFY(panel->videoHolder());
        QCOMPARE(panel->videoHolder()->model(), bob);
        // Asking for the same participant a second time must give the same panel, not a new one.
        QCOMPARE(panelOf(QStringLiteral("bob")), panel);
    }

    // The rows cross the panel's owner with the permission text. Only the current user's panel
    // gets choices, and a text that is not known, such as "video_only", gives none instead of a
    // partial list.
    void thePublishOptions_data()
    {
        QTest::addColumn<QString>("panelOf");
        QTest::addColumn<QString>("permission");
        QTest::addColumn<QStringList>("options");
        const QString audio = QStringLiteral("publish_audio"), video = QStringLiteral("publish_video");
        QTest::newRow("own, microphone") << "ali"
                                         << "audio_only" << QStringList{audio};
        QTest::newRow("own, camera and microphone") << "ali"
                                                    << "video_audio" << QStringList{audio, video};
        QTest::newRow("own, none") << "ali"
                                   << "none" << QStringList{};
        QTest::newRow("own, never granted") << "ali"
                                            << "" << QStringList{};
        QTest::newRow("own, unknown text") << "ali"
                                           << "video_only" << QStringList{};
        QTest::newRow("another's, camera and microphone") << "bob"
                                                          << "video_audio" << QStringList{};
        QTest::newRow("another's, microphone") << "bob"
                                               << "audio_only" << QStringList{};
    }
    void thePublishOptions()
    {
        QFETCH(QString, panelOf);
        QFETCH(QString, permission);
        QFETCH(QStringList, options);
        Views views;
        MediaFixture f;
        f.open();
        // The fetched column is also called panelOf and hides the helper, hence the leading
        // colons.
        UserMediaPanel *panel = ::panelOf(panelOf);
        // Set up before the grant, so that the count taken later already includes the first
        // rebuild.
        QSignalSpy rebuilt(panel, &UserMediaPanel::publishOptionsChanged);
        if (!permission.isEmpty())
            f.serverKey(QStringLiteral("@grant#") + panelOf, permission);
        // Compared without waiting, because the server key reaches the panel within the call
        // above.
        QCOMPARE(optionData(panel), options);
        if (!options.isEmpty()) {
            // The order matters because choices are made by index: sound is at 0 and video, when
            // it is allowed, at 1.
            const QVariantMap first = panel->publishOptions().first().toMap();
            QCOMPARE(first.value(QStringLiteral("caption")).toString(), QStringLiteral("انتشار صدا"));
            QCOMPARE(first.value(QStringLiteral("icon")).toUrl(), MediaModel::getInstance()->mAssets()->MIC_ICON());
        }
        if (options.size() == 2) {
            const QVariantMap second = panel->publishOptions().at(1).toMap();
            QCOMPARE(second.value(QStringLiteral("caption")).toString(), QStringLiteral("انتشار ویدئو"));
            QCOMPARE(second.value(QStringLiteral("icon")).toUrl(), MediaModel::getInstance()->mAssets()->CAM_ICON());
        }
        // The same grant again rebuilds the same list.
        if (!permission.isEmpty()) {
            // Counted from here, so exactly one more rebuild is expected for the repeated grant.
            // This holds for the other participant's panel too, whose list stays empty.
            const int before = rebuilt.size();
            f.serverKey(QStringLiteral("@grant#") + panelOf, permission);
            QCOMPARE(rebuilt.size(), before + 1);
            QCOMPARE(optionData(panel), options);
        }
    }

    void noOptionsInPlayback()
    {
        Views views;
        // The mode is given to the fixture and then set on the global model, and the connection is
        // never opened in this test.
        MediaFixture f(QStringLiteral("ali"), 1, QStringLiteral("playback"));
        GlobalModel::getInstance()->setClassMode(QStringLiteral("playback"));
        UserMediaModel *own = MediaModel::getInstance()->getUserMediaModel(QStringLiteral("ali"));
        // The fullest permission is set straight on the model, so an empty list can only come from
        // the playback mode.
        own->setPublishPermission(QStringLiteral("video_audio"));
        QVERIFY(panelOf(QStringLiteral("ali"))->publishOptions().isEmpty());
        // The current user's recorded stream is a received one there.
        own->setPublishStatus(QStringLiteral("publish_video"));
        QCOMPARE(panelOf(QStringLiteral("ali"))->state(), QStringLiteral("receive_video"));
        QVERIFY(!panelOf(QStringLiteral("ali"))->ownPanel());
        // Only the holder of the class mode is ever made: no live holder in playback.
        QCOMPARE(panelOf(QStringLiteral("ali"))->videoHolder()->mode(), QStringLiteral("playback"));
        QVERIFY(!panelOf(QStringLiteral("ali"))->videoHolder()->liveHolder());
    }

    // The state depends on two things, the published status and whose panel it is: the same
    // "publish_video" reads as publishing on the own panel and as receiving on another's.
    void theViewState_data()
    {
        QTest::addColumn<bool>("own");
        QTest::addColumn<QString>("status");
        QTest::addColumn<QString>("state");
        QTest::newRow("own sound") << true << "publish_audio"
                                   << "publish_audio";
        QTest::newRow("own video") << true << "publish_video"
                                   << "publish_video";
        QTest::newRow("another's sound") << false << "publish_audio"
                                         << "receive_audio";
        QTest::newRow("another's video") << false << "publish_video"
                                         << "receive_video";
        QTest::newRow("an unknown status changes nothing") << false << "publish_screen"
                                                           << "stop";
    }
    void theViewState()
    {
        QFETCH(bool, own);
        QFETCH(QString, status);
        QFETCH(QString, state);
        // The static mapping is checked by itself first. It answers an unknown status with an
        // empty string, and the panel then keeps its state, which is why that row expects "stop"
        // from the panel.
        QCOMPARE(UserMediaPanel::stateFor(status, own), status == QLatin1String("publish_screen") ? QString() : state);
        Views views;
        MediaFixture f;
        f.devices.addCameras(1);
        f.devices.addMicrophones(1);
        f.open();
        UserMediaModel *media =
            MediaModel::getInstance()->getUserMediaModel(own ? QStringLiteral("ali") : QStringLiteral("bob"));
        auto *panel = qobject_cast<UserMediaPanel *>(media->view());
        // Set on the model directly, without a grant or a server key, so only the path from status
        // to view state is tested.
        media->setPublishStatus(status);
        QCOMPARE(panel->state(), state);
        QCOMPARE(panel->ownPanel(), own);
        media->setPublishStatus(QStringLiteral("stop"));
        QCOMPARE(panel->state(), QStringLiteral("stop"));
    }

    void aChoicePublishesOnceAndTheStopClearsIt()
    {
        Views views;
        MediaFixture f;
        f.devices.addCameras(1);
        f.devices.addMicrophones(1);
        f.open();
        f.serverKey(QStringLiteral("@grant#ali"), QStringLiteral("video_audio"));
        UserMediaPanel *panel = panelOf(QStringLiteral("ali"));
        // With both devices granted, index 1 is the video choice.
        panel->choose(1);
        QCOMPARE(f.log.filter(QStringLiteral(".publish video#")).size(), 1);
        // Nothing changes until the server reports the stream.
        QCOMPARE(panel->state(), QStringLiteral("stop"));
        // The choice is remembered at once although the state has not changed. This is what makes
        // the repeated choice below do nothing.
        QCOMPARE(panel->selectedIndex(), 1);
        panel->choose(1); // the same choice again is no change
        QCOMPARE(f.log.filter(QStringLiteral(".publish ")).size(), 1);

        // The server's report is played by giving the own stream's name back under the user's key,
        // and only this moves the panel to publishing.
        f.serverKey(QStringLiteral("user_stream#ali"), f.own()->streamName());
        QCOMPARE(panel->state(), QStringLiteral("publish_video"));
        panel->stopPublishing();
        // The text "null" is how a stream's end is reported. It resets the state and also the
        // selected index to -1.
        f.serverKey(QStringLiteral("user_stream#ali"), QStringLiteral("null"));
        QCOMPARE(panel->state(), QStringLiteral("stop"));
        QCOMPARE(panel->selectedIndex(), -1);
        // With the index cleared, the same choice counts as new again and leads to a second
        // publish in the log.
        panel->choose(1);
        QCOMPARE(f.log.filter(QStringLiteral(".publish video#")).size(), 2);
    }

    void aChoiceWithoutAMicrophoneCanBeRetried()
    {
        Views views;
        MediaFixture f;
        f.open();
        f.serverKey(QStringLiteral("@grant#ali"), QStringLiteral("audio_only"));
        UserMediaPanel *panel = panelOf(QStringLiteral("ali"));
        panel->choose(0);
        QCOMPARE(f.alerts.size(), 1);
        // The failed choice has to be forgotten. If index 0 stayed selected, choosing it again
        // would be no change and the user could not retry.
        QCOMPARE(panel->selectedIndex(), -1);
        // The microphone is plugged in: the same choice again publishes.
        f.devices.addMicrophones(1);
        // No new grant is needed in between, only the device.
        panel->choose(0);
        QCOMPARE(f.log.filter(QStringLiteral(".publish audio#")).size(), 1);
    }

    void theStopAndSettingsBelongToTheOwnPanelOnly()
    {
        Views views;
        MediaFixture f;
        f.devices.addCameras(1);
        f.devices.addMicrophones(1);
        f.open();
        f.serverKey(QStringLiteral("@grant#ali"), QStringLiteral("video_audio"));
        MediaModel::getInstance()->publish(QStringLiteral("publish_video"));
        // Both panels are brought into a state with a running stream, so that the difference in
        // their controls comes from the owner and not from the status.
        f.serverKey(QStringLiteral("user_stream#ali"), f.own()->streamName());
        f.serverKey(QStringLiteral("user_stream#bob"), QStringLiteral("video#C1_2_D3#bob#7"));
        UserMediaPanel *own = panelOf(QStringLiteral("ali"));
        UserMediaPanel *other = panelOf(QStringLiteral("bob"));
        QCOMPARE(other->state(), QStringLiteral("receive_video"));

        // The panels need a scene around them for their items' visibility to mean anything. The
        // window itself is never shown.
        QQuickWindow window;
        window.resize(400, 200);
        own->setParentItem(window.contentItem());
        other->setParentItem(window.contentItem());
        for (const char *name : {"stopButton", "settingsButton"}) {
            QVERIFY2(shown(findItem(own, QString::fromLatin1(name))), name);
            QVERIFY2(!shown(findItem(other, QString::fromLatin1(name))), name);
        }
        // The level bar shows the own microphone, on the own panel alone.
        f.devices.mic(0)->deliver(60);
        // The level given by the fake microphone arrives unchanged, 60 in and 60 on the bar.
        QCOMPARE(findItem(own, QStringLiteral("levelBar"))->property("dataProvider").toInt(), 60);
        QVERIFY(!shown(findItem(other, QStringLiteral("levelBar"))));
        QCOMPARE(findItem(other, QStringLiteral("levelBar"))->property("dataProvider").toInt(), 0);
        // Another participant's panel cannot stop the current user's publication.
        f.log.clear();
        // The log was emptied just before, so any entry now would come from this call.
        other->stopPublishing();
        QVERIFY2(f.log.isEmpty(), qPrintable(f.log.join(QLatin1Char('|'))));
        own->stopPublishing();
        QVERIFY(f.log.contains(QStringLiteral("stream1.close")));
        // The window is local to the test, so both panels are taken out of it before it is
        // destroyed.
        own->setParentItem(nullptr);
        other->setParentItem(nullptr);
    }

    // An empty runtime text stands for the window edition and is not set at all. The two editions
    // differ in the dialog's object name and in its size.
    void theSettingsButtonOpensTheEditionsDialog_data()
    {
        QTest::addColumn<QString>("runtime");
        QTest::addColumn<QString>("dialog");
        QTest::addColumn<QSizeF>("size");
        QTest::newRow("window") << ""
                                << "publishMediaSettings" << QSizeF(400, 400);
        QTest::newRow("phone") << "AND 13"
                               << "mobilePublishMediaSettings" << QSizeF(600, 400);
    }
    void theSettingsButtonOpensTheEditionsDialog()
    {
        QFETCH(QString, runtime);
        QFETCH(QString, dialog);
        QFETCH(QSizeF, size);
        // Has to come before the views and the fixture are built, so that they are made under the
        // chosen runtime.
        if (!runtime.isEmpty())
            RuntimeInfo::setVersionText(runtime);
        Views views;
        MediaFixture f;
        f.devices.addCameras(1);
        f.devices.addMicrophones(1);
        f.open();
        f.serverKey(QStringLiteral("@grant#ali"), QStringLiteral("audio_only"));
        // The settings button belongs to a running publication, so the stream is published and
        // reported first.
        MediaModel::getInstance()->publish(QStringLiteral("publish_audio"));
        f.serverKey(QStringLiteral("user_stream#ali"), f.own()->streamName());
        UserMediaPanel *panel = panelOf(QStringLiteral("ali"));
        QCOMPARE(panel->state(), QStringLiteral("publish_audio"));
        QQuickWindow window;
        // Larger than either dialog, the wider of which is 600 by 400.
        window.resize(900, 600);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        // Declared after the window and therefore destroyed before it. It is smaller than the
        // dialogs, which are looked for in the window and not in the panel.
        QQuickItem holder(window.contentItem());
        holder.setSize(QSizeF(200, 150));
        panel->setParentItem(&holder);
        QQuickItem *button = findItem(panel, QStringLiteral("settingsButton"));
        QVERIFY(shown(button));
        // The signal is raised by name, since the button is known here only as a plain item. No
        // mouse position is involved.
        QMetaObject::invokeMethod(button, "clicked");
        QObject *opened = nullptr;
        // The dialog may take some turns of the event loop to appear. The assignment inside the
        // condition keeps the object found by the last try for the checks below.
        QTRY_VERIFY((opened = window.findChild<QObject *>(dialog)));
        // The phone's stands in a pop-up of the pop-up layer, which has the size.
        QObject *sized = runtime.isEmpty() ? opened : opened->parent();
        QCOMPARE(QSizeF(sized->property("width").toReal(), sized->property("height").toReal()), size);
        QTRY_VERIFY(findItem(window.contentItem(), QStringLiteral("micSelector")));
        // Deleted while the window still stands, before the panel is taken out.
        delete opened;
        panel->setParentItem(nullptr);
    }

    void thePanelFillsWhateverHoldsIt()
    {
        Views views;
        MediaFixture f;
        f.open();
        UserMediaPanel *panel = panelOf(QStringLiteral("bob"));
        QQuickItem strip, row;
        // Two containers of different sizes, so that the panel's size tells which of them it
        // follows.
        strip.setSize(QSizeF(300, 200));
        row.setSize(QSizeF(160, 90));
        panel->setSize(QSizeF(50, 40)); // a size given before adding is replaced
        panel->setParentItem(&strip);
        QCOMPARE(panel->size(), QSizeF(300, 200));
        // The panel keeps following its container after it was added, not just at that moment.
        strip.setWidth(320);
        QCOMPARE(panel->width(), 320.0);
        // A container that anchored it does not hold it from afar after it moved on.
        QQmlProperty(panel, QStringLiteral("anchors.fill")).write(QVariant::fromValue<QQuickItem *>(&strip));
        panel->setParentItem(&row);
        // The new parent's size must win over the anchor to the strip that was written just above.
        QCOMPARE(panel->size(), QSizeF(160, 90));
        // The panel must be gone from the first container as well as present in the second, so a
        // move leaves no second entry behind.
        QCOMPARE(occurrences(&strip, panel), 0);
        QCOMPARE(occurrences(&row, panel), 1);
        // If the old anchor were still alive, the width would now become 500.
        strip.setWidth(500);
        QCOMPARE(panel->width(), 160.0);
        // Both containers are local items, so the panel leaves the row before they go out of
        // scope.
        panel->setParentItem(nullptr);
    }

    void theOwnCameraIsPreviewedNotPlayed()
    {
        Views views;
        MediaFixture f;
        f.devices.addCameras(1);
        f.devices.addMicrophones(1);
        f.open();
        f.serverKey(QStringLiteral("@grant#ali"), QStringLiteral("video_audio"));
        // A higher quality is chosen on purpose, so that the low mode expected in the log cannot
        // simply be the setting passed on.
        CameraDelegate::getInstance()->setCameraQuality(2);
        MediaModel::getInstance()->publish(QStringLiteral("publish_video"));
        // Emptied after publishing, so the camera mode found below was set by the preview.
        f.log.clear();
        f.serverKey(QStringLiteral("user_stream#ali"), f.own()->streamName());
        LiveVideoHolder2 *holder = panelOf(QStringLiteral("ali"))->videoHolder()->liveHolder();
        QVERIFY(holder);
        QVERIFY(holder->publisher());
        // Off the presenter area the preview takes the lowest preset; nothing is played.
        QVERIFY(f.log.contains(QStringLiteral("cam0.mode 360x240@12")));
        QVERIFY(f.log.filter(QStringLiteral(".play ")).isEmpty());
        // The holder shows the device itself and not the stream that was published from it.
        QCOMPARE(holder->previewCamera(), f.devices.cam(0));
        QImage frame(360, 240, QImage::Format_RGB32);
        frame.fill(Qt::red);
        // The test raises the camera's signal itself, in the place of a real capture.
        Q_EMIT f.devices.cam(0)->frameCaptured(frame, 0);
        // Awaited, unlike the frames of a received stream in the tests below, because a preview
        // picture may reach the holder a little later.
        QTRY_COMPARE(holder->framesShown(), 1);
        QCOMPARE(holder->pictureSize(), QSize(360, 240));
        // The own status back at "stop" blanks the preview at once.
        f.streams.first()->report(ILiveStream::UNPUBLISH_SUCCESS);
        QCOMPARE(f.own()->publishStatus(), QStringLiteral("stop"));
        QVERIFY(holder->picture().isNull());
        // The camera is let go together with the picture, so no later capture can bring the
        // preview back.
        QVERIFY(!holder->previewCamera());
    }

    void anotherParticipantsStreamIsPlayedByName()
    {
        Views views;
        MediaFixture f;
        f.open();
        const QString name = QStringLiteral("video#C1_2_D3#bob#42");
        f.serverKey(QStringLiteral("user_stream#bob"), name);
        LiveVideoHolder2 *holder = panelOf(QStringLiteral("bob"))->videoHolder()->liveHolder();
        // The comparison is with the whole list, so it proves a single play as well as the full
        // stream name in it.
        QCOMPARE(f.log.filter(QStringLiteral(".play ")), QStringList{QStringLiteral("stream1.play ") + name});
        QImage frame(320, 240, QImage::Format_RGB32);
        frame.fill(Qt::blue);
        Q_EMIT f.streams.last()->videoFrame(frame, 0);
        // A received frame is counted within the signal itself, so no wait is needed.
        QCOMPARE(holder->framesShown(), 1);
        QCOMPARE(holder->pictureSize(), QSize(320, 240));
        // A stop leaves the receiver's last picture alone.
        f.serverKey(QStringLiteral("user_stream#bob"), QStringLiteral("null"));
        QVERIFY(!holder->picture().isNull());
    }

    // Both streams give bob the same status, so a holder that reacted only to a change of status
    // would miss the second one.
    void aNewStreamUnderTheSameStatusIsPlayed()
    {
        Views views;
        MediaFixture f;
        f.open();
        const QString first = QStringLiteral("video#C1_2_D3#bob#42");
        const QString second = QStringLiteral("video#C1_2_D3#bob#43");
        f.serverKey(QStringLiteral("user_stream#bob"), first);
        f.serverKey(QStringLiteral("user_stream#bob"), second);
        // The second key's stream object is the one played, under the new name.
        QCOMPARE(f.log.filter(QStringLiteral(".play ")),
                 (QStringList{QStringLiteral("stream1.play ") + first, QStringLiteral("stream2.play ") + second}));
        LiveVideoHolder2 *holder = panelOf(QStringLiteral("bob"))->videoHolder()->liveHolder();
        QImage frame(160, 120, QImage::Format_RGB32);
        frame.fill(Qt::green);
        // The last stream is the one made for the second key, and its pictures must reach the same
        // holder.
        Q_EMIT f.streams.last()->videoFrame(frame, 0);
        QCOMPARE(holder->framesShown(), 1);
    }

    void aStreamStartedBeforeThePanelWasShownIsPlayedAgainWhenItIs()
    {
        Views views;
        MediaFixture f;
        f.open();
        const QString name = QStringLiteral("audio#C1_2_D3#bob#9");
        f.serverKey(QStringLiteral("user_stream#bob"), name);
        // The stream is played once although the panel is not in any window yet.
        QCOMPARE(f.log.filter(QStringLiteral(".play ")).size(), 1);
        QQuickWindow window;
        window.resize(200, 150);
        window.show();
        UserMediaPanel *panel = panelOf(QStringLiteral("bob"));
        panel->setParentItem(window.contentItem());
        // Being put into a shown window asks for the same stream again, which makes two plays.
        // This happens on a later turn, so it is awaited.
        QTRY_COMPARE(f.log.filter(QStringLiteral(".play ") + name).size(), 2);
        // Shown once is enough: moving it again plays nothing more.
        QQuickItem other(window.contentItem());
        panel->setParentItem(&other);
        // Gives a play that was put off to a later turn the chance to run; without it the count
        // below could pass too early.
        QCoreApplication::processEvents();
        QCOMPARE(f.log.filter(QStringLiteral(".play ")).size(), 2);
        panel->setParentItem(nullptr);
    }

    void onIosOthersAreHeardNotSeen()
    {
        Views views;
        // Set before the fixture is built and the stream is announced, so the holder is already on
        // iOS when the key arrives.
        RuntimeInfo::setVersionText(QStringLiteral("IOS 17.2"));
        MediaFixture f;
        f.open();
        const QString name = QStringLiteral("video#C1_2_D3#bob#5");
        f.serverKey(QStringLiteral("user_stream#bob"), name);
        // The play request goes out on the next turn, not at the status change.
        QVERIFY(f.log.filter(QStringLiteral(".play ")).isEmpty());
        // Advancing by zero runs what was queued for the next turn without letting any time pass.
        f.scheduler.advance(0);
        QCOMPARE(f.log.filter(QStringLiteral(".play ")), QStringList{QStringLiteral("stream1.play ") + name});
        Q_EMIT f.streams.last()->videoFrame(QImage(320, 240, QImage::Format_RGB32), 0);
        // The frame is offered to the holder all the same and must not be counted, although the
        // stream's name begins with "video".
        QCOMPARE(panelOf(QStringLiteral("bob"))->videoHolder()->liveHolder()->framesShown(), 0);
    }

    void noControlsInTheOwnersBoxForAStudent()
    {
        Views views;
        MediaFixture f(QStringLiteral("student1"), 1);
        f.open();
        // Naming the owner is enough: the teacher's model gets its permission without any grant
        // key.
        f.serverKey(QStringLiteral("@owner#"), QStringLiteral("teacher"));
        UserMediaPanel *teacher = panelOf(QStringLiteral("teacher"));
        QCOMPARE(teacher->model()->publishPermission(), QStringLiteral("video_audio"));
        // The permission is there, but the panel belongs to someone other than the current user,
        // and that alone keeps the list empty.
        QVERIFY(teacher->publishOptions().isEmpty());
        QVERIFY(!teacher->ownPanel());
    }
};

// Windows and visual items are used here, so the tests need the full application object.
QTEST_MAIN(tst_UserMediaPanel)
#include "tst_UserMediaPanel.moc"
