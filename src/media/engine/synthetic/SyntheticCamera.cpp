/*
 * Draws numbered test pictures on a timer in a thread of its own and sends them out by signal
 * while at least one user has capture started. Size, rate and counter are atomic because tick()
 * reads them on that thread while callers set them on theirs. The timer is started, stopped and
 * deleted through invoked calls, since a QTimer must be handled in its own thread.
 */
#include "media/engine/synthetic/SyntheticCamera.h"

#include "media/engine/MediaClock.h"

#include <QPainter>
#include <QTimer>

namespace {
constexpr int kBits = 16;
constexpr int kStripHeight = 24;
} // namespace

SyntheticCamera::SyntheticCamera(int index, QObject *parent) : ICamera(parent), m_index(index)
{
    m_thread.setObjectName(QStringLiteral("synthetic-camera"));
    m_thread.start();
    m_timer = new QTimer;
    m_timer->setTimerType(Qt::PreciseTimer);
    m_timer->moveToThread(&m_thread);
    QObject::connect(
        m_timer, &QTimer::timeout, m_timer, [this] { tick(); }, Qt::DirectConnection);
}

SyntheticCamera::~SyntheticCamera()
{
    // Waits until the timer is gone, so no tick() can touch the members afterwards. It needs the
    // event loop, so it comes before quit().
    QMetaObject::invokeMethod(
        m_timer, [t = m_timer] { delete t; }, Qt::BlockingQueuedConnection);
    m_thread.quit();
    m_thread.wait();
}

QImage SyntheticCamera::pattern(int width, int height, quint32 n)
{
    QImage image(width, height, QImage::Format_RGB32);
    image.fill(QColor(40, 60, 90));
    QPainter p(&image);
    // A bar that moves one step per frame, so motion shows and the encoder has work to do.
    const int barWidth = qMax(8, width / 10);
    // Width 360 gives a bar of 36 and 324 positions; frame 50 puts it at 350 % 324 = 26.
    const int x = int((n * 7) % quint32(qMax(1, width - barWidth)));
    p.fillRect(x, kStripHeight, barWidth, height - kStripHeight, QColor(230, 160, 40));
    p.fillRect(0, height - height / 4, (int(n) * 3) % qMax(1, width), height / 8, QColor(60, 200, 120));
    const int blockWidth = width / kBits;
    for (int bit = 0; bit < kBits; ++bit) {
        // Highest bit first: for n = 5 blocks 13 and 15 are white.
        const bool on = (n >> (kBits - 1 - bit)) & 1;
        p.fillRect(bit * blockWidth, 0, blockWidth, kStripHeight, on ? Qt::white : Qt::black);
    }
    p.setPen(Qt::white);
    QFont font = p.font();
    font.setPixelSize(qMax(12, height / 8));
    p.setFont(font);
    p.drawText(QRect(0, kStripHeight, width, height - kStripHeight), Qt::AlignCenter, QString::number(n));
    return image;
}

int SyntheticCamera::readCounter(const QImage &picture)
{
    if (picture.width() < kBits || picture.height() < kStripHeight)
        return -1;
    const int blockWidth = picture.width() / kBits;
    int n = 0;
    for (int bit = 0; bit < kBits; ++bit) {
        // Samples the middle of the block, away from edges that coding blurs.
        const QColor c = picture.pixelColor(bit * blockWidth + blockWidth / 2, kStripHeight / 2);
        n = (n << 1) | (qGray(c.rgb()) > 128 ? 1 : 0);
    }
    return n;
}

void SyntheticCamera::setMode(int width, int height, int fps)
{
    // The minimum leaves each block at least one pixel wide.
    m_width = qMax(kBits, width);
    m_height = qMax(kStripHeight * 2, height);
    m_fps = qBound(1, fps, 60);
    if (m_users > 0)
        restartTimer();
}

void SyntheticCamera::setQuality(int bandwidthBytes, int quality)
{
    m_bandwidth = bandwidthBytes;
    m_quality = quality;
}

void SyntheticCamera::startCapture()
{
    if (m_users++ == 0)
        restartTimer();
}

void SyntheticCamera::stopCapture()
{
    // A surplus stop is ignored, so the count cannot fall below zero.
    if (m_users == 0)
        return;
    if (--m_users == 0)
        QMetaObject::invokeMethod(m_timer, [t = m_timer] { t->stop(); });
}

void SyntheticCamera::restartTimer()
{
    // Whole milliseconds: 12 fps gives 83.
    const int interval = 1000 / m_fps;
    QMetaObject::invokeMethod(m_timer, [t = m_timer, interval] { t->start(interval); });
}

void SyntheticCamera::tick()
{
    // Taken before drawing, so drawing time does not delay the stamp.
    const qint64 at = MediaClock::nowMs();
    const quint32 n = m_counter.fetch_add(1);
    Q_EMIT frameCaptured(pattern(m_width, m_height, n), at);
}
