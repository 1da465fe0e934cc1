#include "presenter/deskshare/command/SetupDeskshareCommand.h"

#include "presenter/deskshare/DeskshareLogging.h"
#include "presenter/deskshare/event/SetupDeskshareEvent.h"
#include "presenter/deskshare/model/DeskshareModel.h"
#include "presenter/deskshare/model/DeskshareStreamName.h"
#include "presenter/deskshare/model/IDeskshareConnector.h"

void SetupDeskshareCommand::execute(Event &event)
{
    auto *e = event.as<SetupDeskshareEvent>();
    DeskshareModel *model = DeskshareModel::getInstance();
    IDeskshareConnector *connector = model->deskshareConnector();
    if (!e || !connector || !model->isLive())
        return;
    if (e->publisher) {
        qCInfo(lcDeskshare) << "asking the desk-share program to publish";
        connector->publish();
        return;
    }
    // The name goes to a program outside this client: only a well-formed one.
    if (!DeskshareStreamName::isAcceptable(e->streamName)) {
        qCWarning(lcDeskshare) << "not viewing a malformed stream name";
        return;
    }
    qCInfo(lcDeskshare).noquote() << "asking the desk-share program to view" << e->streamName;
    connector->view(e->streamName);
}
