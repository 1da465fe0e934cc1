#include "shell/PlaybackStartup.h"

#include "media/eventmanager/MediaEventLoader.h"
#include "playback/model/PlaybackModel.h"

namespace PlaybackStartup {

void install()
{
    MediaEventLoader::installStreamStartHook([](const QString &username, const QString &value, double timeStamp) {
        PlaybackModel::getInstance()->registerStreamTS(username, value, timeStamp);
    });
}

void uninstall()
{
    MediaEventLoader::installStreamStartHook({});
}

} // namespace PlaybackStartup
