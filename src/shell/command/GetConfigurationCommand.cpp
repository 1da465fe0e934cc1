#include "shell/command/GetConfigurationCommand.h"

#include "live/connection/model/ConnectionModel.h"
#include "live/connection/model/ConnectionStatus.h"
#include "shell/command/ConfigurationDelegate.h"
#include "shell/command/GetConfigurationResponder.h"
#include "shell/events/GetConfigurationEvent.h"

void GetConfigurationCommand::execute(Event &event)
{
    const auto *e = event.as<GetConfigurationEvent>();
    if (!e)
        return;
    ConfigurationDelegate delegate(new GetConfigurationResponder(e->url));
    delegate.getConfiguration(e->url);
    ConnectionModel::getInstance()->setConnectionStatus(ConnectionStatus::GET_CONFIGURATION);
}
