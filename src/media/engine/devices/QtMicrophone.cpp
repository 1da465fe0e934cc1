#include "media/engine/devices/QtMicrophone.h"

#include "media/MediaLogging.h"
#include "media/engine/EchoReference.h"
#include "media/engine/IAudioSink.h"
#include "media/engine/MediaClock.h"
#include "media/engine/MediaEngine.h"

#include <QAudioSource>

#include <cmath>

QtMicrophone::QtMicrophone(int index, const QAudioDevice &device, QObject *parent)
    : IMicrophone(parent), m_index(index), m_device(device)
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
    const double gain = m_gain / 50.0;
    auto *s = reinterpret_cast<qint16 *>(pcm.data());
    const qsizetype n = pcm.size() / 2;
    int peak = 0;
    for (qsizetype i = 0; i < n; ++i) {
        const int v = qBound(-32768, int(std::lround(s[i] * gain)), 32767);
        s[i] = qint16(v);
        peak = qMax(peak, qAbs(v));
    }
    m_level = qMin(100, peak * 100 / 32767);
    Q_EMIT samplesCaptured(pcm, MediaClock::nowMs() - n / 16);
    if (m_loopback) {
        MediaEngine::audioSink()->write(pcm);
        Q_EMIT EchoReference::instance()->played(pcm);
    }
    Q_EMIT sampleData();
}
