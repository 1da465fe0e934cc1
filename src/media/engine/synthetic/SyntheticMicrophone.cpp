/*
 * Generates a test signal instead of recording one: a timer on a private thread fires tick(),
 * which computes the samples due by the clock, applies the gain and emits them from that thread.
 * Users are counted, so the first startCapture() starts the timer and the last stopCapture() stops
 * it. Both post their work to the timer's thread, because a QTimer may only be started and stopped
 * there.
 */
#include "media/engine/synthetic/SyntheticMicrophone.h"

#include "media/engine/MediaClock.h"

#include <QSettings>
#include <QTimer>

#include <cmath>

SyntheticMicrophone::Wave SyntheticMicrophone::configuredWave()
{
    QString wave = qEnvironmentVariable("QUILO_SYNTHETIC_AUDIO");
    // A non-empty environment variable wins over the stored setting; a text that matches neither
    // comparison below, even by case alone, gives the sine.
    if (wave.isEmpty())
        wave = QSettings(QStringLiteral("Quilo"), QStringLiteral("quilo"))
                   .value(QStringLiteral("media/syntheticAudio"), QStringLiteral("sine"))
                   .toString();
    if (wave == QLatin1String("silence"))
        return Wave::Silence;
    if (wave == QLatin1String("ramp"))
        return Wave::Ramp;
    return Wave::Sine;
}

SyntheticMicrophone::SyntheticMicrophone(int index, Wave wave, QObject *parent)
    : BaseMicrophone(index, parent), m_wave(wave)
{
    m_thread.setObjectName(QStringLiteral("synthetic-microphone"));
    m_thread.start();
    m_timer = new QTimer;
    m_timer->setTimerType(Qt::PreciseTimer);
    m_timer->moveToThread(&m_thread);
    QObject::connect(
        m_timer, &QTimer::timeout, m_timer, [this] { tick(); }, Qt::DirectConnection);
}

SyntheticMicrophone::~SyntheticMicrophone()
{
    // The timer has to be deleted on its own thread, and blocking until then means no tick() can
    // still be using this object. Destroying the microphone from the capture thread would
    // deadlock.
    QMetaObject::invokeMethod(
        m_timer, [t = m_timer] { delete t; }, Qt::BlockingQueuedConnection);
    m_thread.quit();
    m_thread.wait();
}

QByteArray SyntheticMicrophone::samples(Wave wave, qint64 first, int count)
{
    QByteArray out(qsizetype(count) * 2, Qt::Uninitialized);
    auto *s = reinterpret_cast<qint16 *>(out.data());
    for (int i = 0; i < count; ++i) {
        const qint64 n = first + i;
        double v = 0;
        if (wave == Wave::Sine) {
            // The phase comes from the absolute sample number, so consecutive blocks join without
            // a click.
            v = 0.3 * std::sin(2 * M_PI * 440.0 * double(n) / 16000.0);
        } else if (wave == Wave::Ramp) {
            // The level climbs from nothing to full over two seconds, then starts again.
            const double level = double(n % 32000) / 32000.0;
            v = level * std::sin(2 * M_PI * 440.0 * double(n) / 16000.0);
        }
        s[i] = qint16(std::lround(v * 32767.0));
    }
    return out;
}

void SyntheticMicrophone::startCapture()
{
    if (m_users++ > 0)
        return;
    QMetaObject::invokeMethod(m_timer, [this] {
        m_started = MediaClock::nowMs();
        m_produced = 0;
        m_timer->start(20);
    });
}

void SyntheticMicrophone::stopCapture()
{
    if (m_users == 0)
        return;
    if (--m_users == 0)
        QMetaObject::invokeMethod(m_timer, [t = m_timer] { t->stop(); });
}

void SyntheticMicrophone::tick()
{
    // As many samples as the real time since the start asks for, in whole 20 ms blocks.
    const qint64 now = MediaClock::nowMs();
    const qint64 due = (now - m_started) * 16;
    // Integer division keeps whole blocks: 50 ms after the start with 320 produced, due is 800,
    // and 480 / 320 * 320 gives 320; the other 160 wait for a later tick.
    const int count = int((due - m_produced) / 320 * 320);
    if (count <= 0)
        return;
    QByteArray pcm = samples(m_wave, m_produced, count);
    applyGain(pcm);
    m_produced += count;
    // The stamp is the time of the first sample: 320 samples put it 20 ms before now.
    Q_EMIT samplesCaptured(pcm, now - count / 16);
    QMetaObject::invokeMethod(this, [this, pcm] { delivered(pcm); });
}
