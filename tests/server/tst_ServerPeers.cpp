// quilo-server against ffmpeg and ffprobe: a plain RTMP tool publishes an H.264 + Speex file, another
// plays it back from the server, and the recording the server wrote is a readable FLV.
#include "support/LocalClassServer.h"
#include "support/TestMedia.h"

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

namespace {

// Applies to each wait on its own, not to a whole test. It leaves ample room for the six-second
// input, which is published at normal speed.
constexpr int kToolTimeoutMs = 60000;

// Runs a tool to its end and returns true only for a normal exit with code 0. A tool that can't
// start or overruns the timeout gives false, and out and err are then left as they were.
bool run(const QString &program, const QStringList &args, QByteArray *out = nullptr, QByteArray *err = nullptr)
{
    QProcess p;
    p.start(program, args);
    if (!p.waitForFinished(kToolTimeoutMs)) {
        p.kill();
        // kill() only asks for the end; this waits until the process is really gone before p is
        // destroyed.
        p.waitForFinished();
        return false;
    }
    if (out)
        *out = p.readAllStandardOutput();
    if (err)
        *err = p.readAllStandardError();
    // Both are needed, as the exit code means nothing after a crash.
    return p.exitStatus() == QProcess::NormalExit && p.exitCode() == 0;
}

/// codec_type -> codec_name of what ffprobe's JSON lists.
QMap<QString, QString> codecsOf(const QByteArray &json)
{
    // Holds one codec per type, so a later stream of the same type replaces an earlier one. A file
    // with H.264 and Speex gives video -> h264 and audio -> speex; unreadable JSON gives an empty
    // map, which fails the comparisons of the callers.
    QMap<QString, QString> out;
    const QJsonArray streams = QJsonDocument::fromJson(json).object().value(QStringLiteral("streams")).toArray();
    for (const QJsonValue &s : streams)
        out.insert(s[QStringLiteral("codec_type")].toString(), s[QStringLiteral("codec_name")].toString());
    return out;
}

} // namespace

// Runs the server against ffmpeg and ffprobe as separate processes, to check that plain RTMP tools
// can publish, play and read the recordings. initTestCase() finds the tools and makes the input
// file that both tests publish. Each test then starts its own server and judges it by the tools'
// exit codes, the server's log and the files in its data folder.
class tst_ServerPeers : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void publishPlayAndRecord();
    void classStreamsStayClosedToPlainTools();

private:
    // Holds the generated input and removes it when the test object is destroyed.
    QTemporaryDir m_dir;
    QString m_ffmpeg;
    QString m_ffprobe;
    QString m_input;
};

// Qt Test calls this once before the tests, and a skip here skips them all, so a machine without
// the tools reports a skip and not a failure.
void tst_ServerPeers::initTestCase()
{
    m_ffmpeg = QStandardPaths::findExecutable(QStringLiteral("ffmpeg"));
    m_ffprobe = QStandardPaths::findExecutable(QStringLiteral("ffprobe"));
    if (m_ffmpeg.isEmpty() || m_ffprobe.isEmpty())
        QSKIP("ffmpeg and ffprobe are needed");
    QByteArray encoders;
    // An ffmpeg build may come without these encoders, so its own list is asked before the input
    // is made.
    QVERIFY(run(m_ffmpeg, {QStringLiteral("-hide_banner"), QStringLiteral("-encoders")}, &encoders));
    if (!encoders.contains("libx264") || !encoders.contains("libspeex"))
        QSKIP("ffmpeg lacks libx264 or libspeex");
    // Six seconds of test picture and tone, H.264 with a keyframe each second and Speex, as FLV.
    m_input = m_dir.filePath(QStringLiteral("input.flv"));
    QByteArray err;
    QVERIFY2(run(m_ffmpeg, testMediaArguments(QSize(160, 120), 15, 6, m_input), nullptr, &err), err.constData());
}

// Covers two ways of joining, a player that waits before publishing starts and one that comes
// midway, and then checks both recordings. The order of the waits matters: each step depends on a
// state that the server's log has confirmed.
void tst_ServerPeers::publishPlayAndRecord()
{
    LocalClassServer server;
    QVERIFY2(server.start({QStringLiteral("--allow-anonymous-streams")}), qPrintable(server.errorString()));
    const QString url = server.url() + QStringLiteral("/demo-stream");

    // The player waits on the live stream before it is published, the way a class member does.
    QProcess player;
    // ffprobe serves as the player, since it connects, reads the stream and prints the codecs it
    // found. The -rw_timeout value is in microseconds, so it gives up after 30 seconds without
    // data.
    player.start(m_ffprobe,
                 {QStringLiteral("-v"), QStringLiteral("error"), QStringLiteral("-rw_timeout"),
                  QStringLiteral("30000000"), QStringLiteral("-show_entries"),
                  QStringLiteral("stream=codec_type,codec_name"), QStringLiteral("-of"), QStringLiteral("json"), url});
    QVERIFY(player.waitForStarted());
    // A started process need not be connected yet. Publishing before this log line appears would
    // no longer test a player that waits.
    QTRY_VERIFY_WITH_TIMEOUT(server.log().contains(QStringLiteral("plays \"demo-stream\"")), kToolTimeoutMs);

    QByteArray err;
    // -re sends the file at its own speed, about six seconds, like a live source. -c copy passes
    // the streams on without encoding, so the codecs must arrive as h264 and speex.
    QVERIFY2(run(m_ffmpeg,
                 {QStringLiteral("-hide_banner"), QStringLiteral("-loglevel"), QStringLiteral("error"),
                  QStringLiteral("-re"), QStringLiteral("-i"), m_input, QStringLiteral("-c"), QStringLiteral("copy"),
                  QStringLiteral("-f"), QStringLiteral("flv"), url},
                 nullptr, &err),
             err.constData());
    QVERIFY(player.waitForFinished(kToolTimeoutMs));
    const QByteArray played = player.readAllStandardOutput();
    QVERIFY2(player.exitCode() == 0, player.readAllStandardError().constData());
    const auto live = codecsOf(played);
    QCOMPARE(live.value(QStringLiteral("video")), QStringLiteral("h264"));
    QCOMPARE(live.value(QStringLiteral("audio")), QStringLiteral("speex"));

    // A player that comes while the stream runs starts from the cached headers and a keyframe.
    QProcess publisher;
    // Started without waiting for its end, so that the next player can join while it runs. The -2
    // name gives it a stream and a recording of its own.
    publisher.start(m_ffmpeg,
                    {QStringLiteral("-hide_banner"), QStringLiteral("-loglevel"), QStringLiteral("error"),
                     QStringLiteral("-re"), QStringLiteral("-i"), m_input, QStringLiteral("-c"), QStringLiteral("copy"),
                     QStringLiteral("-f"), QStringLiteral("flv"), url + QStringLiteral("-2")});
    QTRY_VERIFY_WITH_TIMEOUT(server.log().contains(QStringLiteral("publishing \"demo-stream-2\"")), kToolTimeoutMs);
    QByteArray late;
    // Decodes two seconds and throws the result away, so success means that the late player got
    // data it could decode and not just a connection.
    QVERIFY2(run(m_ffmpeg,
                 {QStringLiteral("-hide_banner"), QStringLiteral("-loglevel"), QStringLiteral("error"),
                  QStringLiteral("-rw_timeout"), QStringLiteral("30000000"), QStringLiteral("-i"),
                  url + QStringLiteral("-2"), QStringLiteral("-t"), QStringLiteral("2"), QStringLiteral("-f"),
                  QStringLiteral("null"), QStringLiteral("-")},
                 nullptr, &late),
             late.constData());
    // The publisher must reach the end of its input before the server stops, or the second
    // recording would be too short for the duration check.
    QVERIFY(publisher.waitForFinished(kToolTimeoutMs));

    // Each published stream was recorded as FLV under the data folder.
    server.stop();
    for (const QString &name : {QStringLiteral("demo-stream"), QStringLiteral("demo-stream-2")}) {
        const QString recording =
            QDir(server.dataDir())
                .filePath(QStringLiteral("recordings/anonymous/media/") + name + QStringLiteral(".flv"));
        QVERIFY2(QFile::exists(recording), qPrintable(recording));
        QByteArray probe;
        QVERIFY2(run(m_ffprobe,
                     {QStringLiteral("-v"), QStringLiteral("error"), QStringLiteral("-show_entries"),
                      QStringLiteral("stream=codec_type,codec_name:format=duration"), QStringLiteral("-of"),
                      QStringLiteral("json"), recording},
                     &probe, &err),
                 err.constData());
        const auto recorded = codecsOf(probe);
        QCOMPARE(recorded.value(QStringLiteral("video")), QStringLiteral("h264"));
        QCOMPARE(recorded.value(QStringLiteral("audio")), QStringLiteral("speex"));
        // ffprobe prints the duration as a JSON string, hence the detour through text. A missing
        // value becomes 0 and fails the check below.
        const double seconds = QJsonDocument::fromJson(probe)
                                   .object()[QStringLiteral("format")][QStringLiteral("duration")]
                                   .toString()
                                   .toDouble();
        // The input lasts six seconds; one second either way allows for timestamps and the ends of
        // the streams.
        QVERIFY2(seconds > 5.0 && seconds < 7.0, qPrintable(QString::number(seconds)));
    }
}

// The server is started with the same option as in the other test, so anonymous publishing as such
// is allowed and the refusal has to come from the stream name.
void tst_ServerPeers::classStreamsStayClosedToPlainTools()
{
    LocalClassServer server;
    QVERIFY2(server.start({QStringLiteral("--allow-anonymous-streams")}), qPrintable(server.errorString()));
    // A class stream name (kind#session#user#number) is not for anonymous connections.
    QByteArray err;
    // Failure is the expected outcome here. No -re is needed, as nothing has to join midway.
    QVERIFY(!run(m_ffmpeg,
                 {QStringLiteral("-hide_banner"), QStringLiteral("-loglevel"), QStringLiteral("error"),
                  QStringLiteral("-i"), m_input, QStringLiteral("-c"), QStringLiteral("copy"), QStringLiteral("-f"),
                  QStringLiteral("flv"), server.url() + QStringLiteral("/video#PHY101_1_x#teacher#1")},
                 nullptr, &err));
    // run() also returns false on a timeout, so the exit alone would not show that nothing was
    // accepted. The missing folder shows that no anonymous recording was begun.
    QVERIFY(!QDir(server.dataDir()).exists(QStringLiteral("recordings/anonymous/media")));
}

QTEST_GUILESS_MAIN(tst_ServerPeers)
#include "tst_ServerPeers.moc"
