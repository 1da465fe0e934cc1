// Publishing the own stream with fake devices and stream objects: the stream name, the order of the
// publish steps, one announcement per start, the stop, failures, and the re-publish after a move
// onto or off the presenter area on the fake clock.
#include "support/MediaFakes.h"

#include "media/command/PublishStreamCommand.h"
#include "media/events/MediaEvent.h"
#include "media/lang/IMediaLanguage.h"

#include <QtTest>

// Runs MediaModel against a MediaFixture and checks the log that the fake devices and stream
// objects write, together with alerts, server calls and the state of the own media. Apart from the
// name arithmetic, a test adds devices, opens the fixture, grants a permission and publishes. It
// then plays the other side itself: report() for stream and microphone reports, serverKey() for
// keys from the server, advance() for the clock. The start report leads to the allowStream call,
// and the stream key arriving later turns publishStatus from "stop" to the published kind, so
// tests that need a running status set that key by hand.
class tst_MediaPublishing : public QObject
{
    Q_OBJECT

    static QStringList streamAndCameraSteps(const QStringList &log)
    {
        // Keeps the order of the log, which the step comparisons rely on. Lines such as "cam0.mode
        // 360x240@12" enter by the "cam" prefix, attachments such as "stream1.camera cam0" by
        // "stream"; other lines are dropped so that they cannot disturb an exact list comparison.
        QStringList out;
        for (const QString &l : log)
            if (l.startsWith(QLatin1String("stream")) || l.startsWith(QLatin1String("cam")))
                out << l;
        return out;
    }
    static void grant(MediaFixture &f, const QString &permission)
    {
        // The permission arrives as a server key named "@grant#" plus the user name. A later call
        // with a smaller permission is how a test withdraws rights while something is published or
        // pending.
        f.serverKey(QStringLiteral("@grant#") + f.user.username(), permission);
    }

private Q_SLOTS:
    void streamNameNumbers_data()
    {
        // The rows fit one formula: random times 4294967295, fraction dropped. 0.5 gives
        // 2147483647.5 and so 2147483647, 1e-10 gives about 0.43 and so 0, and the last row gives
        // about 4294967294.9996, which stays one below the factor.
        QTest::addColumn<double>("random");
        QTest::addColumn<QString>("number");
        QTest::newRow("zero") << 0.0 << "0";
        QTest::newRow("tiny") << 1e-10 << "0";
        QTest::newRow("half") << 0.5 << "2147483647";
        QTest::newRow("just below one") << 0.9999999999999 << "4294967294";
    }
    void streamNameNumbers()
    {
        QFETCH(double, random);
        QFETCH(QString, number);
        // The tail carries no kind: the zero row gives "C1_2_D3#ali#0". A published name has
        // "video#" or "audio#" in front of it.
        QCOMPARE(PublishStreamCommand::nameTail(QStringLiteral("C1_2_D3"), QStringLiteral("ali"), random),
                 QStringLiteral("C1_2_D3#ali#") + number);
    }

    void publishOrder_data()
    {
        // An empty steps list means that the attempt must touch neither stream nor camera.
        // micReport is the first thing the microphone reports after the stream start, empty for no
        // such report, and announced is the expected number of allowStream calls.
        QTest::addColumn<QString>("wanted");
        QTest::addColumn<int>("cameras");
        QTest::addColumn<int>("microphones");
        QTest::addColumn<bool>("muted");
        QTest::addColumn<QString>("micReport");
        QTest::addColumn<QStringList>("steps");
        QTest::addColumn<int>("announced");
        QTest::addColumn<QString>("alert");
        // The test scripts the random number 0.25, and 0.25 times 4294967295 is 1073741823.75, cut
        // to 1073741823. The leading "#" lets each row put its kind in front.
        const QString name = QStringLiteral("#C1_2_D3#ali#1073741823");
        // The camera gets its mode before the stream is touched, and both devices are attached
        // before the publish step.
        QTest::newRow("video") << "publish_video" << 1 << 1 << false << ""
                               << QStringList{QStringLiteral("cam0.mode 360x240@12"),
                                              QStringLiteral("stream1.audio mic0"),
                                              QStringLiteral("stream1.camera cam0"),
                                              QStringLiteral("stream1.publish video") + name + QStringLiteral(" live")}
                               << 1 << "";
        // A camera is present here but gets no mode. The stream is told "camera none" explicitly,
        // which matters because the same stream object may have carried a video before.
        QTest::newRow("audio only") << "publish_audio" << 1 << 1 << false << ""
                                    << QStringList{QStringLiteral("stream1.audio mic0"),
                                                   QStringLiteral("stream1.camera none"),
                                                   QStringLiteral("stream1.publish audio") + name +
                                                       QStringLiteral(" live")}
                                    << 1 << "";
        // A muted microphone does not hold back the stream: the steps equal those of plain audio.
        // Only the announcement waits for the microphone's report.
        QTest::newRow("muted, then unmuted")
            << "publish_audio" << 0 << 1 << true << "Microphone.Unmuted"
            << QStringList{QStringLiteral("stream1.audio mic0"), QStringLiteral("stream1.camera none"),
                           QStringLiteral("stream1.publish audio") + name + QStringLiteral(" live")}
            << 1 << "";
        // The "Muted" report uses up the one answer that counts, so the "Unmuted" sent after it
        // comes too late and no announcement is made.
        QTest::newRow("muted, and stays muted")
            << "publish_audio" << 0 << 1 << true << "Microphone.Muted"
            << QStringList{QStringLiteral("stream1.audio mic0"), QStringLiteral("stream1.camera none"),
                           QStringLiteral("stream1.publish audio") + name + QStringLiteral(" live")}
            << 0 << "";
        QTest::newRow("no camera") << "publish_video" << 0 << 1 << false << "" << QStringList{} << 0
                                   << PersianMedia().CAM_NOT_FOUND();
        // The camera exists, yet no "cam0.mode" line is expected: a missing microphone ends the
        // attempt before the camera is set up.
        QTest::newRow("no microphone") << "publish_video" << 1 << 0 << false << "" << QStringList{} << 0
                                       << PersianMedia().MIC_NOT_FOUND();
        // The camera is missing too, but the alert names the microphone, since sound alone asks
        // for no camera.
        QTest::newRow("no microphone for sound alone")
            << "publish_audio" << 0 << 0 << false << "" << QStringList{} << 0 << PersianMedia().MIC_NOT_FOUND();
    }
    void publishOrder()
    {
        QFETCH(QString, wanted);
        QFETCH(int, cameras);
        QFETCH(int, microphones);
        QFETCH(bool, muted);
        QFETCH(QString, micReport);
        QFETCH(QStringList, steps);
        QFETCH(int, announced);
        QFETCH(QString, alert);
        MediaFixture f;
        f.devices.addCameras(cameras);
        f.devices.addMicrophones(microphones);
        // mic(0) exists only in rows with a microphone. The muted state has to be in place before
        // publish() looks at the device.
        if (microphones)
            f.devices.mic(0)->muted_ = muted;
        f.open();
        grant(f, QStringLiteral("video_audio"));
        int statusEvents = 0;
        // Registered after opening and granting, so that only events from the publish attempt
        // onwards are counted.
        f.own()->addEventListener(MediaEvent::PUBLISH_STATUS_CHANGED, [&](Event &) { ++statusEvents; });
        // Has to come before publish(), which draws the number for the stream name.
        f.scheduler.scriptRandom({0.25});

        MediaModel::getInstance()->publish(wanted);
        QCOMPARE(streamAndCameraSteps(f.log), steps);
        QCOMPARE(f.alerts, alert.isEmpty() ? QStringList{} : QStringList{alert});
        // The status is the stream key's to set, never the publish command's.
        QCOMPARE(f.own()->publishStatus(), QStringLiteral("stop"));
        if (!alert.isEmpty())
            QCOMPARE(statusEvents, 1); // raised although the status stayed "stop", so the choice can be retried
        // Rows without steps published nothing, so there is no start to report, and two of them
        // have no mic(0) either.
        if (!steps.isEmpty()) {
            f.streams.first()->report(QStringLiteral("NetStream.Publish.Start"));
            if (!micReport.isEmpty())
                f.devices.mic(0)->report(micReport);
            // Only the first microphone report after the start counts.
            f.devices.mic(0)->report(QStringLiteral("Microphone.Unmuted"));
        }
        QCOMPARE(int(f.allowStreamCalls().size()), announced);
        // The server must be told exactly the name that the stream was published under, including
        // its random number.
        if (announced)
            QCOMPARE(f.allowStreamCalls().first(), f.streams.first()->published);
    }

    void everyPublicationDrawsANewNumber()
    {
        MediaFixture f;
        f.devices.addMicrophones(1);
        f.open();
        grant(f, QStringLiteral("audio_only"));
        // One value for each publication: 0.1 gives 429496729.5, cut to 429496729, and 0.2 gives
        // 858993459.
        f.scheduler.scriptRandom({0.1, 0.2});
        MediaModel::getInstance()->publish(QStringLiteral("publish_audio"));
        // Copied before the second publish, because both publications use the same stream object
        // and its published name is overwritten.
        const QString first = f.streams.first()->published;
        MediaModel::getInstance()->publish(QStringLiteral("publish_audio"));
        QCOMPARE(first, QStringLiteral("audio#") + f.tail(QStringLiteral("429496729")));
        QCOMPARE(f.streams.first()->published, QStringLiteral("audio#") + f.tail(QStringLiteral("858993459")));
        QCOMPARE(f.streams.size(), 1); // one stream object for every own publication
    }

    // Covers the gap between the announcement and the server's key. publishStatus still reads
    // "stop" there although a stream is running, so stop() cannot decide by that status whether
    // there is something to end.
    void aStopBeforeTheStreamKeyEndsThePublication()
    {
        MediaFixture f;
        f.devices.addCameras(1);
        f.devices.addMicrophones(1);
        f.open();
        grant(f, QStringLiteral("video_audio"));
        MediaModel::getInstance()->publish(QStringLiteral("publish_video"));
        f.streams.first()->report(QStringLiteral("NetStream.Publish.Start"));
        QCOMPARE(f.allowStreamCalls().size(), 1);
        QCOMPARE(f.own()->publishStatus(), QStringLiteral("stop")); // the key has not arrived
        QVERIFY(CameraDelegate::getInstance()->currentCamera());

        f.log.clear();
        MediaModel::getInstance()->stop();
        // Both devices are detached before the stream is closed. The extra parentheses keep the
        // QCOMPARE macro from splitting the list at its commas.
        QCOMPARE(streamAndCameraSteps(f.log),
                 (QStringList{QStringLiteral("stream1.audio none"), QStringLiteral("stream1.camera none"),
                              QStringLiteral("stream1.close")}));
        // The camera is given up altogether, not merely detached from the stream.
        QVERIFY(!CameraDelegate::getInstance()->currentCamera());
        QCOMPARE(f.own()->streamName(), QString());
        // A late report of the stopped publication announces nothing.
        f.streams.first()->report(QStringLiteral("NetStream.Publish.Start"));
        QCOMPARE(f.allowStreamCalls().size(), 1);
        // Nothing runs now: a further stop does nothing.
        f.log.clear();
        // The whole log has to stay empty here, not just its stream and camera lines.
        MediaModel::getInstance()->stop();
        QVERIFY(f.log.isEmpty());
    }

    // The second publish comes without a stop() in between, so publishing itself has to close the
    // running publication first.
    void aNewPublishEndsTheOneBeforeAndEachStartIsAnnouncedOnce()
    {
        MediaFixture f;
        f.devices.addCameras(1);
        f.devices.addMicrophones(1);
        f.open();
        grant(f, QStringLiteral("video_audio"));
        f.scheduler.scriptRandom({0.1, 0.2});
        MediaModel::getInstance()->publish(QStringLiteral("publish_audio"));
        MediaModel::getInstance()->publish(QStringLiteral("publish_video"));
        const QStringList steps = streamAndCameraSteps(f.log);
        const qsizetype firstPublish = steps.indexOf(QStringLiteral("stream1.publish audio#") +
                                                     f.tail(QStringLiteral("429496729")) + QStringLiteral(" live"));
        const qsizetype close = steps.indexOf(QStringLiteral("stream1.close"));
        const qsizetype secondPublish = steps.indexOf(QStringLiteral("stream1.publish video#") +
                                                      f.tail(QStringLiteral("858993459")) + QStringLiteral(" live"));
        // indexOf() gives -1 for a missing step, and this chain catches that for all three. Since
        // it finds the first close, a close ahead of the first publication would fail as well.
        QVERIFY2(firstPublish >= 0 && close > firstPublish && secondPublish > close,
                 qPrintable(steps.join(QLatin1Char('|'))));
        // The start is reported twice, yet the list holds one name. It is the video's: the audio
        // publication was replaced before any start was reported, so it must not appear.
        f.streams.first()->report(QStringLiteral("NetStream.Publish.Start"));
        f.streams.first()->report(QStringLiteral("NetStream.Publish.Start"));
        QCOMPARE(f.allowStreamCalls(), QStringList{QStringLiteral("video#") + f.tail(QStringLiteral("858993459"))});
    }

    // Both publications use the same key, "user_stream#ali", so a clearing that belongs to the
    // first can arrive while the second runs. It must not be taken as the end of the second.
    void theClearedKeyOfTheEndedPublicationLeavesTheNewOneAlone()
    {
        MediaFixture f;
        f.devices.addCameras(1);
        f.devices.addMicrophones(1);
        f.open();
        grant(f, QStringLiteral("video_audio"));
        MediaModel::getInstance()->publish(QStringLiteral("publish_video"));
        f.serverKey(QStringLiteral("user_stream#ali"), f.own()->streamName());
        MediaModel::getInstance()->publish(QStringLiteral("publish_audio"));
        const QString audio = f.own()->streamName();
        QVERIFY(audio.startsWith(QStringLiteral("audio#")));
        // The server ends the video stream's key after the audio publication started.
        f.serverKey(QStringLiteral("user_stream#ali"), QStringLiteral("null"));
        QCOMPARE(f.own()->streamName(), audio);
        // The surviving publication has to remain usable: its start is still announced, and its
        // own key still sets the status.
        f.streams.first()->report(QStringLiteral("NetStream.Publish.Start"));
        QCOMPARE(f.allowStreamCalls().last(), audio);
        f.serverKey(QStringLiteral("user_stream#ali"), audio);
        QCOMPARE(f.own()->publishStatus(), QStringLiteral("publish_audio"));
    }

    void aRefusedAnnouncementStopsTheStream()
    {
        MediaFixture f;
        f.devices.addMicrophones(1);
        f.open();
        grant(f, QStringLiteral("audio_only"));
        MediaModel::getInstance()->publish(QStringLiteral("publish_audio"));
        f.streams.first()->report(QStringLiteral("NetStream.Publish.Start"));
        // fail() takes a position in the list of all calls, so the allowStream call has to be
        // found among the others. The loop keeps the last match, and -1 means that no announcement
        // was made.
        int call = -1;
        for (int i = 0; i < f.connection.calls.size(); ++i)
            if (f.connection.calls.at(i).method == QLatin1String("allowStream"))
                call = i;
        QVERIFY(call >= 0);
        f.log.clear();
        // The code in this map becomes the second line of the alert, below the general failure
        // text.
        f.connection.fail(call, QVariantMap{{QStringLiteral("code"), QStringLiteral("NetStream.Call.Failed")}});
        QVERIFY(f.log.contains(QStringLiteral("stream1.close")));
        QCOMPARE(f.alerts, QStringList{PersianMedia().PUBLISH_FAILED() + QStringLiteral("\nNetStream.Call.Failed")});
    }

    void reportsOfThePublication_data()
    {
        // Three outcomes: an error ends the publication with an alert, an unpublish report ends it
        // silently, and another status leaves it running.
        QTest::addColumn<QString>("code");
        QTest::addColumn<QString>("level");
        QTest::addColumn<QString>("alert");
        QTest::addColumn<bool>("ends");
        QTest::newRow("error") << "NetStream.Publish.BadName"
                               << "error"
                               << PersianMedia().PUBLISH_FAILED() + QStringLiteral("\nNetStream.Publish.BadName")
                               << true;
        QTest::newRow("unpublished") << "NetStream.Unpublish.Success"
                                     << "status"
                                     << "" << true;
        QTest::newRow("other") << "NetStream.Publish.Idle"
                               << "status"
                               << "" << false;
    }
    void reportsOfThePublication()
    {
        QFETCH(QString, code);
        QFETCH(QString, level);
        QFETCH(QString, alert);
        QFETCH(bool, ends);
        MediaFixture f;
        f.devices.addMicrophones(1);
        f.open();
        grant(f, QStringLiteral("audio_only"));
        MediaModel::getInstance()->publish(QStringLiteral("publish_audio"));
        const QString name = f.own()->streamName();
        // No start is reported in this test; the key alone is enough to bring the status to
        // "publish_audio".
        f.serverKey(QStringLiteral("user_stream#ali"), name);
        QCOMPARE(f.own()->publishStatus(), QStringLiteral("publish_audio"));
        f.streams.first()->report(code, level);
        QCOMPARE(f.alerts, alert.isEmpty() ? QStringList{} : QStringList{alert});
        // Status and stream name have to change together: either both are reset or both stay as
        // they were.
        QCOMPARE(f.own()->publishStatus(), ends ? QStringLiteral("stop") : QStringLiteral("publish_audio"));
        QCOMPARE(f.own()->streamName(), ends ? QString() : name);
    }

    // The wait is 1000 on the fake clock: 600 and 399 make 999 with nothing published, and one
    // more brings the publish. If the repeated setOnPresenter(true) at 600 restarted the wait, the
    // publish would come at 1600 instead.
    void theRepublishAfterAPresenterMove()
    {
        MediaFixture f;
        f.devices.addCameras(1);
        f.devices.addMicrophones(1);
        f.open();
        grant(f, QStringLiteral("video_audio"));
        // Preset 2 makes the move visible in the log, as the camera then runs at 640x480@24 on the
        // presenter area and at 360x240@12 off it.
        CameraDelegate::getInstance()->setCameraQuality(2);
        MediaModel::getInstance()->publish(QStringLiteral("publish_video"));
        f.serverKey(QStringLiteral("user_stream#ali"), f.own()->streamName());
        QCOMPARE(f.own()->publishStatus(), QStringLiteral("publish_video"));

        f.log.clear();
        f.own()->setOnPresenter(true);
        QCOMPARE(streamAndCameraSteps(f.log).last(), QStringLiteral("stream1.close")); // stopped at once
        f.scheduler.advance(600);
        f.log.clear();
        f.own()->setOnPresenter(true); // the same value again: no change, so no second stop
        QVERIFY(streamAndCameraSteps(f.log).isEmpty());
        f.scheduler.advance(399);
        QVERIFY(streamAndCameraSteps(f.log).filter(QStringLiteral("publish")).isEmpty());
        f.scheduler.advance(1);
        QStringList steps = streamAndCameraSteps(f.log);
        QCOMPARE(steps.filter(QStringLiteral("publish")).size(), 1);
        QVERIFY(steps.contains(QStringLiteral("cam0.mode 640x480@24"))); // the chosen preset on the presenter area
        f.scheduler.advance(5000);
        // The log was last cleared at 600, so this count takes in the publish at 1000 and the 5000
        // after it: the wait fires once and does not repeat.
        QCOMPARE(streamAndCameraSteps(f.log).filter(QStringLiteral("publish")).size(), 1);
    }

    // The move back at 600 starts a new wait that ends at 1600. The stretch of 999 runs past 1000,
    // where the first wait would have ended, so it also shows that the first one was dropped.
    void aMoveBackWithinTheWaitRestartsIt()
    {
        MediaFixture f;
        f.devices.addCameras(1);
        f.devices.addMicrophones(1);
        f.open();
        grant(f, QStringLiteral("video_audio"));
        CameraDelegate::getInstance()->setCameraQuality(2);
        MediaModel::getInstance()->publish(QStringLiteral("publish_video"));
        f.serverKey(QStringLiteral("user_stream#ali"), f.own()->streamName());
        f.own()->setOnPresenter(true);
        f.scheduler.advance(600);
        f.log.clear();
        f.own()->setOnPresenter(false); // a real change within the wait: one re-publish, a new wait
        f.scheduler.advance(999);
        QVERIFY(streamAndCameraSteps(f.log).filter(QStringLiteral("publish")).isEmpty());
        f.scheduler.advance(1);
        const QStringList steps = streamAndCameraSteps(f.log);
        QCOMPARE(steps.filter(QStringLiteral("publish")).size(), 1);
        QVERIFY(steps.contains(QStringLiteral("cam0.mode 360x240@12"))); // the lowest preset off the presenter area
    }

    void aPendingRepublishIsCancelled_data()
    {
        // "stop" calls MediaModel::stop(); the other values are passed to grant() as the new
        // permission. "audio_only" cancels too, because the pending publication is a video.
        QTest::addColumn<QString>("by");
        QTest::newRow("stop") << "stop";
        QTest::newRow("grant withdrawn") << "none";
        QTest::newRow("camera withdrawn") << "audio_only";
    }
    void aPendingRepublishIsCancelled()
    {
        QFETCH(QString, by);
        MediaFixture f;
        f.devices.addCameras(1);
        f.devices.addMicrophones(1);
        f.open();
        grant(f, QStringLiteral("video_audio"));
        // A preset above 0 is needed, since at preset 0 a move leaves no re-publish pending and
        // there would be nothing to cancel.
        CameraDelegate::getInstance()->setCameraQuality(1);
        MediaModel::getInstance()->publish(QStringLiteral("publish_video"));
        f.serverKey(QStringLiteral("user_stream#ali"), f.own()->streamName());
        f.own()->setOnPresenter(true);
        QVERIFY(f.own()->republishPending());
        if (by == QLatin1String("stop"))
            MediaModel::getInstance()->stop();
        else
            grant(f, by);
        QVERIFY(!f.own()->republishPending());
        f.log.clear();
        // Twice the wait of 1000, so a timer left running would show up as a publish step.
        f.scheduler.advance(2000);
        QVERIFY(streamAndCameraSteps(f.log).filter(QStringLiteral("publish")).isEmpty());
    }

    // The re-publish exists to bring the camera to another mode. Sound alone uses no camera, and
    // preset 0 leaves nothing to raise on the presenter area.
    void noRepublishAtPresetZeroOrForAudio_data()
    {
        QTest::addColumn<int>("quality");
        QTest::addColumn<QString>("wanted");
        QTest::newRow("preset 0") << 0 << "publish_video";
        QTest::newRow("audio") << 2 << "publish_audio";
    }
    void noRepublishAtPresetZeroOrForAudio()
    {
        QFETCH(int, quality);
        QFETCH(QString, wanted);
        MediaFixture f;
        f.devices.addCameras(1);
        f.devices.addMicrophones(1);
        EventDispatcher attendance;
        // The attendance event serves as proof that the move took effect. Without it the test
        // would also pass if setOnPresenter() did nothing at all.
        AttendanceLink::install({{}, [&] { return &attendance; }});
        int changes = 0;
        attendance.addEventListener(AttendanceLink::ATTENDANCE_CHANGED, [&](Event &) { ++changes; });
        f.open();
        grant(f, QStringLiteral("video_audio"));
        CameraDelegate::getInstance()->setCameraQuality(quality);
        MediaModel::getInstance()->publish(wanted);
        f.serverKey(QStringLiteral("user_stream#ali"), f.own()->streamName());
        f.log.clear();
        // Opening, granting and publishing may raise the event too, so counting starts afresh just
        // before the move.
        changes = 0;
        f.own()->setOnPresenter(true);
        QCOMPARE(changes, 1);
        QVERIFY(!f.own()->republishPending());
        // Not even a close is allowed: the running publication continues untouched through the
        // move.
        QVERIFY(streamAndCameraSteps(f.log).isEmpty());
    }
};

// No window is needed here, so the tests run on a core application without a GUI. The moc include
// below is required because the Q_OBJECT class is defined in this source file.
QTEST_GUILESS_MAIN(tst_MediaPublishing)
#include "tst_MediaPublishing.moc"
