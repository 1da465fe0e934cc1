#pragma once

#include "media/engine/IMicrophone.h"

#include <QThread>

#include <atomic>

class QTimer;

/// A microphone without a device: a 440 Hz sine, silence, or a level ramp, at 16 kHz mono, in 20 ms
/// blocks.
class SyntheticMicrophone : public IMicrophone
{
    Q_OBJECT
public:
    enum class Wave { Sine = 1, Silence, Ramp };
    /// The wave of the setting "media/syntheticAudio" ("sine", "silence", "ramp").
    static Wave configuredWave();

    SyntheticMicrophone(int index, Wave wave, QObject *parent = nullptr);
    ~SyntheticMicrophone() override;

    /// Samples from sample number `first` on, at unity gain.
    static QByteArray samples(Wave wave, qint64 first, int count);

    int index() const override { return m_index; }
    QString name() const override { return QStringLiteral("Synthetic microphone"); }
    int gain() const override { return m_gain; }
    void setGain(int gain) override { m_gain = qBound(0, gain, 100); }
    bool loopback() const override { return m_loopback; }
    void setLoopBack(bool on) override { m_loopback = on; }
    QString codec() const override { return m_codec; }
    void setCodec(const QString &codec) override { m_codec = codec; }
    int rate() const override { return 16000; }
    int silenceLevel() const override { return m_silenceLevel; }
    int silenceTimeoutMs() const override { return m_silenceTimeoutMs; }
    void setSilenceLevel(int level, int timeoutMs) override
    {
        m_silenceLevel = level;
        m_silenceTimeoutMs = timeoutMs;
    }
    int framesPerPacket() const override { return m_framesPerPacket; }
    void setFramesPerPacket(int frames) override { m_framesPerPacket = frames; }
    bool echoSuppression() const override { return m_echoSuppression; }
    void setUseEchoSuppression(bool on) override { m_echoSuppression = on; }
    int echoPathMs() const override { return m_echoPathMs; }
    void setEchoPath(int ms) override { m_echoPathMs = ms; }
    bool muted() const override { return false; }
    int activityLevel() const override { return m_level.load(); }
    void startCapture() override;
    void stopCapture() override;

private:
    void tick();

    int m_index;
    Wave m_wave;
    std::atomic<int> m_gain{50};
    bool m_loopback = false;
    QString m_codec;
    int m_silenceLevel = 10;
    int m_silenceTimeoutMs = 2000;
    int m_framesPerPacket = 2;
    bool m_echoSuppression = false;
    int m_echoPathMs = 0;
    std::atomic<int> m_level{0};
    int m_users = 0;
    qint64 m_started = 0; // capture thread only
    qint64 m_produced = 0; // capture thread only
    QThread m_thread;
    QTimer *m_timer = nullptr;
};
