#include "media/engine/BaseMicrophone.h"

#include "media/engine/EchoReference.h"
#include "media/engine/IAudioSink.h"
#include "media/engine/MediaEngine.h"

#include <cmath>

void BaseMicrophone::applyGain(QByteArray &pcm)
{
    const double gain = m_gain.load() / 50.0;
    auto *s = reinterpret_cast<qint16 *>(pcm.data());
    const qsizetype n = pcm.size() / 2;
    int peak = 0;
    for (qsizetype i = 0; i < n; ++i) {
        const int v = qBound(-32768, int(std::lround(s[i] * gain)), 32767);
        s[i] = qint16(v);
        peak = qMax(peak, qAbs(v));
    }
    m_level = qMin(100, peak * 100 / 32767);
}

void BaseMicrophone::delivered(const QByteArray &pcm)
{
    if (m_loopback) {
        MediaEngine::audioSink()->write(pcm);
        Q_EMIT EchoReference::instance()->played(pcm);
    }
    Q_EMIT sampleData();
}
