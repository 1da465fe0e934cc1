#pragma once

#include "media/engine/ICamera.h"

#include <QThread>

#include <atomic>

class QTimer;

/// A camera without a device: a moving pattern at the requested size and rate, with the frame
/// counter written as text and as a row of sixteen black-and-white blocks that survive coding.
class SyntheticCamera : public ICamera
{
    Q_OBJECT
public:
    explicit SyntheticCamera(int index, QObject *parent = nullptr);
    ~SyntheticCamera() override;

    /// The picture of frame number n at a size.
    static QImage pattern(int width, int height, quint32 n);
    /// The frame counter read back from the blocks of a (decoded) picture, modulo 65536.
    static int readCounter(const QImage &picture);

    int index() const override { return m_index; }
    QString name() const override { return QStringLiteral("Synthetic camera"); }
    void setMode(int width, int height, int fps) override;
    void setQuality(int bandwidthBytes, int quality) override;
    int width() const override { return m_width; }
    int height() const override { return m_height; }
    int fps() const override { return m_fps; }
    int bandwidth() const override { return m_bandwidth; }
    int quality() const override { return m_quality; }
    void startCapture() override;
    void stopCapture() override;
    /// Frames made since the camera was made.
    quint32 framesMade() const { return m_counter.load(); }

private:
    void tick();
    void restartTimer();

    int m_index;
    std::atomic<int> m_width{360};
    std::atomic<int> m_height{240};
    std::atomic<int> m_fps{12};
    int m_bandwidth = 12288;
    int m_quality = 0;
    int m_users = 0;
    std::atomic<quint32> m_counter{0};
    QThread m_thread;
    QTimer *m_timer = nullptr; // lives in m_thread
};
