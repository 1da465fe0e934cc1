// The recorded stream player against files that ffmpeg writes: the picture shown at each time,
// playing on the scheduler's clock, pausing, stopping at the end of the file, sound to the audio
// output, files that cannot be played, and sound that changes its form halfway through a file.

#include "CounterRecording.h"
#include "support/FakeScheduler.h"
#include "support/QueuedWork.h"

#include "media/engine/IAudioSink.h"
#include "media/engine/MediaEngine.h"
#include "media/engine/recorded/RecordedFileDecoder.h"
#include "media/engine/recorded/RecordedStreamPlayer.h"

#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QtTest>

using State = RecordedStreamPlayer::State;
using CounterRecording::frameAt;
using CounterRecording::timeOf;

// The tests drive a player with a fake clock that moves only when they advance it, while the
// decoding runs on a worker. Pictures are therefore awaited with QTRY checks, and a check that
// nothing more has come first lets the worker catch up.
class tst_RecordedStreamPlayer : public QObject
{
    Q_OBJECT

    QTemporaryDir m_dir;
    // Path of the counter recording, written once in initTestCase and only read by the tests after
    // that.
    QString m_file;
    // Made and installed in init and deleted in cleanup, so each test and each data row starts on
    // a clock of its own.
    FakeScheduler *m_clock = nullptr;
    // Only counts the bytes it is given. It outlives every player, since the players are local to
    // the tests.
    NullAudioSink m_sound;

    int shownFrame(const RecordedStreamPlayer &player) { return CounterRecording::frameNumber(player.picture()); }

    /// A player on the counter, opened and standing at its start.
    void openCounter(RecordedStreamPlayer &player)
    {
        // The state is Loading as soon as the source is set. Ready comes later from the worker,
        // and the first picture is awaited separately, so the tests start from a known frame 0.
        player.setSource(m_file);
        QCOMPARE(player.state(), State::Loading);
        QTRY_COMPARE(player.state(), State::Ready);
        QTRY_COMPARE(shownFrame(player), 0);
    }

    /// Moves the clock on in steps of 100 ms, the counter's frame interval, waiting for the
    /// decoder at each step: every step shows the next frame.
    void advanceFrames(RecordedStreamPlayer &player, int frames, int firstFrame)
    {
        // With 15 frames from frame 20 the loop checks 21 to 35. Waiting inside the loop means a
        // skipped frame fails at its own step instead of being hidden by the next one.
        for (int i = 1; i <= frames; ++i) {
            m_clock->advance(100);
            QTRY_COMPARE(shownFrame(player), firstFrame + i);
        }
    }

private Q_SLOTS:
    // Runs once before all tests. The twelve seconds give 120 frames, numbered 0 to 119, and the
    // tests below rely on that last number.
    void initTestCase()
    {
        QVERIFY(m_dir.isValid());
        m_file = m_dir.filePath(QStringLiteral("counter.flv"));
        QString error;
        // A skip here skips every test of the class, so a machine that cannot write the recording
        // reports the reason instead of failures.
        if (!CounterRecording::write(m_file, 12, &error))
            QSKIP(qPrintable(error));
    }

    // Runs before each test and each data row. The clock and the audio output have to be installed
    // before the test makes its player.
    void init()
    {
        m_clock = new FakeScheduler;
        Scheduler::install(m_clock);
        // The sound test expects a count of 0 before playing, so bytes from an earlier test must
        // not remain.
        m_sound.bytesWritten = 0;
        MediaEngine::installAudioSink(&m_sound);
    }

    // The test's own player is already destroyed here. The scheduler is uninstalled before it is
    // deleted, so the global pointer never refers to a dead clock.
    void cleanup()
    {
        MediaEngine::installAudioSink(nullptr);
        Scheduler::install(nullptr);
        delete m_clock;
        m_clock = nullptr;
    }

    void opensTheFile()
    {
        RecordedStreamPlayer player;
        openCounter(player);
        // The duration may be off by one frame interval of 100 ms, depending on whether the last
        // frame's own length is counted.
        QVERIFY(qAbs(player.durationMs() - 12000) <= 100);
        QCOMPARE(player.videoSize(), QSize(CounterRecording::WIDTH, CounterRecording::HEIGHT));
        QCOMPARE(player.currentTimeMs(), 0);
    }

    // The rows probe the edges of a frame's interval: its first millisecond, its middle, and the
    // last millisecond before the next frame, where frame 50 must still be showing.
    void showsThePictureAtTheTime_data()
    {
        QTest::addColumn<qint64>("ms");
        QTest::newRow("start") << qint64(0);
        QTest::newRow("on a key frame") << timeOf(50);
        QTest::newRow("between frames") << timeOf(50) + 50;
        QTest::newRow("just before the next frame") << timeOf(51) - 1;
        QTest::newRow("between key frames") << timeOf(77) + 30;
        QTest::newRow("last frame") << timeOf(119) + 20;
    }
    void showsThePictureAtTheTime()
    {
        QFETCH(qint64, ms);
        RecordedStreamPlayer player;
        openCounter(player);
        player.seek(ms);
        QTRY_COMPARE(shownFrame(player), frameAt(ms));
        // The player keeps the time that was asked for, while the picture's time is the start of
        // its frame. For the row between frames the two differ by 50 ms.
        QCOMPARE(player.currentTimeMs(), ms);
        QCOMPARE(player.pictureTimeMs(), timeOf(frameAt(ms)));
    }

    void seeksBackAndForth()
    {
        RecordedStreamPlayer player;
        openCounter(player);
        // The order alternates long jumps back and forth, for instance 9000 to 1200, so the
        // decoder cannot pass by just reading on.
        const QList<qint64> times{9000, 1200, 11000, 300, 6600};
        for (qint64 ms : times) {
            player.seek(ms);
            QTRY_COMPARE(shownFrame(player), frameAt(ms));
        }
    }

    void playsOnTheClockAndPauses()
    {
        RecordedStreamPlayer player;
        openCounter(player);
        player.seek(timeOf(20));
        QTRY_COMPARE(shownFrame(player), 20);
        player.play();
        QCOMPARE(player.state(), State::Playing);
        advanceFrames(player, 15, 20);
        QCOMPARE(player.currentTimeMs(), timeOf(35));

        player.pause();
        QCOMPARE(player.state(), State::Paused);
        // A whole second passes while paused and must not count. The worker is drained before the
        // picture is checked, so a frame decoded by mistake would have shown up by then.
        m_clock->advance(1000);
        QCOMPARE(player.currentTimeMs(), timeOf(35));
        QVERIFY(workerCaughtUp(player));
        QCOMPARE(shownFrame(player), 35);

        // Playing resumes from frame 35. Had the paused second been added, the first step would
        // show frame 46 instead of 36.
        player.play();
        advanceFrames(player, 5, 35);
        QCOMPARE(player.currentTimeMs(), timeOf(40));
    }

    void aSeekWhilePlayingGoesOnPlayingThere()
    {
        RecordedStreamPlayer player;
        openCounter(player);
        player.seek(timeOf(0));
        player.play();
        advanceFrames(player, 3, 0);
        player.seek(timeOf(80));
        // Checked right after the seek without waiting: the state does not pass through Paused or
        // Loading on the way.
        QCOMPARE(player.state(), State::Playing);
        QTRY_COMPARE(shownFrame(player), 80);
        advanceFrames(player, 4, 80);
        // The second jump goes backwards, and the clock must then count from frame 10 and not from
        // the position reached before.
        player.seek(timeOf(10));
        QTRY_COMPARE(shownFrame(player), 10);
        advanceFrames(player, 2, 10);
    }

    void stopsAtTheEndOfTheFile()
    {
        RecordedStreamPlayer player;
        openCounter(player);
        player.seek(timeOf(115));
        QTRY_COMPARE(shownFrame(player), 115);
        player.play();
        // Four steps from 115 reach 119, the last frame of the file.
        advanceFrames(player, 4, 115);
        // The exact step at which the end is noticed depends on the file's length and the worker,
        // so up to one more second is allowed before the state is checked.
        for (int i = 0; i < 10 && player.state() == State::Playing; ++i) {
            m_clock->advance(100);
            QVERIFY(workerCaughtUp(player));
        }
        QCOMPARE(player.state(), State::Stopped);
        QCOMPARE(shownFrame(player), 119);
        const qint64 end = player.currentTimeMs();
        // Frame 119 begins at 11900 ms, so the player may not stop before its last picture is due.
        QVERIFY(end >= 11900);

        // Played once: neither the clock nor a play starts it from the beginning.
        player.play();
        QCOMPARE(player.state(), State::Stopped);
        m_clock->advance(2000);
        QVERIFY(workerCaughtUp(player));
        QCOMPARE(player.currentTimeMs(), end);
        QCOMPARE(shownFrame(player), 119);

        // A seek back makes it playable again.
        player.seek(timeOf(10));
        // The seek leaves the stopped player paused at the new place; it needs a play of its own
        // to run.
        QCOMPARE(player.state(), State::Paused);
        QTRY_COMPARE(shownFrame(player), 10);
        player.play();
        QCOMPARE(player.state(), State::Playing);
        advanceFrames(player, 2, 10);
    }

    void playAskedWhileOpeningRunsFromTheRequest()
    {
        RecordedStreamPlayer player;
        player.setSource(m_file);
        player.seek(timeOf(30));
        // Both the seek and the play are asked for before the file is open, so the player has to
        // remember them until it is.
        player.play();
        // The clock runs on while the file opens: the time counts from the request.
        m_clock->advance(400);
        QTRY_COMPARE(player.state(), State::Playing);
        // 400 ms after the request at frame 30 the time stands at frame 34, although no picture
        // could be shown in between.
        QCOMPARE(player.currentTimeMs(), timeOf(34));
        QTRY_COMPARE(shownFrame(player), 34);
    }

    void soundGoesToTheAudioOutputOnlyWhilePlaying()
    {
        RecordedStreamPlayer player;
        openCounter(player);
        player.seek(timeOf(40));
        QTRY_COMPARE(shownFrame(player), 40);
        QCOMPARE(m_sound.bytesWritten, 0);
        player.play();
        // Ten frames of 100 ms make one second, and 16000 samples of 2 bytes give the 32000
        // expected below. A tolerance step of 640 bytes is 20 ms of sound.
        advanceFrames(player, 10, 40);
        // One second of 16 kHz mono 16-bit sound, give or take a Speex packet on each side.
        QVERIFY2(qAbs(m_sound.bytesWritten - 32000) <= 2 * 640, QByteArray::number(m_sound.bytesWritten));
        // The last sound handed over must lie close to the clock's position, so sound is neither
        // held back nor sent far ahead of the picture.
        QVERIFY(player.lastSoundTimeMs() >= timeOf(49) - 40 && player.lastSoundTimeMs() <= timeOf(50));

        player.pause();
        const qint64 heard = m_sound.bytesWritten;
        m_clock->advance(1000);
        QVERIFY(workerCaughtUp(player));
        QCOMPARE(m_sound.bytesWritten, heard);
    }

    void filesThatCannotBePlayed_data()
    {
        QTest::addColumn<QByteArray>("content");
        QTest::newRow("missing") << QByteArray();
        QTest::newRow("not a media file") << QByteArrayLiteral("FLV\x01\x05\x00\x00\x00\x09 this is no recording");
        QTest::newRow("empty") << QByteArray("");
    }
    void filesThatCannotBePlayed()
    {
        QFETCH(QByteArray, content);
        // The row's tag makes the file name, for instance bad-not-a-media-file.flv, so no row
        // finds a file left by another.
        const QString path = m_dir.filePath(
            QStringLiteral("bad-%1.flv")
                .arg(QString::fromLatin1(QTest::currentDataTag()).replace(QLatin1Char(' '), QLatin1Char('-'))));
        // Only a null array skips the writing, which leaves the missing row with a path where no
        // file exists. The file is closed at the end of this block, before the player opens it.
        if (!content.isNull()) {
            QFile f(path);
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write(content);
        }
        RecordedStreamPlayer player;
        // Has to stand before setSource. It also makes the warning compulsory, because a message
        // that is announced here and never comes fails the test.
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("cannot be played")));
        player.setSource(path);
        QTRY_VERIFY(player.failed());
        QCOMPARE(player.state(), State::Stopped);
        // After a failure neither a seek nor a play may bring the player out of Stopped.
        player.seek(1000);
        player.play();
        QCOMPARE(player.state(), State::Stopped);
        QVERIFY(player.picture().isNull());
    }

    void soundThatChangesItsFormHalfwayIsHeardWhole_data()
    {
        // Each MP3 frame carries its own channels and rate: one second in the first form, one in the second.
        QTest::addColumn<int>("firstChannels");
        QTest::addColumn<int>("firstRate");
        QTest::addColumn<int>("secondChannels");
        QTest::addColumn<int>("secondRate");
        QTest::newRow("stereo, then mono") << 2 << 22050 << 1 << 22050;
        QTest::newRow("22 kHz, then 44 kHz") << 1 << 22050 << 1 << 44100;
    }
    void soundThatChangesItsFormHalfwayIsHeardWhole()
    {
        QFETCH(int, firstChannels);
        QFETCH(int, firstRate);
        QFETCH(int, secondChannels);
        QFETCH(int, secondRate);
        const QString ffmpeg = QStandardPaths::findExecutable(QStringLiteral("ffmpeg"));
        if (ffmpeg.isEmpty())
            QSKIP("ffmpeg is needed");
        const QString tag = QString::fromLatin1(QTest::currentDataTag()).replace(QLatin1Char(' '), QLatin1Char('-'));
        // True only if ffmpeg ends by itself with exit code 0 within 30 seconds. The -y option
        // overwrites without asking, so it cannot hang on a question.
        auto run = [&](const QStringList &arguments) {
            QProcess p;
            p.start(ffmpeg, QStringList{QStringLiteral("-hide_banner"), QStringLiteral("-loglevel"),
                                        QStringLiteral("error"), QStringLiteral("-y")} +
                                arguments);
            return p.waitForFinished(30000) && p.exitStatus() == QProcess::NormalExit && p.exitCode() == 0;
        };
        QStringList parts;
        for (const auto &[channels, rate] :
             {std::pair{firstChannels, firstRate}, std::pair{secondChannels, secondRate}}) {
            // The list's size is taken before the new path is added, so the parts are numbered 0
            // and 1, and parts.last() below is the file being written.
            parts << m_dir.filePath(QStringLiteral("%1-%2.mp3").arg(tag).arg(parts.size()));
            QVERIFY(run({QStringLiteral("-f"), QStringLiteral("lavfi"), QStringLiteral("-i"),
                         QStringLiteral("sine=frequency=440:sample_rate=%1").arg(rate), QStringLiteral("-t"),
                         QStringLiteral("1"), QStringLiteral("-ac"), QString::number(channels), QStringLiteral("-c:a"),
                         QStringLiteral("libmp3lame"), parts.last()}));
        }
        // The frames of both, one after the other, in one recorded stream.
        const QString path = m_dir.filePath(tag + QStringLiteral(".flv"));
        // The concat protocol joins the files byte by byte and the copy leaves the frames uncoded
        // again, so the change of form survives into the recording.
        QVERIFY(run({QStringLiteral("-i"), QStringLiteral("concat:") + parts.join(QLatin1Char('|')),
                     QStringLiteral("-c"), QStringLiteral("copy"), QStringLiteral("-f"), QStringLiteral("flv"), path}));

        // The decoder is used without a player or a clock, so every sound frame of the file is
        // counted.
        RecordedFileDecoder decoder;
        QString error;
        QVERIFY2(decoder.open(path, &error), qPrintable(error));
        RecordedFrame frame;
        // The accepted range is 64000 to 73600 bytes. A lost second half would give about 32000,
        // and a 44.1 kHz half taken for 22.05 kHz about 96000.
        qint64 bytes = 0;
        while (decoder.next(&frame)) {
            QCOMPARE(frame.kind, RecordedFrame::Sound);
            bytes += frame.pcm.size();
        }
        // Two seconds of 16-bit mono at the decoder's 16 kHz, and the coder's padding of each part.
        QVERIFY2(bytes >= 2 * 16000 * 2 && bytes <= 2.3 * 16000 * 2, qPrintable(QString::number(bytes)));
    }

    void aNewSourceDropsTheOldOne()
    {
        RecordedStreamPlayer player;
        openCounter(player);
        player.seek(timeOf(50));
        QTRY_COMPARE(shownFrame(player), 50);
        // An empty source takes effect at once, without the worker: state and picture are cleared
        // before the next line runs.
        player.setSource(QString());
        QCOMPARE(player.state(), State::Empty);
        QVERIFY(player.picture().isNull());
        // What the worker was still decoding for the old source comes back and is dropped.
        QVERIFY(workerCaughtUp(player));
        QVERIFY(player.picture().isNull());
        // The same player can be used again, and it opens at frame 0 and not at the old position,
        // frame 50.
        openCounter(player);
    }
};

QTEST_GUILESS_MAIN(tst_RecordedStreamPlayer)
#include "tst_RecordedStreamPlayer.moc"
