#include "media/view/LiveVideoHolder2.h"

#include "core/model/GlobalModel.h"
#include "core/util/Scheduler.h"
#include "media/MediaLogging.h"
#include "media/engine/ICamera.h"
#include "media/engine/ILiveStream.h"
#include "media/model/CameraDelegate.h"
#include "media/vo/PublishStatus.h"

#include <QPainter>

LiveVideoHolder2::LiveVideoHolder2(QQuickItem *parent) : QQuickPaintedItem(parent)
{
    setAntialiasing(true);
    setFillColor(Qt::transparent);
}

LiveVideoHolder2::~LiveVideoHolder2()
{
    detachCamera();
}

void LiveVideoHolder2::setPublisher(bool on)
{
    if (m_publisher == on)
        return;
    m_publisher = on;
    Q_EMIT publisherChanged();
}

void LiveVideoHolder2::setOnPresenter(bool on)
{
    if (m_onPresenter == on)
        return;
    m_onPresenter = on;
    Q_EMIT onPresenterChanged();
}

void LiveVideoHolder2::setMediaType(const QString &type)
{
    if (m_mediaType == type)
        return;
    m_mediaType = type;
    Q_EMIT mediaTypeChanged();
    update();
}

void LiveVideoHolder2::playVideo(ILiveStream *stream, const QString &status, const QString &streamName)
{
    if (m_publisher && status == PublishStatus::PUBLISH_VIDEO) {
        // The own camera, previewed locally: the own stream is never played back.
        ICamera *camera = CameraDelegate::getInstance()->getCamera(!m_onPresenter);
        if (camera)
            showCamera(camera);
        return;
    }
    detachCamera();
    if (!stream)
        return;
    if (m_publisher) {
        // Publishing sound only: nothing to show and nothing to hear of the own stream.
        showStream(stream, false);
        return;
    }
    if (GlobalModel::isIos()) {
        // Sound only there; the play request goes out on the next turn of the loop.
        showStream(stream, false);
        QPointer<ILiveStream> target(stream);
        Scheduler::instance().callLater([target, streamName] {
            if (target)
                target->play(streamName);
        });
        return;
    }
    showStream(stream, true);
    stream->play(streamName);
}

void LiveVideoHolder2::stop()
{
    if (!m_publisher)
        return;
    detachCamera();
    m_picture = QImage();
    update();
}

void LiveVideoHolder2::showCamera(ICamera *camera)
{
    QObject::disconnect(m_streamLink);
    m_stream = nullptr;
    if (camera == m_camera)
        return;
    detachCamera();
    m_camera = camera;
    m_cameraLink = QObject::connect(
        camera, &ICamera::frameCaptured, this, [this](const QImage &frame, qint64) { takePicture(frame); },
        Qt::QueuedConnection);
    camera->startCapture();
}

void LiveVideoHolder2::showStream(ILiveStream *stream, bool receiveVideo)
{
    QObject::disconnect(m_streamLink);
    // The same stream played again keeps its last picture until the next one comes.
    if (stream != m_stream || !receiveVideo) {
        m_picture = QImage();
        update();
    }
    m_stream = stream;
    if (receiveVideo)
        m_streamLink = QObject::connect(stream, &ILiveStream::videoFrame, this,
                                        [this](const QImage &frame, qint64) { takePicture(frame); });
}

void LiveVideoHolder2::detachCamera()
{
    QObject::disconnect(m_cameraLink);
    if (m_camera)
        m_camera->stopCapture();
    m_camera = nullptr;
}

void LiveVideoHolder2::takePicture(const QImage &frame)
{
    const bool resized = frame.size() != m_picture.size();
    m_picture = frame;
    ++m_frames;
    if (resized)
        Q_EMIT pictureSizeChanged();
    Q_EMIT framesShownChanged();
    // Only a picture that shows asks for a frame, and only for this item's own rectangle.
    if (m_mediaType == QLatin1String("video") && isVisible() && width() > 0 && height() > 0)
        update();
}

void LiveVideoHolder2::paint(QPainter *painter)
{
    if (m_picture.isNull() || m_mediaType != QLatin1String("video"))
        return;
    painter->setRenderHint(QPainter::SmoothPixmapTransform, true);
    // The picture fills the holder: the video view stretches it over the panel's box.
    painter->drawImage(QRectF(0, 0, width(), height()), m_picture);
}

void LiveVideoHolder2::itemChange(ItemChange change, const ItemChangeData &data)
{
    QQuickPaintedItem::itemChange(change, data);
    // Pictures that came while hidden were not drawn: the latest one shows now.
    if (change == ItemVisibleHasChanged && data.boolValue)
        update();
    if (change == ItemSceneChange || change == ItemVisibleHasChanged)
        checkCreated();
}

void LiveVideoHolder2::checkCreated()
{
    // Laid out in a window's scene, shown or hidden by its view state, as a sound holder is too.
    if (m_created || !window())
        return;
    m_created = true;
    // Reported on the next turn, once the item tree that showed it is settled.
    QPointer<LiveVideoHolder2> self(this);
    QMetaObject::invokeMethod(
        this,
        [self] {
            if (self)
                Q_EMIT self->creationComplete();
        },
        Qt::QueuedConnection);
}
