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
    // The step is under way before the request goes: a fetch that cannot even start fails it at
    // once, and that failure must not be overwritten.
    ConnectionModel::getInstance()->setConnectionStatus(ConnectionStatus::GET_CONFIGURATION);
    ConfigurationDelegate delegate(new GetConfigurationResponder(e->url));
    delegate.getConfiguration(e->url);
}
