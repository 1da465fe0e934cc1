#include "playback/control/PlaybackControl.h"

#include "live/dataaccess/hooks/PlaybackStart.h"
#include "playback/command/LoadSessionInfoCommand.h"
#include "playback/events/LoadSessionInfoEvent.h"
#include "playback/loader/OnlinePlaybackFactory.h"
#include "playback/model/PlaybackMode.h"
#include "playback/model/PlaybackModel.h"

PlaybackControl::PlaybackControl(QObject *parent) : FrontController(parent)
{
    addCommand<LoadSessionInfoCommand>(LoadSessionInfoEvent::LOAD_SESSION_COMMAND);
    PlaybackStart::install(&PlaybackControl::startOnline);
}

PlaybackControl::~PlaybackControl()
{
    PlaybackStart::install({});
}

void PlaybackControl::startOnline()
{
    PlaybackModel *clock = PlaybackModel::getInstance();
    clock->setMode(PlaybackMode::ONLINE);
    IPlaybackLoaderFactory *old = clock->loaderFactory();
    // The clock keeps its source; an earlier one goes once nothing is in its middle any more.
    clock->setLoaderFactory(new OnlinePlaybackFactory(clock));
    if (old && old->parent() == clock)
        old->deleteLater();
    LoadSessionInfoEvent().dispatch();
}
