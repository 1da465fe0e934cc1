/*
 * Reads 16 kHz mono samples from a platform microphone while at least one user captures, and emits
 * them in blocks as they arrive. Starts and stops are counted, so they must come in pairs. A
 * device that fails to start is reported as muted.
 */
#include "media/engine/devices/QtMicrophone.h"

#include "media/MediaLogging.h"
#include "media/engine/MediaClock.h"

#include <QAudioSource>

QtMicrophone::QtMicrophone(int index, const QAudioDevice &device, QObject *parent)
    : BaseMicrophone(index, parent), m_device(device)
{
}

QtMicrophone::~QtMicrophone() = default;

void QtMicrophone::startCapture()
{
    if (m_users++ > 0)
        return;
    QAudioFormat format;
    format.setSampleRate(16000);
    format.setChannelCount(1);
    format.setSampleFormat(QAudioFormat::Int16);
    m_source = std::make_unique<QAudioSource>(m_device, format);
    m_input = m_source->start();
    if (!m_input) {
        qCWarning(lcMediaEngine) << "the microphone" << name() << "did not start";
        const bool wasMuted = m_muted;
        m_muted = true;
        if (!wasMuted)
            Q_EMIT status(MUTED);
        return;
    }
    QObject::connect(m_input, &QIODevice::readyRead, this, &QtMicrophone::readSamples);
}

void QtMicrophone::stopCapture()
{
    if (m_users == 0 || --m_users > 0)
        return;
    if (m_source)
        m_source->stop();
    // The source owns this device, so the pointer is dropped before the source goes.
    m_input = nullptr;
    m_source.reset();
}

void QtMicrophone::readSamples()
{
    if (!m_input)
        return;
    QByteArray pcm = m_input->readAll();
    pcm.truncate(pcm.size() & ~qsizetype(1));
    if (pcm.isEmpty())
        return;
    applyGain(pcm);
    // The time is that of the first sample: 640 bytes are 320 samples, which at 16 per millisecond
    // began 20 ms before now.
    Q_EMIT samplesCaptured(pcm, MediaClock::nowMs() - pcm.size() / 2 / 16);
    delivered(pcm);
}
