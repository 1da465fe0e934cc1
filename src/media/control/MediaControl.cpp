#include "media/control/MediaControl.h"

#include "media/command/PublishStreamCommand.h"
#include "media/command/StopStreamCommand.h"
#include "media/events/PublishStreamEvent.h"
#include "media/events/StopStreamEvent.h"

MediaControl::MediaControl(QObject *parent) : FrontController(parent)
{
    addCommand<PublishStreamCommand>(PublishStreamEvent::PUBLISH_STREAM);
    addCommand<StopStreamCommand>(StopStreamEvent::STOP_STREAM);
}
