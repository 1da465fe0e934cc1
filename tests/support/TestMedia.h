#pragma once

#include <QSize>
#include <QString>
#include <QStringList>

/// ffmpeg's arguments for test media as the class's cameras send it, written as FLV to output (a
/// file or a stream URL): a test picture in H.264 baseline with a key frame every second and a
/// 440 Hz tone in 16 kHz mono Speex.
inline QStringList testMediaArguments(const QSize &size, int fps, int seconds, const QString &output)
{
    const QString picture = QStringLiteral("testsrc=size=%1x%2:rate=%3").arg(size.width()).arg(size.height()).arg(fps);
    return {QStringLiteral("-hide_banner"),
            QStringLiteral("-loglevel"),
            QStringLiteral("error"),
            QStringLiteral("-y"),
            QStringLiteral("-f"),
            QStringLiteral("lavfi"),
            QStringLiteral("-i"),
            picture,
            QStringLiteral("-f"),
            QStringLiteral("lavfi"),
            QStringLiteral("-i"),
            QStringLiteral("sine=frequency=440:sample_rate=16000"),
            QStringLiteral("-t"),
            QString::number(seconds),
            QStringLiteral("-c:v"),
            QStringLiteral("libx264"),
            QStringLiteral("-profile:v"),
            QStringLiteral("baseline"),
            QStringLiteral("-pix_fmt"),
            QStringLiteral("yuv420p"),
            QStringLiteral("-g"),
            QString::number(fps),
            QStringLiteral("-c:a"),
            QStringLiteral("libspeex"),
            QStringLiteral("-ar"),
            QStringLiteral("16000"),
            QStringLiteral("-ac"),
            QStringLiteral("1"),
            QStringLiteral("-f"),
            QStringLiteral("flv"),
            output};
}
