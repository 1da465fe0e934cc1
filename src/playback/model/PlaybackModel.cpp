#include "playback/model/PlaybackModel.h"

#include "core/eventmanager/IPlaybackLoaderFactory.h"

static PlaybackModel *s_playbackModel = nullptr;

PlaybackModel *PlaybackModel::getInstance()
{
    if (!s_playbackModel)
        s_playbackModel = new PlaybackModel;
    return s_playbackModel;
}

void PlaybackModel::releaseInstance()
{
    delete s_playbackModel;
    s_playbackModel = nullptr;
}

PlaybackModel::PlaybackModel()
{
    PlaybackHooks::install([] { return s_playbackModel ? s_playbackModel->loaderFactory() : nullptr; },
                           [] { return s_playbackModel ? s_playbackModel->elapsedTime() : 0.0; });
}

PlaybackModel::~PlaybackModel()
{
    PlaybackHooks::uninstall();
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

void PlaybackModel::setElapsedTime(double ms)
{
    if (m_elapsedTime == ms)
        return;
    m_elapsedTime = ms;
    Q_EMIT elapsedTimeChanged();
}

void PlaybackModel::setVersion(const QString &version)
{
    if (m_version == version)
        return;
    m_version = version;
    Q_EMIT versionChanged();
}
