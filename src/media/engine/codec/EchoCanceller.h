#pragma once

#include <QByteArray>

struct SpeexEchoState_;
struct SpeexPreprocessState_;

/// Acoustic echo cancellation with libspeexdsp on 16 kHz mono 16-bit sound: the sound played to the
/// speakers is the reference taken out of the captured sound; the preprocessor suppresses what is
/// left of the echo.
class EchoCanceller
{
public:
    static constexpr int FRAME_SAMPLES = 320;

    /// tailMs: the echo path length (256 ms for the desktop microphone).
    explicit EchoCanceller(int tailMs, int sampleRate = 16000);
    ~EchoCanceller();
    EchoCanceller(const EchoCanceller &) = delete;
    EchoCanceller &operator=(const EchoCanceller &) = delete;

    /// Sound that went to the speakers.
    void playback(const QByteArray &pcm);
    /// Captured sound in, the same amount of sound with the echo taken out.
    QByteArray capture(const QByteArray &pcm);

private:
    SpeexEchoState_ *m_echo = nullptr;
    SpeexPreprocessState_ *m_pre = nullptr;
    QByteArray m_captured;
    QByteArray m_played;
};
