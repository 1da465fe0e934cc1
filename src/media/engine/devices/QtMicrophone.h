#pragma once

#include "media/engine/IMicrophone.h"

#include <QAudioDevice>

#include <atomic>
#include <memory>

class QAudioSource;
class QIODevice;

/// A microphone of the platform through Qt Multimedia at 16 kHz mono 16-bit.
class QtMicrophone : public IMicrophone
{
    Q_OBJECT
public:
    QtMicrophone(int index, const QAudioDevice &device, QObject *parent = nullptr);
    ~QtMicrophone() override;

    int index() const override { return m_index; }
    QString name() const override { return m_device.description(); }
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
    bool muted() const override { return m_muted; }
    int activityLevel() const override { return m_level; }
    void startCapture() override;
    void stopCapture() override;

private:
    void readSamples();

    int m_index;
    QAudioDevice m_device;
    std::unique_ptr<QAudioSource> m_source;
    QIODevice *m_input = nullptr;
    int m_gain = 50;
    bool m_loopback = false;
    QString m_codec;
    int m_silenceLevel = 10, m_silenceTimeoutMs = 2000, m_framesPerPacket = 2, m_echoPathMs = 0;
    bool m_echoSuppression = false;
    bool m_muted = false;
    int m_level = 0;
    int m_users = 0;
};
