// RtmpClient against nginx with its RTMP module: connect, publish and play one live stream between
// two clients, with the media of a small FLV made by ffmpeg; pings kept answered; refused apps.
#include "protocol/rtmp/RtmpClient.h"
#include "support/TestMedia.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QSignalSpy>
#include <QStandardPaths>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTemporaryDir>
#include <QTest>

using namespace ozo::rtmp;

namespace {

// Used both to decide whether the tests can run and in the load_module line of the configuration,
// so the module that was checked is the one loaded.
const QString kModulePath = QStringLiteral("/usr/lib/nginx/modules/ngx_rtmp_module.so");

// One FLV tag without its 11-byte header. The body has the same layout as the payload of an RTMP
// audio, video or data message, so data can be sent unchanged. The types used here are 8 for
// audio, 9 for video and 18 for script data.
struct FlvTag
{
    quint8 type = 0;
    quint32 timestampMs = 0;
    QByteArray data;
};

// Enough of FLV for a test file: every length is checked against the bytes left.
bool readFlv(const QByteArray &file, QList<FlvTag> *tags)
{
    // Bytes are read as unsigned, since a signed char of 0x80 or more would spoil the shifted sums
    // below.
    const auto *p = reinterpret_cast<const uchar *>(file.constData());
    const qsizetype n = file.size();
    // The FLV header is 9 bytes long; this check is what allows p[5] to p[8] to be read.
    if (n < 9 || !file.startsWith("FLV"))
        return false;
    // The header gives its own length as a big-endian number, normally 9. With the 4 bytes skipped
    // next, the first tag then starts at 13.
    qsizetype at = (quint32(p[5]) << 24) | (quint32(p[6]) << 16) | (quint32(p[7]) << 8) | p[8];
    at += 4; // PreviousTagSize0
    while (at < n) {
        if (n - at < 11)
            return false;
        FlvTag t;
        // The type is in the low five bits; the bits above it are flags and must be masked off.
        t.type = p[at] & 0x1f;
        // A 24-bit big-endian length: bytes 00 01 2C give 300.
        const qsizetype size = (qsizetype(p[at + 1]) << 16) | (qsizetype(p[at + 2]) << 8) | p[at + 3];
        // The byte order is unusual: bytes 4 to 6 hold the low 24 bits and byte 7 the highest 8.
        // With 00 03 E8 followed by 01 the time is 0x010003E8, or 16778216 ms.
        t.timestampMs = (quint32(p[at + 7]) << 24) | (quint32(p[at + 4]) << 16) | (quint32(p[at + 5]) << 8) | p[at + 6];
        at += 11;
        // The 4 extra bytes are the length field that follows each tag. On failure the tags read
        // so far stay in the list, so callers must go by the return value.
        if (n - at < size + 4)
            return false;
        t.data = file.mid(at, size);
        at += size + 4;
        tags->append(t);
    }
    return true;
}

bool isVideoKeyframe(const QByteArray &data)
{
    // Frame type 1 (key), codec 7 (AVC), AVC packet type 1 (NAL units, not the sequence header).
    return data.size() > 1 && quint8(data.at(0)) == 0x17 && data.at(1) == 1;
}

// One audio or video message as the player got it. The timestamps are compared only as
// differences, because the server may start the player's clock elsewhere.
struct Received
{
    quint32 timestampMs;
    QByteArray data;
};

// Where the received sequence lines up with what was sent: the index of the first sent item equal to
// received.first(), or -1.
int alignment(const QList<Received> &received, const QList<FlvTag> &sent)
{
    if (received.isEmpty())
        return -1;
    // Compares bytes alone, not times, and takes the first match. A player joining a live stream
    // may start later than its first item, so the offset has to be found before the two lists can
    // be compared.
    for (int i = 0; i < sent.size(); ++i)
        if (sent.at(i).data == received.first().data)
            return i;
    return -1;
}

} // namespace

class tst_RtmpClientNginx : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void cleanupTestCase();
    void publishAndPlay();
    void pingsAreAnswered();
    void unknownApplicationFails();
    void noListenerFails();

private:
    // Usable only after initTestCase() has set m_port.
    QString url(const QString &app) const { return QStringLiteral("rtmp://127.0.0.1:%1/%2").arg(m_port).arg(app); }
    bool connectClient(RtmpClient &client, const QString &app);
    quint32 createStream(RtmpClient &client);

    // Filled by initTestCase() and shared by the tests. The order matters: members are destroyed
    // from the last to the first, so the process object goes before the directory that holds its
    // configuration and log.
    QTemporaryDir m_dir;
    QProcess m_nginx;
    quint16 m_port = 0;
    QList<FlvTag> m_tags;
};

void tst_RtmpClientNginx::initTestCase()
{
    QString nginx = QStandardPaths::findExecutable(QStringLiteral("nginx"));
    // /usr/sbin is often not on an ordinary user's PATH, so it is searched separately.
    if (nginx.isEmpty())
        nginx = QStandardPaths::findExecutable(QStringLiteral("nginx"), {QStringLiteral("/usr/sbin")});
    // Skipping in initTestCase() skips all the tests of the class. A missing nginx or module is
    // treated that way, whereas a missing ffmpeg below is a failure.
    if (nginx.isEmpty())
        QSKIP("nginx is not installed (Debian: nginx)");
    if (!QFile::exists(kModulePath))
        QSKIP("nginx's RTMP module is not installed (Debian: libnginx-mod-rtmp)");
    const QString ffmpeg = QStandardPaths::findExecutable(QStringLiteral("ffmpeg"));
    QVERIFY2(!ffmpeg.isEmpty(), "ffmpeg is needed to make the test media");
    QVERIFY(m_dir.isValid());

    // Media: 2 s of H.264 baseline at 10 fps with a key frame each second, and Speex audio.
    const QString flv = m_dir.filePath(QStringLiteral("media.flv"));
    QProcess encode;
    encode.start(ffmpeg, testMediaArguments(QSize(160, 120), 10, 2, flv));
    QVERIFY(encode.waitForFinished(60000));
    QVERIFY2(encode.exitCode() == 0, encode.readAllStandardError().constData());
    QFile file(flv);
    QVERIFY(file.open(QIODevice::ReadOnly));
    QVERIFY(readFlv(file.readAll(), &m_tags));
    // Two seconds at 10 fps give 20 video frames, so more than 30 tags means there is a good
    // amount of audio too.
    QVERIFY(m_tags.size() > 30);

    // A free loopback port for nginx.
    {
        // Listening on port 0 finds a free port. The inner scope closes the probe again, because
        // nginx could not bind the port while it was held.
        QTcpServer probe;
        QVERIFY(probe.listen(QHostAddress::LocalHost, 0));
        m_port = probe.serverPort();
    }
    const QString conf = m_dir.filePath(QStringLiteral("nginx.conf"));
    QFile out(conf);
    QVERIFY(out.open(QIODevice::WriteOnly));
    // With daemon and master_process off, nginx stays the one process that QProcess started, so
    // terminate() reaches it. The ping settings of one second are what pingsAreAnswered() times
    // itself by. The first arg() call fills %1 and %2 together and leaves %3 for the port.
    out.write(QStringLiteral("load_module %1;\n"
                             "daemon off;\n"
                             "master_process off;\n"
                             "pid %2/nginx.pid;\n"
                             "error_log %2/error.log info;\n"
                             "events { worker_connections 64; }\n"
                             "rtmp {\n"
                             "  server {\n"
                             "    listen 127.0.0.1:%3;\n"
                             "    chunk_size 4096;\n"
                             "    ping 1s;\n"
                             "    ping_timeout 1s;\n"
                             "    application live {\n"
                             "      live on;\n"
                             "      publish_notify on;\n"
                             "      record off;\n"
                             "    }\n"
                             "  }\n"
                             "}\n")
                  .arg(kModulePath, m_dir.path())
                  .arg(m_port)
                  .toUtf8());
    // Closing writes out the buffered text; nginx must find the whole configuration when it
    // starts.
    out.close();
    m_nginx.setProcessChannelMode(QProcess::ForwardedChannels);
    m_nginx.start(nginx, {QStringLiteral("-p"), m_dir.path(), QStringLiteral("-c"), conf, QStringLiteral("-e"),
                          m_dir.filePath(QStringLiteral("error.log"))});
    // This says only that the process exists, not that it is listening yet, hence the connection
    // attempts that follow.
    QVERIFY(m_nginx.waitForStarted());
    // Ready once it accepts a connection.
    QTRY_VERIFY_WITH_TIMEOUT(
        [this] {
            // A new socket for each attempt, so an earlier refusal leaves no state behind. The
            // attempts repeat for up to 10 seconds.
            QTcpSocket s;
            s.connectToHost(QHostAddress::LocalHost, m_port);
            return s.waitForConnected(200);
        }(),
        10000);
}

void tst_RtmpClientNginx::cleanupTestCase()
{
    // This also runs after a skip or an early failure in initTestCase(), when there is no process
    // to stop.
    if (m_nginx.state() == QProcess::NotRunning)
        return;
    // Asks first and kills only after 5 seconds. Waiting for the end also means the log is
    // complete when it is read below.
    m_nginx.terminate();
    if (!m_nginx.waitForFinished(5000)) {
        m_nginx.kill();
        m_nginx.waitForFinished(5000);
    }
    // The log is in the temporary directory and disappears with it, so after a failure its last
    // 4000 bytes are copied to the test output.
    if (QTest::currentTestFailed()) {
        QFile log(m_dir.filePath(QStringLiteral("error.log")));
        if (log.open(QIODevice::ReadOnly))
            qWarning().noquote() << log.readAll().right(4000);
    }
}

// True only for an accepted connection with the success code. A refused address, no answer within
// 10 seconds and a failure answer all give false.
bool tst_RtmpClientNginx::connectClient(RtmpClient &client, const QString &app)
{
    QSignalSpy done(&client, &RtmpClient::connectFinished);
    if (!client.connectToServer(url(app)))
        return false;
    if (!done.wait(10000))
        return false;
    return done.first().at(0).value<RtmpClient::ConnectResult>() == RtmpClient::ConnectResult::Success &&
           done.first().at(1).toString() == RtmpClient::kConnectSuccess;
}

// Turns the asynchronous createStream into a blocking call by running the event loop until the
// callback has set the id. 0 serves as "no answer", since message stream 0 belongs to the
// connection itself and is not handed out.
quint32 tst_RtmpClientNginx::createStream(RtmpClient &client)
{
    quint32 id = 0;
    client.createStream([&id](quint32 streamId) { id = streamId; });
    return QTest::qWaitFor([&id] { return id != 0; }, 10000) ? id : 0;
}

void tst_RtmpClientNginx::publishAndPlay()
{
    RtmpClient publisher;
    QVERIFY(connectClient(publisher, QStringLiteral("live")));
    QCOMPARE(publisher.state(), RtmpClient::State::Connected);
    QVERIFY(publisher.setOutgoingChunkSize(4096));
    const quint32 outStream = createStream(publisher);
    QVERIFY(outStream != 0);

    QStringList publisherCodes;
    // Status messages are filtered by stream id, so that codes for another stream cannot satisfy
    // the waits below.
    connect(&publisher, &RtmpClient::streamStatus, this, [&](quint32 id, const QVariantMap &info) {
        if (id == outStream)
            publisherCodes << info.value(QStringLiteral("code")).toString();
    });
    publisher.publish(outStream, QStringLiteral("test"));
    // The server must have accepted the publication before any metadata or media is sent on the
    // stream.
    QTRY_VERIFY_WITH_TIMEOUT(publisherCodes.contains(QStringLiteral("NetStream.Publish.Start")), 10000);

    // The file's own metadata, as an encoder announces it.
    QVariantList metadata;
    // Takes the first script tag, which holds the name onMetaData followed by its values. If there
    // is none or it cannot be decoded, the list stays empty and the check below fails.
    for (const FlvTag &t : std::as_const(m_tags)) {
        if (t.type == 18) {
            metadata = decodeDataMessage(t.data).value_or(QVariantList{});
            break;
        }
    }
    QCOMPARE(metadata.value(0).toString(), QStringLiteral("onMetaData"));
    // The @setDataFrame prefix asks the server to keep the metadata for the stream and hand it to
    // players. This player joins afterwards and must still receive it, without the prefix.
    publisher.sendData(outStream, QVariantList{QStringLiteral("@setDataFrame")} + metadata);

    RtmpClient player;
    QVERIFY(connectClient(player, QStringLiteral("live")));
    const quint32 inStream = createStream(player);
    QStringList playerCodes;
    QList<QVariantList> playerData;
    QList<Received> audio, video;
    connect(&player, &RtmpClient::streamStatus, this, [&](quint32 id, const QVariantMap &info) {
        if (id == inStream)
            playerCodes << info.value(QStringLiteral("code")).toString();
    });
    connect(&player, &RtmpClient::dataReceived, this,
            [&](quint32, quint32, const QVariantList &values) { playerData << values; });
    connect(&player, &RtmpClient::audioReceived, this, [&](quint32 id, quint32 ts, const QByteArray &data) {
        if (id == inStream)
            audio << Received{ts, data};
    });
    connect(&player, &RtmpClient::videoReceived, this, [&](quint32 id, quint32 ts, const QByteArray &data) {
        if (id == inStream)
            video << Received{ts, data};
    });
    player.play(inStream, QStringLiteral("test"));
    // Media is sent only once playback has started; otherwise the player could miss the beginning
    // or all of this short stream.
    QTRY_VERIFY_WITH_TIMEOUT(playerCodes.contains(QStringLiteral("NetStream.Play.Start")), 10000);

    QList<FlvTag> sentAudio, sentVideo;
    // Tags go out in file order as fast as they can be sent, not paced by their timestamps. The
    // times still travel with the messages and are checked on arrival.
    for (const FlvTag &t : std::as_const(m_tags)) {
        if (t.type == 8) {
            publisher.sendAudio(outStream, t.timestampMs, t.data);
            sentAudio << t;
        } else if (t.type == 9) {
            publisher.sendVideo(outStream, t.timestampMs, t.data);
            sentVideo << t;
        }
    }
    QVERIFY(sentVideo.size() >= 20);
    QVERIFY(sentAudio.size() >= 20);

    // Everything from the player's first key frame on arrives, in order, the same bytes, with the
    // same spacing in time.
    QTRY_VERIFY_WITH_TIMEOUT(!video.isEmpty() && video.last().data == sentVideo.last().data, 15000);
    QTRY_VERIFY_WITH_TIMEOUT(!audio.isEmpty() && audio.last().data == sentAudio.last().data, 15000);

    // The player may get other video first, such as the sequence header, which is not a key frame
    // here. Comparison starts at the first real key frame.
    int firstKey = 0;
    while (firstKey < video.size() && !isVideoKeyframe(video.at(firstKey).data))
        ++firstKey;
    QVERIFY2(firstKey < video.size(), "the player saw no key frame");
    const QList<Received> fromKey = video.mid(firstKey);
    const int v0 = alignment(fromKey, sentVideo);
    QVERIFY(v0 >= 0);
    // With the start aligned, the rest must match in number too: if 21 items were sent and v0 is
    // 1, exactly 20 must have come. A lost or repeated item shows up here.
    QCOMPARE(fromKey.size(), sentVideo.size() - v0);
    for (int i = 0; i < fromKey.size(); ++i) {
        QVERIFY2(fromKey.at(i).data == sentVideo.at(v0 + i).data, qPrintable(QString::number(i)));
        // Both sides are measured from their own first item, so a constant shift by the server
        // cancels out. Sent times 1000 and 1100 received as 40 and 140 both give 100.
        QCOMPARE(fromKey.at(i).timestampMs - fromKey.first().timestampMs,
                 sentVideo.at(v0 + i).timestampMs - sentVideo.at(v0).timestampMs);
    }
    // Audio frames do not depend on a key frame, so the comparison begins with the first one
    // received.
    const int a0 = alignment(audio, sentAudio);
    QVERIFY(a0 >= 0);
    QCOMPARE(audio.size(), sentAudio.size() - a0);
    for (int i = 0; i < audio.size(); ++i) {
        QVERIFY2(audio.at(i).data == sentAudio.at(a0 + i).data, qPrintable(QString::number(i)));
        QCOMPARE(audio.at(i).timestampMs - audio.first().timestampMs,
                 sentAudio.at(a0 + i).timestampMs - sentAudio.at(a0).timestampMs);
    }

    // The metadata the publisher set reached the player.
    bool sawMetadata = false;
    // The player may be sent other data messages as well, so any one that begins with onMetaData
    // is enough.
    for (const QVariantList &values : std::as_const(playerData))
        sawMetadata = sawMetadata || values.value(0).toString() == QLatin1String("onMetaData");
    QVERIFY(sawMetadata);

    // Ending the publication is reported to the player.
    publisher.closeStream(outStream);
    publisher.deleteStream(outStream);
    QTRY_VERIFY_WITH_TIMEOUT(playerCodes.contains(QStringLiteral("NetStream.Play.UnpublishNotify")), 10000);

    QSignalSpy publisherClosed(&publisher, &RtmpClient::closed);
    player.disconnectFromServer();
    publisher.disconnectFromServer();
    // Disconnecting takes effect at once, without the event loop, and a disconnect the client
    // asked for itself is not reported through closed.
    QCOMPARE(player.state(), RtmpClient::State::Closed);
    QCOMPARE(publisherClosed.size(), 0);
}

void tst_RtmpClientNginx::pingsAreAnswered()
{
    // nginx pings an idle client every second and drops it when a ping goes unanswered for a second.
    RtmpClient client;
    QVERIFY(connectClient(client, QStringLiteral("live")));
    QSignalSpy closed(&client, &RtmpClient::closed);
    // wait() returns false when nothing was emitted. A client that left pings unanswered would be
    // dropped after about 2 seconds, so 3.5 seconds leave time for that to show, and for several
    // pings.
    QVERIFY(!closed.wait(3500));
    QCOMPARE(client.state(), RtmpClient::State::Connected);
    // And the connection still carries calls.
    quint32 id = 0;
    // An answered call proves that the link works in both directions, which the state alone does
    // not.
    client.createStream([&id](quint32 streamId) { id = streamId; });
    QTRY_VERIFY_WITH_TIMEOUT(id != 0, 5000);
    client.disconnectFromServer();
}

void tst_RtmpClientNginx::unknownApplicationFails()
{
    // nginx drops a connect to an application it does not have, without an answer.
    RtmpClient client;
    QSignalSpy done(&client, &RtmpClient::connectFinished);
    QVERIFY(client.connectToServer(url(QStringLiteral("nosuchapp"))));
    // The client turns the silent drop into a Failed result with its own code, as it does for any
    // link lost before the connect is answered.
    QVERIFY(done.wait(10000));
    QCOMPARE(done.first().at(0).value<RtmpClient::ConnectResult>(), RtmpClient::ConnectResult::Failed);
    QCOMPARE(done.first().at(1).toString(), RtmpClient::kConnectFailed);
    QCOMPARE(client.state(), RtmpClient::State::Closed);
}

void tst_RtmpClientNginx::noListenerFails()
{
    quint16 freePort = 0;
    {
        // The port is taken only to learn a number that nothing else uses, and is released at the
        // end of the scope so that connecting to it is refused.
        QTcpServer probe;
        QVERIFY(probe.listen(QHostAddress::LocalHost, 0));
        freePort = probe.serverPort();
    }
    RtmpClient client;
    QSignalSpy done(&client, &RtmpClient::connectFinished);
    // The address is usable, so the call returns true. The refusal is discovered later and arrives
    // through connectFinished, once.
    QVERIFY(client.connectToServer(QStringLiteral("rtmp://127.0.0.1:%1/live").arg(freePort)));
    QVERIFY(done.wait(10000));
    QCOMPARE(done.first().at(0).value<RtmpClient::ConnectResult>(), RtmpClient::ConnectResult::Failed);
    QCOMPARE(done.size(), 1);
}

QTEST_GUILESS_MAIN(tst_RtmpClientNginx)
#include "tst_RtmpClientNginx.moc"
