/*
 * Declares a shared camera that counts its users, holds the Qt capture objects only while someone
 * captures, and keeps the requested mode between captures.
 */
#pragma once

#include "media/engine/ICamera.h"

#include <QCameraDevice>

#include <memory>

class QCamera;
class QMediaCaptureSession;
class QVideoFrame;
class QVideoSink;

/// A camera of the platform through Qt Multimedia; pictures are scaled to the requested mode and
/// dropped above its rate.
class QtCamera : public ICamera
{
    Q_OBJECT
public:
    QtCamera(int index, const QCameraDevice &device, QObject *parent = nullptr);
    // Defined in the source file, where the forward-declared Qt classes are complete and
    // unique_ptr can delete them.
    ~QtCamera() override;

    int index() const override { return m_index; }
    QString name() const override { return m_device.description(); }
    void setMode(int width, int height, int fps) override;
    // Stores the values for the getters; the capture itself does not use them.
    void setQuality(int bandwidthBytes, int quality) override
    {
        m_bandwidth = bandwidthBytes;
        m_quality = quality;
    }
    int width() const override { return m_width; }
    int height() const override { return m_height; }
    int fps() const override { return m_fps; }
    int bandwidth() const override { return m_bandwidth; }
    int quality() const override { return m_quality; }
    void startCapture() override;
    void stopCapture() override;

private:
    void onFrame(const QVideoFrame &frame);

    int m_index;
    QCameraDevice m_device;
    // These three exist from the first startCapture() to the last stopCapture() and are null
    // otherwise.
    std::unique_ptr<QCamera> m_camera;
    std::unique_ptr<QMediaCaptureSession> m_session;
    std::unique_ptr<QVideoSink> m_sink;
    int m_width = 360, m_height = 240, m_fps = 12, m_bandwidth = 12288, m_quality = 0;
    int m_users = 0;
    // Far enough in the past for the first picture to pass the rate check.
    qint64 m_lastMs = -1000000;
};
