#include "playback/model/PlaybackModel.h"

#include "core/seams/IPlaybackLoaderFactory.h"
#include "core/seams/PlaybackHooks.h"
#include "playback/loader/OfflinePlaybackFactory.h"
#include "playback/loader/OnlinePlaybackFactory.h"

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
    PlaybackHooks::Functions hooks;
    hooks.loaderFactory = [] { return s_playbackModel ? s_playbackModel->loaderFactory() : nullptr; };
    hooks.elapsedTime = [] { return s_playbackModel ? s_playbackModel->elapsedTime() : 0.0; };
    hooks.mode = [] { return s_playbackModel ? s_playbackModel->mode() : QString(); };
    hooks.onlineBaseURL = [] { return OnlinePlaybackFactory::baseURL(); };
    hooks.offlineBaseFile = [] { return OfflinePlaybackFactory::baseFile(); };
    PlaybackHooks::install(std::move(hooks));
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
