#include "presenter/deskshare/command/StopDeskshareCommand.h"

#include "presenter/deskshare/DeskshareLogging.h"
#include "presenter/deskshare/event/StopDeskshareEvent.h"
#include "presenter/deskshare/model/DeskshareModel.h"
#include "presenter/deskshare/model/IDeskshareConnector.h"

void StopDeskshareCommand::execute(Event &event)
{
    auto *e = event.as<StopDeskshareEvent>();
    DeskshareModel *model = e && e->model ? e->model : DeskshareModel::getInstance();
    IDeskshareConnector *connector = model->deskshareConnector();
    if (!connector)
        return;
    if (model->isPublisher()) {
        qCInfo(lcDeskshare) << "asking the desk-share program to stop publishing";
        connector->stopPublish();
    } else {
        qCInfo(lcDeskshare) << "asking the desk-share program to stop viewing";
        connector->stopView();
    }
}
