#include "presenter/pointer/control/PointerControl.h"

#include "presenter/pointer/command/SharePointerEnabledCommand.h"
#include "presenter/pointer/command/SharePointerMoveCommand.h"
#include "presenter/pointer/event/SharePointerEnabledEvent.h"
#include "presenter/pointer/event/SharePointerMoveEvent.h"

PointerControl::PointerControl(QObject *parent) : FrontController(parent)
{
    addCommand<SharePointerMoveCommand>(SharePointerMoveEvent::SHARE_POINTER_MOVE);
    addCommand<SharePointerEnabledCommand>(SharePointerEnabledEvent::SHARE_POINTER_ENABLED);
}
