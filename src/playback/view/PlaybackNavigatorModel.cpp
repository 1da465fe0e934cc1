#include "playback/view/PlaybackNavigatorModel.h"

#include "playback/events/PlaybackEvent.h"
#include "playback/model/PlaybackModel.h"

#include <cmath>

QString PlaybackNavigatorModel::timeText(double ms)
{
    if (std::isnan(ms) || ms < 0)
        return QStringLiteral("--:--");
    const qint64 seconds = qint64(ms / 1000);
    const qint64 h = seconds / 3600, m = (seconds / 60) % 60, s = seconds % 60;
    const QString ss = QStringLiteral("%1").arg(s, 2, 10, QLatin1Char('0'));
    if (h > 0)
        return QStringLiteral("%1:%2:%3").arg(h).arg(m, 2, 10, QLatin1Char('0')).arg(ss);
    return QStringLiteral("%1:%2").arg(m).arg(ss);
}

PlaybackNavigatorModel::PlaybackNavigatorModel(QObject *parent) : QObject(parent)
{
    PlaybackModel *clock = PlaybackModel::getInstance();
    connect(clock, &PlaybackModel::playbackStatusChanged, this, &PlaybackNavigatorModel::statusChanged);
    connect(clock, &PlaybackModel::elapsedTimeChanged, this, &PlaybackNavigatorModel::elapsedTimeChanged);
    connect(clock, &PlaybackModel::totalTimeChanged, this, &PlaybackNavigatorModel::totalTimeChanged);
}

bool PlaybackNavigatorModel::playing() const
{
    return PlaybackModel::getInstance()->isPlaying();
}

QUrl PlaybackNavigatorModel::buttonIcon() const
{
    const IPlaybackAssets *assets = PlaybackModel::getInstance()->assets();
    if (!assets)
        return {};
    return playing() ? assets->PAUSE_ICON() : assets->PLAY_ICON();
}

double PlaybackNavigatorModel::elapsedTime() const
{
    return PlaybackModel::getInstance()->elapsedTime();
}

double PlaybackNavigatorModel::totalTime() const
{
    const double total = PlaybackModel::getInstance()->totalTime();
    return std::isnan(total) ? 0 : total;
}

QString PlaybackNavigatorModel::elapsedText() const
{
    return timeText(elapsedTime());
}

QString PlaybackNavigatorModel::totalText() const
{
    return timeText(PlaybackModel::getInstance()->totalTime());
}

void PlaybackNavigatorModel::press()
{
    PlaybackModel *clock = PlaybackModel::getInstance();
    if (clock->isPlaying())
        clock->pause();
    else
        clock->play();
}

void PlaybackNavigatorModel::startDrag()
{
    if (!m_dragging) {
        m_dragging = true;
        Q_EMIT draggingChanged();
    }
    PlaybackModel::getInstance()->wait(PlaybackModel::SLIDER_HOLD);
}

void PlaybackNavigatorModel::dragTo(double ms)
{
    PlaybackModel::getInstance()->setElapsedTime(ms);
}

void PlaybackNavigatorModel::endDrag()
{
    if (m_dragging) {
        m_dragging = false;
        Q_EMIT draggingChanged();
    }
    PlaybackModel *clock = PlaybackModel::getInstance();
    clock->raise(PlaybackEvent::SEEK);
    clock->notify(PlaybackModel::SLIDER_HOLD);
}
