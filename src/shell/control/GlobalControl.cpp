#include "shell/control/GlobalControl.h"

#include "shell/command/ChangeLayoutCommand.h"
#include "shell/command/GetConfigurationCommand.h"
#include "shell/command/LaunchDesktopCommand.h"
#include "shell/events/ChangeLayoutEvent.h"
#include "shell/events/GetConfigurationEvent.h"
#include "shell/events/LaunchDesktopEvent.h"

GlobalControl::GlobalControl(QObject *parent) : FrontController(parent)
{
    addCommand<GetConfigurationCommand>(GetConfigurationEvent::GET_CONFIGURATION);
    addCommand<ChangeLayoutCommand>(ChangeLayoutEvent::CHANGE_LAYOUT);
    addCommand<LaunchDesktopCommand>(LaunchDesktopEvent::LAUNCH_DESKTOP);
}
