#pragma once

#include "media/engine/IMicrophone.h"

#include <atomic>

/// What every microphone keeps alike: the settings the publisher applies, the gain and level of
/// each delivery, and the loop-back of what was captured. A microphone gives its device, its name
/// and its capture.
class BaseMicrophone : public IMicrophone
{
    Q_OBJECT
public:
    explicit BaseMicrophone(int index, QObject *parent = nullptr) : IMicrophone(parent), m_index(index) {}

    int index() const override { return m_index; }
    int gain() const override { return m_gain.load(); }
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
    int activityLevel() const override { return m_level.load(); }

protected:
    /// Applies the gain to 16-bit samples in place and keeps their peak as the activity level.
    /// Safe on the capture thread.
    void applyGain(QByteArray &pcm);
    /// On the logic thread after a delivery: plays the samples back when loop-back is on, then
    /// raises sampleData.
    void delivered(const QByteArray &pcm);

private:
    int m_index;
    std::atomic<int> m_gain{50};
    std::atomic<int> m_level{0};
    bool m_loopback = false;
    QString m_codec;
    int m_silenceLevel = 10;
    int m_silenceTimeoutMs = 2000;
    int m_framesPerPacket = 2;
    bool m_echoSuppression = false;
    int m_echoPathMs = 0;
};
