#pragma once

// A recorded stream that tells its own time: ffmpeg writes an FLV (H.264 and Speex, as the class
// server records) whose every picture shows its frame number as 16 black or white blocks, two
// rows of eight, lowest bit at the top left. Reading the blocks back gives the picture's time.

#include <QDir>
#include <QImage>
#include <QProcess>
#include <QStandardPaths>
#include <QString>
#include <QStringList>

namespace CounterRecording {

/// The frame rate of the file written last (10 unless asked otherwise).
inline int FPS = 10;
inline constexpr int WIDTH = 320;
inline constexpr int HEIGHT = 240;

/// The time of the first picture in the file, in ms: the muxer may start the video a few ms after
/// the sound. Frame n shows from videoStartMs + 100 n on.
inline qint64 videoStartMs = 0;

/// Writes seconds of the counter to path with ffmpeg and reads the first picture's time with
/// ffprobe; false (with the tool's words) when either fails.
inline bool write(const QString &path, int seconds, QString *error = nullptr, int fps = 10)
{
    FPS = fps;
    const QString ffmpeg = QStandardPaths::findExecutable(QStringLiteral("ffmpeg"));
    if (ffmpeg.isEmpty()) {
        if (error)
            *error = QStringLiteral("ffmpeg is needed");
        return false;
    }
    const QString pattern = QStringLiteral("color=black:size=%1x%2:rate=%3,format=yuv420p,"
                                           "geq=lum='255*mod(floor(N/pow(2\\,floor(X/40)+8*floor(Y/120)))\\,2)'"
                                           ":cb=128:cr=128")
                                .arg(WIDTH)
                                .arg(HEIGHT)
                                .arg(FPS);
    QProcess p;
    p.start(ffmpeg, {QStringLiteral("-hide_banner"),
                     QStringLiteral("-loglevel"),
                     QStringLiteral("error"),
                     QStringLiteral("-y"),
                     QStringLiteral("-f"),
                     QStringLiteral("lavfi"),
                     QStringLiteral("-i"),
                     pattern,
                     QStringLiteral("-f"),
                     QStringLiteral("lavfi"),
                     QStringLiteral("-i"),
                     QStringLiteral("sine=frequency=440:sample_rate=16000"),
                     QStringLiteral("-t"),
                     QString::number(seconds),
                     QStringLiteral("-c:v"),
                     QStringLiteral("libx264"),
                     QStringLiteral("-g"),
                     QString::number(FPS),
                     QStringLiteral("-bf"),
                     QStringLiteral("0"),
                     QStringLiteral("-c:a"),
                     QStringLiteral("libspeex"),
                     QStringLiteral("-ar"),
                     QStringLiteral("16000"),
                     QStringLiteral("-ac"),
                     QStringLiteral("1"),
                     QStringLiteral("-f"),
                     QStringLiteral("flv"),
                     path});
    if (!p.waitForFinished(60000) || p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0) {
        if (error)
            *error = QString::fromLocal8Bit(p.readAllStandardError());
        return false;
    }
    QProcess probe;
    probe.start(QStandardPaths::findExecutable(QStringLiteral("ffprobe")),
                {QStringLiteral("-v"), QStringLiteral("error"), QStringLiteral("-select_streams"),
                 QStringLiteral("v:0"), QStringLiteral("-show_entries"), QStringLiteral("packet=pts"),
                 QStringLiteral("-read_intervals"), QStringLiteral("%+#1"), QStringLiteral("-of"),
                 QStringLiteral("csv=p=0"), path});
    bool ok = false;
    if (probe.waitForFinished(30000))
        videoStartMs = QString::fromLatin1(probe.readAllStandardOutput())
                           .trimmed()
                           .section(QLatin1Char('\n'), 0, 0)
                           .toLongLong(&ok);
    if (!ok) {
        if (error)
            *error = QStringLiteral("ffprobe could not read the file");
        return false;
    }
    return true;
}

/// The frame number a picture of the counter shows, or -1 for no picture or another size.
inline int frameNumber(const QImage &picture)
{
    if (picture.isNull() || picture.width() != WIDTH || picture.height() != HEIGHT)
        return -1;
    int n = 0;
    for (int bit = 0; bit < 16; ++bit) {
        const int x = 20 + 40 * (bit % 8);
        const int y = 60 + 120 * (bit / 8);
        if (qGray(picture.pixel(x, y)) > 128)
            n |= 1 << bit;
    }
    return n;
}

/// The frame showing at a time of the file, in ms (the first from the start on).
inline int frameAt(qint64 ms)
{
    return ms <= videoStartMs ? 0 : int((ms - videoStartMs) * FPS / 1000);
}

/// The time at which frame n starts to show.
inline qint64 timeOf(int n)
{
    return videoStartMs + (qint64(n) * 1000 + FPS - 1) / FPS;
}

} // namespace CounterRecording
