#include "playback/control/PlaybackShellHooks.h"

#include "core/model/GlobalModel.h"
#include "core/seams/ILayoutManager.h"
#include "core/util/HookSlot.h"
#include "live/connection/model/ConnectionModel.h"
#include "live/connection/model/ConnectionStatus.h"

namespace {
std::function<void()> &backHook()
{
    static HookSlot<std::function<void()>> f;
    return f.value();
}
std::function<void()> &organizeHook()
{
    static HookSlot<std::function<void()>> f;
    return f.value();
}
std::function<void()> &relayHook()
{
    static HookSlot<std::function<void()>> f;
    return f.value();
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
