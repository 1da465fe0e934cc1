/*
 * Shows one participant's picture by making a child element on first need and keeping its geometry
 * right. Both the completion of the item and play() go through prepare(), which picks the element
 * by mode; play() then hands a live element the model's stream, status and stream name. Size
 * changes, and a recorded picture's new proportions, end in fit(), which leaves the placing to
 * layOut().
 */
#include "media/view/VideoHolder.h"

#include "core/vo/ClassMode.h"
#include "media/MediaLogging.h"
#include "media/model/UserMediaModel.h"
#include "media/view/LiveVideoHolder2.h"
#include "media/vo/MediaType.h"
#include "media/vo/PublishStatus.h"

#include <algorithm>

QRectF VideoHolder::fitRecorded(const QSizeF &box, const QSizeF &picture)
{
    if (box.isEmpty() || picture.isEmpty())
        return {};
    const qreal r = picture.width() / picture.height();
    // The tighter side decides: a 640x320 picture in a 400x400 box has r = 2 and is drawn 400x200
    // at x = 0, while a 100x100 one in a 400x200 box is drawn 200x200 at x = 100.
    const qreal h = std::min(box.height(), box.width() / r);
    const qreal w = std::min(box.width(), box.height() * r);
    return QRectF((box.width() - w) / 2, 0, w, h);
}

VideoHolder::VideoHolder(QQuickItem *parent) : QQuickItem(parent) {}

void VideoHolder::setMode(const QString &mode)
{
    // A new mode only changes the state here; the element is chosen at the next prepare().
    if (m_mode == mode)
        return;
    m_mode = mode;
    setState(mode);
    Q_EMIT modeChanged();
}

void VideoHolder::setModel(UserMediaModel *model)
{
    if (m_model == model)
        return;
    m_model = model;
    if (m_recorded)
        m_recorded->setModel(model);
    Q_EMIT modelChanged();
}

void VideoHolder::prepare()
{
    if (m_mode == ClassMode::PLAYBACK) {
        if (!m_recorded) {
            // One recorded holder, kept for the run; the picture keeps its proportions.
            m_recorded = new PlaybackVideoHolder(this);
            m_recorded->setMediaType(MediaType::VIDEO);
            QObject::connect(m_recorded, &QQuickItem::implicitWidthChanged, this, &VideoHolder::fit);
            QObject::connect(m_recorded, &QQuickItem::implicitHeightChanged, this, &VideoHolder::fit);
            m_recorded->setModel(m_model);
        }
        makeMediaElement(m_recorded);
        return;
    }
    if (!m_live) {
        m_live = new LiveVideoHolder2(this);
        m_live->setMediaType(MediaType::VIDEO);
        // A participant who was already publishing before the live element was ready gets his
        // picture started now.
        QObject::connect(m_live, &LiveVideoHolder2::creationComplete, this, [this] {
            if (m_model && m_model->publishStatus() != PublishStatus::STOP)
                play();
        });
        makeMediaElement(m_live);
    }
    if (m_model) {
        m_live->setPublisher(m_model->isOwner());
        m_live->setOnPresenter(m_model->onPresenter());
    }
}

void VideoHolder::play()
{
    prepare();
    if (m_mode != ClassMode::PLAYBACK && m_live && m_model)
        m_live->playVideo(m_model->stream(), m_model->publishStatus(), m_model->streamName());
    fit();
}

void VideoHolder::stop()
{
    if (m_live)
        m_live->stop();
}

void VideoHolder::makeMediaElement(QQuickItem *element)
{
    if (element == m_element && element->parentItem() == this)
        return;
    // The former element is only taken out of the scene; it is not deleted and can be shown again.
    if (m_element && m_element->parentItem() == this)
        m_element->setParentItem(nullptr);
    m_element = element;
    element->setParentItem(this);
    layOut(element);
    Q_EMIT mediaElementChanged();
}

void VideoHolder::componentComplete()
{
    QQuickItem::componentComplete();
    prepare();
    fit();
}

void VideoHolder::geometryChange(const QRectF &newGeometry, const QRectF &oldGeometry)
{
    QQuickItem::geometryChange(newGeometry, oldGeometry);
    if (newGeometry.size() != oldGeometry.size())
        fit();
}

void VideoHolder::fit()
{
    polish();
    // Polishing needs a window, so without one the element is placed at once.
    if (!window() && m_element)
        layOut(m_element);
}

void VideoHolder::updatePolish()
{
    if (m_element)
        layOut(m_element);
}

void VideoHolder::layOut(QQuickItem *element)
{
    if (m_mode == ClassMode::PLAYBACK && element == m_recorded) {
        const QRectF drawn = fitRecorded(size(), QSizeF(element->implicitWidth(), element->implicitHeight()));
        // Until the picture's size is known the old geometry stays; the implicit size signals
        // bring another fit.
        if (!drawn.isEmpty()) {
            element->setPosition(drawn.topLeft());
            element->setSize(drawn.size());
        }
        return;
    }
    // Live: the picture is stretched over the whole box.
    element->setPosition(QPointF(0, 0));
    element->setSize(size());
}
