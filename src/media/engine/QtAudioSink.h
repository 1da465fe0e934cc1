#pragma once

#include "media/engine/IAudioSink.h"

#include <memory>

class QAudioSink;
class QIODevice;

/// Played sound to the system's default output through Qt Multimedia (16 kHz mono 16-bit).
class QtAudioSink : public IAudioSink
{
public:
    QtAudioSink();
    ~QtAudioSink() override;
    /// Whether an output device was found and opened.
    bool isOpen() const { return m_device != nullptr; }
    void write(const QByteArray &pcm) override;

private:
    std::unique_ptr<QAudioSink> m_sink;
    QIODevice *m_device = nullptr;
};
