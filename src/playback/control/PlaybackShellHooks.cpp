#include "playback/control/PlaybackShellHooks.h"

#include "core/model/GlobalModel.h"
#include "core/seams/ILayoutManager.h"
#include "live/connection/model/ConnectionModel.h"
#include "live/connection/model/ConnectionStatus.h"

namespace {
std::function<void()> &backHook()
{
    static std::function<void()> f;
    return f;
}
std::function<void()> &organizeHook()
{
    static std::function<void()> f;
    return f;
}
std::function<void()> &relayHook()
{
    static std::function<void()> f;
    return f;
}
} // namespace

void PlaybackShellHooks::installDeskshareRelayStart(std::function<void()> start)
{
    relayHook() = std::move(start);
}

void PlaybackShellHooks::startDeskshareRelay()
{
    if (relayHook())
        relayHook()();
}

void PlaybackShellHooks::installBackToStart(std::function<void()> back)
{
    backHook() = std::move(back);
}

void PlaybackShellHooks::backToStart()
{
    if (backHook()) {
        backHook()();
        return;
    }
    ConnectionModel::getInstance()->setConnectionStatus(ConnectionStatus::GET_SESSION_INFO_FAILED);
}

void PlaybackShellHooks::installOrganize(std::function<void()> organize)
{
    organizeHook() = std::move(organize);
}

void PlaybackShellHooks::organize()
{
    if (organizeHook()) {
        organizeHook()();
        return;
    }
    if (ILayoutManager *layout = GlobalModel::getInstance()->layoutManager())
        layout->organize();
}
