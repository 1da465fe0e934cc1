/*
 * Runs a platform camera for as long as at least one user wants it and emits its pictures at the
 * set size, no faster than the set rate. Each startCapture() needs its own stopCapture(): the
 * first opens the device and the last closes it. setMode() may be called before or during capture,
 * since the values are stored and applied again on every opening.
 */
#include "media/engine/devices/QtCamera.h"

#include "media/engine/MediaClock.h"

#include <QCamera>
#include <QMediaCaptureSession>
#include <QVideoFrame>
#include <QVideoSink>

QtCamera::QtCamera(int index, const QCameraDevice &device, QObject *parent)
    : ICamera(parent), m_index(index), m_device(device)
{
}

QtCamera::~QtCamera() = default;

void QtCamera::setMode(int width, int height, int fps)
{
    m_width = width;
    m_height = height;
    // onFrame() divides by the rate, so it is kept at 1 or more.
    m_fps = qMax(1, fps);
    if (!m_camera)
        return;
    // The device's format nearest to the mode; the pictures are scaled to the mode in any case.
    QCameraFormat best;
    for (const QCameraFormat &f : m_device.videoFormats()) {
        const QSize r = f.resolution();
        // The distance is the sum of both differences: for 360 by 240, a format of 320 by 240
        // scores 40 and one of 640 by 480 scores 520.
        if (best.isNull() || qAbs(r.width() - width) + qAbs(r.height() - height) <
                                 qAbs(best.resolution().width() - width) + qAbs(best.resolution().height() - height))
            best = f;
    }
    if (!best.isNull())
        m_camera->setCameraFormat(best);
}

void QtCamera::startCapture()
{
    if (m_users++ > 0)
        return;
    m_camera = std::make_unique<QCamera>(m_device);
    m_session = std::make_unique<QMediaCaptureSession>();
    m_sink = std::make_unique<QVideoSink>();
    m_session->setCamera(m_camera.get());
    m_session->setVideoSink(m_sink.get());
    QObject::connect(m_sink.get(), &QVideoSink::videoFrameChanged, this, &QtCamera::onFrame);
    setMode(m_width, m_height, m_fps);
    m_camera->start();
}

void QtCamera::stopCapture()
{
    if (m_users == 0 || --m_users > 0)
        return;
    if (m_camera)
        m_camera->stop();
    // The session goes first because it refers to the sink and the camera.
    m_session.reset();
    m_sink.reset();
    m_camera.reset();
}

void QtCamera::onFrame(const QVideoFrame &frame)
{
    const qint64 now = MediaClock::nowMs();
    // At 12 pictures per second the gap is 83 - 2 = 81 ms; the 2 ms let through a picture that
    // comes slightly early.
    if (now - m_lastMs < 1000 / m_fps - 2)
        return;
    m_lastMs = now;
    const QImage picture = frame.toImage();
    if (picture.isNull())
        return;
    Q_EMIT frameCaptured(picture.scaled(m_width, m_height, Qt::IgnoreAspectRatio, Qt::FastTransformation)
                             .convertToFormat(QImage::Format_RGB32),
                         now);
}
