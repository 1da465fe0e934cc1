#pragma once

#include <QByteArray>

/// The audio output seam: 16-bit mono samples at 16 kHz to the speakers.
class IAudioSink
{
public:
    virtual ~IAudioSink() = default;
    virtual void write(const QByteArray &pcm) = 0;
};

/// Drops the sound; counts it for tests.
class NullAudioSink : public IAudioSink
{
public:
    void write(const QByteArray &pcm) override { bytesWritten += pcm.size(); }
    qint64 bytesWritten = 0;
};
