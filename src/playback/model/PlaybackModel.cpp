#include "playback/model/PlaybackModel.h"

#include "core/assets/IAssetsFactory.h"
#include "core/model/GlobalModel.h"
#include "core/seams/IPlaybackLoaderFactory.h"
#include "core/seams/PlaybackHooks.h"
#include "core/util/Scheduler.h"
#include "core/util/Timer.h"
#include "playback/events/PlaybackEvent.h"
#include "playback/loader/OfflinePlaybackFactory.h"
#include "playback/loader/OnlinePlaybackFactory.h"
#include "playback/model/PlaybackStatus.h"

#include <algorithm>
#include <cmath>

namespace {
const QString kPresentationLayout = QStringLiteral("presentation_layout");
const QString kNoStream = QStringLiteral("null");
} // namespace

PlaybackModel::PlaybackModel()
{
    adopt(this);
    m_timer = new Timer(kTickMs, false, this);
    // First listener of the tick: the clock advances before any module loader follows.
    QObject::connect(m_timer, &Timer::timeout, this, &PlaybackModel::tick);
    if (IAssetsFactory *factory = GlobalModel::assetsFactory())
        m_assets = factory->playbackAssets();

    PlaybackHooks::Functions hooks;
    hooks.loaderFactory = [] {
        PlaybackModel *m = existingInstance();
        return m ? m->loaderFactory() : nullptr;
    };
    hooks.elapsedTime = [] {
        PlaybackModel *m = existingInstance();
        return m ? m->elapsedTime() : 0.0;
    };
    hooks.mode = [] {
        PlaybackModel *m = existingInstance();
        return m ? m->mode() : QString();
    };
    hooks.onlineBaseURL = [] { return OnlinePlaybackFactory::baseURL(); };
    hooks.offlineBaseFile = [] { return OfflinePlaybackFactory::baseFile(); };
    PlaybackHooks::install(std::move(hooks));

    m_tickReference = Scheduler::instance().nowMs();
    pause();
}

PlaybackModel::~PlaybackModel()
{
    PlaybackHooks::uninstall();
}

bool PlaybackModel::isPlaying() const
{
    return m_status == PlaybackStatus::PLAYING;
}

bool PlaybackModel::running() const
{
    return m_timer->isActive();
}

void PlaybackModel::startTimer()
{
    if (m_timer->isActive())
        return;
    m_timer->start();
    Q_EMIT runningChanged();
}

void PlaybackModel::stopTimer()
{
    if (!m_timer->isActive())
        return;
    m_timer->stop();
    Q_EMIT runningChanged();
}

void PlaybackModel::setStatus(const QString &status)
{
    if (m_status == status)
        return;
    m_status = status;
    Q_EMIT playbackStatusChanged();
}

void PlaybackModel::setWaiting(bool waiting)
{
    if (m_waiting == waiting)
        return;
    m_waiting = waiting;
    Q_EMIT waitingChanged();
}

void PlaybackModel::raise(const QString &type)
{
    PlaybackEvent event(type);
    dispatchEvent(event);
}

void PlaybackModel::pause()
{
    wait(USER_HOLD);
    stopTimer();
    m_tickReference = Scheduler::instance().nowMs();
    setStatus(PlaybackStatus::PAUSED);
    raise(PlaybackEvent::PAUSE);
}

void PlaybackModel::play()
{
    setStatus(PlaybackStatus::PLAYING);
    notify(USER_HOLD);
    if (!m_holds.isEmpty())
        return; // a loader or the slider still holds: the clock runs when it lets go
    m_tickReference = Scheduler::instance().nowMs();
    startTimer();
    raise(PlaybackEvent::PLAY);
}

void PlaybackModel::wait(const QString &name)
{
    if (name != USER_HOLD)
        setWaiting(true);
    if (!m_holds.contains(name))
        m_holds.append(name);
    raise(PlaybackEvent::PAUSE);
    stopTimer();
}

void PlaybackModel::notify(const QString &name)
{
    m_holds.removeAll(name);
    setWaiting(std::any_of(m_holds.cbegin(), m_holds.cend(), [](const QString &h) { return h != USER_HOLD; }));
    if (!m_holds.isEmpty())
        return;
    if (!isPlaying())
        return;
    // The time the hold was in force is not part of the replay: count from now.
    m_tickReference = Scheduler::instance().nowMs();
    startTimer();
    raise(PlaybackEvent::PLAY);
}

void PlaybackModel::tick()
{
    const qint64 now = Scheduler::instance().nowMs();
    const double next = m_elapsedTime + double(now - m_tickReference);
    m_tickReference = now;
    setElapsedTime(next);
}

void PlaybackModel::storePosition(double ms)
{
    if (m_elapsedTime != ms) {
        m_elapsedTime = ms;
        Q_EMIT elapsedTimeChanged();
    }
    raise(PlaybackEvent::SEEK);
}

void PlaybackModel::setElapsedTime(double ms)
{
    if (std::isnan(ms))
        return;
    if (!std::isnan(m_totalTime) && ms > m_totalTime) {
        stopTimer();
        if (m_elapsedTime > 0)
            reset();
        storePosition(0);
        pause();
        return;
    }
    if (ms < m_elapsedTime)
        reset();
    storePosition(ms);
}

void PlaybackModel::setTotalTime(double ms)
{
    if (m_totalTime == ms || (std::isnan(m_totalTime) && std::isnan(ms)))
        return;
    m_totalTime = ms;
    Q_EMIT totalTimeChanged();
}

void PlaybackModel::reset()
{
    raise(PlaybackEvent::CLOSE);
    GlobalModel::getInstance()->changeLayout(kPresentationLayout);
    setDsStreamName(kNoStream);
}

void PlaybackModel::restart()
{
    stopTimer();
    raise(PlaybackEvent::CLOSE);
    m_holds.clear();
    m_holds.append(USER_HOLD);
    setWaiting(false);
    setStatus(PlaybackStatus::PAUSED);
    m_tickReference = Scheduler::instance().nowMs();
    m_userStreams.clear();
    m_streamStarts.clear();
    setDsStreamName(kNoStream);
    setDsTS(0);
    setTotalTime(noTime());
    storePosition(0);
}

void PlaybackModel::setLoaderFactory(IPlaybackLoaderFactory *factory)
{
    if (m_loaderFactory == factory)
        return;
    m_loaderFactory = factory;
    Q_EMIT loaderFactoryChanged();
}

void PlaybackModel::setMode(const QString &mode)
{
    if (m_mode == mode)
        return;
    m_mode = mode;
    Q_EMIT modeChanged();
}

void PlaybackModel::setVersion(const QString &version)
{
    if (m_version == version)
        return;
    m_version = version;
    Q_EMIT versionChanged();
}

void PlaybackModel::setDsStreamName(const QString &name)
{
    if (m_dsStreamName == name)
        return;
    m_dsStreamName = name;
    Q_EMIT dsStreamNameChanged();
}

void PlaybackModel::setDsTS(double ms)
{
    if (m_dsTS == ms)
        return;
    m_dsTS = ms;
    Q_EMIT dsTSChanged();
}

void PlaybackModel::registerStreamTS(const QString &userName, const QString &streamName, double timeStamp)
{
    const QString current = m_userStreams.value(userName);
    if (current != streamName) {
        m_userStreams.remove(userName);
        if (!current.isEmpty())
            m_streamStarts.remove(current);
    }
    if (!streamName.isEmpty() && streamName != kNoStream) {
        m_userStreams.insert(userName, streamName);
        m_streamStarts.insert(streamName, timeStamp);
    }
}

double PlaybackModel::getStreamPosition(const QString &streamName) const
{
    const auto it = m_streamStarts.constFind(streamName);
    if (it == m_streamStarts.constEnd())
        return noTime();
    return m_elapsedTime - it.value();
}
