/*
 * Shows another participant's live stream by keeping the latest decoded frame and painting it
 * centred in its own proportions. One method decides what plays; it runs when the state is set and
 * after each change of publish status or stream. It swaps the frame connection and restarts
 * playback only if the stream or its name differs.
 */
#include "media/view/StreamPicture.h"

#include "media/engine/ILiveStream.h"
#include "media/model/UserMediaModel.h"
#include "media/vo/PublishStatus.h"

#include <QPainter>

StreamPicture::StreamPicture(QQuickItem *parent) : QQuickPaintedItem(parent) {}

void StreamPicture::setMediaState(UserMediaModel *state)
{
    if (m_state == state)
        return;
    if (m_state)
        QObject::disconnect(m_state, nullptr, this, nullptr);
    m_state = state;
    if (m_state) {
        QObject::connect(m_state, &UserMediaModel::publishStatusChanged, this, &StreamPicture::follow);
        QObject::connect(m_state, &UserMediaModel::streamChanged, this, &StreamPicture::follow);
    }
    follow();
    Q_EMIT mediaStateChanged();
}

void StreamPicture::follow()
{
    const bool play = m_state && !m_state->isOwner() && m_state->publishStatus() != PublishStatus::STOP &&
                      !m_state->streamName().isEmpty() && m_state->hasStream();
    ILiveStream *stream = play ? m_state->stream() : nullptr;
    // The name is compared too, since the same stream object under a new name must be played
    // again.
    if (stream == m_playing && (!play || m_playingName == m_state->streamName()))
        return;
    QObject::disconnect(m_frameLink);
    m_playing = stream;
    m_playingName = play ? m_state->streamName() : QString();
    m_picture = QImage();
    update();
    if (!stream)
        return;
    // Connected before play() so that no early frame is missed.
    m_frameLink = QObject::connect(stream, &ILiveStream::videoFrame, this, [this](const QImage &frame, qint64) {
        m_picture = frame;
        ++m_frames;
        Q_EMIT framesShownChanged();
        update();
    });
    stream->play(m_playingName);
}

void StreamPicture::paint(QPainter *painter)
{
    if (m_picture.isNull())
        return;
    QSizeF size = m_picture.size();
    // A 640 by 480 frame in a 400 by 400 item becomes 400 by 300, placed 50 from the top.
    size.scale(QSizeF(width(), height()), Qt::KeepAspectRatio);
    const QRectF target((width() - size.width()) / 2, (height() - size.height()) / 2, size.width(), size.height());
    painter->drawImage(target, m_picture);
}
