// What the playback bar does on the playback clock (fake clock): the button in each state, a
// slider drag forwards and backwards, the release, and the texts and picture it shows.

#include "core/assets/MobileAssetsFactory.h"
#include "core/model/GlobalModel.h"
#include "core/util/Singletons.h"
#include "core/vo/ClassMode.h"
#include "playback/assets/PlaybackMobileAssets.h"
#include "playback/model/PlaybackModel.h"
#include "playback/model/PlaybackStatus.h"
#include "playback/view/PlaybackNavigatorModel.h"
#include "support/FakeScheduler.h"

#include <QImage>
#include <QtTest>
#include <memory>

using namespace Qt::StringLiterals;

// Drives a PlaybackNavigatorModel bar against the shared PlaybackModel clock and checks what the
// clock does and what the bar shows. Before each test or data row, init() builds the environment
// and puts the clock at 60000 ms of 600000 with listeners that log its events into m_events. The
// table-driven test feeds action strings through run(), then compares the log, the status, the
// position and the holds. The other tests read the button icon, the slider values and the time
// texts directly. Time is moved by advancing the scheduler, so nothing waits on real time.
class tst_PlaybackNavigatorModel : public QObject
{
    Q_OBJECT

    std::unique_ptr<FakeScheduler> m_scheduler;
    // Owns the factory that GlobalModel is given as a plain pointer, so it has to outlive that
    // registration.
    std::unique_ptr<MobileAssetsFactory> m_assets;
    QStringList m_events;

    // Looked up on every call instead of being stored, since cleanup() releases the singletons
    // between tests and a kept pointer could go stale.
    PlaybackModel *clock() { return PlaybackModel::getInstance(); }

    /// Runs the bar's actions in order: "press", "start", "to:<ms>", "end", "wait:<hold>",
    /// "notify:<hold>", "advance:<ms>".
    void run(PlaybackNavigatorModel &bar, const QStringList &actions)
    {
        for (const QString &a : actions) {
            // Everything after the first colon: "to:70000" gives "70000", while "press" gives an
            // empty string that its branch never reads.
            const QString arg = a.section(u':', 1);
            if (a == u"press"_s)
                bar.press();
            else if (a == u"start"_s)
                bar.startDrag();
            else if (a.startsWith(u"to:"_s))
                bar.dragTo(arg.toDouble());
            else if (a == u"end"_s)
                bar.endDrag();
            else if (a.startsWith(u"wait:"_s))
                clock()->wait(arg);
            else if (a.startsWith(u"notify:"_s))
                clock()->notify(arg);
            else if (a.startsWith(u"advance:"_s))
                m_scheduler->advance(arg.toLongLong());
            else
                QFAIL(qPrintable(u"unknown action "_s + a));
        }
    }

private Q_SLOTS:
    void init()
    {
        m_scheduler = std::make_unique<FakeScheduler>();
        GlobalModel::setInitParams({{u"mode"_s, ClassMode::PLAYBACK}});
        PlaybackMobileAssets::install();
        m_assets = std::make_unique<MobileAssetsFactory>();
        GlobalModel::setAssetsFactory(m_assets.get());
        clock()->setTotalTime(600000);
        clock()->setElapsedTime(60000);
        m_events.clear();
        // The lambda copies the type string, because the loop's list is gone by the time an event
        // arrives.
        for (const QString &type : {u"play"_s, u"pause"_s, u"close"_s, u"seek"_s})
            clock()->addEventListener(type, [this, type](Event &) { m_events << type; });
    }
    void cleanup()
    {
        // Goes first, while the scheduler and the assets factory still exist for whatever the
        // singletons do as they go.
        Singletons::releaseAll();
        // Clears the plain pointer before m_assets.reset() deletes the factory behind it, so
        // GlobalModel never holds a dangling one.
        GlobalModel::setAssetsFactory(nullptr);
        GlobalModel::setInitParams({});
        m_assets.reset();
        m_scheduler.reset();
    }

    void actionsOnTheClock_data()
    {
        QTest::addColumn<bool>("playingFirst");
        QTest::addColumn<QStringList>("actions");
        QTest::addColumn<QStringList>("events");
        QTest::addColumn<QString>("status");
        // Kept apart from status: the clock can have the status PLAYING and still stand still
        // while some hold is left.
        QTest::addColumn<bool>("running");
        QTest::addColumn<double>("position");
        QTest::addColumn<QStringList>("holds");

        const QString playing = PlaybackStatus::PLAYING, paused = PlaybackStatus::PAUSED;
        QTest::newRow("press while paused plays")
            << false << QStringList{u"press"_s} << QStringList{u"play"_s, u"play"_s} << playing << true << 60000.0
            << QStringList{};
        QTest::newRow("press while playing pauses")
            << true << QStringList{u"press"_s} << QStringList{u"pause"_s, u"pause"_s} << paused << false << 60000.0
            << QStringList{u"user"_s};
        // The press takes away the user's hold but not the chat's, so the status turns to PLAYING
        // with no play event and the clock does not run.
        QTest::newRow("press while an area loads: playing once it has loaded")
            << false << QStringList{u"wait:chat"_s, u"press"_s} << QStringList{u"pause"_s} << playing << false
            << 60000.0 << QStringList{u"chat"_s};
        QTest::newRow("drag start holds the clock") << true << QStringList{u"start"_s} << QStringList{u"pause"_s}
                                                    << playing << false << 60000.0 << QStringList{u"slider"_s};
        QTest::newRow("dragging forwards writes each value")
            << true << QStringList{u"start"_s, u"to:70000"_s, u"to:90000"_s}
            << QStringList{u"pause"_s, u"seek"_s, u"seek"_s} << playing << false << 90000.0 << QStringList{u"slider"_s};
        // Going from 60000 back to 30000 must give close before seek; a forward drag gives seek
        // alone.
        QTest::newRow("dragging backwards resets before the write")
            << true << QStringList{u"start"_s, u"to:30000"_s} << QStringList{u"pause"_s, u"close"_s, u"seek"_s}
            << playing << false << 30000.0 << QStringList{u"slider"_s};
        // Of the two seeks, the first comes from the drag to 90000 and the second from the
        // release, which must precede the play event.
        QTest::newRow("release: seek, then the clock runs on")
            << true << QStringList{u"start"_s, u"to:90000"_s, u"end"_s}
            << QStringList{u"pause"_s, u"seek"_s, u"seek"_s, u"play"_s} << playing << true << 90000.0 << QStringList{};
        // Only the slider's hold goes at the release. The user's hold was there from the start and
        // remains, so no play event follows.
        QTest::newRow("release while paused: the clock stays")
            << false << QStringList{u"start"_s, u"to:30000"_s, u"end"_s}
            << QStringList{u"pause"_s, u"close"_s, u"seek"_s, u"seek"_s} << paused << false << 30000.0
            << QStringList{u"user"_s};
        QTest::newRow("a drag to the total time keeps it")
            << true << QStringList{u"start"_s, u"to:600000"_s, u"end"_s}
            << QStringList{u"pause"_s, u"seek"_s, u"seek"_s, u"play"_s} << playing << true << 600000.0 << QStringList{};
        // The 6000 ms that pass during the drag must not count: the release at 90000 plus one 250
        // ms advance gives 90250, with one more seek for that step.
        QTest::newRow("the release counts from then on, not the drag")
            << true
            << QStringList{u"start"_s, u"advance:3000"_s, u"to:90000"_s, u"advance:3000"_s, u"end"_s, u"advance:250"_s}
            << QStringList{u"pause"_s, u"seek"_s, u"seek"_s, u"play"_s, u"seek"_s} << playing << true << 90250.0
            << QStringList{};
    }
    void actionsOnTheClock()
    {
        QFETCH(bool, playingFirst);
        QFETCH(QStringList, actions);
        QFETCH(QStringList, events);
        QFETCH(QString, status);
        QFETCH(bool, running);
        QFETCH(double, position);
        QFETCH(QStringList, holds);
        PlaybackNavigatorModel bar;
        if (playingFirst)
            clock()->play();
        // Drops the events of the play() above, so a row lists only what its own actions cause.
        m_events.clear();
        run(bar, actions);
        QCOMPARE(m_events, events);
        QCOMPARE(clock()->playbackStatus(), status);
        QCOMPARE(clock()->running(), running);
        QCOMPARE(clock()->elapsedTime(), position);
        QCOMPARE(clock()->holds(), holds);
        // Expected from the actions themselves: a start without an end leaves the bar dragging.
        QCOMPARE(bar.dragging(), actions.contains(u"start"_s) && !actions.contains(u"end"_s));
    }

    void theButtonShowsWhatItWillDo()
    {
        PlaybackNavigatorModel bar;
        QSignalSpy status(&bar, &PlaybackNavigatorModel::statusChanged);
        IPlaybackAssets *assets = clock()->assets();
        QVERIFY(assets);
        QCOMPARE(bar.buttonIcon(), assets->PLAY_ICON());
        bar.press();
        QCOMPARE(bar.buttonIcon(), assets->PAUSE_ICON());
        // One signal for the press, although the clock sends two play events for it, as the first
        // row of the table shows.
        QCOMPARE(status.count(), 1);
        bar.press();
        QCOMPARE(bar.buttonIcon(), assets->PLAY_ICON());
    }

    void theIconsArePictures()
    {
        PlaybackMobileAssets assets;
        for (const QUrl &url : {assets.PLAY_ICON(), assets.PAUSE_ICON()}) {
            QCOMPARE(url.scheme(), u"qrc"_s);
            QImage image;
            // QImage reads resources by a ":/" path and not by a qrc URL, so the scheme is swapped
            // for a colon.
            QVERIFY2(image.load(u":"_s + url.path()), qPrintable(url.toString()));
            QVERIFY(!image.isNull());
            bool drawn = false;
            // Stops at the first pixel that is not fully transparent; a picture can load without
            // error and still show nothing.
            for (int y = 0; y < image.height() && !drawn; ++y)
                for (int x = 0; x < image.width() && !drawn; ++x)
                    drawn = qAlpha(image.pixel(x, y)) > 0;
            QVERIFY2(drawn, "the picture is empty");
        }
        QVERIFY(assets.PLAY_ICON() != assets.PAUSE_ICON());
        // The factory hands the clock the one set it made.
        QCOMPARE(clock()->assets(), m_assets->playbackAssets());
    }

    void theSliderFollowsTheClock()
    {
        PlaybackNavigatorModel bar;
        QSignalSpy moved(&bar, &PlaybackNavigatorModel::elapsedTimeChanged);
        QCOMPARE(bar.totalTime(), 600000.0);
        bar.press();
        m_scheduler->advance(1000);
        QCOMPARE(bar.elapsedTime(), 61000.0);
        // The clock moves in 250 ms steps, so 1000 ms give four changes, and the press itself adds
        // none.
        QCOMPARE(moved.count(), 4);
        QCOMPARE(bar.elapsedText(), u"1:01"_s);
        QCOMPARE(bar.totalText(), u"10:00"_s);
        // Without a known total the slider gets 0 as its number, while the text shows dashes
        // instead of 0:00.
        clock()->setTotalTime(PlaybackModel::noTime());
        QCOMPARE(bar.totalTime(), 0.0);
        QCOMPARE(bar.totalText(), u"--:--"_s);
    }

    void timeTexts_data()
    {
        QTest::addColumn<double>("ms");
        QTest::addColumn<QString>("text");
        QTest::newRow("start") << 0.0 << u"0:00"_s;
        QTest::newRow("under a second") << 999.0 << u"0:00"_s;
        QTest::newRow("minutes") << 754000.0 << u"12:34"_s;
        // Seconds are cut, not rounded: 3599999 ms is 3599 whole seconds, where rounding up would
        // already show 1:00:00.
        QTest::newRow("just under an hour") << 3599999.0 << u"59:59"_s;
        QTest::newRow("an hour") << 3600000.0 << u"1:00:00"_s;
        // 10925 seconds are 3 hours, 2 minutes and 5 seconds; minutes are padded to two digits
        // once hours are shown.
        QTest::newRow("three hours") << 10925000.0 << u"3:02:05"_s;
        QTest::newRow("no time") << PlaybackModel::noTime() << u"--:--"_s;
        QTest::newRow("negative") << -5.0 << u"--:--"_s;
    }
    void timeTexts()
    {
        QFETCH(double, ms);
        QFETCH(QString, text);
        QCOMPARE(PlaybackNavigatorModel::timeText(ms), text);
    }
};

// Runs on a QCoreApplication without a display, which is enough because QImage needs no window
// system.
QTEST_GUILESS_MAIN(tst_PlaybackNavigatorModel)
#include "tst_PlaybackNavigatorModel.moc"
