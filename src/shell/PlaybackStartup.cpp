#include "shell/PlaybackStartup.h"

#include "media/eventmanager/MediaEventLoader.h"
#include "playback/control/PlaybackShellHooks.h"
#include "playback/model/PlaybackModel.h"
#include "presenter/deskshare/model/DesksharePlayback.h"

namespace PlaybackStartup {

void install()
{
    MediaEventLoader::installStreamStartHook([](const QString &username, const QString &value, double timeStamp) {
        PlaybackModel::getInstance()->registerStreamTS(username, value, timeStamp);
    });
    // Once a saved session is loaded, the recorded desk share goes to the local desk-share program.
    PlaybackShellHooks::installDeskshareRelayStart([] { DesksharePlayback::getInstance()->init2(); });
}

void uninstall()
{
    MediaEventLoader::installStreamStartHook({});
    PlaybackShellHooks::installDeskshareRelayStart({});
}

} // namespace PlaybackStartup
