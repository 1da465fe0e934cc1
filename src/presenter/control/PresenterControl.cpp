#include "presenter/control/PresenterControl.h"

#include "presenter/command/ChangePanelBackgroundCommand.h"
#include "presenter/command/ClosePanelCommand.h"
#include "presenter/command/PanelChangedCommand.h"
#include "presenter/event/ChangePanelBackgroundEvent.h"
#include "presenter/event/ClosePanelEvent.h"
#include "presenter/event/PanelChangedEvent.h"

PresenterControl::PresenterControl(QObject *parent) : FrontController(parent)
{
    addCommand<ChangePanelBackgroundCommand>(ChangePanelBackgroundEvent::CHANGE_PANEL_BACKGROUND);
    addCommand<ClosePanelCommand>(ClosePanelEvent::CLOSE_PANEL);
    addCommand<PanelChangedCommand>(PanelChangedEvent::PANEL_CHANGED);
}
