#include "shell/command/ChangeLayoutCommand.h"

#include "core/eventmanager/GlobalSharedPropertyManager.h"
#include "core/model/GlobalModel.h"
#include "shell/ShellLogging.h"
#include "shell/events/ChangeLayoutEvent.h"

void ChangeLayoutCommand::execute(Event &event)
{
    const auto *e = event.as<ChangeLayoutEvent>();
    GlobalModel *global = GlobalModel::getInstance();
    if (!e || !global->mSharedPropertyManager())
        return;
    // The layout key decides every participant's screen; only a host may write it.
    if (!global->hasPermission()) {
        qCWarning(lcShell) << "layout change refused: the current user is not a host";
        return;
    }
    global->mSharedPropertyManager()->changeLayout(e->targetLayout);
}
