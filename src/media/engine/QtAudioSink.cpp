/*
 * Opens the default output once, at construction, and passes PCM straight to it. When there is no
 * device or it refuses the format, the object stays usable and drops what it is given.
 */
#include "media/engine/QtAudioSink.h"

#include "media/MediaLogging.h"

#include <QAudioDevice>
#include <QAudioFormat>
#include <QAudioSink>
#include <QMediaDevices>

QtAudioSink::QtAudioSink()
{
    const QAudioDevice device = QMediaDevices::defaultAudioOutput();
    if (device.isNull()) {
        qCInfo(lcMediaEngine) << "no audio output device; played sound is dropped";
        return;
    }
    QAudioFormat format;
    format.setSampleRate(16000);
    format.setChannelCount(1);
    format.setSampleFormat(QAudioFormat::Int16);
    if (!device.isFormatSupported(format)) {
        qCInfo(lcMediaEngine) << "the audio output does not take 16 kHz mono; played sound is dropped";
        return;
    }
    m_sink = std::make_unique<QAudioSink>(device, format);
    // The returned device belongs to the sink, so it is never deleted here; it is null when
    // starting fails.
    m_device = m_sink->start();
}

QtAudioSink::~QtAudioSink()
{
    if (m_sink)
        m_sink->stop();
}

void QtAudioSink::write(const QByteArray &pcm)
{
    if (m_device)
        m_device->write(pcm);
}
