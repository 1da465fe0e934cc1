/*
 * Cleans captured sound in frames of 320 samples, pairing each with the oldest played frame as its
 * reference. Both kinds of sound wait in byte buffers until a full frame is there, so one call may
 * return more or less than it was given.
 */
#include "media/engine/codec/EchoCanceller.h"

#include <speex/speex_echo.h>
#include <speex/speex_preprocess.h>

#include <cstring>

EchoCanceller::EchoCanceller(int tailMs, int sampleRate)
    : m_echo(speex_echo_state_init(FRAME_SAMPLES, tailMs * sampleRate / 1000)),
      m_pre(speex_preprocess_state_init(FRAME_SAMPLES, sampleRate))
{
    int rate = sampleRate;
    speex_echo_ctl(m_echo, SPEEX_ECHO_SET_SAMPLING_RATE, &rate);
    speex_preprocess_ctl(m_pre, SPEEX_PREPROCESS_SET_ECHO_STATE, m_echo);
}

EchoCanceller::~EchoCanceller()
{
    // The preprocessor refers to the echo state, so it goes first.
    speex_preprocess_state_destroy(m_pre);
    speex_echo_state_destroy(m_echo);
}

void EchoCanceller::playback(const QByteArray &pcm)
{
    // Bounded: a reference nobody captures against is dropped after a second.
    m_played.append(pcm);
    const qsizetype limit = 16000 * 2;
    // Drops the oldest bytes; 32000 bytes are one second of 16-bit sound at 16 kHz.
    if (m_played.size() > limit)
        m_played.remove(0, m_played.size() - limit);
}

QByteArray EchoCanceller::capture(const QByteArray &pcm)
{
    m_captured.append(pcm);
    QByteArray out;
    const qsizetype bytes = FRAME_SAMPLES * 2;
    spx_int16_t reference[FRAME_SAMPLES];
    spx_int16_t cleaned[FRAME_SAMPLES];
    // 1000 captured bytes give one cleaned frame of 640, and 360 stay for the next call.
    while (m_captured.size() >= bytes) {
        if (m_played.size() >= bytes) {
            std::memcpy(reference, m_played.constData(), size_t(bytes));
            m_played.remove(0, bytes);
        } else {
            // Without enough played sound the reference is silence.
            std::memset(reference, 0, sizeof reference);
        }
        speex_echo_cancellation(m_echo, reinterpret_cast<const spx_int16_t *>(m_captured.constData()), reference,
                                cleaned);
        speex_preprocess_run(m_pre, cleaned);
        out.append(reinterpret_cast<const char *>(cleaned), bytes);
        m_captured.remove(0, bytes);
    }
    return out;
}
