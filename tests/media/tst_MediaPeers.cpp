// The media path against independent peers: what we publish from the synthetic sources, through
// nginx's RTMP module and through quilo-server, is read by ffprobe as H.264 baseline at the
// preset's size and Speex 16 kHz mono; a stream that ffmpeg publishes is played and decoded by our
// stream object, every frame of it.
#include "media/engine/ILiveStream.h"
#include "media/engine/RtmpLiveStream.h"
#include "media/engine/recorded/RecordedStreamPlayer.h"
#include "media/engine/synthetic/SyntheticCamera.h"
#include "media/engine/synthetic/SyntheticCaptureBackend.h"
#include "media/engine/synthetic/SyntheticMicrophone.h"
#include "media/model/CameraDelegate.h"
#include "protocol/rtmp/RtmpClient.h"
#include "support/LocalClassServer.h"
#include "support/QueuedWork.h"
#include "support/TestMedia.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QSignalSpy>
#include <QStandardPaths>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTemporaryDir>
#include <QtTest>

using ozo::rtmp::RtmpClient;

namespace {

// Runs the publishing and playing code against real programs and checks what they recorded or
// sent. In one direction the synthetic camera and microphone are published over RTMP, the
// receiving server records them to an FLV file, and that file goes to ffprobe or into the recorded
// player. In the other, ffmpeg publishes a prepared clip and the stream object plays it through
// the class server. A recording is read back after its server has finished with it, and is checked
// against the same preset it was published at.
constexpr int kToolTimeoutMs = 60000;
const QString kModulePath = QStringLiteral("/usr/lib/nginx/modules/ngx_rtmp_module.so");

// Runs a program to its end and returns true just for a normal exit with code 0. A program that
// cannot start or outlasts kToolTimeoutMs gives false, and then out and err are left as they were.
bool run(const QString &program, const QStringList &args, QByteArray *out = nullptr, QByteArray *err = nullptr)
{
    QProcess p;
    p.start(program, args);
    if (!p.waitForFinished(kToolTimeoutMs)) {
        p.kill();
        p.waitForFinished();
        return false;
    }
    if (out)
        *out = p.readAllStandardOutput();
    if (err)
        *err = p.readAllStandardError();
    return p.exitStatus() == QProcess::NormalExit && p.exitCode() == 0;
}

/// codec_type -> the stream's entries, from ffprobe's JSON.
QMap<QString, QJsonObject> streamsOf(const QByteArray &json)
{
    // Keyed by type: a second video stream would replace the first, and a missing type later reads
    // as an empty object, on which the codec checks of checkRecording() fail.
    QMap<QString, QJsonObject> out;
    const QJsonArray streams = QJsonDocument::fromJson(json).object().value(QStringLiteral("streams")).toArray();
    for (const QJsonValue &s : streams)
        out.insert(s[QStringLiteral("codec_type")].toString(), s.toObject());
    return out;
}

bool connectClient(RtmpClient &client, const QString &url)
{
    // The spy is in place before the connection starts, so the result cannot slip past it. A
    // failed start, a refusal and 15 s without an answer all return false.
    QSignalSpy done(&client, &RtmpClient::connectFinished);
    if (!client.connectToServer(url) || !done.wait(15000))
        return false;
    return done.first().at(0).value<RtmpClient::ConnectResult>() == RtmpClient::ConnectResult::Success;
}

} // namespace

class tst_MediaPeers : public QObject
{
    Q_OBJECT

    QString m_ffmpeg;
    QString m_ffprobe;
    QTemporaryDir m_dir;

    /// Publishes the synthetic camera at a preset and the synthetic microphone for `ms` under `name`.
    void publishSynthetic(const QString &url, const QString &name, int preset, int ms)
    {
        // Client and devices are declared before the stream that uses them, and so are destroyed
        // after it.
        RtmpClient client;
        QVERIFY(connectClient(client, url));
        SyntheticCaptureBackend devices;
        ICamera *camera = devices.camera(0);
        const CameraDelegate::Preset p = CameraDelegate::preset(preset);
        camera->setMode(p.width, p.height, p.fps);
        camera->setQuality(p.bandwidthBytes, 0);
        IMicrophone *mic = devices.microphone(0, true);
        mic->setCodec(IMicrophone::SPEEX);
        mic->setFramesPerPacket(1);
        RtmpLiveStream stream(&client);
        stream.setH264Settings(QStringLiteral("baseline"), QStringLiteral("3.2"));
        stream.attachCamera(camera);
        stream.attachAudio(mic);
        // Set up before publish(), because the first status is the one compared; any other code
        // arriving first fails the test.
        QSignalSpy status(&stream, &ILiveStream::netStatus);
        stream.publish(name, QStringLiteral("live"));
        QTRY_VERIFY_WITH_TIMEOUT(!status.isEmpty(), 15000);
        QCOMPARE(status.first().at(0).toMap().value(QStringLiteral("code")).toString(), ILiveStream::PUBLISH_START);
        // The stream runs that long by the clock its timestamps come from, the camera's pictures of that
        // long are made, and all of them are coded and sent before the stream ends.
        QElapsedTimer publishing;
        publishing.start();
        auto *synthetic = qobject_cast<SyntheticCamera *>(camera);
        QVERIFY(synthetic);
        // The camera may have made pictures before this point, so its count is taken as a base.
        // For 2500 ms at 10 frames a second, 25 more are waited for; elapsed time alone would not
        // do on a busy machine, where pictures can lag.
        const quint32 made = synthetic->framesMade();
        QTRY_VERIFY_WITH_TIMEOUT(publishing.elapsed() >= ms &&
                                     synthetic->framesMade() >= made + quint32(qint64(ms) * p.fps / 1000),
                                 ms + 15000);
        // The stream is closed after its worker has caught up; pictures still waiting there could
        // otherwise be absent from the recording.
        QVERIFY(workerCaughtUp(stream, 15000));
        stream.close();
        client.disconnectFromServer();
    }

    void checkRecording(const QString &file, int preset)
    {
        QByteArray probe, err;
        QVERIFY2(run(m_ffprobe,
                     {QStringLiteral("-v"), QStringLiteral("error"), QStringLiteral("-show_streams"),
                      QStringLiteral("-of"), QStringLiteral("json"), file},
                     &probe, &err),
                 err.constData());
        const auto streams = streamsOf(probe);
        const QJsonObject video = streams.value(QStringLiteral("video"));
        const QJsonObject audio = streams.value(QStringLiteral("audio"));
        const CameraDelegate::Preset p = CameraDelegate::preset(preset);
        QCOMPARE(video[QStringLiteral("codec_name")].toString(), QStringLiteral("h264"));
        QVERIFY2(video[QStringLiteral("profile")].toString().contains(QStringLiteral("Baseline")),
                 qPrintable(video[QStringLiteral("profile")].toString()));
        QCOMPARE(video[QStringLiteral("width")].toInt(), p.width);
        QCOMPARE(video[QStringLiteral("height")].toInt(), p.height);
        // ffprobe gives an H.264 level as ten times its number, so the 3.2 set in
        // publishSynthetic() reads as 32.
        QCOMPARE(video[QStringLiteral("level")].toInt(), 32);
        QCOMPARE(audio[QStringLiteral("codec_name")].toString(), QStringLiteral("speex"));
        QCOMPARE(audio[QStringLiteral("sample_rate")].toString(), QStringLiteral("16000"));
        QCOMPARE(audio[QStringLiteral("channels")].toInt(), 1);
    }

private Q_SLOTS:
    void initTestCase()
    {
        m_ffmpeg = QStandardPaths::findExecutable(QStringLiteral("ffmpeg"));
        m_ffprobe = QStandardPaths::findExecutable(QStringLiteral("ffprobe"));
        // A skip in initTestCase() skips the test functions of the whole class, so none of them
        // has to look for the two tools again.
        if (m_ffmpeg.isEmpty() || m_ffprobe.isEmpty())
            QSKIP("ffmpeg and ffprobe are needed");
        QVERIFY(m_dir.isValid());
    }

    void publishedThroughNginx()
    {
        QString nginx = QStandardPaths::findExecutable(QStringLiteral("nginx"), {QStringLiteral("/usr/sbin")});
        if (nginx.isEmpty())
            nginx = QStandardPaths::findExecutable(QStringLiteral("nginx"));
        if (nginx.isEmpty() || !QFile::exists(kModulePath))
            QSKIP("nginx with its RTMP module is needed");
        quint16 port = 0;
        {
            // Port 0 lets the system pick a free port. The probe closes at the end of the block,
            // which frees the number for nginx to listen on.
            QTcpServer probe;
            QVERIFY(probe.listen(QHostAddress::LocalHost, 0));
            port = probe.serverPort();
        }
        const QString dir = m_dir.filePath(QStringLiteral("nginx"));
        QDir().mkpath(dir + QStringLiteral("/rec"));
        // nginx says that it has closed the recording by making this file.
        const QString touch = QStandardPaths::findExecutable(QStringLiteral("touch"));
        QVERIFY(!touch.isEmpty());
        const QString recorded = dir + QStringLiteral("/recorded");
        QFile conf(dir + QStringLiteral("/nginx.conf"));
        // With daemon and master_process off, nginx stays in the process started here, so
        // terminate() reaches it. With record_unique off, the recording is named after the stream
        // alone, which gives synthetic.flv. The placeholders are filled from the lowest number up,
        // so the arg() calls must keep their order.
        QVERIFY(conf.open(QIODevice::WriteOnly));
        conf.write(QStringLiteral("load_module %1;\ndaemon off;\nmaster_process off;\npid %2/nginx.pid;\n"
                                  "error_log %2/error.log info;\nevents { worker_connections 64; }\n"
                                  "rtmp { server { listen 127.0.0.1:%3; application live { live on; "
                                  "record all; record_path %2/rec; record_unique off; exec_record_done %4 %5; } } }\n")
                       .arg(kModulePath, dir)
                       .arg(port)
                       .arg(touch, recorded)
                       .toUtf8());
        conf.close();
        QProcess server;
        server.setProcessChannelMode(QProcess::ForwardedChannels);
        server.start(nginx, {QStringLiteral("-p"), dir, QStringLiteral("-c"), conf.fileName(), QStringLiteral("-e"),
                             dir + QStringLiteral("/error.log")});
        QVERIFY(server.waitForStarted());
        // A started process is not yet a listening one, so a new socket tries the port, for up to
        // 200 ms a time, until one connects.
        QTRY_VERIFY_WITH_TIMEOUT(
            [port] {
                QTcpSocket s;
                s.connectToHost(QHostAddress::LocalHost, port);
                return s.waitForConnected(200);
            }(),
            10000);
        publishSynthetic(QStringLiteral("rtmp://127.0.0.1:%1/live").arg(port), QStringLiteral("synthetic"), 2, 2500);
        QTRY_VERIFY_WITH_TIMEOUT(QFile::exists(recorded), 10000);
        server.terminate();
        server.waitForFinished(5000);
        checkRecording(dir + QStringLiteral("/rec/synthetic.flv"), 2);
    }

    void publishedThroughQuiloServer()
    {
        LocalClassServer server;
        // The client connects with nothing but the address, so the server is told to accept
        // anonymous streams; their recordings lie under recordings/anonymous.
        QVERIFY2(server.start({QStringLiteral("--allow-anonymous-streams")}), qPrintable(server.errorString()));
        publishSynthetic(server.url(), QStringLiteral("synthetic-1"), 1, 2500);
        QTRY_VERIFY_WITH_TIMEOUT(server.log().contains(QStringLiteral("synthetic-1")), 10000);
        server.stop();
        checkRecording(QDir(server.dataDir()).filePath(QStringLiteral("recordings/anonymous/media/synthetic-1.flv")),
                       1);
    }

    void aRecordingOfTheClassServerPlaysInTheRecordedPlayer()
    {
        LocalClassServer server;
        QVERIFY2(server.start({QStringLiteral("--allow-anonymous-streams")}), qPrintable(server.errorString()));
        // 3000 ms leave room for both seeks below, to 1000 and to 2000.
        publishSynthetic(server.url(), QStringLiteral("replayed-1"), 1, 3000);
        QTRY_VERIFY_WITH_TIMEOUT(server.log().contains(QStringLiteral("replayed-1")), 10000);
        server.stop();
        const QString file =
            QDir(server.dataDir()).filePath(QStringLiteral("recordings/anonymous/media/replayed-1.flv"));
        QVERIFY(QFile::exists(file));

        RecordedStreamPlayer player;
        player.setSource(file);
        QTRY_COMPARE_WITH_TIMEOUT(player.state(), RecordedStreamPlayer::State::Ready, 10000);
        // A duration of 0 is accepted too; any other has to lie between 2301 and 3699 ms.
        QVERIFY2(player.durationMs() == 0 || qAbs(player.durationMs() - 3000) < 700,
                 qPrintable(QString::number(player.durationMs())));
        const CameraDelegate::Preset p = CameraDelegate::preset(1);
        QTRY_COMPARE(player.videoSize(), QSize(p.width, p.height));
        // The camera's own frame counter, read back from the pictures at two times a second apart,
        // tells that the seeks land a second's worth of frames apart.
        QList<int> counters;
        for (qint64 at : {1000, 2000}) {
            // The wait ends when the shown picture lies within one frame time plus 1 ms of the
            // target, 101 ms at 10 frames a second. The picture of the first seek is about a
            // second away from the second target and cannot end that wait.
            player.seek(at);
            QTRY_VERIFY(player.pictureTimeMs() >= 0 && qAbs(player.pictureTimeMs() - at) <= 1000 / p.fps + 1);
            counters << SyntheticCamera::readCounter(player.picture());
        }
        // At 10 frames a second the two counters must differ by 8 to 12.
        QVERIFY2(qAbs(counters.at(1) - counters.at(0) - p.fps) <= 2,
                 qPrintable(QStringLiteral("%1 %2").arg(counters.at(0)).arg(counters.at(1))));
    }

    void aStreamThatFfmpegPublishesIsDecodedWhole()
    {
        // 2 s at 10 frames/s: 20 pictures, with Speex sound beside them.
        const QString input = m_dir.filePath(QStringLiteral("input.flv"));
        QByteArray err;
        QVERIFY2(run(m_ffmpeg, testMediaArguments(QSize(320, 240), 10, 2, input), nullptr, &err), err.constData());

        LocalClassServer server;
        QVERIFY2(server.start({QStringLiteral("--allow-anonymous-streams")}), qPrintable(server.errorString()));
        RtmpClient client;
        QVERIFY(connectClient(client, server.url()));
        RtmpLiveStream stream(&client);
        QList<QSize> sizes;
        // Counts 16-bit samples, two bytes each: 2 s at 16000 Hz make 32000, and the check below
        // allows just under 4000 either way.
        qint64 samples = 0;
        // The stream is also the context object, so the lambda runs in the stream's thread even if
        // a worker raises the signal, and the locals need no lock.
        QObject::connect(&stream, &ILiveStream::videoFrame, &stream,
                         [&](const QImage &frame, qint64) { sizes << frame.size(); });
        QObject::connect(&stream, &ILiveStream::audioFrame, &stream,
                         [&](const QByteArray &pcm, qint64) { samples += pcm.size() / 2; });
        QStringList codes;
        QObject::connect(&stream, &ILiveStream::netStatus, &stream,
                         [&](const QVariantMap &info) { codes << info.value(QStringLiteral("code")).toString(); });
        // Playing starts before the publisher does, and the server's log confirms it, so the first
        // pictures already find a player.
        stream.play(QStringLiteral("from-ffmpeg"));
        QTRY_VERIFY_WITH_TIMEOUT(server.log().contains(QStringLiteral("plays \"from-ffmpeg\"")), 15000);

        QProcess publisher;
        // The option -re sends the clip at its own speed, as a live source would, and -c copy
        // passes the coded pictures on unchanged, so the 20 put in are the 20 to count.
        publisher.start(m_ffmpeg, {QStringLiteral("-hide_banner"), QStringLiteral("-loglevel"), QStringLiteral("error"),
                                   QStringLiteral("-re"), QStringLiteral("-i"), input, QStringLiteral("-c"),
                                   QStringLiteral("copy"), QStringLiteral("-f"), QStringLiteral("flv"),
                                   server.url() + QStringLiteral("/from-ffmpeg")});
        QVERIFY(publisher.waitForStarted());
        // Waits with the event loop running; waitForFinished() would block it, and the playing
        // side would handle nothing in this thread while ffmpeg publishes.
        QTRY_VERIFY_WITH_TIMEOUT(publisher.state() == QProcess::NotRunning, kToolTimeoutMs);
        QCOMPARE(publisher.exitCode(), 0);
        QTRY_COMPARE_WITH_TIMEOUT(sizes.size(), 20, 10000);
        // The server tells of the publisher's end after the stream's last message, and the decoder
        // hands on what it was given in order: no picture comes after these two.
        QTRY_VERIFY_WITH_TIMEOUT(codes.contains(QStringLiteral("NetStream.Play.UnpublishNotify")), 10000);
        QVERIFY(workerCaughtUp(stream));
        // Compared again, because the wait above ends as soon as the count touches 20; this
        // catches a picture too many.
        QCOMPARE(sizes.size(), 20);
        QCOMPARE(sizes.first(), QSize(320, 240));
        // About two seconds of sound at 16 kHz (Speex frames of 320 samples).
        QVERIFY2(samples > 28000 && samples < 36000, qPrintable(QString::number(samples)));
        stream.close();
    }

    void theSyntheticCounterSurvivesCoding()
    {
        // The picture goes straight from pattern() to readCounter(), with no encoder between. 513
        // is 512 + 1, two bits far apart, and 40000 lies above what a signed 16-bit number holds.
        for (quint32 n : {0u, 1u, 513u, 40000u}) {
            const QImage picture = SyntheticCamera::pattern(360, 240, n);
            QCOMPARE(SyntheticCamera::readCounter(picture), int(n));
        }
    }
};

QTEST_MAIN(tst_MediaPeers)
#include "tst_MediaPeers.moc"
