/*
 * Drives the playback clock by advancing a fake scheduler, so time passes only when a test says
 * so, and checks position, status, holds and raised events. Each test gets the shared model
 * through clock(), which also starts recording its events in m_events. The scheduler has to be in
 * place before that call and must outlive the model, which init() and cleanup() see to. Two things
 * are kept apart throughout: the status says whether playback is wanted, while running() says
 * whether the position really moves.
 */
#include "core/util/Singletons.h"
#include "core/util/Timer.h"
#include "playback/events/PlaybackEvent.h"
#include "playback/model/PlaybackModel.h"
#include "playback/model/PlaybackStatus.h"
#include "support/FakeScheduler.h"

#include <QtTest>
#include <cmath>
#include <memory>

using namespace Qt::StringLiterals;

/// The playback clock on a fake clock: ticks follow the scheduler's milliseconds, holds stop it,
/// the end and steps backwards reset it.
class tst_PlaybackModel : public QObject
{
    Q_OBJECT

    std::unique_ptr<FakeScheduler> m_scheduler;
    // Event types in order of arrival. Tests clear it after their preparation, since that raises
    // events as well.
    QStringList m_events;

    // Called once at the start of a test, after init(), so the instance is made while the fake
    // scheduler exists.
    PlaybackModel *clock()
    {
        PlaybackModel *m = PlaybackModel::getInstance();
        for (const QString &type :
             {PlaybackEvent::PLAY, PlaybackEvent::PAUSE, PlaybackEvent::CLOSE, PlaybackEvent::SEEK})
            m->addEventListener(
                type, [this](Event &e) { m_events << e.type(); }, this);
        return m;
    }

private Q_SLOTS:
    void init()
    {
        m_scheduler = std::make_unique<FakeScheduler>();
        m_events.clear();
    }
    void cleanup()
    {
        // The model and its timer go first, while the scheduler they run on is still there.
        Singletons::releaseAll();
        m_scheduler.reset();
    }

    void newClockStandsPausedWithTheUserHold()
    {
        PlaybackModel *m = clock();
        QCOMPARE(m->playbackStatus(), PlaybackStatus::PAUSED);
        QCOMPARE(m->elapsedTime(), 0.0);
        QCOMPARE(m->holds(), QStringList{PlaybackModel::USER_HOLD});
        QVERIFY(!m->running());
        // The user hold stops the clock but does not count as waiting; the holds of loaders do.
        QVERIFY(!m->waiting());
        QVERIFY(std::isnan(m->totalTime()));
    }

    // The position follows the scheduler's milliseconds from the last tick, pause or play.
    void ticks_data()
    {
        QTest::addColumn<QList<int>>("steps"); // ms advanced between checks
        QTest::addColumn<QList<double>>("expected");
        QTest::newRow("one tick") << QList<int>{250} << QList<double>{250};
        // 100 + 149 = 249 ms is one short of a tick, so the position stays 0; the last millisecond
        // completes the tick and it jumps to 250.
        QTest::newRow("between ticks the position stands") << QList<int>{100, 149, 1} << QList<double>{0, 0, 250};
        QTest::newRow("ten ticks") << QList<int>{2500} << QList<double>{2500};
    }
    void ticks()
    {
        QFETCH(QList<int>, steps);
        QFETCH(QList<double>, expected);
        PlaybackModel *m = clock();
        // A total far beyond the steps keeps the end of the recording out of this test.
        m->setTotalTime(1e9);
        m->play();
        QVERIFY(m->running());
        for (int i = 0; i < steps.size(); ++i) {
            m_scheduler->advance(steps[i]);
            QCOMPARE(m->elapsedTime(), expected[i]);
        }
    }

    void pauseIsNotCounted()
    {
        PlaybackModel *m = clock();
        m->play();
        m_scheduler->advance(1000);
        m->pause();
        // These 5000 ms must vanish: 1000 before the pause and 250 after it give 1250.
        m_scheduler->advance(5000);
        QCOMPARE(m->elapsedTime(), 1000.0);
        m->play();
        m_scheduler->advance(250);
        QCOMPARE(m->elapsedTime(), 1250.0);
    }

    // A hold stops the clock; the clock runs again only when it is playing and nothing holds.
    void holds_data()
    {
        QTest::addColumn<QStringList>("script"); // u"play"_s, u"pause"_s, u"wait:X"_s, u"notify:X"_s
        QTest::addColumn<bool>("running");
        QTest::addColumn<bool>("waiting");
        QTest::addColumn<QString>("status");
        // The status stays "playing" under a loader's hold, so the clock can go on by itself when
        // the hold is released.
        QTest::newRow("a loader holds a playing clock")
            << QStringList{u"play"_s, u"wait:chat"_s} << false << true << u"playing"_s;
        QTest::newRow("the loader lets go")
            << QStringList{u"play"_s, u"wait:chat"_s, u"notify:chat"_s} << true << false << u"playing"_s;
        // play() does not lift the loader's hold; the clock would start on its release.
        QTest::newRow("play while a loader holds waits for it")
            << QStringList{u"wait:chat"_s, u"play"_s} << false << true << u"playing"_s;
        QTest::newRow("two loaders, one lets go")
            << QStringList{u"play"_s, u"wait:a"_s, u"wait:b"_s, u"notify:a"_s} << false << true << u"playing"_s;
        // Nothing in this script calls play(), so the user hold remains after the slider's is gone
        // and the clock stands.
        QTest::newRow("a release while paused does not run")
            << QStringList{u"wait:slider"_s, u"notify:slider"_s} << false << false << u"paused"_s;
        QTest::newRow("releasing a name never taken")
            << QStringList{u"play"_s, u"notify:nobody"_s} << true << false << u"playing"_s;
        // Holds are a set of names, not a counter: one notify undoes both waits.
        QTest::newRow("the same hold twice is one hold")
            << QStringList{u"play"_s, u"wait:a"_s, u"wait:a"_s, u"notify:a"_s} << true << false << u"playing"_s;
    }
    void holds()
    {
        QFETCH(QStringList, script);
        QFETCH(bool, running);
        QFETCH(bool, waiting);
        QFETCH(QString, status);
        PlaybackModel *m = clock();
        for (const QString &step : script) {
            if (step == QLatin1String("play"))
                m->play();
            else if (step == QLatin1String("pause"))
                m->pause();
            else if (step.startsWith(QLatin1String("wait:")))
                m->wait(step.mid(5));
            else if (step.startsWith(QLatin1String("notify:")))
                m->notify(step.mid(7));
        }
        QCOMPARE(m->running(), running);
        QCOMPARE(m->waiting(), waiting);
        QCOMPARE(m->playbackStatus(), status);
        // running() is checked against real movement: 500 ms are two ticks for a running clock and
        // nothing for a held one.
        const double before = m->elapsedTime();
        m_scheduler->advance(500);
        QCOMPARE(m->elapsedTime() > before, running);
    }

    // Released at p after a drag, the clock goes on from p: the drag is not counted.
    void notifyAfterSliderRelease()
    {
        PlaybackModel *m = clock();
        m->setTotalTime(60000);
        m->play();
        m_scheduler->advance(1100); // ticks at 250..1000, 100 ms into the next interval
        m->wait(PlaybackModel::SLIDER_HOLD);
        m->setElapsedTime(20000);
        m_scheduler->advance(3000);
        m->raise(PlaybackEvent::SEEK);
        m->notify(PlaybackModel::SLIDER_HOLD);
        QCOMPARE(m->elapsedTime(), 20000.0);
        // A full interval is needed after the release. The 100 ms left over from before the hold
        // are dropped, otherwise the tick would come after 150 ms.
        m_scheduler->advance(250);
        QCOMPARE(m->elapsedTime(), 20250.0);
    }

    void theEnd_data()
    {
        QTest::addColumn<double>("total");
        QTest::addColumn<double>("write");
        QTest::addColumn<double>("position");
        QTest::addColumn<bool>("ended");
        // The total is still a valid position; only a value beyond it, such as 5001 for 5000, ends
        // the replay and returns to 0.
        QTest::newRow("the total itself is kept") << 5000.0 << 5000.0 << 5000.0 << false;
        QTest::newRow("past the total ends") << 5000.0 << 5001.0 << 0.0 << true;
        QTest::newRow("no total never ends") << PlaybackModel::noTime() << 1e12 << 1e12 << false;
    }
    void theEnd()
    {
        QFETCH(double, total);
        QFETCH(double, write);
        QFETCH(double, position);
        QFETCH(bool, ended);
        PlaybackModel *m = clock();
        m->setTotalTime(total);
        m->setElapsedTime(1000);
        m->play();
        // Drops the events of the preparation, so the list below shows only what the write raised.
        m_events.clear();
        m->setElapsedTime(write);
        QCOMPARE(m->elapsedTime(), position);
        QCOMPARE(m->playbackStatus(), ended ? PlaybackStatus::PAUSED : PlaybackStatus::PLAYING);
        QCOMPARE(m->running(), !ended);
        if (ended) {
            // Going past the end first resets the position, with close and seek, and then pauses.
            // The pause event comes twice, as it does for a plain pause().
            QCOMPARE(m_events, (QStringList{u"close"_s, u"seek"_s, u"pause"_s, u"pause"_s}));
            QCOMPARE(m->holds(), QStringList{PlaybackModel::USER_HOLD});
        }
    }

    // Reaching the end on a tick: the loaders that follow the same tick see the position 0.
    void endOnATickReachesLoadersAtZero()
    {
        PlaybackModel *m = clock();
        m->setTotalTime(600);
        QList<double> seen;
        // Connected after the clock was made, as a loader would be. Qt calls slots in the order of
        // connection, so this one reads the position after the clock has updated it.
        QObject::connect(m->playbackTimer(), &Timer::timeout, this, [&] { seen << m->elapsedTime(); });
        m->play();
        m_scheduler->advance(750);
        // The third tick would reach 750, past the total of 600, so the listener sees 0 and not a
        // position beyond the end.
        QCOMPARE(seen, (QList<double>{250, 500, 0}));
        QVERIFY(!m->running());
    }

    void backwards_data()
    {
        QTest::addColumn<double>("write");
        QTest::addColumn<QStringList>("events");
        // Only a strictly smaller position counts as a step backwards; writing 3000 over 3000
        // closes nothing.
        QTest::newRow("same position: seek only") << 3000.0 << QStringList{u"seek"_s};
        QTest::newRow("one ms back: close first") << 2999.0 << QStringList{u"close"_s, u"seek"_s};
        QTest::newRow("forwards: seek only") << 4000.0 << QStringList{u"seek"_s};
    }
    void backwards()
    {
        QFETCH(double, write);
        QFETCH(QStringList, events);
        PlaybackModel *m = clock();
        m->setElapsedTime(3000);
        m->setDsStreamName(u"ds1"_s);
        m_events.clear();
        m->setElapsedTime(write);
        QCOMPARE(m_events, events);
        QCOMPARE(m->elapsedTime(), write);
        // The close resets the stream name to the text "null", not to an empty string; without a
        // close the name survives.
        QCOMPARE(m->dsStreamName(), events.contains(u"close"_s) ? u"null"_s : u"ds1"_s);
    }

    // A drag backwards while paused: the reset keeps the holds, so the release does not run a
    // clock whose status reads u"paused"_s.
    void resetWhilePausedKeepsTheHolds()
    {
        PlaybackModel *m = clock();
        m->setElapsedTime(5000);
        m->wait(PlaybackModel::SLIDER_HOLD);
        // Going from 5000 to 1000 is a step backwards and triggers the reset while two holds are
        // in place.
        m->setElapsedTime(1000);
        QCOMPARE(m->holds(), (QStringList{PlaybackModel::USER_HOLD, PlaybackModel::SLIDER_HOLD}));
        m->notify(PlaybackModel::SLIDER_HOLD);
        QVERIFY(!m->running());
        QCOMPARE(m->playbackStatus(), PlaybackStatus::PAUSED);
        m_scheduler->advance(1000);
        QCOMPARE(m->elapsedTime(), 1000.0);
        m->play();
        QVERIFY(m->running());
    }

    void playAndPauseEvents()
    {
        PlaybackModel *m = clock();
        m_events.clear();
        m->play();
        // One call raises the event twice, and listeners may see both; pause() behaves the same
        // way.
        QCOMPARE(m_events, (QStringList{u"play"_s, u"play"_s}));
        m_events.clear();
        m->pause();
        QCOMPARE(m_events, (QStringList{u"pause"_s, u"pause"_s}));
    }

    void streamPositions()
    {
        PlaybackModel *m = clock();
        m->registerStreamTS(u"ali"_s, u"s1"_s, 500);
        m->setElapsedTime(300);
        // Position minus start: 300 - 500 = -200, so a negative value means that the stream has
        // not begun yet.
        QCOMPARE(m->getStreamPosition(u"s1"_s), -200.0);
        // The same stream again moves its start.
        m->registerStreamTS(u"ali"_s, u"s1"_s, 100);
        QCOMPARE(m->getStreamPosition(u"s1"_s), 200.0);
        // A new stream forgets the old one's start.
        m->registerStreamTS(u"ali"_s, u"s2"_s, 200);
        QVERIFY(std::isnan(m->getStreamPosition(u"s1"_s)));
        QCOMPARE(m->getStreamPosition(u"s2"_s), 100.0);
        // The name "null" stands for no stream: it forgets s2 and leaves the user without one.
        m->registerStreamTS(u"ali"_s, u"null"_s, 250);
        QVERIFY(std::isnan(m->getStreamPosition(u"s2"_s)));
        QCOMPARE(m->userStream(u"ali"_s), QString());
        // A step backwards keeps the registered starts; the replay registers them again.
        m->registerStreamTS(u"sara"_s, u"s3"_s, 50);
        // From 300 back to 100, and s3 still counts from its start at 50.
        m->setElapsedTime(100);
        QCOMPARE(m->getStreamPosition(u"s3"_s), 50.0);
    }

    // A second replay in the same run starts from a new clock's state.
    void restartForAnotherReplay()
    {
        PlaybackModel *m = clock();
        m->setTotalTime(9000);
        m->play();
        m_scheduler->advance(1000);
        m->wait(u"chat"_s);
        m->registerStreamTS(u"ali"_s, u"s1"_s, 500);
        // Unlike a step backwards, restart() drops the loaders' holds and the registered streams,
        // and it also clears the total.
        m->restart();
        QCOMPARE(m->elapsedTime(), 0.0);
        QVERIFY(std::isnan(m->totalTime()));
        QCOMPARE(m->holds(), QStringList{PlaybackModel::USER_HOLD});
        QCOMPARE(m->playbackStatus(), PlaybackStatus::PAUSED);
        QVERIFY(!m->running());
        QVERIFY(!m->waiting());
        QVERIFY(std::isnan(m->getStreamPosition(u"s1"_s)));
    }
};

QTEST_GUILESS_MAIN(tst_PlaybackModel)
#include "tst_PlaybackModel.moc"
