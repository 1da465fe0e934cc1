#pragma once

#include <QByteArray>
#include <QObject>

/// One capture microphone with the settings the publisher applies. Sound comes through
/// samplesCaptured (16-bit mono at rate(), from the capture thread); sampleData is raised on the
/// logic thread after each delivery, when activityLevel() holds the new level.
class IMicrophone : public QObject
{
    Q_OBJECT
public:
    using QObject::QObject;

    static inline const QString MUTED = QStringLiteral("Microphone.Muted");
    static inline const QString UNMUTED = QStringLiteral("Microphone.Unmuted");
    static inline const QString SPEEX = QStringLiteral("Speex");

    virtual int index() const = 0;
    virtual QString name() const = 0;
    virtual int gain() const = 0;
    virtual void setGain(int gain) = 0;
    virtual bool loopback() const = 0;
    virtual void setLoopBack(bool on) = 0;
    virtual QString codec() const = 0;
    virtual void setCodec(const QString &codec) = 0;
    /// Sample rate in Hz (16000 for Speex).
    virtual int rate() const = 0;
    virtual int silenceLevel() const = 0;
    virtual int silenceTimeoutMs() const = 0;
    virtual void setSilenceLevel(int level, int timeoutMs) = 0;
    virtual int framesPerPacket() const = 0;
    virtual void setFramesPerPacket(int frames) = 0;
    virtual bool echoSuppression() const = 0;
    virtual void setUseEchoSuppression(bool on) = 0;
    /// The echo canceller's tail in ms (0: no canceller).
    virtual int echoPathMs() const = 0;
    virtual void setEchoPath(int ms) = 0;
    /// Whether the user denied access to the device.
    virtual bool muted() const = 0;
    /// 0 to 100, from the last delivery.
    virtual int activityLevel() const = 0;
    virtual void startCapture() = 0;
    virtual void stopCapture() = 0;

Q_SIGNALS:
    void samplesCaptured(const QByteArray &pcm, qint64 captureTimeMs);
    void sampleData();
    /// MUTED or UNMUTED when access to the device changes.
    void status(const QString &code);
};
