/*
 * Polls the microphone's activity level on a timer and turns it into a bar width for the track.
 * Completion of the component starts the timer, and each timeout recomputes the width and signals
 * a real change. Item changes end the polling once a track that was on screen loses its visibility
 * or window.
 */
#include "media/view/MicGainTrackSkin.h"

#include "core/util/Timer.h"
#include "media/model/MicrophoneDelegate.h"

#include <QtGlobal>

qreal MicGainTrackSkin::levelWidth(qreal trackWidth, int level)
{
    // A track of 200 at level 30 gives 60; levels outside 0 to 100 are clamped first.
    return trackWidth * qBound(0, level, 100) / 100.0;
}

MicGainTrackSkin::MicGainTrackSkin(QQuickItem *parent) : QQuickItem(parent)
{
    m_timer = new Timer(REFRESH_MS, false, this);
    QObject::connect(m_timer, &Timer::timeout, this, &MicGainTrackSkin::refresh);
}

MicGainTrackSkin::~MicGainTrackSkin() = default;

bool MicGainTrackSkin::refreshing() const
{
    return m_timer && m_timer->isActive();
}

void MicGainTrackSkin::componentComplete()
{
    QQuickItem::componentComplete();
    m_timer->start();
    Q_EMIT refreshingChanged();
    m_shown = isVisible() && window();
}

void MicGainTrackSkin::itemChange(ItemChange change, const ItemChangeData &data)
{
    QQuickItem::itemChange(change, data);
    if (change != ItemVisibleHasChanged && change != ItemSceneChange)
        return;
    const bool showing = isVisible() && window();
    // A track that has not been shown yet (its pop-up still opening) keeps refreshing.
    if (showing)
        m_shown = true;
    else if (m_shown)
        stopRefresh();
}

void MicGainTrackSkin::refresh()
{
    const qreal w = levelWidth(width(), MicrophoneDelegate::getInstance()->activityLevel());
    // qFuzzyCompare does not work against 0, so both widths are shifted by 1.
    if (qFuzzyCompare(w + 1, m_activityWidth + 1))
        return;
    m_activityWidth = w;
    Q_EMIT activityWidthChanged();
}

void MicGainTrackSkin::stopRefresh()
{
    if (!m_timer->isActive())
        return;
    m_timer->stop();
    Q_EMIT refreshingChanged();
}
