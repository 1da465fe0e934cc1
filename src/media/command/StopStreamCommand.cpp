#include "media/command/StopStreamCommand.h"

#include "core/model/GlobalModel.h"
#include "core/vo/User.h"
#include "media/MediaLogging.h"
#include "media/engine/ILiveStream.h"
#include "media/model/CameraDelegate.h"
#include "media/model/MediaModel.h"
#include "media/model/OwnPublication.h"
#include "media/model/UserMediaModel.h"
#include "media/vo/PublishStatus.h"

void StopStreamCommand::execute(Event &)
{
    const User *user = GlobalModel::getInstance()->currentUser();
    if (!user)
        return;
    UserMediaModel *own = MediaModel::getInstance()->getUserMediaModel(user->username());
    own->cancelRepublish();
    // A publication counts from its start, not only once its stream key has set the status.
    OwnPublication *publication = own->publication();
    const bool running = publication && !publication->stopping();
    if (own->publishStatus() == PublishStatus::STOP && !running)
        return;
    qCDebug(lcMedia) << "stopping the own stream";
    if (publication)
        publication->markStopping();
    own->setStreamName(QString());
    if (ILiveStream *stream = own->stream()) {
        stream->attachAudio(nullptr);
        stream->attachCamera(nullptr);
        stream->close();
    }
    CameraDelegate::getInstance()->releaseCamera();
}
