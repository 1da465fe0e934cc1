#include "core/eventmanager/OzoEvent.h"
#include "core/platform/LocalSocketMessageBridge.h"
#include "core/vo/ClassMode.h"
#include "playback/RecordedFiles.h"
#include "playback/loader/OfflinePlaybackFactory.h"
#include "playback/model/PlaybackMode.h"
#include "playback/model/PlaybackModel.h"
#include "presenter/deskshare/DeskshareFixture.h"
#include "presenter/deskshare/model/DeskshareConnector.h"
#include "presenter/deskshare/model/DesksharePlayback.h"
#include "support/FakeLocalMessageBridge.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QLocalServer>
#include <QLocalSocket>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtTest>

using namespace Qt::StringLiterals;

namespace {

const QString kFolder = u"/home/u/.cache/quilo/pkg-1"_s;
const QString kEvents = kFolder + u"/events/"_s;

/// An offline replay of a package unpacked into kFolder, with the playback relay started and a
/// recording bridge installed; the desk-share keys are handed to the area's loader as the module
/// loader would.
struct Replay
{
    Replay() : fixture(u"teacher"_s, false, u"mobile"_s)
    {
        GlobalModel::getInstance()->setClassMode(ClassMode::PLAYBACK);
        OfflinePlaybackFactory::setBaseFile(kFolder);
        clock = PlaybackModel::getInstance();
        clock->setMode(u"offline"_s);
        DesksharePlayback::getInstance()->init2();
        loader = std::make_unique<DeskshareEventLoader>(fixture.model);
    }
    ~Replay() { OfflinePlaybackFactory::setBaseFile({}); }

    void key(const QString &slot, const QString &value, double timeStamp)
    {
        loader->handleEvent(OzoEvent().initByKey(slot, value), timeStamp);
    }

    FakeLocalMessageBridge bridge;
    DeskshareFixture fixture;
    PlaybackModel *clock = nullptr;
    std::unique_ptr<DeskshareEventLoader> loader;
};

} // namespace

/// What the local desk-share program is sent: the stop requests of the connector and, in a
/// replay, the relay's stream and cursor updates with their exact data texts and order; and the
/// local socket that carries them, to a listener and to nobody.
class tst_DeskshareConnector : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void stopsBindAndSendOnlyWithALink()
    {
        DeskshareFixture f(u"teacher"_s, true, u"mobile"_s);
        DeskshareConnector connector;
        QVERIFY(!connector.initialized());
        connector.stopView(); // no link: nothing to send, but the binding is made
        QVERIFY(connector.initialized());
        QCOMPARE(connector.model(), f.model);

        FakeLocalMessageBridge bridge;
        DeskshareConnector fresh;
        fresh.stopView();
        fresh.stopPublish();
        fresh.publish();
        fresh.view(u"x____sara"_s);
        QCOMPARE(bridge.take(), (QStringList{u"stop_view"_s, u"stop_publish"_s}));
    }

    void numberText_data()
    {
        QTest::addColumn<double>("value");
        QTest::addColumn<QString>("text");
        QTest::newRow("whole") << 4250.0 << u"4250"_s;
        QTest::newRow("zero") << 0.0 << u"0"_s;
        QTest::newRow("fraction") << 12.5 << u"12.5"_s;
        QTest::newRow("negative") << -3.0 << u"-3"_s;
        QTest::newRow("never set") << qQNaN() << u"NaN"_s;
    }

    void numberText()
    {
        QFETCH(double, value);
        QFETCH(QString, text);
        QCOMPARE(DeskshareConnector::numberText(value), text);
    }

    void replayedStreamAndCursor()
    {
        Replay r;
        // Before any stream key: the stream is "null" and its time NaN.
        r.key(u"cursor_location#"_s, u"120_45"_s, 900);
        QCOMPARE(r.bridge.take(), QStringList{u"update_cursor|120_45*"_s + kEvents + u"!null!NaN"_s});

        r.clock->setElapsedTime(1000);
        QCOMPARE(r.bridge.take(), QStringList{u"update_ds|"_s + kEvents + u"!null!1000"_s});

        // Within one tick the clock's own seek comes first, then the keys replayed in it.
        r.clock->setElapsedTime(1250);
        r.key(u"stream_name#"_s, u"ds1____sara"_s, 1100);
        QCOMPARE(r.bridge.take(), (QStringList{u"update_ds|"_s + kEvents + u"!null!1250"_s,
                                               u"update_ds|"_s + kEvents + u"!ds1____sara!1250"_s}));

        r.key(u"cursor_location#"_s, u"120_45"_s, 1200);
        QCOMPARE(r.bridge.take(), QStringList{u"update_cursor|120_45*"_s + kEvents + u"!ds1____sara!1100"_s});

        r.clock->setElapsedTime(7500.5);
        QCOMPARE(r.bridge.take(), QStringList{u"update_ds|"_s + kEvents + u"!ds1____sara!7500.5"_s});

        // Back to before the stream: "null" until its key is replayed again.
        r.clock->setElapsedTime(500);
        const QStringList afterRewind = r.bridge.take();
        QVERIFY(!afterRewind.isEmpty());
        QCOMPARE(afterRewind.last(), u"update_ds|"_s + kEvents + u"!null!500"_s);
        r.loader->reset();
        QCOMPARE(r.bridge.take(), QStringList{u"update_ds|"_s + kEvents + u"!null!500"_s});

        // The slider's release raises "seek" once more.
        r.clock->raise(u"seek"_s);
        QCOMPARE(r.bridge.take(), QStringList{u"update_ds|"_s + kEvents + u"!null!500"_s});
    }

    void offlineReplayOfARecordedDeskShare()
    {
        // A saved session whose desk-share object named a stream at 1100 ms and moved its cursor at 1400 ms.
        QTemporaryDir dir;
        const QString folder = dir.path();
        const QString events = folder + u"/events/"_s;
        FakeScheduler scheduler;
        FakeLocalMessageBridge bridge;
        ClassSession session;
        session.setCourseCode(u"C1"_s);
        session.setGroupNo(3);
        session.setDatetime(u"D"_s);
        QVERIFY(RecordedFiles::writeFile(RecordedFiles::eventFile(folder, session.getName(), u"deskshare"_s),
                                         RecordedFiles::events({{u"stream_name#"_s, 1100, u"ds1____sara"_s, {}},
                                                                {u"cursor_location#"_s, 1400, u"120_45"_s, {}}})));
        GlobalModel::setInitParams({{u"mode"_s, ClassMode::PLAYBACK}});
        GlobalModel::getInstance()->setClassMode(ClassMode::PLAYBACK);
        GlobalModel::getInstance()->setSession(&session);
        OfflinePlaybackFactory::setBaseFile(folder);
        OfflinePlaybackFactory factory;
        PlaybackModel *clock = PlaybackModel::getInstance();
        clock->setMode(PlaybackMode::OFFLINE);
        clock->setLoaderFactory(&factory);
        clock->setTotalTime(10000);
        // Made as a layout makes it: the area opens its recorded file through the factory.
        DeskshareModel *model = DeskshareModel::getInstance();
        DesksharePlayback::getInstance()->init2();
        scheduler.advance(1000);
        bridge.take();

        clock->play();
        scheduler.advance(1000); // four ticks before the stream
        QCOMPARE(bridge.take().last(), u"update_ds|"_s + events + u"!null!1000"_s);
        scheduler.advance(250);
        // The tick's own seek first, then the stream key replayed in it.
        QCOMPARE(bridge.take(), (QStringList{u"update_ds|"_s + events + u"!null!1250"_s,
                                             u"update_ds|"_s + events + u"!ds1____sara!1250"_s}));
        QCOMPARE(model->streamName(), u"ds1____sara"_s);
        scheduler.advance(250);
        QCOMPARE(bridge.take(), (QStringList{u"update_ds|"_s + events + u"!ds1____sara!1500"_s,
                                             u"update_cursor|120_45*"_s + events + u"!ds1____sara!1100"_s}));

        // Dragged back before the stream: "null" until its key comes again.
        clock->setElapsedTime(600);
        scheduler.advance(250); // the loaders follow the step back on the next tick
        const QStringList rewind = bridge.take();
        QVERIFY(!rewind.isEmpty());
        for (const QString &m : rewind)
            QVERIFY2(m.startsWith(u"update_ds|"_s + events + u"!null!"_s), qPrintable(m));
        QVERIFY(model->streamName().isEmpty());
        scheduler.advance(500);
        QCOMPARE(bridge.take().last(),
                 u"update_ds|"_s + events + u"!ds1____sara!"_s + DeskshareConnector::numberText(clock->elapsedTime()));
        QCOMPARE(model->streamName(), u"ds1____sara"_s);
        clock->pause();
        clock->setLoaderFactory(nullptr);
        OfflinePlaybackFactory::setBaseFile({});
        Singletons::releaseAll();
        GlobalModel::setInitParams({});
    }

    void relayForwardsOnlyToItsOwnConnector()
    {
        Replay r;
        r.fixture.model->setDeskshareConnector(std::make_unique<RecordingConnector>());
        r.clock->setElapsedTime(100);
        QVERIFY(r.bridge.take().isEmpty());
        // A second start installs a fresh connector and does not follow the clock twice.
        DesksharePlayback::getInstance()->init2();
        r.clock->setElapsedTime(200);
        QCOMPARE(r.bridge.take(), QStringList{u"update_ds|"_s + kEvents + u"!null!200"_s});
    }

    void overTheLocalSocket()
    {
        const QString name = u"quilo-deskshare-test-%1"_s.arg(QCoreApplication::applicationPid());
        QLocalServer::removeServer(name);

        // Nobody listens: the messages are dropped and nothing fails.
        LocalSocketMessageBridge bridge(name);
        bridge.send(u"stop_view"_s);

        QLocalServer server;
        QVERIFY(server.listen(name));
        QByteArray received;
        QLocalSocket *peer = nullptr;
        connect(&server, &QLocalServer::newConnection, this, [&] {
            peer = server.nextPendingConnection();
            connect(peer, &QLocalSocket::readyRead, this, [&] { received += peer->readAll(); });
        });
        const QString data = u"/tmp/p/events/!ds____سارا!1250"_s;
        bridge.send(u"update_ds"_s, data);
        bridge.send(u"stop_publish"_s);
        QTRY_COMPARE(received.count('\n'), 2);
        const QList<QByteArray> lines = received.split('\n');
        const QJsonObject first = QJsonDocument::fromJson(lines.at(0)).object();
        QCOMPARE(first.value(u"type"_s).toString(), u"update_ds"_s);
        QCOMPARE(first.value(u"data"_s).toString(), data);
        const QJsonObject second = QJsonDocument::fromJson(lines.at(1)).object();
        QCOMPARE(second.value(u"type"_s).toString(), u"stop_publish"_s);
        QVERIFY(!second.contains(u"data"_s));

        // The listener goes away and comes back: the next message finds it again.
        delete peer;
        peer = nullptr;
        server.close();
        received.clear();
        bridge.send(u"stop_view"_s); // lost while nobody listens
        QVERIFY(server.listen(name));
        // Sent again until the bridge has seen its old link close and connects anew.
        QTRY_VERIFY([&] {
            bridge.send(u"stop_view"_s);
            return received.contains("\"stop_view\"");
        }());
    }

    void frameEscapesLineBreaks()
    {
        const QByteArray bytes = LocalSocketMessageBridge::frame(u"update_ds"_s, u"a\nb"_s);
        QCOMPARE(bytes.count('\n'), 1);
        QVERIFY(bytes.endsWith('\n'));
    }
};

QTEST_GUILESS_MAIN(tst_DeskshareConnector)
#include "tst_DeskshareConnector.moc"
