#include "playback/model/PlaybackModel.h"

#include "core/seams/IPlaybackLoaderFactory.h"
#include "core/seams/PlaybackHooks.h"
#include "playback/loader/OfflinePlaybackFactory.h"
#include "playback/loader/OnlinePlaybackFactory.h"

PlaybackModel::PlaybackModel()
{
    adopt(this);
    PlaybackHooks::Functions hooks;
    hooks.loaderFactory = [] { PlaybackModel *m = existingInstance(); return m ? m->loaderFactory() : nullptr; };
    hooks.elapsedTime = [] { PlaybackModel *m = existingInstance(); return m ? m->elapsedTime() : 0.0; };
    hooks.mode = [] { PlaybackModel *m = existingInstance(); return m ? m->mode() : QString(); };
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
