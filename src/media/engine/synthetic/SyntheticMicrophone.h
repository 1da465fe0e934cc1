#pragma once

#include "media/engine/BaseMicrophone.h"

#include <QThread>

class QTimer;

/// A microphone without a device: a 440 Hz sine, silence, or a level ramp, at 16 kHz mono, in 20 ms
/// blocks.
class SyntheticMicrophone : public BaseMicrophone
{
    Q_OBJECT
public:
    enum class Wave
    {
        Sine = 1,
        Silence,
        Ramp
    };
    /// The wave of the setting "media/syntheticAudio" ("sine", "silence", "ramp").
    static Wave configuredWave();

    SyntheticMicrophone(int index, Wave wave, QObject *parent = nullptr);
    ~SyntheticMicrophone() override;

    /// Samples from sample number `first` on, at unity gain.
    static QByteArray samples(Wave wave, qint64 first, int count);

    QString name() const override { return QStringLiteral("Synthetic microphone"); }
    bool muted() const override { return false; }
    void startCapture() override;
    void stopCapture() override;

private:
    void tick();

    Wave m_wave;
    int m_users = 0;
    qint64 m_started = 0;  // capture thread only
    qint64 m_produced = 0; // capture thread only
    QThread m_thread;
    QTimer *m_timer = nullptr;
};
