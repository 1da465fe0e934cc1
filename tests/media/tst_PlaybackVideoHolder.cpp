// The recorded video holder on the playback clock (fake clock), with a recorded stream that ffmpeg
// writes: the picture at the clock's position less the stream's start, following the clock's play,
// pause and close, the drift check, the stream's start and end, refused names and links, and the
// online recording fetched over HTTP with the login cookie.

#include "CounterRecording.h"
#include "core/framework/HttpService.h"
#include "support/FakeScheduler.h"
#include "support/QueuedWork.h"

#include "core/assets/MobileAssetsFactory.h"
#include "core/framework/LoginToken.h"
#include "core/model/GlobalModel.h"
#include "core/util/Singletons.h"
#include "core/view/QmlViewFactory.h"
#include "core/view/ViewFactory.h"
#include "core/vo/ClassMode.h"
#include "core/vo/ClassSession.h"
#include "media/assets/MediaMobileAssets.h"
#include "media/engine/IAudioSink.h"
#include "media/engine/MediaEngine.h"
#include "media/model/MediaModel.h"
#include "media/model/UserMediaModel.h"
#include "media/view/PlaybackVideoHolder.h"
#include "media/view/UserMediaPanel.h"
#include "media/view/VideoHolder.h"
#include "playback/loader/OfflinePlaybackFactory.h"
#include "playback/loader/OnlinePlaybackFactory.h"
#include "playback/model/PlaybackMode.h"
#include "playback/model/PlaybackModel.h"
#include "shell/QmlPlugins.h"
#include "support/ShellQmlFixture.h"

#include <QNetworkAccessManager>
#include <QQmlEngine>
#include <QQuickWindow>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTemporaryDir>
#include <QtTest>

#include <memory>

using namespace Qt::StringLiterals;
using CounterRecording::frameAt;
using CounterRecording::timeOf;
using State = RecordedStreamPlayer::State;

// Plays a generated recording whose pictures carry their own number, so a test can tell which
// moment of the stream is on show. A stream is announced by registering its start with the
// playback clock and setting its name on alice's model; the holder attached to that model then
// loads the file and shows the picture for the clock's time less the start. Clock time is moved by
// hand, while pictures arrive from a worker in real time, so checks on pictures mostly wait.
// Singletons carry the shared state and are released after every test.
static const QString kStream = u"video_alice_1"_s;

/// Answers one GET with a file, or 404, and keeps the request's head.
class OneFileServer : public QTcpServer
{
public:
    // Sent only with status 200; any other status is answered as "Not Found" with an empty
    // payload.
    QByteArray body;
    // Never cleared, so use a fresh server for each request whose head is to be checked.
    QByteArray requestHead;
    int status = 200;

    OneFileServer()
    {
        connect(this, &QTcpServer::newConnection, this, [this] {
            QTcpSocket *s = nextPendingConnection();
            // The socket is the context object, so the handler is disconnected when the socket is
            // destroyed.
            connect(s, &QTcpSocket::readyRead, s, [this, s] {
                requestHead += s->readAll();
                // TCP may deliver the head in pieces. The answer waits for the blank line that
                // ends it.
                if (!requestHead.contains("\r\n\r\n"))
                    return;
                const QByteArray reason = status == 200 ? "OK" : "Not Found";
                const QByteArray payload = status == 200 ? body : QByteArray();
                s->write("HTTP/1.1 " + QByteArray::number(status) + ' ' + reason + "\r\nContent-Length: " +
                         QByteArray::number(payload.size()) + "\r\nConnection: close\r\n\r\n" + payload);
                // Closes only after the pending bytes are written, so a large file still arrives
                // whole.
                s->disconnectFromHost();
            });
        });
    }
};

// The fixture of the holder's tests. The recording is written once for the whole run, while the
// clock's scheduler, the package folder and the session are made anew for each test.
class tst_PlaybackVideoHolder : public QObject
{
    Q_OBJECT

    QTemporaryDir m_source;
    // The master recording. It lies outside the package, so a test has to copy it in, link to it
    // or serve it.
    QString m_file;
    QByteArray m_fileBytes;
    // Replaces real time for the clock: playback moves on when a test calls advance().
    std::unique_ptr<FakeScheduler> m_clockTime;
    std::unique_ptr<QTemporaryDir> m_package;
    // GlobalModel gets a plain pointer to this, so it must be unset there before the object goes.
    std::unique_ptr<MobileAssetsFactory> m_assets;
    std::unique_ptr<ClassSession> m_session;
    // Lent to MediaEngine as a plain pointer for the length of each test.
    NullAudioSink m_sound;

    PlaybackModel *clock() { return PlaybackModel::getInstance(); }
    UserMediaModel *alice() { return MediaModel::getInstance()->getUserMediaModel(u"alice"_s); }
    // Reads the number out of the picture itself, so it tells what is on show and not what the
    // player claims.
    static int shownFrame(const PlaybackVideoHolder &h)
    {
        return CounterRecording::frameNumber(h.display()->picture());
    }

    // Call it once per name and test, as QFile::copy does not overwrite. A failed check here only
    // leaves this helper; the test carries on, already marked as failed.
    void putStream(const QString &name)
    {
        QDir(m_package->path()).mkpath(u"media"_s);
        QVERIFY(QFile::copy(m_file, m_package->path() + u"/media/"_s + name + u".flv"_s));
    }

    /// The media replay applying alice's stream key recorded at startMs.
    void announce(const QString &name, double startMs)
    {
        // The start is registered before the name is set, because setting the name makes the
        // holder take up the stream at once and it needs the start for the position.
        clock()->registerStreamTS(u"alice"_s, name, startMs);
        // The name "null" marks a stream's end: the clock registers it as it is, while the model
        // gets an empty name.
        alice()->setStreamName(name == u"null"_s ? QString() : name);
    }

    /// Ticks of the clock until its position reaches ms, waiting at each for the holder's picture
    /// to show the frame of the stream's position.
    void tickTo(PlaybackVideoHolder &holder, double ms, double startMs)
    {
        // Stops before a tick that would pass ms, so the clock may end a little short of it but
        // never beyond.
        while (clock()->elapsedTime() + PlaybackModel::kTickMs <= ms) {
            m_clockTime->advance(PlaybackModel::kTickMs);
            // Waiting at every tick keeps the worker in step with the fake time, which would
            // otherwise run far ahead of the decoding.
            QTRY_COMPARE(shownFrame(holder), frameAt(qint64(clock()->elapsedTime() - startMs)));
        }
    }

private Q_SLOTS:
    void initTestCase()
    {
        QVERIFY(m_source.isValid());
        m_file = m_source.filePath(u"counter.flv"_s);
        QString error;
        // A skip in initTestCase skips every test, so a machine that cannot write the recording
        // reports a skip and not a row of failures.
        if (!CounterRecording::write(m_file, 12, &error))
            QSKIP(qPrintable(error));
        QFile f(m_file);
        QVERIFY(f.open(QIODevice::ReadOnly));
        m_fileBytes = f.readAll();
    }

    // Runs before each test. The scheduler comes first, so that it is in place before clock()
    // first creates the playback model. The mode parameters are likewise set before GlobalModel's
    // instance is asked for.
    void init()
    {
        m_clockTime = std::make_unique<FakeScheduler>();
        m_package = std::make_unique<QTemporaryDir>();
        GlobalModel::setInitParams({{u"mode"_s, ClassMode::PLAYBACK}});
        MediaMobileAssets::install();
        m_assets = std::make_unique<MobileAssetsFactory>();
        GlobalModel::setAssetsFactory(m_assets.get());
        m_session = std::make_unique<ClassSession>();
        m_session->setCourseCode(u"C1"_s);
        m_session->setGroupNo(3);
        m_session->setDatetime(u"D"_s);
        GlobalModel::getInstance()->setSession(m_session.get());
        OfflinePlaybackFactory::setBaseFile(m_package->path());
        // The online tests switch this after init.
        clock()->setMode(PlaybackMode::OFFLINE);
        MediaEngine::installAudioSink(&m_sound);
    }

    // Takes things down in the reverse sense of init: the singletons go while the session, assets,
    // folder and scheduler they may still use exist, and those are destroyed afterwards. It also
    // runs after a failed test, so nothing leaks into the next one.
    void cleanup()
    {
        MediaEngine::installAudioSink(nullptr);
        Singletons::releaseAll();
        GlobalModel::setAssetsFactory(nullptr);
        m_session.reset();
        m_assets.reset();
        m_package.reset();
        m_clockTime.reset();
        // The online test sets a token, which must not reach later requests.
        LoginToken::clear();
    }

    void showsTheStreamAtTheClockLessItsStart_data()
    {
        QTest::addColumn<double>("startMs");
        QTest::addColumn<double>("clockMs");
        // The clock stands at 10000 plus the time of picture 50; less the start of 10000 this must
        // show picture 50.
        QTest::newRow("registered at 10 s, 5 s in") << 10000.0 << 10000.0 + double(timeOf(50));
        // 30 ms after picture 77's own time. A picture between key pictures can only be decoded by
        // starting from an earlier key picture.
        QTest::newRow("between key pictures") << 10000.0 << 10000.0 + double(timeOf(77) + 30);
        QTest::newRow("registered at the start") << 0.0 << double(timeOf(3));
        // Picture 118 is the last but one; the file ends with 119.
        QTest::newRow("near its end") << 2500.0 << 2500.0 + double(timeOf(118));
    }
    void showsTheStreamAtTheClockLessItsStart()
    {
        QFETCH(double, startMs);
        QFETCH(double, clockMs);
        putStream(kStream);
        PlaybackVideoHolder holder;
        holder.setModel(alice());
        // The clock is placed and started before the stream is announced, so the holder has to
        // join in the middle and not at the stream's first picture.
        clock()->setElapsedTime(clockMs);
        clock()->play();
        announce(kStream, startMs);
        QCOMPARE(holder.streamName(), kStream);
        // Opening takes effect at once, but the picture comes from the worker, hence the waiting
        // checks that follow.
        QVERIFY(!holder.closed());
        QTRY_COMPARE(shownFrame(holder), frameAt(qint64(clockMs - startMs)));
        QTRY_COMPARE(holder.display()->state(), State::Playing);
        // The holder's natural size is that of the recording.
        QCOMPARE(holder.implicitWidth(), CounterRecording::WIDTH);
        QCOMPARE(holder.implicitHeight(), CounterRecording::HEIGHT);
    }

    void followsTheClockThroughPauseAndPlay()
    {
        putStream(kStream);
        PlaybackVideoHolder holder;
        holder.setModel(alice());
        clock()->setElapsedTime(12000);
        clock()->play();
        announce(kStream, 10000);
        // 12000 less the start of 10000 is 2000 ms into the stream.
        QTRY_COMPARE(shownFrame(holder), frameAt(2000));
        tickTo(holder, 14000, 10000);
        QVERIFY(holder.syncing());

        clock()->pause();
        // Compared without waiting: the pause has to take effect within the call.
        QCOMPARE(holder.display()->state(), State::Paused);
        QVERIFY(!holder.syncing());
        const int paused = shownFrame(holder);
        m_clockTime->advance(2000);
        // Lets the worker finish what it had queued, so that a late picture would be on show
        // before the comparison.
        QVERIFY(workerCaughtUp(*holder.display()));
        QCOMPARE(shownFrame(holder), paused);

        clock()->play();
        QTRY_COMPARE(holder.display()->state(), State::Playing);
        tickTo(holder, 16000, 10000);
    }

    void aHoldOfTheClockPausesTheStream()
    {
        putStream(kStream);
        PlaybackVideoHolder holder;
        holder.setModel(alice());
        clock()->play();
        announce(kStream, 0);
        QTRY_COMPARE(holder.display()->state(), State::Playing);
        // A hold stops the clock without a pause() call. The same name has to be given to notify()
        // to release it.
        clock()->wait(u"chat"_s);
        QCOMPARE(holder.display()->state(), State::Paused);
        clock()->notify(u"chat"_s);
        QTRY_COMPARE(holder.display()->state(), State::Playing);
        tickTo(holder, 2000, 0);
    }

    void aStepBackwardsClosesAndTheReplayTakesTheStreamUpAgain()
    {
        putStream(kStream);
        PlaybackVideoHolder holder;
        holder.setModel(alice());
        clock()->setElapsedTime(18000);
        clock()->play();
        announce(kStream, 10000);
        QTRY_COMPARE(shownFrame(holder), frameAt(8000));

        // The new position, 13000 - 10000 = 3000, still lies within the stream, yet the holder
        // closes: any step back ends it until the stream is announced again.
        clock()->setElapsedTime(13000);
        QVERIFY(holder.closed());
        QCOMPARE(holder.display()->state(), State::Stopped);
        // The media area's replay from the start applies the stream key again.
        announce(kStream, 10000);
        // The name is the same as before, so the holder must not ignore an announcement just
        // because the name is unchanged.
        QVERIFY(!holder.closed());
        QTRY_COMPARE(shownFrame(holder), frameAt(3000));
        tickTo(holder, 14000, 10000);
    }

    void beforeItsStartTheStreamWaitsAndBeyondItsEndItCloses()
    {
        putStream(kStream);
        PlaybackVideoHolder holder;
        holder.setModel(alice());
        // 500 ms before the stream's start, so its position is still negative.
        clock()->setElapsedTime(9500);
        clock()->play();
        announce(kStream, 10000);
        QTRY_COMPARE(holder.display()->state(), State::Stopped);
        QVERIFY(holder.closed());
        // Once the clock passes the start the drift check takes it up.
        m_clockTime->advance(1000);
        QTRY_VERIFY(!holder.closed());
        QTRY_COMPARE(holder.display()->state(), State::Playing);
        // The expected picture is worked out from the clock's present time, since the advance took
        // it to some 500 ms after the start.
        QTRY_COMPARE(shownFrame(holder), frameAt(qint64(clock()->elapsedTime()) - 10000));

        // Past the file's end: closed, and nothing plays it from the start again.
        clock()->setElapsedTime(10000 + 20000);
        // The jump puts the position at 20000 ms, past the end. One interval of the drift check is
        // enough to notice it.
        m_clockTime->advance(PlaybackVideoHolder::SYNC_INTERVAL_MS);
        QTRY_VERIFY(holder.closed());
        QCOMPARE(holder.display()->state(), State::Stopped);
    }

    void playsToTheEndOfTheFileOnce()
    {
        putStream(kStream);
        PlaybackVideoHolder holder;
        holder.setModel(alice());
        // Starts at picture 110, so that a few ticks reach the end at 119.
        clock()->setElapsedTime(double(timeOf(110)));
        clock()->play();
        announce(kStream, 0);
        QTRY_COMPARE(shownFrame(holder), 110);
        for (int i = 0; i < 8; ++i) {
            m_clockTime->advance(PlaybackModel::kTickMs);
            // Without this the ticks would run out before the worker had delivered the last
            // pictures.
            QVERIFY(workerCaughtUp(*holder.display()));
        }
        QTRY_COMPARE(holder.display()->state(), State::Stopped);
        // The last picture stays on show after the stop.
        QCOMPARE(shownFrame(holder), 119);
        // More clock time must neither start the file again nor clear the picture.
        m_clockTime->advance(2000);
        QVERIFY(workerCaughtUp(*holder.display()));
        QCOMPARE(shownFrame(holder), 119);
        QCOMPARE(holder.display()->state(), State::Stopped);
    }

    void aNewStreamWhilePausedWaitsForPlay()
    {
        putStream(kStream);
        PlaybackVideoHolder holder;
        holder.setModel(alice());
        clock()->setElapsedTime(15000);
        announce(kStream, 10000);
        // The clock has not been started, so the file is loaded but not yet moved to its position:
        // the time is still 0. Only play() brings it to 15000 - 10000 = 5000.
        QTRY_COMPARE(holder.display()->state(), State::Ready);
        QCOMPARE(holder.display()->currentTimeMs(), 0);
        clock()->play();
        QTRY_COMPARE(shownFrame(holder), frameAt(5000));
        QTRY_COMPARE(holder.display()->state(), State::Playing);
    }

    void aStreamThatEndsClosesTheHolder()
    {
        putStream(kStream);
        PlaybackVideoHolder holder;
        holder.setModel(alice());
        clock()->play();
        announce(kStream, 0);
        QTRY_COMPARE(holder.display()->state(), State::Playing);
        announce(u"null"_s, 3000);
        // An empty stream name closes the holder within the call.
        QVERIFY(holder.closed());
        QCOMPARE(holder.display()->state(), State::Stopped);
        // Time for further drift checks, which must not take the ended stream up again.
        m_clockTime->advance(2000);
        QVERIFY(workerCaughtUp(*holder.display()));
        QCOMPARE(holder.display()->state(), State::Stopped);
    }

    void aStreamWithoutAFilePlaysNothing()
    {
        PlaybackVideoHolder holder;
        holder.setModel(alice());
        clock()->play();
        announce(kStream, 0);
        // Nothing was put in the package, so no source is found and the holder stays closed.
        QCOMPARE(holder.source(), QString());
        QVERIFY(holder.closed());
        m_clockTime->advance(2000);
        // Neither the drift checks before this nor a new play may open a holder without a source.
        clock()->pause();
        clock()->play();
        QVERIFY(workerCaughtUp(*holder.display()));
        QVERIFY(holder.display()->picture().isNull());
        // Empty and not Stopped, as no file was ever loaded.
        QCOMPARE(holder.display()->state(), State::Empty);
    }

    void streamNames_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("safe");
        QTest::newRow("plain") << u"video_alice_1"_s << true;
        QTest::newRow("persian") << u"video_علی_2"_s << true;
        // Marks such as # are allowed in a name; the online test fetches one like it.
        QTest::newRow("a mark") << u"video#alice"_s << true;
        QTest::newRow("empty") << QString() << false;
        // Names become part of a path. Empty ones, those with a slash, a backslash or two dots,
        // and those with control characters are turned down.
        QTest::newRow("parent step") << u"../../secret"_s << false;
        QTest::newRow("two dots") << u".."_s << false;
        QTest::newRow("slash") << u"media/x"_s << false;
        QTest::newRow("backslash") << u"..\\x"_s << false;
        QTest::newRow("absolute") << u"/etc/passwd"_s << false;
        QTest::newRow("nul") << QString(u"video"_s + QChar(0) + u"x"_s) << false;
        QTest::newRow("control") << QString(u"video"_s + QChar(0x1b) + u"x"_s) << false;
        // 0x7f is a control character too, though it lies above the printable ASCII range.
        QTest::newRow("delete") << QString(u"video"_s + QChar(0x7f)) << false;
    }
    void streamNames()
    {
        QFETCH(QString, name);
        QFETCH(bool, safe);
        QCOMPARE(PlaybackVideoHolder::isSafeStreamName(name), safe);
    }

    void aNameThatLeavesTheRecordingIsRefused()
    {
        // A file one folder up that the name would reach.
        QDir(m_package->path()).mkpath(u"media"_s);
        // media/../secret.flv does exist, so an empty source can only come from the refusal and
        // not from a missing file.
        QVERIFY(QFile::copy(m_file, m_package->path() + u"/secret.flv"_s));
        PlaybackVideoHolder holder;
        holder.setModel(alice());
        clock()->play();
        // Has to be set before the message is logged; the test fails if the warning never comes.
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression(u"refused"_s));
        announce(u"../secret"_s, 0);
        QCOMPARE(holder.source(), QString());
        QVERIFY(workerCaughtUp(*holder.display()));
        QCOMPARE(holder.display()->state(), State::Empty);
    }

    void aLinkOutOfTheRecordingIsRefused()
    {
        QDir(m_package->path()).mkpath(u"media"_s);
        // The name itself is acceptable here. What is refused is the target, which lies in another
        // folder than the package.
        QVERIFY(QFile::link(m_file, m_package->path() + u"/media/"_s + kStream + u".flv"_s));
        PlaybackVideoHolder holder;
        holder.setModel(alice());
        clock()->play();
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression(u"refused a link|outside the recording"_s));
        announce(kStream, 0);
        QCOMPARE(holder.source(), QString());
        QCOMPARE(holder.display()->state(), State::Empty);
    }

    void theMediaPanelPaintsTheRecordedPicture()
    {
        QQmlEngine engine;
        engine.addImportPath(u"qrc:/qt/qml"_s);
        QmlViewFactory factory(&engine);
        ViewFactory::install(&factory);
        putStream(kStream);
        {
            QQuickWindow window;
            window.resize(320, 275);
            // The view comes from the model through the installed factory, not from the window.
            auto *panel = qobject_cast<UserMediaPanel *>(alice()->view());
            QVERIFY(panel);
            panel->setParentItem(window.contentItem());
            window.show();
            QVERIFY(QTest::qWaitForWindowExposed(&window));
            clock()->setElapsedTime(10000 + double(timeOf(42)));
            clock()->play();
            announce(kStream, 10000);
            // The panel shows a video holder only for a user who is publishing, so the status is
            // set along with the stream.
            alice()->setPublishStatus(u"publish_video"_s);
            VideoHolder *video = panel->videoHolder();
            QVERIFY(video);
            QTRY_VERIFY(video->recordedHolder());
            PlaybackVideoHolder *recorded = video->recordedHolder();
            QCOMPARE(video->mediaElement(), static_cast<QQuickItem *>(recorded));
            QTRY_COMPARE(shownFrame(*recorded), 42);
            // Painted as the picture of the recording, at its proportions, in the panel's box.
            QTRY_VERIFY(recorded->width() > 0);
            // The recording is 4:3, and the holder has to keep that whatever the panel's box is.
            QCOMPARE(recorded->width() / recorded->height(), 4.0 / 3.0);
            // The grab must not come before the window has drawn the present picture.
            QVERIFY(waitForNextFrame(&window));
            const QRect area = sceneRect(recorded).toRect();
            const QImage shown =
                window.grabWindow().copy(area).scaled(CounterRecording::WIDTH, CounterRecording::HEIGHT);
            // The number can be read only at the recording's own size, so the grabbed area was
            // scaled back to it.
            QCOMPARE(CounterRecording::frameNumber(shown), 42);
            saveArtifact(&window, u"playback-recorded-camera-fa.png"_s);
            // Takes the panel out of the scene before the window is destroyed, as its model still
            // refers to it.
            panel->setParentItem(nullptr);
        }
        ViewFactory::install(nullptr);
    }

    void onlineTheStreamIsFetchedWithTheLoginCookie()
    {
        OneFileServer server;
        server.body = m_fileBytes;
        QVERIFY(server.listen(QHostAddress::LocalHost));
        const QString host = u"http://127.0.0.1:%1"_s.arg(server.serverPort());
        // The token is tied to the host that the request goes to.
        QVERIFY(LoginToken::set(u"tok3n"_s, QUrl(host)));
        OnlinePlaybackFactory::setBaseURL(host + u"/Quilo/repo"_s);
        m_session->setRepositoryPath(u"/c1/3"_s);
        clock()->setMode(PlaybackMode::ONLINE);

        PlaybackVideoHolder holder;
        holder.setModel(alice());
        clock()->setElapsedTime(14000);
        clock()->play();
        // Unencoded, the # would start the URL's fragment and cut the path short. It has to arrive
        // as %23, and the blank as %20.
        const QString name = u"video#alice 1"_s;
        announce(name, 10000);
        // The source is empty until the download has finished.
        QTRY_VERIFY(!holder.source().isEmpty());
        const QByteArray head = server.requestHead;
        // The blank at the end of the expected text pins the end of the path, since the HTTP
        // version follows it.
        QVERIFY2(head.startsWith("GET /Quilo/repo/c1/3/playback/online/" +
                                 QUrl::toPercentEncoding(m_session->getName()) + "/media/video%23alice%201.flv "),
                 head.constData());
        QVERIFY2(head.contains("Cookie: quilo_session=tok3n"), head.constData());
        // Time went on while the file came; the stream is at the clock's position.
        QTRY_COMPARE(shownFrame(holder), frameAt(4000));
        QTRY_COMPARE(holder.display()->state(), State::Playing);
    }

    void onlineAStreamThatCannotBeFetchedPlaysNothing()
    {
        OneFileServer server;
        server.status = 404;
        QVERIFY(server.listen(QHostAddress::LocalHost));
        OnlinePlaybackFactory::setBaseURL(u"http://127.0.0.1:%1/repo"_s.arg(server.serverPort()));
        clock()->setMode(PlaybackMode::ONLINE);
        PlaybackVideoHolder holder;
        holder.setModel(alice());
        clock()->play();
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression(u"could not be fetched"_s));
        // Made before the announcement, so the reply cannot finish unseen. It watches the
        // application's shared network manager.
        QSignalSpy fetched(HttpService::network(), &QNetworkAccessManager::finished);
        announce(kStream, 0);
        // The holder takes the answer as it finishes, before the wait below ends.
        QVERIFY(fetched.wait());
        // Proves that a request was made, so the missing source comes from the 404 and not from a
        // stream that was never asked for.
        QVERIFY(!server.requestHead.isEmpty());
        QCOMPARE(holder.source(), QString());
        QCOMPARE(holder.display()->state(), State::Empty);
    }
};

// The panel test opens a real window, so the tests need a GUI application.
QTEST_MAIN(tst_PlaybackVideoHolder)
#include "tst_PlaybackVideoHolder.moc"
