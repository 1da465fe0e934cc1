#pragma once

#include <QImage>
#include <QObject>

/// One capture camera. Pictures come through frameCaptured, from whatever thread captures them;
/// the stream layer takes them with queued connections.
class ICamera : public QObject
{
    Q_OBJECT
public:
    using QObject::QObject;

    /// The position in the platform's camera list.
    virtual int index() const = 0;
    virtual QString name() const = 0;
    /// Requests a capture mode; width(), height() and fps() give what the device took.
    virtual void setMode(int width, int height, int fps) = 0;
    /// The bandwidth limit in bytes per second and the picture quality (0: vary to keep the limit).
    virtual void setQuality(int bandwidthBytes, int quality) = 0;
    virtual int width() const = 0;
    virtual int height() const = 0;
    virtual int fps() const = 0;
    virtual int bandwidth() const = 0;
    virtual int quality() const = 0;
    /// Capture runs while at least one user holds the camera.
    virtual void startCapture() = 0;
    virtual void stopCapture() = 0;

Q_SIGNALS:
    void frameCaptured(const QImage &frame, qint64 captureTimeMs);
};
